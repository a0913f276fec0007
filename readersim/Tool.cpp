// vantorsim: the command-line companion of the simulated reader library. It shows the bench and
// swipes cards on the simulated readers, unplugs them and injects faults: it changes the readers
// in the state folder, which every program using the library shares.
#include "readersim/Bench.h"
#include "readersim/Config.h"
#include "readersim/Files.h"
#include "readersim/Simulator.h"
#include "readersim/Text.h"
#include "readersim/ToolArgs.h"
#include "readersim/Track.h"
#include "readersim/UsbOutput.h"
#include "readersim/XTyping.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace readersim;

namespace {

// Exit status for a command line that cannot be parsed or names a reader the bench lacks.
constexpr int kUsage = 2;
// Exit status for a command that was understood but could not be carried out.
constexpr int kFailure = 1;

void PrintHelp() {
    std::printf(
        "vantorsim - drive the simulated card readers of ZentrikConfig\n"
        "\n"
        "Usage:\n"
        "  vantorsim list                         show the bench, each reader's flash and\n"
        "                                         the commands still waiting\n"
        "  vantorsim swipe [--reader N] [--damaged T] [--bad-lrc T] TRACK1 [TRACK2 [TRACK3]]\n"
        "                                         swipe a card; \"-\" leaves a track off the "
        "card,\n"
        "                                         \"\" is a blank track; sentinels may be left "
        "out\n"
        "  vantorsim swipe [--reader N] --sample NAME\n"
        "                                         swipe a built-in card (see below)\n"
        "                                         A USB reader whose quiet mode is off also\n"
        "                                         types the card into the focused window of\n"
        "                                         the X display ($DISPLAY, through XTest);\n"
        "                                         --no-type leaves that out\n"
        "  vantorsim fail-flash [--reader N] COUNT\n"
        "                                         make the next COUNT flashes of a reader fail\n"
        "  vantorsim fail-read [--reader N] COUNT  make the next COUNT reads of its flash fail\n"
        "  vantorsim fail-reset [--reader N] COUNT make the next COUNT factory resets fail\n"
        "  vantorsim delay-ms [--reader N] MS     make every call to the reader take MS\n"
        "                                         milliseconds (0 to 10000; 0 ends it)\n"
        "  vantorsim unplug [--reader N]          take a reader off the bench\n"
        "  vantorsim plug [--reader N]            put it back\n"
        "  vantorsim log                          show what the readers did (LEDs, beeps, reads)\n"
        "  vantorsim --help                       this text\n"
        "  vantorsim --version                    the version\n"
        "\n"
        "N is the reader's number in 'vantorsim list' (default 1, the first reader of the bench);\n"
        "T is a track number (1, 2 or 3). A command changes the simulated reader itself: every\n"
        "program using the library sees the change at its next call to that reader (a running\n"
        "ZentrikConfig within a second), and a card waits on the reader until a program reads\n"
        "it.\n"
        "\n"
        "Sample cards:\n");
    // The sample table ends at the entry whose name is null.
    for (const SampleCard* c = SampleCards(); c->name; ++c)
        std::printf("  %-12s %s\n", c->name, c->description);
    std::printf(
        "\n"
        "Environment (shared with the library):\n"
        "  VANTORSIM_BENCH  bench file (default: one USB reader, one serial reader on COM3)\n"
        "  VANTORSIM_STATE  state folder (default: $XDG_STATE_HOME/vantorsim or\n"
        "                   ~/.local/state/vantorsim): flash images, event log, commands\n");
}

// The message may quote the user's own arguments, so it is escaped before printing. The usage
// status is returned so a caller can write return Usage(...).
int Usage(const std::string& message) {
    std::fprintf(stderr, "vantorsim: %s\nTry 'vantorsim --help'.\n", Escaped(message).c_str());
    return kUsage;
}

int Failure(const std::string& message) {
    std::fprintf(stderr, "vantorsim: %s\n", Escaped(message).c_str());
    return kFailure;
}

// LoadBenchFromEnvironment gives the reason on failure, and it goes to stderr here.
bool LoadBench(Bench* bench) {
    std::string why;
    if (LoadBenchFromEnvironment(bench, &why))
        return true;
    Failure(why);
    return false;
}

// The state folder, once it is known to be this user's own; empty (with a message) otherwise.
std::string StateFolder() {
    std::string dir = StateFolderFromEnvironment(), why;
    if (dir.empty()) {
        Failure("no state folder: set VANTORSIM_STATE or HOME");
        return dir;
    }
    // The folder is created first and then checked. A check that fails without a reason, or a
    // failed creation, is reported with the generic "cannot create" text.
    if (MakeFolders(dir) && CheckStateFolder(dir, &why))
        return dir;
    Failure(why.empty() ? "cannot create state folder " + dir : why);
    return {};
}

std::string Describe(const BenchReader& r) {
    return r.type == kSerial ? "serial " + r.name : "USB " + r.name;
}

// What a reader holds besides its flash, when it is worth a line.
std::string DeviceLine(const ReaderState& r) {
    // The add lambda joins parts with ", ". Fault knobs appear only when above zero, and the count
    // of cards read is always added last, so the line is never empty. For example, dataMask 5
    // shows "card waiting (tracks 1,3)".
    std::string line;
    auto add = [&](const std::string& part) { line += (line.empty() ? "" : ", ") + part; };
    const std::pair<const char*, int> knobs[] = {{"fail-flash", r.failFlash},
                                                 {"fail-read", r.failRead},
                                                 {"fail-reset", r.failReset},
                                                 {"delay-ms", r.delayMs}};
    for (const auto& k : knobs)
        if (k.second > 0)
            add(std::string(k.first) + " " + std::to_string(k.second));
    if (r.dataMask != 0) {
        std::string tracks;
        for (int t = 0; t < 3; ++t)
            if ((r.dataMask >> t) & 1)
                tracks += (tracks.empty() ? "" : ",") + std::to_string(t + 1);
        add("card waiting (tracks " + tracks + ")");
    }
    if (!r.serialPending.empty())
        add(std::to_string(r.serialPending.size()) + " byte(s) of serial text waiting");
    if (!r.cardsToRead.empty())
        add(std::to_string(r.cardsToRead.size()) + " card(s) swiped, read at the next call");
    add(std::to_string(r.cardsRead) + " card(s) read");
    return line;
}

// A missing state folder is reported but not fatal: the readers are then shown as the bench sets
// them up. kAsStoredAnyBench shows them as the folder holds them, even when they were set up from
// other bench settings, without resetting them.
int List() {
    Bench bench;
    if (!LoadBench(&bench))
        return kFailure;
    const std::string state = StateFolderFromEnvironment();
    const std::string benchFile = BenchFileFromEnvironment();
    if (state.empty())
        Failure("no state folder (VANTORSIM_STATE, XDG_STATE_HOME and HOME are unset): the "
                "readers are shown as the bench sets them up");
    // The readers as every program sees them: their flash and state from the state folder.
    Simulator sim;
    sim.Reset(bench, state, Simulator::Start::kAsStoredAnyBench);
    std::printf("Bench: %s\n", benchFile.empty() ? "built in" : benchFile.c_str());
    // StateDir() comes back empty when Reset did not take the folder, and then "(none)" is shown.
    std::printf("State folder: %s\n\n", sim.StateDir().empty() ? "(none)" : state.c_str());
    if (bench.readers.empty())
        std::printf("No readers on the bench.\n");
    for (size_t i = 0; i < bench.readers.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const ReaderState* reader = sim.Reader(number);
        // Reader returns null only when the reader cannot be brought up to date, and the library
        // has already reported why.
        if (!reader)
            return kFailure; // the state folder stayed locked; the library said by whom
        const ReaderState& r = *reader;
        // Firmware is printed as three hex groups: the bits above 8, then two nibbles, so 0x123
        // prints as 1.2.3.
        std::printf("#%d %-12s LUID %d  model \"%s\"  firmware %X.%X.%X  boot %X.%X.%X%s\n", number,
                    Describe(r.info).c_str(), r.info.luid, r.info.model.c_str(),
                    r.info.appFirmware >> 8, (r.info.appFirmware >> 4) & 15,
                    r.info.appFirmware & 15, r.info.bootFirmware >> 8,
                    (r.info.bootFirmware >> 4) & 15, r.info.bootFirmware & 15,
                    r.present ? "" : "  (unplugged)");
        const std::string path = FlashFile(sim.StateDir(), number);
        // The origin tells the user whether the flash came from the reader's file, or from factory
        // defaults because that file was absent or damaged.
        std::string origin = "factory defaults";
        if (r.flashFromFile)
            origin = path;
        else if (!r.flashProblem.empty())
            origin = "factory defaults (" + path + " is damaged)";
        std::string fields;
        // Fields are numbered from 1 to kFieldCount, so index 0 of field is never listed.
        for (int f = 1; f <= kFieldCount; ++f)
            if (r.flash.field[f].enable)
                fields += (fields.empty() ? "" : ",") + std::to_string(f);
        // Bits 0, 1 and 2 of trackEnables stand for tracks 1, 2 and 3.
        std::printf("   flash: %s\n   tracks enabled:%s%s%s  fields enabled: %s\n   %s\n",
                    origin.c_str(), r.flash.trackEnables & 1 ? " 1" : "",
                    r.flash.trackEnables & 2 ? " 2" : "", r.flash.trackEnables & 4 ? " 3" : "",
                    fields.empty() ? "none" : fields.c_str(), DeviceLine(r).c_str());
    }
    return 0;
}

// Any failure to read the log, including a file over 4 MiB or one reached through a link, is shown
// as "no events" with status 0.
int ShowLog() {
    const std::string state = StateFolder();
    if (state.empty())
        return kFailure;
    std::string text, why;
    if (!ReadFileLimited(EventLogFile(state), 4 * 1024 * 1024, &text, &why, Links::kRefuse)) {
        std::printf("No events yet (%s).\n", EventLogFile(state).c_str());
        return 0;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

// A USB reader types the card it has just read into the focused window, as a keyboard does.
void TypeCard(const ReaderState& r, const Swipe& card, int number) {
    if (r.flash.quietMode) {
        std::printf("Quiet mode is on: reader %d types nothing.\n", number);
        return;
    }
    // What the reader reads from the card with its flash (the card itself waits on the reader
    // for the program).
    TrackRead tracks[3];
    // Only the tracks this reader's flash enables are filled. When none come through, words stays
    // empty and the next branch says so.
    ReadSwipe(r.flash, card, tracks, nullptr);
    const std::vector<uint16_t> words = UsbWords(r.flash, tracks);
    if (words.empty()) {
        std::printf("Reader %d reads none of the card's tracks: it types nothing.\n", number);
        return;
    }
    std::string why;
    // UsbActions turns the words into key presses timed by the flash's press and release times.
    // TypeOnX fills why when it cannot type.
    if (TypeOnX(UsbActions(words, r.flash.keyPressMs, r.flash.keyReleaseMs), &why))
        std::printf("Reader %d typed %zu keystrokes into the focused window of display %s.\n",
                    number, words.size(), std::getenv("DISPLAY"));
    else
        std::printf("Nothing typed: %s. The card still reaches the program.\n", why.c_str());
}

// The count is rendered once and used only by the fault and delay kinds. The final empty return is
// reached only by a kind outside the enum.
std::string DoneText(const Command& cmd) {
    const std::string n = std::to_string(cmd.count);
    switch (cmd.kind) {
    case Command::kSwipe:
        return "Card swiped";
    case Command::kFailFlash:
        return "Next " + n + " flash(es) will fail";
    case Command::kFailRead:
        return "Next " + n + " read(s) of the flash will fail";
    case Command::kFailReset:
        return "Next " + n + " factory reset(s) will fail";
    case Command::kDelay:
        return "Every call will take " + n + " ms";
    case Command::kUnplug:
        return "Unplugged";
    case Command::kPlug:
        return "Plugged in";
    }
    return "";
}

// Carries a command out on the reader in the state folder, under its lock; a USB reader then
// types a swiped card unless `type` is false.
int Apply(const Command& cmd, bool type) {
    // The bench is loaded before the state folder so that a reader number beyond the bench is
    // rejected as a usage error, without creating or touching the folder.
    Bench bench;
    if (!LoadBench(&bench))
        return kFailure;
    if (cmd.reader > static_cast<int>(bench.readers.size()))
        return Usage("there is no reader " + std::to_string(cmd.reader) + " on the bench (" +
                     std::to_string(bench.readers.size()) + " reader(s))");
    const std::string state = StateFolder();
    if (state.empty())
        return kFailure;
    Simulator sim;
    // kAsStoredAnyBench keeps the readers as the programs left them, so a command changes them and
    // does not reset them. An empty StateDir afterwards means Reset refused the folder and said
    // why.
    sim.Reset(bench, state, Simulator::Start::kAsStoredAnyBench);
    if (sim.StateDir().empty())
        return kFailure; // said why
    std::string why;
    bool ok = false;
    switch (cmd.kind) {
    case Command::kSwipe:
        // QueueCard is the only call that fills why. The others leave their reason in
        // sim.lastMessage.
        ok = sim.QueueCard(cmd.reader, cmd.swipe, &why);
        break;
    case Command::kFailFlash:
        ok = sim.SetFault(cmd.reader, Simulator::kFailFlash, cmd.count);
        break;
    case Command::kFailRead:
        ok = sim.SetFault(cmd.reader, Simulator::kFailRead, cmd.count);
        break;
    case Command::kFailReset:
        ok = sim.SetFault(cmd.reader, Simulator::kFailReset, cmd.count);
        break;
    case Command::kDelay:
        ok = sim.SetFault(cmd.reader, Simulator::kDelayMs, cmd.count);
        break;
    case Command::kUnplug:
    case Command::kPlug:
        ok = sim.SetPresent(cmd.reader, cmd.kind == Command::kPlug);
        break;
    }
    // cmd.reader is 1-based, matching the numbers shown by list.
    const std::string reader = "reader " + std::to_string(cmd.reader) + " (" +
                               Describe(bench.readers[cmd.reader - 1]) + ")";
    // A change the state folder did not take is no change: the programs would never see it.
    if (why.empty())
        why = sim.lastMessage.empty() ? "not done" : "not changed: " + sim.lastMessage;
    if (!ok)
        return Failure(reader + ": " + why);
    std::printf("%s for %s.\n", DoneText(cmd).c_str(), reader.c_str());
    // Typing happens only after the card was queued, only for a USB reader and only without
    // --no-type. The flush shows the "Card swiped" line before typing starts.
    if (cmd.kind == Command::kSwipe && type && bench.readers[cmd.reader - 1].type == kUsb) {
        std::fflush(stdout);
        // The reader is fetched again so TypeCard uses the flash as the state folder now holds it.
        TypeCard(*sim.Reader(cmd.reader), cmd.swipe, cmd.reader);
    }
    return 0;
}

// argv[0] is skipped. A parse error becomes a usage message with status 2. The kCommand action
// leaves the switch and falls through to Apply, with noType inverted into the type flag.
int Run(int argc, char** argv) {
    ToolRequest req;
    std::string error;
    if (!ParseToolArgs(std::vector<std::string>(argv + 1, argv + argc), &req, &error))
        return Usage(error);
    switch (req.action) {
    case ToolRequest::kHelp:
        PrintHelp();
        return 0;
    case ToolRequest::kVersion:
        std::printf("vantorsim %s\n", ZENTRIK_VERSION);
        return 0;
    case ToolRequest::kList:
        return List();
    case ToolRequest::kLog:
        return ShowLog();
    case ToolRequest::kCommand:
        break;
    }
    return Apply(req.command, !req.noType);
}

} // namespace

int main(int argc, char** argv) {
    const int status = Run(argc, argv);
    // Output that never arrived (a full disk, a closed pipe) is a failure, not a success.
    errno = 0;
    // A write error replaces the command's own status with kFailure, even when the command itself
    // succeeded.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vantorsim: cannot write to standard output%s%s\n", errno ? ": " : "",
                     errno ? std::strerror(errno) : "");
        return kFailure;
    }
    return status;
}

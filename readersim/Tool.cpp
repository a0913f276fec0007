// vantorsim: the command-line companion of the simulated reader library. It shows the bench and
// hands swipes and faults to a running program through the state folder the two share.
#include "readersim/Bench.h"
#include "readersim/Config.h"
#include "readersim/Files.h"
#include "readersim/Text.h"
#include "readersim/Track.h"
#include "readersim/UsbOutput.h"
#include "readersim/XTyping.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace readersim;

namespace {

constexpr int kUsage = 2;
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
        "\n"
        "N is the reader's number in 'vantorsim list' (default 1, the first reader of the bench);\n"
        "T is a track number (1, 2 or 3). A running ZentrikConfig picks swipes and faults up\n"
        "at its next poll of the reader (within a second while a reader is connected); when no\n"
        "program runs, the next one to start takes them.\n"
        "\n"
        "Sample cards:\n");
    for (const SampleCard* c = SampleCards(); c->name; ++c)
        std::printf("  %-12s %s\n", c->name, c->description);
    std::printf(
        "\n"
        "Environment (shared with the library):\n"
        "  VANTORSIM_BENCH  bench file (default: one USB reader, one serial reader on COM3)\n"
        "  VANTORSIM_STATE  state folder (default: $XDG_STATE_HOME/vantorsim or\n"
        "                   ~/.local/state/vantorsim): flash images, event log, commands\n");
}

int Usage(const std::string& message) {
    std::fprintf(stderr, "vantorsim: %s\nTry 'vantorsim --help'.\n", Escaped(message).c_str());
    return kUsage;
}

int Failure(const std::string& message) {
    std::fprintf(stderr, "vantorsim: %s\n", Escaped(message).c_str());
    return kFailure;
}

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
    if (MakeFolders(dir) && CheckStateFolder(dir, &why))
        return dir;
    Failure(why.empty() ? "cannot create state folder " + dir : why);
    return {};
}

std::string Describe(const BenchReader& r) {
    return r.type == kSerial ? "serial " + r.name : "USB " + r.name;
}

/// A bench reader's flash as the state folder holds it, else its factory defaults; *origin
/// says which.
ReaderConfig FlashOf(const std::string& state, int number, const BenchReader& r,
                     std::string* origin) {
    *origin = "factory defaults";
    if (state.empty())
        return FactoryDefaults(r.luid);
    const std::string path = FlashFile(state, number);
    std::string text, why;
    int type = 0;
    ReaderConfig flash;
    if (!ReadFileLimited(path, kMaxConfigFileBytes, &text, &why, Links::kRefuse))
        return FactoryDefaults(r.luid);
    if (ParseConfigText(text.data(), text.size(), &flash, &type, &why) && type == r.type) {
        *origin = path;
        return flash;
    }
    *origin = "factory defaults (" + path + " is damaged)";
    return FactoryDefaults(r.luid);
}

/// A USB reader types the card into the focused window as a keyboard does, with its flash.
void TypeSwipe(const BenchReader& r, int number, const Swipe& swipe) {
    std::string origin;
    const ReaderConfig flash = FlashOf(StateFolderFromEnvironment(), number, r, &origin);
    if (flash.quietMode) {
        std::printf("Quiet mode is on: reader %d types nothing.\n", number);
        return;
    }
    TrackRead tracks[3];
    std::string why;
    for (int t = 0; t < 3; ++t)
        if (swipe.given[t] && ((flash.trackEnables >> t) & 1))
            ReadTrack(t + 1, swipe.text[t], swipe.damaged[t], swipe.badLrc[t], &tracks[t], &why);
    const std::vector<uint16_t> words = UsbWords(flash, tracks);
    if (words.empty()) {
        std::printf("Reader %d reads none of the card's tracks: it types nothing.\n", number);
        return;
    }
    if (TypeOnX(UsbActions(words, flash.keyPressMs, flash.keyReleaseMs), &why))
        std::printf("Reader %d typed %zu keystrokes into the focused window of display %s.\n",
                    number, words.size(), std::getenv("DISPLAY"));
    else
        std::printf("Nothing typed: %s. The card still reaches the program.\n", why.c_str());
}

int List() {
    Bench bench;
    if (!LoadBench(&bench))
        return kFailure;
    const std::string state = StateFolderFromEnvironment();
    const std::string benchFile = BenchFileFromEnvironment();
    std::printf("Bench: %s\n", benchFile.empty() ? "built in" : benchFile.c_str());
    std::printf("State folder: %s\n\n", state.empty() ? "(none)" : state.c_str());
    if (bench.readers.empty())
        std::printf("No readers on the bench.\n");
    for (size_t i = 0; i < bench.readers.size(); ++i) {
        const BenchReader& r = bench.readers[i];
        const int number = static_cast<int>(i) + 1;
        std::printf("#%d %-12s LUID %d  model \"%s\"  firmware %X.%X.%X  boot %X.%X.%X%s\n", number,
                    Describe(r).c_str(), r.luid, r.model.c_str(), r.appFirmware >> 8,
                    (r.appFirmware >> 4) & 15, r.appFirmware & 15, r.bootFirmware >> 8,
                    (r.bootFirmware >> 4) & 15, r.bootFirmware & 15,
                    r.unplugged ? "  (unplugged)" : "");
        std::string origin;
        const ReaderConfig flash = FlashOf(state, number, r, &origin);
        std::string fields;
        for (int f = 1; f <= kFieldCount; ++f)
            if (flash.field[f].enable)
                fields += (fields.empty() ? "" : ",") + std::to_string(f);
        std::printf("   flash: %s\n   tracks enabled:%s%s%s  fields enabled: %s\n", origin.c_str(),
                    flash.trackEnables & 1 ? " 1" : "", flash.trackEnables & 2 ? " 2" : "",
                    flash.trackEnables & 4 ? " 3" : "", fields.empty() ? "none" : fields.c_str());
    }
    if (!state.empty()) {
        std::vector<Command> waiting = PeekCommands(state);
        if (!waiting.empty())
            std::printf("\n%zu command(s) waiting for the library to pick them up.\n",
                        waiting.size());
    }
    return 0;
}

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

// Options shared by the commands that act on one reader.
struct Args {
    int reader = 1;
    std::string sample;
    int damagedMask = 0;
    int badLrcMask = 0;
    bool noType = false;
    std::vector<std::string> rest;
};

bool ParseArgs(int argc, char** argv, bool swipe, Args* args, std::string* error) {
    bool options = true;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                *error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        int track = 0;
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--reader") {
            const char* v = value("a reader number");
            if (!v)
                return false;
            if (!ParseNumber(v, 1, kMaxReaders, &args->reader)) {
                *error = std::string("bad reader number \"") + v + "\"";
                return false;
            }
        } else if (options && swipe && a == "--sample") {
            const char* v = value("a sample name");
            if (!v)
                return false;
            args->sample = v;
        } else if (options && swipe && a == "--no-type") {
            args->noType = true;
        } else if (options && swipe && (a == "--damaged" || a == "--bad-lrc")) {
            const char* v = value("a track number");
            if (!v)
                return false;
            if (!ParseNumber(v, 1, 3, &track)) {
                *error = std::string("bad track number \"") + v + "\"";
                return false;
            }
            (a == "--damaged" ? args->damagedMask : args->badLrcMask) |= 1 << (track - 1);
        } else if (options && a.size() > 1 && a[0] == '-' && a != "-") {
            *error = "unknown option " + a;
            return false;
        } else {
            args->rest.push_back(a);
        }
    }
    return true;
}

int Post(const Bench& bench, const Command& cmd, const std::string& what) {
    if (cmd.reader > static_cast<int>(bench.readers.size()))
        return Usage("there is no reader " + std::to_string(cmd.reader) + " on the bench (" +
                     std::to_string(bench.readers.size()) + " reader(s))");
    const std::string state = StateFolder();
    if (state.empty())
        return kFailure;
    std::string why;
    if (!PostCommand(state, cmd, &why))
        return Failure(why);
    std::printf("%s for reader %d (%s).\n", what.c_str(), cmd.reader,
                Describe(bench.readers[cmd.reader - 1]).c_str());
    return 0;
}

int RunCommand(const std::string& name, int argc, char** argv) {
    const bool swipe = name == "swipe";
    Args args;
    std::string error;
    if (!ParseArgs(argc, argv, swipe, &args, &error))
        return Usage(error);
    Bench bench;
    if (!LoadBench(&bench))
        return kFailure;
    Command cmd;
    cmd.reader = args.reader;
    if (swipe) {
        cmd.kind = Command::kSwipe;
        if (!args.sample.empty()) {
            const SampleCard* card = FindSampleCard(args.sample);
            if (!card)
                return Usage("no sample card \"" + args.sample + "\"");
            if (!args.rest.empty())
                return Usage("give either --sample or track texts, not both");
            cmd.swipe = SwipeOf(*card);
        } else {
            if (args.rest.empty() || args.rest.size() > 3)
                return Usage("swipe needs one to three track texts (or --sample NAME)");
            for (size_t t = 0; t < args.rest.size(); ++t) {
                cmd.swipe.given[t] = args.rest[t] != "-";
                cmd.swipe.text[t] = cmd.swipe.given[t] ? args.rest[t] : "";
            }
            for (int t = 0; t < 3; ++t) {
                cmd.swipe.damaged[t] = (args.damagedMask >> t) & 1;
                cmd.swipe.badLrc[t] = (args.badLrcMask >> t) & 1;
            }
        }
        // Check the tracks here, so that a mistake is reported to the person who made it.
        for (int t = 0; t < 3; ++t) {
            TrackRead read;
            if (cmd.swipe.given[t] &&
                !ReadTrack(t + 1, cmd.swipe.text[t], false, false, &read, &error))
                return Usage(error);
        }
        const int status = Post(bench, cmd, "Card swipe queued");
        if (status == 0 && !args.noType && bench.readers[cmd.reader - 1].type == kUsb)
            TypeSwipe(bench.readers[cmd.reader - 1], cmd.reader, cmd.swipe);
        return status;
    }
    for (Command::Kind kind :
         {Command::kFailFlash, Command::kFailRead, Command::kFailReset, Command::kDelay}) {
        if (name != CommandName(kind))
            continue;
        cmd.kind = kind;
        const std::string unit = kind == Command::kDelay ? "MS" : "COUNT";
        if (args.rest.size() != 1 || !ParseNumber(args.rest[0], 0, MaxCount(kind), &cmd.count))
            return Usage(name + " needs a " + unit + " from 0 to " +
                         std::to_string(MaxCount(kind)));
        const std::string n = std::to_string(cmd.count);
        const std::string done[] = {"",
                                    "Next " + n + " flash(es) will fail",
                                    "",
                                    "",
                                    "Next " + n + " read(s) of the flash will fail",
                                    "Next " + n + " factory reset(s) will fail",
                                    "Every call will take " + n + " ms"};
        return Post(bench, cmd, done[kind]);
    }
    if (!args.rest.empty())
        return Usage(name + " takes no arguments besides --reader N");
    cmd.kind = name == "unplug" ? Command::kUnplug : Command::kPlug;
    return Post(bench, cmd, name == "unplug" ? "Unplugged" : "Plugged in");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return Usage("no command given");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") {
        PrintHelp();
        return 0;
    }
    if (command == "list" || command == "log") {
        if (argc != 2)
            return Usage(command + " takes no arguments");
        return command == "list" ? List() : ShowLog();
    }
    for (Command::Kind kind :
         {Command::kSwipe, Command::kFailFlash, Command::kUnplug, Command::kPlug,
          Command::kFailRead, Command::kFailReset, Command::kDelay})
        if (command == CommandName(kind))
            return RunCommand(command, argc, argv);
    return Usage("unknown command \"" + command + "\"");
}

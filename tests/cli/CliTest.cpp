// zentrikctl driven as a person or a script would: the built program against the simulated
// library, on a bench of four USB readers (the third failing its next three flashes) and one
// serial reader. Assertions look at the exit status, the output and the readers' flash.
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/ConfigText.h"
#include "cli/Fleet.h"
#include "cli/Library.h"
#include "cli/Sha256.h"
#include "platform/Process.h"
#include "reader/Device.h"
#include "tests/sim/SimTestSupport.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <memory>
#include <regex>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace simtest;

namespace {

const char kBench[] = "reader usb luid=11\n"
                      "reader usb luid=12\n"
                      "reader usb luid=13 fail-flash=3\n"
                      "reader usb luid=14\n"
                      "reader serial port=3 luid=21\n";
constexpr int kReaders = 5;
constexpr int kFailing = 3;
constexpr int kSerial = 5;

struct Result {
    int status = -1;
    std::string out, err;
};

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        WriteAll(dir_.file("bench"), kBench);
        // The template: every kind of value changed away from the factory's, made by the
        // library from a USB reader's working copy without flashing it.
        ASSERT_EQ(VantorSimReset(kBench, state()), 1);
        ASSERT_EQ(ConnectFirst(VANTOR_DEVICE_USB), 4);
        ChangeEverything();
        // Fields 9 to 11 were given 9 to 11 keystrokes, more than a USB reader holds: that
        // template is the out-of-range one; the one rolled out holds 8 in each.
        ASSERT_EQ(WriteDevCfgToFile(file("over.mag").c_str()), 1);
        for (short f = 9; f <= 11; ++f)
            ZentrikSetFieldKeyCount(f, 8);
        ASSERT_EQ(WriteDevCfgToFile(file("front-desk.mag").c_str()), 1);
    }
    void TearDown() override { platform::ResetSeams(); }

    const char* state() const { return stateDir_.c_str(); }
    std::string file(const std::string& name) const { return dir_.file(name); }

    Result Run(const std::string& args, const std::string& bench = "bench") {
        const std::string cmd = "env -u VANTORAPI_LIBRARY VANTORSIM_BENCH='" + file(bench) +
                                "' VANTORSIM_STATE='" + stateDir_ + "' " + ZENTRIKCTL + " " + args +
                                " 2>'" + file("stderr") + "'";
        Result r;
        r.status = RunShell(cmd, &r.out);
        r.err = ReadAll(file("stderr"));
        return r;
    }

    /// zentrikctl's commands run in this process on the simulated library, its waits going
    /// through the sleep seam (recorded, not slept): for the paths that retry.
    Result RunHere(const std::string& line, const std::function<void()>& faults = {}) {
        std::vector<std::string> args;
        std::istringstream in(line);
        for (std::string a; in >> a;)
            args.push_back(a);
        Result r;
        cli::Command cmd;
        std::string error;
        if (!cli::ParseCommandLine(args, &cmd, &error)) {
            r.status = cli::kExitUsage;
            r.err = error;
            return r;
        }
        EXPECT_EQ(VantorSimReset(bench_.c_str(), state()), 1);
        if (faults)
            faults();
        std::unique_ptr<Device> device = cli::OpenLibrary(ZENTRIK_SIMLIB, &error);
        EXPECT_TRUE(device) << error;
        if (!device)
            return r;
        if (bind_)
            bind_(*device);
        static std::vector<int>* slept;
        static std::string* calls;
        slept = &slept_;
        calls = logCalls_ ? &calls_ : nullptr;
        // With the call log on, each wait goes into it between the calls it separates.
        platform::Seams().sleepMs = [](int ms) {
            slept->push_back(ms);
            if (calls) {
                *calls += SimCallLog() + "sleep " + std::to_string(ms) + "\n";
                VantorSimCallLog(1);
            }
        };
        if (logCalls_) {
            calls_.clear();
            VantorSimCallLog(1);
        }
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        r.status = cli::RunCommand(cmd, *device, out, err);
        if (logCalls_) {
            calls_ += SimCallLog();
            VantorSimCallLog(0);
        }
        for (auto [f, text] : {std::pair<std::FILE*, std::string*>{out, &r.out}, {err, &r.err}}) {
            std::rewind(f);
            char buf[4096];
            for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
                text->append(buf, n);
            std::fclose(f);
        }
        return r;
    }

    /// A bench like kBench with `knob` added to the reader's line, in its own file.
    std::string BenchWith(int reader, const std::string& knob) {
        std::istringstream in(kBench);
        std::string bench;
        int n = 0;
        for (std::string line; std::getline(in, line);)
            bench += line + (++n == reader ? " " + knob : "") + "\n";
        return bench;
    }

    /// A reader's flash as the simulator keeps it on disk, in the template format.
    std::string Flash(int reader) {
        EXPECT_EQ(VantorSimReset(bench_.c_str(), state()), 1);
        std::vector<char> buf(1 << 16);
        EXPECT_GT(VantorSimGetFlashText(reader, buf.data(), static_cast<int>(buf.size())), 0);
        return buf.data();
    }
    std::vector<std::string> AllFlash() {
        std::vector<std::string> v;
        for (int r = 1; r <= kReaders; ++r)
            v.push_back(Flash(r));
        return v;
    }
    int Value(int reader, const char* name) {
        EXPECT_EQ(VantorSimReset(kBench, state()), 1);
        return FlashValue(reader, name);
    }

    static std::string SimCallLog() {
        std::vector<char> buf(static_cast<size_t>(VantorSimGetCallLog(nullptr, 0)) + 1);
        VantorSimGetCallLog(buf.data(), static_cast<int>(buf.size()));
        return buf.data();
    }

    TempDir dir_;
    std::string stateDir_ = dir_.file("state");
    std::vector<int> slept_;
    bool logCalls_ = false; ///< RunHere keeps the library calls and waits in calls_
    std::string calls_;
    std::string bench_ = kBench;        ///< the bench RunHere starts from
    std::function<void(Device&)> bind_; ///< changes RunHere's binding (wraps entries)
};

/// The flash text without its LUID and checksum lines: what apply rolls out.
std::string WithoutLuid(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("luid ", 0) != 0 && line.rfind("crc32 ", 0) != 0)
            out += line + "\n";
    return out;
}

int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(Cli, ListNumbersUsbReadersThenSerialOnesInThePortRange) {
    Result r = Run("list");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(Lines(r.out), 5) << r.out;
    EXPECT_NE(r.out.find(" 1  USB     USB1      LUID    11/0x000B  firmware 2.1.3"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(" 5  serial  COM3      LUID    21/0x0015"), std::string::npos) << r.out;

    // Port 3 lies outside 4-8: only the USB readers.
    r = Run("list --serial 4-8");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out), 4) << r.out;
    EXPECT_EQ(r.out.find("serial"), std::string::npos) << r.out;
}

TEST_F(Cli, ApplyAllFlashesEveryUsbReaderKeepsLuidsAndNamesTheFailingOne) {
    const std::vector<std::string> before = AllFlash();
    // In this process: the failing reader's retries wait through the sleep seam.
    const Result r = RunHere("apply " + file("front-desk.mag") + " --all");
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    // Half a second for the serial ports closed before their search, then a second between
    // the three tries.
    EXPECT_EQ(slept_, (std::vector<int>{500, 1000, 1000}));

    // One line per reader as it goes, then the summary naming the failed reader.
    EXPECT_NE(r.out.find("reader 1 (USB1, LUID 11): flashed and verified\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("reader 3 (USB3, LUID 13): FAILED: the flash failed 3 times"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("3 of 4 readers configured and verified\n"
                         "failed: reader 3 (USB3, LUID 13)\n"),
              std::string::npos)
        << r.out;

    // Configured readers hold the template but keep their own LUID; the failing one and the
    // serial reader are untouched.
    const std::string wanted = WithoutLuid(Flash(1));
    EXPECT_EQ(Value(1, "led0"), 2);
    EXPECT_EQ(Value(1, "field5.offset"), 6);
    EXPECT_EQ(Value(1, "beep-good"), 0x82);
    for (int reader : {1, 2, 4}) {
        EXPECT_EQ(WithoutLuid(Flash(reader)), wanted) << "reader " << reader;
        EXPECT_EQ(Value(reader, "luid"), 10 + reader) << "reader " << reader;
    }
    EXPECT_EQ(Flash(kFailing), before[kFailing - 1]);
    EXPECT_EQ(Flash(kSerial), before[kSerial - 1]);

    // The template and a configured reader now agree; the failed one does not.
    Result d = Run("diff " + file("front-desk.mag") + " reader:2");
    EXPECT_EQ(d.status, 0) << d.out << d.err;
    EXPECT_EQ(d.out, "");
    d = Run("diff " + file("front-desk.mag") + " reader:usb:3");
    EXPECT_EQ(d.status, 1);
    EXPECT_NE(d.out.find("led ready: Green -> Red\n"), std::string::npos) << d.out;
    EXPECT_EQ(d.out.find("luid"), std::string::npos) << d.out;
}

TEST_F(Cli, DryRunShowsEachReadersChangesAndFlashesNothing) {
    const std::vector<std::string> before = AllFlash();
    const Result r = Run("apply " + file("front-desk.mag") + " --all --dry-run");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("reader 2 (USB2, LUID 12): "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  led ready: Red -> Green\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  field 5 offset: 0 -> 6\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("luid"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("dry run: 4 of 4 readers would change; nothing was flashed"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(AllFlash(), before);
}

TEST_F(Cli, ApplyToOneReaderWithANewLuid) {
    const Result r = Run("apply " + file("front-desk.mag") + " --reader usb:2 --luid 0x0102");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(Value(2, "luid"), 0x0102);
    EXPECT_EQ(Value(2, "led0"), 2);
    EXPECT_EQ(Value(1, "led0"), 1) << "only the reader named";
    // The reader is then found by its new LUID.
    const Result d = Run("diff reader:luid:258 " + file("front-desk.mag"));
    EXPECT_EQ(d.status, 0) << d.out << d.err;

    // Two readers with one LUID: luid:N no longer names a reader.
    ASSERT_EQ(Run("apply " + file("front-desk.mag") + " --reader 2 --luid 11").status, 0);
    const Result twice = Run("show --reader luid:11");
    EXPECT_EQ(twice.status, 2);
    EXPECT_EQ(twice.err, "zentrikctl: 2 readers carry LUID 11: name one by its position\n");
}

TEST_F(Cli, TheOtherReaderTypeNeedsOtherType) {
    const std::string before = Flash(kSerial);
    Result r = Run("apply " + file("front-desk.mag") + " --reader port:3");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--other-type"), std::string::npos) << r.err;
    EXPECT_EQ(Flash(kSerial), before);

    r = Run("apply " + file("front-desk.mag") + " --reader 5 --other-type");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(Value(kSerial, "led0"), 2);
    EXPECT_EQ(Value(kSerial, "luid"), 21);
}

TEST_F(Cli, SaveThenDiffAgainstTheReaderIsEmpty) {
    Result r = Run("save --reader 5 " + file("serial.mag"));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "reader 5 (COM3, LUID 21): saved to " + file("serial.mag") + "\n");
    r = Run("diff " + file("serial.mag") + " reader:port:3 --with-luid");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    // Two files: the LUID only with --with-luid.
    r = Run("diff " + file("serial.mag") + " " + file("front-desk.mag"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.find("luid"), std::string::npos);
    EXPECT_NE(r.out.find("beep good read: 1 Short Beep -> 2 Long Beeps\n"), std::string::npos)
        << r.out;
    r = Run("diff " + file("serial.mag") + " " + file("front-desk.mag") + " --with-luid");
    EXPECT_NE(r.out.find("luid: 21 (0x0015) -> 4660 (0x1234)\n"), std::string::npos) << r.out;
}

TEST_F(Cli, ShowAndJsonHoldTheSameValues) {
    ASSERT_EQ(Run("apply " + file("front-desk.mag") + " --reader 1").status, 0);
    const Result text = Run("show --reader 1");
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* line :
         {"reader: 1, USB USB1, LUID 11, firmware 2.1.3\n", "luid: 11 (0x000B)\n",
          "tracks enabled: 1 3\n", "quiet mode: off\n", "numeric keypad: on\n",
          "key press time: 1020 ms\n", "led ready: Green\n", "beep good read: 2 Long Beeps\n",
          "beep bad read: 4 Short Beeps\n", "field 4 termination: none\n", "field 5 offset: 6\n",
          "field 11 skip: yes\n"})
        EXPECT_NE(text.out.find(line), std::string::npos) << line << text.out;

    const Result json = Run("show --reader 1 --json");
    ASSERT_EQ(json.status, 0) << json.err;
    WriteAll(file("show.json"), json.out);
    WriteAll(file("show.txt"), text.out);
    // Python reads the JSON and rebuilds show's lines from it; both must agree.
    const std::string check = R"(import json, sys
j = json.load(open(sys.argv[1])); t = open(sys.argv[2]).read().splitlines()
leds = ['ready', 'startSwipe', 'goodRead', 'badRead', 'sendingData']
names = ['ready', 'start swipe', 'good read', 'bad read', 'sending data']
want = ['luid: %d (0x%04X)' % (j['luid'], j['luid']),
        'tracks enabled: ' + (' '.join(map(str, j['tracksEnabled'])) or 'none'),
        'quiet mode: ' + ('on' if j['quietMode'] else 'off'),
        'key press time: %d ms' % j['keyPressMs'],
        'beep good read: ' + j['beeps']['goodRead']['text']]
want += ['led %s: %s' % (n, j['leds'][k]) for n, k in zip(names, leds)]
for f in j['fields']:
    p = 'field %d ' % f['field']
    want += [p + 'enable: ' + ('yes' if f['enable'] else 'no'), p + 'offset: %d' % f['offset'],
             p + 'length: %d' % f['length'],
             p + 'keys: ' + (f['keys'] or ('(bytes %s)' % f['keyBytes'] if f['keyBytes'] else '(none)'))]
missing = [w for w in want if w not in t]
print('\n'.join(missing)); sys.exit(1 if missing else 0)
)";
    WriteAll(file("check.py"), check);
    if (RunShell("command -v python3 >/dev/null") != 0)
        GTEST_SKIP() << "python3 is needed to read the JSON";
    std::string missing;
    EXPECT_EQ(
        RunShell("python3 " + file("check.py") + " " + file("show.json") + " " + file("show.txt"),
                 &missing),
        0)
        << "not in show's output:\n"
        << missing << json.out;
}

TEST_F(Cli, FactoryResetNeedsYesAndRestoresTheFactoryFlash) {
    const std::string factory = Flash(1);
    ASSERT_EQ(Run("apply " + file("front-desk.mag") + " --reader 1").status, 0);
    const std::string applied = Flash(1);
    ASSERT_NE(applied, factory);

    Result r = Run("factory-reset --reader 1");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(Flash(1), applied);

    r = Run("factory-reset --reader luid:11 --yes");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Flash(1), factory);
}

TEST_F(Cli, EveryBadInputIsStatusTwoWithOneLineAndNoChange) {
    WriteAll(file("damaged.mag"), ReadAll(file("front-desk.mag")).substr(0, 300));
    std::string flipped = ReadAll(file("front-desk.mag"));
    flipped[flipped.find("led ready=") + 10] ^= 1;
    WriteAll(file("flipped.mag"), flipped);
    std::filesystem::create_directory(file("folder.mag"));
    // A library anyone may change is refused.
    std::filesystem::copy_file(ZENTRIK_SIMLIB, file("open.so"));
    std::filesystem::permissions(file("open.so"), std::filesystem::perms::group_write,
                                 std::filesystem::perm_options::add);
    const std::string tpl = file("front-desk.mag");
    // Save targets that are not regular files stay what they are.
    ASSERT_EQ(mkfifo(file("fifo.mag").c_str(), 0600), 0);
    const bool node = mknod(file("null.mag").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    const std::vector<std::string> before = AllFlash();

    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"show --reader 9", "no reader 9"},
        {"show --reader usb:5", "no reader usb:5"},
        {"show --reader port:4", "no reader on serial port 4"},
        {"show --reader luid:99", "no reader with LUID 99"},
        {"show --reader 1x", "is not a reader"},
        {"apply " + file("damaged.mag") + " --all", "damaged"},
        {"apply " + file("flipped.mag") + " --all", "damaged"},
        {"apply " + file("missing.mag") + " --all", "No such file"},
        {"apply " + file("folder.mag") + " --all", "not a regular file"},
        {"diff " + file("missing.mag") + " reader:1", "No such file"},
        {"diff " + tpl + " reader:7", "no reader 7"},
        {"save --reader 1 " + file("nofolder/x.mag"), "no folder"},
        {"--library " + file("none.so") + " list", "cannot load the reader library"},
        {"--library " + file("open.so") + " list", "can be changed by users other than its owner"},
        {std::string("--library ") + ZENTRIK_NO_WRITECFG + " apply " + tpl + " --all",
         "no entry WriteCfg"},
        {"apply " + tpl, "either --reader SEL or --all"},
        {"apply " + tpl + " --reader 1 --all", "either --reader SEL or --all"},
        {"apply " + tpl + " --luid 70000 --all", "--luid"},
        {"show", "needs --reader"},
        {"show --reader 1 --yes", "does not take --yes"},
        {"diff " + tpl, "two configurations"},
        {"list --serial 9-2", "--serial"},
        {"frobnicate", "unknown command"},
        {"list --frob", "unknown option --frob"},
        // Control characters in what was typed are shown as escapes: one line, nothing the
        // terminal would act on.
        {"\"$(printf 'frob\\nnicate')\"", "unknown command 'frob\\nnicate'"},
        {"show --reader \"$(printf '1\\n2')\"", "--reader: '1\\n2' is not a reader"},
        {"list \"$(printf -- '--frob\\033[2J')\"", "unknown option --frob\\x1b[2J"},
        // Values a reader of the kind does not take: refused by name, for apply and diff.
        {"apply " + file("over.mag") + " --all", "over.mag: field 9 key-count 9: a USB reader "
                                                 "holds 0..8"},
        {"diff " + file("over.mag") + " reader:1", "field 9 key-count 9"},
        {"apply " + tpl + " --all --luid 7", "apply --all does not take --luid"},
        {"apply " + tpl + " --reader 1 --luid 1 --luid 2", "--luid given twice"},
        {"save --reader 1 " + file("folder.mag"), "it is a folder, not a regular file"},
        {"save --reader 1 " + file("fifo.mag"), "it is a FIFO, not a regular file"},
        {"save --reader 1 " + file(std::string(256, 'n')), "longer than 255 bytes"},
        {"save --reader 1 " + file(""), "names a folder"},
    };
    const std::pair<std::string, const char*> nodeCase = {"save --reader 1 " + file("null.mag"),
                                                          "it is a device, not a regular file"};
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out << r.err;
        EXPECT_EQ(Lines(r.err), 1) << c.args << "\n" << r.err;
        EXPECT_EQ(r.err.rfind("zentrikctl: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
    if (node) {
        const Result r = Run(nodeCase.first);
        EXPECT_EQ(r.status, 2) << r.out << r.err;
        EXPECT_NE(r.err.find(nodeCase.second), std::string::npos) << r.err;
    }
    EXPECT_EQ(AllFlash(), before);
    struct stat st;
    ASSERT_EQ(lstat(file("fifo.mag").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (node) {
        ASSERT_EQ(lstat(file("null.mag").c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

/// Runs python3 on `script` with the files as arguments; its exit status (skips without python).
int Python(const std::string& script, const std::vector<std::string>& files, std::string* out) {
    std::string cmd = "python3 -c '" + script + "'";
    for (const std::string& f : files)
        cmd += " '" + f + "'";
    return RunShell(cmd + " 2>&1", out);
}

bool HavePython() {
    return RunShell("command -v python3 >/dev/null") == 0;
}

// With the library nowhere, zentrikctl names the places it searched, in order and its own
// folder first, and how to get a library, rather than the window's advice about one folder.
TEST_F(Cli, NoLibraryAnywhereNamesThePlacesSearched) {
    const std::string lone = file("lone");
    ASSERT_EQ(RunShell("mkdir -p '" + lone + "/bin' && cp '" ZENTRIKCTL "' '" + lone + "/bin/'"),
              0);
    std::string out;
    const int status = RunShell("env -u VANTORAPI_LIBRARY -u LD_LIBRARY_PATH '" + lone +
                                    "/bin/zentrikctl' list 2>&1",
                                &out);
    if (status == 0)
        GTEST_SKIP() << "a reader library is installed on this machine's library path";
    EXPECT_EQ(status, cli::kExitUsage) << out;
    const size_t own = out.find("\n  " + lone + "/bin/libVantorAPI.so\n");
    const size_t simulator = out.find("\n  " + lone + "/lib/zentrikconfig/simulator/");
    EXPECT_NE(out.find("libVantorAPI.so was not found"), std::string::npos) << out;
    EXPECT_NE(own, std::string::npos) << out;
    EXPECT_NE(simulator, std::string::npos) << out;
    EXPECT_LT(own, simulator) << "the program's own folder comes first";
    EXPECT_NE(out.find("/usr/lib/libVantorAPI.so"), std::string::npos) << out;
    EXPECT_NE(out.find("--library PATH"), std::string::npos) << out;
    EXPECT_EQ(out.find("Same Directory"), std::string::npos) << out;
}

TEST_F(Cli, ReaderFaultsAreReportedAsFailuresNeverAsSuccess) {
    // Something for a factory reset to undo.
    ASSERT_EQ(Run("apply " + file("front-desk.mag") + " --reader 1").status, 0);
    const struct {
        std::string args;
        const char* knob;
        const char* says;
        bool flashKept; ///< the reader's flash is as before
    } cases[] = {
        {"apply " + file("front-desk.mag") + " --reader 2", "fail-read=1",
         "reader 2 (USB2, LUID 12): FAILED: flashed, but reading it back failed (the reader's "
         "flash failed): not verified",
         false},
        {"factory-reset --reader 1 --yes", "fail-reset=1",
         "reader 1 (USB1, LUID 11): FAILED: the factory reset failed (the reader's flash failed); "
         "the reader keeps its configuration",
         true},
        {"factory-reset --reader 1 --yes", "fail-read=1",
         "reader 1 (USB1, LUID 11): FAILED: reset, but reading its configuration back failed",
         false},
    };
    for (const auto& c : cases) {
        const int reader = c.args.find("--reader 2") != std::string::npos ? 2 : 1;
        WriteAll(file("faulty-bench"), BenchWith(reader, c.knob));
        const std::string before = Flash(reader);
        const Result r = Run(c.args, "faulty-bench");
        EXPECT_EQ(r.status, 1) << c.args << " " << c.knob << "\n" << r.out << r.err;
        EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
        EXPECT_EQ(r.out.find(": flashed and verified"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("restored"), std::string::npos) << r.out;
        EXPECT_EQ(Flash(reader) == before, c.flashKept) << c.args << " " << c.knob;
    }
}

TEST_F(Cli, ApplyFlashesOnlyWhatDiffersAndReportsItAsJson) {
    if (!HavePython())
        GTEST_SKIP() << "python3 is needed to read the JSON";
    const std::string tpl = file("front-desk.mag");
    // Reader 2 already holds the template (with its own LUID): the run flashes 1, 2 and 4, and
    // the second run none of them.
    ASSERT_EQ(Run("apply " + tpl + " --reader 2").status, 0);
    Result r = Run("apply " + tpl + " --all --dry-run --json");
    ASSERT_EQ(r.status, 0) << r.err;
    WriteAll(file("dry.json"), r.out);
    std::string out;
    EXPECT_EQ(
        Python("import json,sys; j=json.load(open(sys.argv[1]))\n"
               "s=[(x[\"position\"],x[\"status\"]) for x in j[\"readers\"]]\n"
               "assert s==[(1,\"would-change\"),(2,\"unchanged\"),(3,\"would-change\"),"
               "(4,\"would-change\")], s\n"
               "c=j[\"readers\"][0][\"changes\"]\n"
               "assert {\"item\":\"led ready\",\"before\":\"Red\",\"after\":\"Green\"} in c, c\n"
               "assert j[\"dryRun\"] and j[\"summary\"][\"wouldChange\"]==3, j\n",
               {file("dry.json")}, &out),
        0)
        << out << r.out;

    // Reader 3 fails its flash three times, reader 4 its read-back (in this process: the
    // retries wait through the sleep seam).
    r = RunHere("apply " + tpl + " --all --json",
                [] { ASSERT_EQ(VantorSimSetFault(4, "fail-read", 1), 1); });
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    WriteAll(file("apply.json"), r.out);
    EXPECT_EQ(Python("import json,sys; j=json.load(open(sys.argv[1]))\n"
                     "s=[(x[\"name\"],x[\"luid\"],x[\"status\"]) for x in j[\"readers\"]]\n"
                     "assert s==[(\"USB1\",11,\"changed\"),(\"USB2\",12,\"unchanged\"),"
                     "(\"USB3\",13,\"failed\"),(\"USB4\",14,\"failed\")], s\n"
                     "e=[x[\"error\"] for x in j[\"readers\"]]\n"
                     "assert e[0] is None and \"flash failed 3 times\" in e[2], e\n"
                     "assert \"reading it back failed\" in e[3], e\n"
                     "assert j[\"summary\"]=={\"readers\":4,\"changed\":1,\"unchanged\":1,"
                     "\"wouldChange\":0,\"failed\":2}, j\n",
                     {file("apply.json")}, &out),
              0)
        << out << r.out;

    // Run again: nothing left to flash on the readers that hold the template.
    const std::string events = ReadAll(stateDir_ + "/events.log");
    r = Run("apply " + tpl + " --reader 1");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "reader 1 (USB1, LUID 11): already configured; not flashed\n"
                     "1 of 1 reader configured and verified (1 already configured, not flashed)\n");
    EXPECT_EQ(ReadAll(stateDir_ + "/events.log").find("flash written", events.size()),
              std::string::npos);
}

TEST_F(Cli, DigestAndDiffAsJsonAgreeBetweenTemplatesAndReaders) {
    if (!HavePython())
        GTEST_SKIP() << "python3 is needed to read the JSON";
    const std::string tpl = file("front-desk.mag");
    ASSERT_EQ(Run("apply " + tpl + " --reader 2 --luid 99").status, 0);
    ASSERT_EQ(Run("save --reader 5 " + file("serial.mag")).status, 0);

    Result d = Run("digest " + tpl);
    ASSERT_EQ(d.status, 0) << d.err;
    ASSERT_EQ(d.out.size(), 64 + 2 + tpl.size() + 1) << d.out;
    const std::string digest = d.out.substr(0, 64);
    EXPECT_EQ(Run("digest reader:2").out.substr(0, 64), digest) << "the LUID is left out";
    EXPECT_NE(Run("digest reader:1").out.substr(0, 64), digest);

    const Result list = Run("list --json");
    ASSERT_EQ(list.status, 0) << list.err;
    WriteAll(file("list.json"), list.out);
    std::string out;
    EXPECT_EQ(
        Python("import json,sys; j=json.load(open(sys.argv[1]))[\"readers\"]\n"
               "assert [r[\"position\"] for r in j]==[1,2,3,4,5], j\n"
               "assert j[1][\"digest\"]==sys.argv[2] and j[0][\"digest\"]!=sys.argv[2], j\n"
               "assert (j[4][\"kind\"],j[4][\"name\"],j[4][\"luid\"])==(\"serial\",\"COM3\",21)\n"
               "assert all(r[\"error\"] is None and r[\"firmware\"]==\"2.1.3\" for r in j)\n",
               {file("list.json"), digest}, &out),
        0)
        << out << list.out;

    // Each reader's selector names it again whatever the serial range: usb:N, port:N for a
    // serial port whose number is known, the position when the library names ports otherwise.
    WriteAll(file("named.bench"),
             std::string(kBench) + "reader serial port=7 luid=22 name=ttyS6\n");
    const struct {
        std::string args, bench, selectors;
    } selectorCases[] = {
        {"list --json", "bench", "usb:1 usb:2 usb:3 usb:4 port:3"},
        {"list --serial 2-9 --json", "named.bench", "usb:1 usb:2 usb:3 usb:4 port:3 6"},
        {"apply " + file("serial.mag") + " --reader port:3 --dry-run --json", "bench", "port:3"},
    };
    ASSERT_EQ(Run("save --reader 5 " + file("serial.mag")).status, 0);
    for (const auto& c : selectorCases) {
        const Result sel = Run(c.args, c.bench);
        ASSERT_EQ(sel.status, 0) << c.args << ": " << sel.err;
        // Read loosely (any spacing), so that only the values count.
        std::string selectors;
        const std::regex field("\"selector\":\\s*\"([^\"]*)\"");
        for (std::sregex_iterator m(sel.out.begin(), sel.out.end(), field), end; m != end; ++m)
            selectors += (selectors.empty() ? "" : " ") + (*m)[1].str();
        EXPECT_EQ(selectors, c.selectors) << c.args << ": " << sel.out;
    }

    // A USB template against a serial one: the kind differs, whatever else does.
    d = Run("diff " + tpl + " " + file("serial.mag"));
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.out.rfind("kind: usb -> serial\n", 0), 0u) << d.out;
    d = Run("diff " + tpl + " reader:1 --json");
    EXPECT_EQ(d.status, 1);
    WriteAll(file("diff.json"), d.out);
    EXPECT_EQ(Python("import json,sys; j=json.load(open(sys.argv[1]))\n"
                     "a=dict((i[\"item\"],i[\"value\"]) for i in j[\"a\"][\"items\"])\n"
                     "b=dict((i[\"item\"],i[\"value\"]) for i in j[\"b\"][\"items\"])\n"
                     "assert not j[\"identical\"] and j[\"b\"][\"source\"]==\"reader:1\"\n"
                     "assert \"luid\" not in a and len(a)==len(b)==len(j[\"a\"][\"items\"])\n"
                     "diffs=[(x[\"item\"],x[\"a\"],x[\"b\"]) for x in j[\"differences\"]]\n"
                     "assert (\"led ready\",\"Green\",\"Red\") in diffs, diffs\n"
                     "assert all(a[i]!=b[i] or x.startswith(\"bytes\") for i,x,_ in diffs)\n"
                     "assert len(diffs)==sum(a[k]!=b[k] for k in a), diffs\n",
                     {file("diff.json")}, &out),
              0)
        << out << d.out;
    d = Run("diff " + tpl + " reader:2 --json");
    EXPECT_EQ(d.status, 0) << d.out;
    EXPECT_NE(d.out.find("\"identical\": true"), std::string::npos) << d.out;
}

TEST_F(Cli, ApplyAllNumbersReadersAsListDoes) {
    ASSERT_EQ(Run("save --reader 5 " + file("serial.mag")).status, 0);
    const Result r = Run("apply " + file("serial.mag") + " --all");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "reader 5 (COM3, LUID 21): already configured; not flashed\n"
                     "1 of 1 reader configured and verified (1 already configured, not flashed)\n");
}

TEST_F(Cli, AFullStandardOutputIsAFailure) {
    for (const char* args : {"show --reader 1 --json", "list"}) {
        std::string out;
        const int status = RunShell("env -u VANTORAPI_LIBRARY VANTORSIM_BENCH='" + file("bench") +
                                        "' VANTORSIM_STATE='" + stateDir_ + "' " + ZENTRIKCTL +
                                        " " + args + " 2>&1 >/dev/full",
                                    &out);
        EXPECT_EQ(status, 1) << args;
        EXPECT_NE(out.find("zentrikctl: cannot write the output: No space left on device"),
                  std::string::npos)
            << out;
    }
}

TEST_F(Cli, AReaderThatIsNoLongerTheOneFoundIsNotTouched) {
    ASSERT_EQ(VantorSimReset(kBench, state()), 1);
    std::string error;
    std::unique_ptr<Device> device = cli::OpenLibrary(ZENTRIK_SIMLIB, &error);
    ASSERT_TRUE(device) << error;
    cli::Fleet fleet(*device, 1, 8);
    cli::ReaderSelector second;
    ASSERT_TRUE(cli::ParseReaderSelector("2", &second));
    cli::ReaderInfo r;
    ASSERT_TRUE(fleet.Resolve(second, &r, &error)) << error;
    ASSERT_EQ(r.name, "USB2");
    // Reader 1 goes between the search and the write: the next search moves USB3 to the
    // library's index 1, where USB2 was.
    ASSERT_EQ(VantorSimUnplug(1), 1);
    std::string why;
    EXPECT_FALSE(fleet.Activate(r, &why));
    EXPECT_EQ(why, "the reader in its place has logical unit id 13, not 12 (unplugged or "
                   "replaced since it was found)");
    ASSERT_EQ(VantorSimPlug(1), 1);
    ASSERT_TRUE(fleet.Resolve(second, &r, &error)) << error;
    EXPECT_TRUE(fleet.Activate(r, &why)) << why;
}

TEST_F(Cli, TheLibraryIsFoundBesideTheInstallationNeverInTheWorkingDirectory) {
    namespace fs = std::filesystem;
    // An installation: PREFIX/bin/zentrikctl and PREFIX/lib/libVantorAPI.so, off the loader's
    // path. A copy of the program with no library anywhere near it, run from a folder anyone
    // may write that holds one, with an empty entry in LD_LIBRARY_PATH.
    for (const char* d : {"prefix/bin", "prefix/lib", "alone/bin", "open", "trusted"})
        fs::create_directories(file(d));
    fs::copy_file(ZENTRIKCTL, file("prefix/bin/zentrikctl"));
    fs::copy_file(ZENTRIK_SIMLIB, file("prefix/lib/libVantorAPI.so"));
    fs::copy_file(ZENTRIKCTL, file("alone/bin/zentrikctl"));
    fs::copy_file(ZENTRIK_SIMLIB, file("open/libVantorAPI.so"));
    fs::copy_file(ZENTRIK_SIMLIB, file("trusted/libVantorAPI.so"));
    fs::permissions(file("open"), fs::perms::all | fs::perms::sticky_bit);
    const std::string env = "env -u VANTORAPI_LIBRARY VANTORSIM_BENCH='" + file("bench") +
                            "' VANTORSIM_STATE='" + stateDir_ + "' ";
    std::string out;
    EXPECT_EQ(RunShell("cd / && " + env + "LD_LIBRARY_PATH= '" + file("prefix/bin/zentrikctl") +
                           "' list 2>&1",
                       &out),
              0)
        << out;
    EXPECT_EQ(Lines(out), kReaders) << out;

    if (RunShell("test -e /usr/lib/libVantorAPI.so -o -e /usr/local/lib/libVantorAPI.so") == 0)
        GTEST_SKIP() << "a reader library is installed on this machine's library path";
    for (const char* path : {"/x:", ":", "/x::.", "open"}) {
        EXPECT_EQ(RunShell("cd '" + file("open") + "' && " + env + "LD_LIBRARY_PATH='" + path +
                               "' ../alone/bin/zentrikctl list 2>&1",
                           &out),
                  2)
            << path << ": " << out;
        EXPECT_NE(out.find("libVantorAPI.so was not found"), std::string::npos) << out;
        EXPECT_EQ(out.find(file("open")), std::string::npos) << "the working directory: " << out;
    }
    // An absolute entry is the system's library path, searched with the same checks.
    EXPECT_EQ(RunShell("cd '" + file("open") + "' && " + env + "LD_LIBRARY_PATH='/x:" +
                           file("trusted") + "' ../alone/bin/zentrikctl list 2>&1",
                       &out),
              0)
        << out;
    fs::permissions(file("trusted"), fs::perms::others_write, fs::perm_options::add);
    EXPECT_EQ(RunShell(env + "LD_LIBRARY_PATH='" + file("trusted") + "' '" +
                           file("alone/bin/zentrikctl") + "' list 2>&1",
                       &out),
              2);
    EXPECT_NE(out.find("Its folder can be changed by users other than its owner"),
              std::string::npos)
        << out;
}

TEST(CliJson, EveryByteMakesValidJson) {
    // Every byte on its own and in broken or overlong sequences, as a library might hand them.
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes += static_cast<char>(b);
    const std::string broken[] = {bytes,
                                  "\xC3",
                                  "\xC3(",
                                  "\xE2\x82",
                                  "\xF0\x9F\x98\x80 ok",
                                  "\xC0\xAF",
                                  "\xED\xA0\x80",
                                  "\xF4\x90\x80\x80",
                                  "caf\xC3\xA9"};
    std::string doc = "[";
    for (const std::string& text : broken)
        doc += cli::JsonString(text) + ", " + cli::JsonString(cli::Latin1ToUtf8(text)) + ", ";
    doc += "0]";
    for (unsigned char c : doc)
        ASSERT_LT(c, 0x80) << "the output is ASCII";
    TempDir dir;
    WriteAll(dir.file("doc.json"), doc);
    if (!HavePython())
        GTEST_SKIP() << "python3 is needed to read the JSON";
    std::string out;
    EXPECT_EQ(Python("import json,sys; j=json.load(open(sys.argv[1]))\n"
                     "assert j[1]==bytes(range(1,256)).decode(\"latin-1\"), j[1]\n"
                     "assert j[8]==\"\\U0001F600 ok\" and j[16]==\"caf\\u00e9\", j\n"
                     "assert j[2]==\"\\ufffd\" and j[10]==\"\\ufffd\\ufffd\", j\n",
                     {dir.file("doc.json")}, &out),
              0)
        << out << doc;
}

TEST(CliDigest, Sha256OfKnownTexts) {
    EXPECT_EQ(cli::Sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(cli::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(cli::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(cli::Sha256Hex(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

TEST_F(Cli, HelpForEveryCommand) {
    for (const char* verb : {"list", "show", "save", "apply", "diff", "digest", "factory-reset"}) {
        for (const std::string& args :
             {std::string(verb) + " --help", "help " + std::string(verb)}) {
            const Result r = Run(args);
            EXPECT_EQ(r.status, 0) << args;
            EXPECT_EQ(r.out.rfind(std::string("Usage: zentrikctl ") + verb, 0), 0u) << r.out;
        }
    }
    const Result r = Run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* verb : {"list", "show", "save", "apply", "diff", "digest", "factory-reset"})
        EXPECT_NE(r.out.find(std::string("\n  ") + verb + " "), std::string::npos) << verb;
}

TEST(CliProgram, LinksNoWindowLibrary) {
    std::string libs;
    ASSERT_EQ(RunShell(std::string("ldd ") + ZENTRIKCTL, &libs), 0);
    EXPECT_NE(libs.find("libwx_base"), std::string::npos) << libs;
    for (const char* gui : {"libwx_gtk", "libgtk", "libgdk", "libX11"})
        EXPECT_EQ(libs.find(gui), std::string::npos) << gui << "\n" << libs;
}

} // namespace

namespace {

/// The entry names of a call log in order, a wait written "sleep MS".
std::vector<std::string> CallNames(const std::string& log) {
    std::vector<std::string> names;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        names.push_back(line.rfind("sleep ", 0) == 0 ? line : line.substr(0, line.find(' ')));
    return names;
}

int CallAt(const std::vector<std::string>& calls, const std::string& name, int from = 0) {
    for (int i = from; i < static_cast<int>(calls.size()); ++i)
        if (calls[i] == name)
            return i;
    return -1;
}

} // namespace

// The order of zentrikctl's library calls, held to properties rather than to a recording:
// a search before a selection, no flash of a reader whose identity check failed, a read-back
// after every flash and reset. ZK_CALL_LOG_DIR=FOLDER writes the logs there (cli.txt).
TEST_F(Cli, CommandsCallTheLibraryInOrder) {
    const std::string usb = file("front-desk.mag");
    ASSERT_EQ(Run("save --reader 5 " + file("serial.mag")).status, 0);
    const std::string serial = file("serial.mag");
    const std::vector<std::string> commands = {
        "list",
        "list --json",
        "show --reader 2",
        "show --reader 5 --json",
        "save --reader 1 " + file("saved.mag"),
        "apply " + usb + " --reader 2",
        "apply " + usb + " --all",
        "apply " + usb + " --all --dry-run",
        "apply " + serial + " --reader port:3 --luid 7",
        "diff " + usb + " reader:1",
        "digest " + serial,
        "factory-reset --reader 4 --yes",
    };
    std::map<std::string, std::vector<std::string>> logs;
    std::string all;
    logCalls_ = true;
    for (const std::string& args : commands) {
        const Result r = RunHere(args);
        all += "== zentrikctl " + args + " (exit " + std::to_string(r.status) + ")\n" + calls_;
        logs[args] = CallNames(calls_);
    }
    if (const char* dir = std::getenv("ZK_CALL_LOG_DIR")) {
        std::string text = all;
        for (size_t p = text.find(dir_.path()); p != std::string::npos;
             p = text.find(dir_.path(), p))
            text.replace(p, dir_.path().size(), "<dir>");
        WriteAll(std::string(dir) + "/cli.txt", text);
    }

    for (const auto& [args, calls] : logs) {
        SCOPED_TRACE(args);
        // A reader is selected only from a search's list.
        const unsigned search =
            std::min<unsigned>(CallAt(calls, "USBConnect"), CallAt(calls, "ComConnect"));
        const int select = CallAt(calls, "SetActDev");
        if (select >= 0) {
            EXPECT_LT(search, static_cast<unsigned>(select));
        }
        // Every flash and every reset is followed by a read of the reader.
        for (const char* change : {"WriteCfg", "ResetFactoryDflts"})
            for (int at = CallAt(calls, change); at >= 0; at = CallAt(calls, change, at + 1))
                EXPECT_GT(CallAt(calls, "ReadCfg", at), at) << change;
        // Every template file is looked at once: its kind, then its contents.
        EXPECT_LE(std::count(calls.begin(), calls.end(), "ReadDevCfgFmFile"), 2);
    }
    EXPECT_EQ(CallAt(logs["list"], "WriteCfg"), -1);
    EXPECT_EQ(CallAt(logs["apply " + usb + " --all --dry-run"], "WriteCfg"), -1);
    EXPECT_EQ(CallAt(logs["diff " + usb + " reader:1"], "WriteCfg"), -1);
    // Readers 1 and 4 flashed once, the third tried three times; reader 2 already holds it.
    EXPECT_EQ(std::count(logs["apply " + usb + " --all"].begin(),
                         logs["apply " + usb + " --all"].end(), "WriteCfg"),
              1 + 3 + 1);
}

// --- disturbances at a chosen call ---------------------------------------------------------------

namespace {

/// Runs `disturb` at the n-th call of the wrapped entries (counted from 1), once.
struct Disturbance {
    int calls = 0;
    int at = 0;
    std::function<void()> disturb;
    void Tick() {
        if (++calls == at && disturb)
            disturb();
    }
};
Disturbance gDisturbance;

#define WRAP(member, result, params, args)                                                         \
    Device::member##_fn real_##member = nullptr;                                                   \
    result VANTOR_CALL wrapped_##member params {                                                   \
        gDisturbance.Tick();                                                                       \
        return real_##member args;                                                                 \
    }
WRAP(dllSetActDev, short, (unsigned short i), (i))
WRAP(dllGetDevType, short, (void), ())
WRAP(dllGetLUID, unsigned short, (void), ())
WRAP(dllReadDevTypeFromFile, unsigned short, (const char* path), (path))
WRAP(dllReadDevCfgFmFile, short, (const char* path), (path))
WRAP(dllWriteCfg, short, (void), ())
WRAP(dllReadCfg, short, (void), ())
#undef WRAP

/// Counts (and disturbs at) the calls of the entries that search, select, check, load and flash.
void WrapEntries(Device& d) {
#define WRAP(member)                                                                               \
    real_##member = d.member;                                                                      \
    d.member = wrapped_##member;
    WRAP(dllSetActDev)
    WRAP(dllGetDevType)
    WRAP(dllGetLUID)
    WRAP(dllReadDevTypeFromFile)
    WRAP(dllReadDevCfgFmFile)
    WRAP(dllWriteCfg)
    WRAP(dllReadCfg)
#undef WRAP
}

/// The LUIDs a result's lines name, each once per line ("reader 2 (COM4, LUID 22): ...").
std::vector<std::string> NamedLuids(const std::string& out) {
    std::vector<std::string> luids;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find(", LUID ");
        if (line.rfind("reader ", 0) == 0 && at != std::string::npos)
            luids.push_back(line.substr(at + 7, line.find(')', at) - at - 7));
    }
    return luids;
}

} // namespace

/// Whether the output counts the reader with that LUID as done.
bool CountedDone(const std::string& out, const std::string& luid) {
    return out.find("LUID " + luid + "): flashed and verified") != std::string::npos ||
           out.find("LUID " + luid + "): already configured") != std::string::npos;
}

// A reader unplugged while the search lists it is reported as failed (or, gone before the
// search, not found), never as a copy of the reader listed before it, and a reader is counted
// done only when it holds the template. First with the unplug just before the serial search
// selects its second reader, then 20 times at a random call of the whole apply.
TEST_F(Cli, AReaderUnpluggedWhileListedIsNeverCountedAsAnother) {
    bench_ = "reader usb luid=11\n"
             "reader serial port=3 luid=21\n"
             "reader serial port=4 luid=22\n";
    ASSERT_EQ(VantorSimReset(bench_.c_str(), state()), 1);
    ASSERT_EQ(ConnectFirst(VANTOR_DEVICE_SERIAL), 2);
    ZentrikSetLED(VANTOR_LED_GOOD_READ, VANTOR_COLOUR_AMBER);
    ASSERT_EQ(WriteDevCfgToFile(file("serial.mag").c_str()), 1);
    const std::string apply = "apply " + file("serial.mag") + " --all";
    bind_ = WrapEntries;
    auto run = [&](const std::string& state, int at, int victim) {
        stateDir_ = dir_.file(state);
        gDisturbance = {};
        gDisturbance.at = at;
        gDisturbance.disturb = [victim] { VantorSimUnplug(victim); };
        return RunHere(apply);
    };
    const Result clean = run("clean", 0, 0);
    ASSERT_EQ(clean.status, 0) << clean.out << clean.err;
    const std::string wanted = WithoutLuid(Flash(2));
    const int calls = gDisturbance.calls;
    auto check = [&](const Result& r) {
        std::vector<std::string> luids = NamedLuids(r.out);
        std::sort(luids.begin(), luids.end());
        EXPECT_EQ(std::adjacent_find(luids.begin(), luids.end()), luids.end())
            << "a reader named twice:\n"
            << r.out;
        for (const auto& [bench, luid] : {std::pair<int, std::string>{2, "21"}, {3, "22"}})
            if (CountedDone(r.out, luid)) {
                EXPECT_EQ(WithoutLuid(Flash(bench)), wanted) << "LUID " << luid << "\n" << r.out;
            }
        if (r.status == 0) {
            EXPECT_EQ(r.out.find("FAILED"), std::string::npos) << r.out;
        }
    };

    // USB search: SetActDev, GetDevType, GetLUID; serial search: the same for its first
    // reader; the 7th call selects COM4, which has just gone.
    const Result vanished = run("vanished", 7, 3);
    EXPECT_EQ(vanished.status, 1) << vanished.out << vanished.err;
    EXPECT_NE(vanished.out.find("reader 2 (COM3, LUID 21): flashed and verified"),
              std::string::npos)
        << vanished.out;
    EXPECT_NE(vanished.out.find("reader 3 (serial, not answering): FAILED"), std::string::npos)
        << vanished.out;
    EXPECT_NE(WithoutLuid(Flash(3)), wanted);
    check(vanished);

    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 20; ++round) {
        const int at = 1 + static_cast<int>(random() % static_cast<unsigned>(calls));
        const int victim = 2 + static_cast<int>(random() % 2);
        SCOPED_TRACE("unplugged reader " + std::to_string(victim) + " at call " +
                     std::to_string(at) + " of " + std::to_string(calls));
        check(run("round" + std::to_string(round), at, victim));
    }
}

// The template is read once: a file replaced by a serial template while apply runs never puts
// serial keystrokes into a USB reader. Once just after the kind check, then 20 times at a
// random call of the apply.
TEST_F(Cli, ATemplateReplacedWhileApplyRunsIsNeverTheOneFlashed) {
    ASSERT_EQ(Run("save --reader 5 " + file("serial.mag")).status, 0);
    const std::string usb = ReadAll(file("front-desk.mag"));
    const std::string serial = ReadAll(file("serial.mag"));
    bind_ = WrapEntries;
    auto run = [&](const std::string& state, int at) {
        stateDir_ = dir_.file(state);
        WriteAll(file("t.mag"), usb);
        gDisturbance = {};
        gDisturbance.at = at;
        gDisturbance.disturb = [&] { WriteAll(file("t.mag"), serial); };
        return RunHere("apply " + file("t.mag") + " --reader 1");
    };
    const Result clean = run("clean", 0);
    ASSERT_EQ(clean.status, 0) << clean.out << clean.err;
    const std::string wanted = WithoutLuid(Flash(1));
    const int calls = gDisturbance.calls;
    auto check = [&](const Result& r) {
        // Either refused before anything was flashed, or the USB template, whole.
        if (r.status == 0) {
            EXPECT_EQ(WithoutLuid(Flash(1)), wanted) << r.out << r.err;
        } else {
            EXPECT_EQ(r.status, 2) << r.out << r.err;
        }
    };

    // The kind is asked first (call 1); the file changes at the next call.
    check(run("after-kind", 2));
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 20; ++round) {
        const int at = 1 + static_cast<int>(random() % static_cast<unsigned>(calls));
        SCOPED_TRACE("replaced at call " + std::to_string(at) + " of " + std::to_string(calls));
        check(run("round" + std::to_string(round), at));
    }
}

// Names and values are echoed with their control characters escaped, so a file name or an
// argument cannot steer the terminal or forge a line of output.
TEST_F(Cli, ControlCharactersInNamesAndValuesAreEscaped) {
    const std::string hostile = "nope\x1b]0;pwned\a\x1b[31m";
    const std::string forged =
        "x.mag\n0000000000000000000000000000000000000000000000000000000000000000";
    WriteAll(file(forged), ReadAll(file("front-desk.mag")));
    WriteAll(file(hostile + ".mag"), ReadAll(file("front-desk.mag")));
    const struct {
        std::string args;
        int lines;         ///< of standard output
        std::string shown; ///< how the name or value is echoed; empty: not echoed
    } cases[] = {
        {"apply '" + file("missing" + hostile) + ".mag' --reader 1", 0,
         "missingnope\\x1b]0;pwned\\x07\\x1b[31m.mag"},
        {"apply '" + file(hostile) + ".mag' --reader 1", 2, ""},
        {"save --reader 1 '" + file(hostile + "-saved.mag") + "'", 1, "\\x1b[31m-saved.mag"},
        {"digest '" + file(forged) + "'", 1, "x.mag\\n0000"},
        {"diff '" + file(forged) + "' '" + file(hostile) + ".mag'", 0, ""},
        {"output '" + file(forged) + "' --card '" + hostile + "'", 0, "'nope\\x1b]0;"},
        {"output '" + file(forged) + "' --card iso --expect '" + hostile + "'", 1,
         "expected: nope\\x1b]0;pwned\\x07"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        SCOPED_TRACE(c.args);
        EXPECT_LE(r.status, 2);
        for (const char bad : {'\x1b', '\a'})
            EXPECT_EQ((r.out + r.err).find(bad), std::string::npos) << r.out << r.err;
        EXPECT_EQ(Lines(r.out), c.lines) << r.out;
        EXPECT_NE((r.out + r.err).find(c.shown), std::string::npos) << r.out << r.err;
    }
}

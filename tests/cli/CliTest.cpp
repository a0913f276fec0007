// zentrikctl driven as a person or a script would: the built program against the simulated
// library, on a bench of four USB readers (the third failing its next three flashes) and one
// serial reader. Assertions look at the exit status, the output and the readers' flash.
#include "tests/sim/SimTestSupport.h"

#include <cstring>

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
        ASSERT_EQ(WriteDevCfgToFile(file("front-desk.mag").c_str()), 1);
    }

    const char* state() const { return stateDir_.c_str(); }
    std::string file(const std::string& name) const { return dir_.file(name); }

    Result Run(const std::string& args) {
        const std::string cmd = "env -u VANTORAPI_LIBRARY VANTORSIM_BENCH='" + file("bench") +
                                "' VANTORSIM_STATE='" + stateDir_ + "' " + ZENTRIKCTL + " " + args +
                                " 2>'" + file("stderr") + "'";
        Result r;
        r.status = RunShell(cmd, &r.out);
        r.err = ReadAll(file("stderr"));
        return r;
    }

    /// A reader's flash as the simulator keeps it on disk, in the template format.
    std::string Flash(int reader) {
        EXPECT_EQ(VantorSimReset(kBench, state()), 1);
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

    TempDir dir_;
    std::string stateDir_ = dir_.file("state");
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
    const Result r = Run("apply " + file("front-desk.mag") + " --all");
    EXPECT_EQ(r.status, 1) << r.out << r.err;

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
        {"--library " + file("open.so") + " list", "users other than its owner"},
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
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out << r.err;
        EXPECT_EQ(Lines(r.err), 1) << c.args << "\n" << r.err;
        EXPECT_EQ(r.err.rfind("zentrikctl: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
    EXPECT_EQ(AllFlash(), before);
}

TEST_F(Cli, HelpForEveryCommand) {
    for (const char* verb : {"list", "show", "save", "apply", "diff", "factory-reset"}) {
        for (const std::string& args :
             {std::string(verb) + " --help", "help " + std::string(verb)}) {
            const Result r = Run(args);
            EXPECT_EQ(r.status, 0) << args;
            EXPECT_EQ(r.out.rfind(std::string("Usage: zentrikctl ") + verb, 0), 0u) << r.out;
        }
    }
    const Result r = Run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* verb : {"list", "show", "save", "apply", "diff", "factory-reset"})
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

// Hand-over between processes through the state folder: the flash outlives a process, and the
// vantorsim tool reaches a library running in another process. Also the tool's own messages.
#include "SimTestSupport.h"

#include <cstring>

using namespace simtest;

namespace {

// A command line with the environment the program would have.
std::string WithState(const std::string& stateDir, const std::string& command,
                      const std::string& bench = "") {
    // `env -u VANTORSIM_BENCH` drops any bench file inherited from the test runner's environment,
    // so the child sees only the state folder named here. The single quotes keep a folder path as
    // one shell word.
    std::string env = "env -u VANTORSIM_BENCH VANTORSIM_STATE='" + stateDir + "' ";
    // An empty bench leaves the variable unset rather than set to an empty string, because `-u`
    // above already removed it.
    if (!bench.empty())
        env += "VANTORSIM_BENCH='" + bench + "' ";
    return env + command;
}

// The arguments go to the shell unquoted, so callers add their own quotes and redirections such as
// `2>&1`.
std::string Tool(const std::string& args) {
    return std::string(VANTORSIM_TOOL) + " " + args;
}

size_t InboxSize(const std::string& stateDir) {
    size_t n = 0;
    std::error_code ec;
    // The error_code overload makes a missing inbox folder count as zero instead of throwing, so a
    // state folder where nothing was ever queued still passes the emptiness checks.
    for (const auto& e : std::filesystem::directory_iterator(stateDir + "/inbox", ec)) {
        (void)e;
        ++n;
    }
    return n;
}

TEST(SimProcess, FlashSurvivesIntoANewProcess) {
    TempDir state;
    std::string out;
    // Flashed by one process, read by another ...
    ASSERT_EQ(
        RunShell(WithState(state.path(), std::string(SIM_PROBE) + " usb set-length 77 writecfg"),
                 &out),
        0);
    // The probe prints one line per step: here `usb`, `set-length 77` and `writecfg` each report
    // 1.
    EXPECT_EQ(out, "1\n1\n1\n");
    ASSERT_EQ(RunShell(WithState(state.path(), std::string(SIM_PROBE) + " usb length"), &out), 0);
    EXPECT_EQ(out, "1\n77\n");
    // ... and by this one, which then flashes for the next.
    ASSERT_EQ(VantorSimReset(nullptr, state.path().c_str()), 1);
    ConnectFirst(0);
    EXPECT_EQ(ZentrikGetFieldLength(1), 77);
    ZentrikSetFieldLength(1, 33);
    ASSERT_EQ(WriteCfg(), 1);
    // A fresh probe reading 33 shows that a flash from this process also lands in the folder.
    ASSERT_EQ(RunShell(WithState(state.path(), std::string(SIM_PROBE) + " usb length"), &out), 0);
    EXPECT_EQ(out, "1\n33\n");
}

TEST(SimProcess, ToolReachesTheLibraryOfARunningProgram) {
    TempDir state;
    ASSERT_EQ(VantorSimReset(nullptr, state.path().c_str()), 1);
    ASSERT_EQ(ConnectFirst(0), 1);
    EXPECT_EQ(ZentrikIsDataAvailable(), 0);

    std::string out;
    // The tool runs as a separate process and only shares the state folder, yet the swipe shows up
    // in this process's library.
    ASSERT_EQ(RunShell(WithState(state.path(), Tool("swipe --sample iso")), &out), 0);
    EXPECT_NE(out.find("reader 1"), std::string::npos) << out;
    EXPECT_EQ(ZentrikIsDataAvailable(), 3);
    const unsigned char* t2 = ZentrikGetTrackData(2, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t2 + 1), 5), ";4111");
    ZentrikClearDataAvailable();
    // Clearing takes the swipe, and the inbox file holding it is gone afterwards, so the same card
    // is not delivered twice.
    EXPECT_EQ(ZentrikIsDataAvailable(), 0) << "a queued swipe is taken once";
    EXPECT_EQ(InboxSize(state.path()), 0u);

    // A swipe for the serial reader arrives as its serial text (factory flash: the tracks
    // whole, sentinels shown, no LRC).
    ASSERT_EQ(RunShell(WithState(state.path(), Tool("swipe --reader 2 '%B1^X^2?' ';5=1?'"))), 0);
    // Ports 1 to 8 keep the serial search short; the queued swipe for reader 2 is read as soon as
    // it is connected.
    ConnectFirst(1, 1, 8);
    unsigned char buf[256];
    int n = QuickReadSerialPort(buf, sizeof buf);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), "%B1^X^2?;5=1?\r");
    EXPECT_EQ(ZentrikIsDataAvailable(), 3);

    // Faults.
    ASSERT_EQ(RunShell(WithState(state.path(), Tool("fail-flash --reader 2 1"))), 0);
    // `fail-flash --reader 2 1` makes exactly one flash fail: the first write is refused and the
    // second succeeds.
    EXPECT_EQ(WriteCfg(), 0);
    EXPECT_EQ(WriteCfg(), 1);
    ASSERT_EQ(RunShell(WithState(state.path(), Tool("unplug --reader 2"))), 0);
    // While unplugged, both a flash and a new search fail; plugging the reader back in lets the
    // search find it again.
    EXPECT_EQ(WriteCfg(), 0);
    EXPECT_EQ(ConnectFirst(1, 1, 8), 0);
    ASSERT_EQ(RunShell(WithState(state.path(), Tool("plug --reader 2"))), 0);
    EXPECT_EQ(ConnectFirst(1, 1, 8), 1);

    // What the library did shows in the tool's log.
    ZentrikSetLED(0, 2);
    // The log is matched by substring, so other lines and their order do not matter.
    ASSERT_EQ(RunShell(WithState(state.path(), Tool("log")), &out), 0);
    EXPECT_NE(out.find("reader=2 led-ready green"), std::string::npos) << out;
    EXPECT_NE(out.find("reader=2 flash failed"), std::string::npos) << out;
}

TEST(SimProcess, ToolExplainsMistakes) {
    TempDir state;
    const std::string badBench = state.file("bad.bench");
    WriteAll(badBench, "reader usb\nreader serial\n");
    struct Case {
        std::string args;
        int status;
        const char* says;
        std::string bench;
    };
    // Usage mistakes exit with 2 and a bad bench file with 1; `says` only needs to appear
    // somewhere in the output.
    const Case cases[] = {
        {"", 2, "no command", ""},
        {"fly", 2, "unknown command \"fly\"", ""},
        {"swipe", 2, "one to three track texts", ""},
        {"swipe a b c d", 2, "one to three", ""},
        {"swipe --sample nosuch", 2, "no sample card \"nosuch\"", ""},
        {"swipe --sample iso 123", 2, "not both", ""},
        {"swipe --reader", 2, "--reader needs", ""},
        {"swipe --reader 0 1", 2, "bad reader number", ""},
        {"swipe --reader 3 1", 2, "no reader 3", ""},
        {"swipe --damaged 4 1", 2, "bad track number", ""},
        {"swipe --colour red 1", 2, "unknown option --colour", ""},
        {"swipe 'B1{'", 2, "track 1: character not allowed", ""},
        {"swipe - ';12A'", 2, "track 2", ""},
        {"fail-flash", 2, "COUNT", ""},
        {"fail-flash -1", 2, "unknown option -1", ""},
        {"fail-flash 1001", 2, "COUNT", ""},
        {"unplug 3", 2, "no arguments", ""},
        {"list x", 2, "no arguments", ""},
        {"list", 1, "line 2: a serial reader needs port", badBench},
        {"swipe 1", 1, "line 2", badBench},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        // `2>&1` is placed inside the tool's command so that stderr joins the captured stdout. The
        // bench variable is set only for the two cases that give one.
        EXPECT_EQ(RunShell(WithState(state.path(), Tool(c.args + " 2>&1"), c.bench), &out),
                  c.status);
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
    }
    // Every failing command has run by this point, so an empty inbox shows that none of them
    // queued anything.
    EXPECT_EQ(InboxSize(state.path()), 0u) << "nothing was queued by a command in error";

    std::string help;
    ASSERT_EQ(RunShell(Tool("--help"), &help), 0);
    for (const char* word : {"swipe", "fail-flash", "unplug", "log", "list", "VANTORSIM_STATE",
                             "VANTORSIM_BENCH", "emptytrack1", "badlrc", "track2", "iso"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    std::string version;
    ASSERT_EQ(RunShell(Tool("--version"), &version), 0);
    // `ZENTRIK_VERSION` is concatenated as a string literal, so the version line must match it
    // exactly.
    EXPECT_EQ(version, "vantorsim " ZENTRIK_VERSION "\n");
}

// Output that never arrived is a failure: every kind of command, its output to a full disk.
TEST(SimProcess, ToolFailsWhenItsOutputCannotBeWritten) {
    TempDir state;
    for (const char* args :
         {"list", "--help", "--version", "log", "fail-flash 1", "swipe --sample iso"}) {
        SCOPED_TRACE(args);
        std::string err;
        EXPECT_EQ(
            RunShell(WithState(state.path(), Tool(std::string(args) + " 2>&1 >/dev/full")), &err),
            1);
        EXPECT_NE(err.find("cannot write to standard output"), std::string::npos) << err;
    }
}

// Without any state folder the library and the tool say so, once, rather than keeping nothing
// without a word.
TEST(SimProcess, NoStateFolderAtAllIsSaidOnce) {
    // HOME, XDG_STATE_HOME and VANTORSIM_STATE are all unset, so no state folder can be found.
    const std::string env = "env -u HOME -u XDG_STATE_HOME -u VANTORSIM_STATE -u VANTORSIM_BENCH ";
    std::string out;
    ASSERT_EQ(RunShell(env + SIM_PROBE + " usb set-length 9 writecfg readcfg length 2>&1", &out),
              0);
    const std::string says = "no state folder";
    EXPECT_NE(out.find(says), std::string::npos) << out;
    // The first and last occurrences being at the same position means the message appears exactly
    // once.
    EXPECT_EQ(out.find(says), out.rfind(says)) << "said once: " << out;
    EXPECT_NE(out.find("memory only"), std::string::npos) << out;
    // `\n9\n` is the length read back after `writecfg` and `readcfg`, showing the flash is still
    // kept in memory.
    EXPECT_NE(out.find("\n9\n"), std::string::npos) << "the flash is kept for this process";

    ASSERT_EQ(RunShell(env + Tool("list 2>&1"), &out), 0);
    EXPECT_NE(out.find(says), std::string::npos) << out;
    // `list` still succeeds without a state folder, but `swipe` exits with 1 because it has
    // nowhere to queue the card.
    EXPECT_EQ(RunShell(env + Tool("swipe --sample iso 2>&1"), &out), 1);
    EXPECT_NE(out.find(says), std::string::npos) << out;
}

} // namespace

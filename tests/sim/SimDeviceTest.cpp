// One simulated reader is one device for every process: this test process (as the window would
// be) and a second process (sim_probe, as zentrikctl would be) see each other's flash, a fault
// queued with the tool is used by the reader's next matching operation whichever process makes
// it, and a card goes to the process that reads it from that reader.
#include "SimTestSupport.h"

using namespace simtest;

namespace {

class SimDevice : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(VantorSimReset(nullptr, state_.path().c_str()), 1);
        ASSERT_EQ(ConnectFirst(VANTOR_DEVICE_USB), 1);
    }
    void TearDown() override { VantorSimReset(nullptr, nullptr); }

    std::string Env() const {
        return "env -u VANTORSIM_BENCH VANTORSIM_STATE='" + state_.path() + "' ";
    }
    /// The second process's output for its steps (see SimProbe.cpp).
    std::string Probe(const std::string& steps) {
        std::string out;
        EXPECT_EQ(RunShell(Env() + SIM_PROBE + " " + steps, &out), 0) << steps;
        return out;
    }
    void Tool(const std::string& args) {
        ASSERT_EQ(RunShell(Env() + VANTORSIM_TOOL + " " + args + " >/dev/null"), 0) << args;
    }

    TempDir state_;
};

TEST_F(SimDevice, EachProcessSeesTheOthersFlashAtItsNextRead) {
    // The other process flashes; this one's next ReadCfg and SetActDev load it.
    EXPECT_EQ(Probe("usb set-length 55 writecfg"), "1\n1\n1\n");
    EXPECT_EQ(ZentrikGetFieldLength(1), 106) << "the working copy stays until it is read";
    ASSERT_EQ(ReadCfg(), 1);
    EXPECT_EQ(ZentrikGetFieldLength(1), 55);
    EXPECT_EQ(Probe("usb set-length 66 writecfg"), "1\n1\n1\n");
    ASSERT_EQ(SetActDev(0), 1);
    EXPECT_EQ(ZentrikGetFieldLength(1), 66);

    // This one flashes; the other sees it, and its factory reset reaches this one.
    ZentrikSetFieldLength(1, 44);
    ASSERT_EQ(WriteCfg(), 1);
    EXPECT_EQ(Probe("usb length"), "1\n44\n");
    EXPECT_EQ(Probe("usb factory readcfg length"), "1\n1\n1\n106\n");
    ASSERT_EQ(ReadCfg(), 1);
    EXPECT_EQ(ZentrikGetFieldLength(1), 106);
    EXPECT_EQ(FlashValue(1, "field1.length"), 106);

    // A write by this process after the other's is not undone by a stale copy here.
    EXPECT_EQ(Probe("usb set-length 12 writecfg"), "1\n1\n1\n");
    EXPECT_EQ(FlashValue(1, "field1.length"), 12);
}

// knob x operation: queued with the tool, left alone by another process's searches and polls,
// used by the reader's next matching operation, whichever process makes it.
TEST_F(SimDevice, AQueuedFaultIsUsedByTheReadersNextMatchingOperation) {
    struct Case {
        const char* knob;
        const char* step; // the operation, as the probe names it
        short (*call)();  // the same operation here
    } cases[] = {
        {"fail-flash", "writecfg", [] { return WriteCfg(); }},
        {"fail-read", "readcfg", [] { return ReadCfg(); }},
        {"fail-reset", "factory", [] { return ResetFactoryDflts(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        // Used here, after the other process only searched and polled (zentrikctl list).
        Tool(std::string(c.knob) + " --reader 1 1");
        EXPECT_EQ(Probe("usb poll serial poll"), "1\n0\n1\n0\n");
        EXPECT_EQ(c.call(), 0) << "the fault reached this process's reader";
        EXPECT_EQ(GetLastLibErr(), 3);
        EXPECT_EQ(Probe(std::string("usb ") + c.step), "1\n1\n") << "used up";
        // Used there, after this process only searched.
        Tool(std::string(c.knob) + " --reader 1 1");
        ASSERT_EQ(ConnectFirst(VANTOR_DEVICE_USB), 1);
        EXPECT_EQ(Probe(std::string("usb ") + c.step), "1\n0\n");
        EXPECT_EQ(c.call(), 1);
        // Set through the test entry here, used there.
        ASSERT_EQ(VantorSimSetFault(1, c.knob, 1), 1);
        EXPECT_EQ(Probe(std::string("usb ") + c.step + " " + c.step), "1\n0\n1\n");
    }
}

TEST_F(SimDevice, ACardGoesToTheProcessThatReadsItFromThatReader) {
    // Another process searching, and polling another reader, leaves the card on reader 1.
    Tool("swipe --reader 1 --sample iso");
    EXPECT_EQ(Probe("serial take usb"), "1\n0 \n1\n");
    EXPECT_EQ(ZentrikIsDataAvailable(), 3u);
    EXPECT_EQ(Probe("usb cards"), "1\n119\n") << "one reader, one count";
    EXPECT_EQ(ZentrikGetSystemCardsRead(), 119u);
    ZentrikClearDataAvailable();
    EXPECT_EQ(Probe("usb poll"), "1\n0\n") << "read and cleared here";

    // The first process to read it from the reader takes it.
    Tool("swipe --reader 1 - ';1234=5678?'");
    EXPECT_EQ(Probe("usb take").rfind("1\n2 ;1234=5678?", 0), 0u);
    EXPECT_EQ(ZentrikIsDataAvailable(), 0u);

    // Serial text is sent once, to whoever reads the port first.
    Tool("swipe --reader 2 - ';42?'");
    EXPECT_EQ(Probe("usb poll"), "1\n0\n");
    ASSERT_EQ(ConnectFirst(VANTOR_DEVICE_SERIAL), 1);
    EXPECT_EQ(Probe("serial serial-text serial-text"), "1\n;42?\r\n\n");
    unsigned char buf[64];
    EXPECT_EQ(QuickReadSerialPort(buf, sizeof buf), 0);
    EXPECT_EQ(ZentrikIsDataAvailable(), 2u) << "the card itself is still there to clear";
}

TEST_F(SimDevice, UnplugAndPlugReachEveryProcess) {
    Tool("unplug --reader 1");
    EXPECT_EQ(Probe("usb"), "0\n");
    EXPECT_EQ(SetActDev(0), 0);
    EXPECT_EQ(GetLastLibErr(), 1);
    Tool("plug --reader 1");
    EXPECT_EQ(SetActDev(0), 1);
    EXPECT_EQ(Probe("usb"), "1\n");
}

// A reader state file that is damaged, or was made for another bench line, is not used: the reader
// starts afresh from the bench and keeps its flash.
TEST_F(SimDevice, ADamagedStateOrAnEditedBenchStartsTheReaderAfreshWithItsFlash) {
    ZentrikSetFieldLength(1, 70);
    ASSERT_EQ(WriteCfg(), 1);
    Tool("fail-flash --reader 1 5");
    std::string text = ReadAll(state_.file("reader-1.state"));
    ASSERT_NE(text.find("fail-flash 5"), std::string::npos) << text;
    text[text.find("fail-flash 5") + 11] = '6'; // the checksum no longer matches
    WriteAll(state_.file("reader-1.state"), text);
    ASSERT_EQ(ConnectFirst(VANTOR_DEVICE_USB), 1);
    EXPECT_NE(std::string(VantorSimLastError()).find("reader-1.state: checksum mismatch"),
              std::string::npos)
        << VantorSimLastError();
    EXPECT_EQ(WriteCfg(), 1) << "no fault left";
    EXPECT_EQ(ZentrikGetFieldLength(1), 70);

    // A program started on an edited bench line: the reader has that line's faults, and its
    // flash.
    WriteAll(state_.file("bench"), "reader usb luid=1 fail-read=1\n");
    std::string out;
    ASSERT_EQ(RunShell("env VANTORSIM_BENCH='" + state_.file("bench") + "' VANTORSIM_STATE='" +
                           state_.path() + "' " + SIM_PROBE + " usb readcfg readcfg length 2>'" +
                           state_.file("err") + "'",
                       &out),
              0);
    EXPECT_EQ(out, "1\n0\n1\n70\n");
    EXPECT_NE(ReadAll(state_.file("err")).find("reader-1.state: made for other bench settings"),
              std::string::npos)
        << ReadAll(state_.file("err"));
}

// The tool run without the program's bench (a person's other terminal) still reaches the
// reader the program set up, and leaves it set up as it was.
TEST_F(SimDevice, TheToolReachesAReaderSetUpFromAnotherBench) {
    // Reader 1 is a serial reader here, a USB reader on the tool's built-in bench.
    ASSERT_EQ(VantorSimReset("reader serial port=3 fail-read=2\n", state_.path().c_str()), 1);
    ASSERT_EQ(ConnectFirst(VANTOR_DEVICE_SERIAL), 1);
    Tool("swipe - ';42?'");
    Tool("fail-flash 1");
    EXPECT_EQ(ZentrikIsDataAvailable(), 2u);
    unsigned char buf[64];
    const int n = QuickReadSerialPort(buf, sizeof buf);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), ";42?\r")
        << "read as this bench's reader";
    EXPECT_EQ(WriteCfg(), 0);
    EXPECT_EQ(ReadCfg(), 0) << "the bench's faults are still there";
    EXPECT_EQ(ZentrikGetSystemCardsRead(), 1u);
}

} // namespace

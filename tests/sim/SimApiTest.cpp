// The simulated library through its exported entry points: searching, the working copy and the
// flash, factory defaults, immediate actions, faults, and arguments that must not hurt it.
#include "SimTestSupport.h"

#include <chrono>
#include <cstring>
#include <thread>

using namespace simtest;

namespace {

// Five readers with USB and serial lines interleaved and distinct unit ids, so a search result can
// be checked by id and list order; only the port-5 reader is named and only one USB reader has a
// model text.
const char kMixedBench[] = "# two USB readers and three serial ones\n"
                           "reader serial port=2 luid=20\n"
                           "reader usb luid=10 model=\"ZR-1 USB\"\n"
                           "reader serial port=5 luid=50 name=ttyS4\n"
                           "reader usb luid=11\n"
                           "reader serial port=9 luid=90\n";

// Each test starts from the built-in bench (a null bench text) with no state directory, so flash
// edits, faults and unplugged readers from one test do not carry into the next.
class SimApi : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1); }
};

TEST_F(SimApi, DefaultBenchHasUsbReaderFirstAndSerialReaderOnCom3) {
    ASSERT_EQ(VantorSimReaderCount(), 2);
    EXPECT_EQ(ConnectFirst(0), 1);
    EXPECT_EQ(GetDevType(), 0);
    // The active reader is reported by its bench number, which starts at 1, not by its index in
    // the search list.
    EXPECT_EQ(VantorSimActiveReader(), 1);

    EXPECT_EQ(ConnectFirst(1, 1, 8), 1);
    EXPECT_EQ(GetDevType(), 1);
    // Prefilled with other text so the check proves GetDevName overwrote the buffer.
    char name[128] = "junk";
    GetDevName(name);
    EXPECT_STREQ(name, "COM3");
}

TEST_F(SimApi, SearchFindsReadersByTypeAndPortRange) {
    ASSERT_EQ(VantorSimReset(kMixedBench, nullptr), 1);
    struct Case {
        int type, first, last;
        std::vector<int> luids; // in list order
    };
    // Each row is a search type, a first and last port, and the unit ids expected in list order;
    // for example serial over 3..8 sees only the reader on port 5, so the list is just 50.
    const Case cases[] = {
        {0, 1, 1, {10, 11}},       // USB ignores the port range
        {1, 1, 256, {20, 50, 90}}, // all serial readers, bench order
        {1, 3, 8, {50}},           // only COM5 lies in 3..8
        {1, 2, 2, {20}},           // a range of one port
        {1, 9, 256, {90}},         // upper end
        {1, 10, 256, {}},          // nothing there
        {1, 8, 3, {}},             // reversed range finds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " ports " + std::to_string(c.first) + ".." +
                     std::to_string(c.last));
        // ConnectFirst returns how many readers the search found, and GetDevCnt must report the
        // same list length.
        int n = ConnectFirst(c.type, c.first, c.last);
        ASSERT_EQ(n, static_cast<int>(c.luids.size()));
        ASSERT_EQ(GetDevCnt(), n);
        for (int i = 0; i < n; ++i) {
            // SetActDev selects by index in the search list, so the ids must come out in bench
            // order.
            ASSERT_EQ(SetActDev(static_cast<unsigned short>(i)), 1);
            EXPECT_EQ(GetLUID(), c.luids[i]);
            EXPECT_EQ(GetDevType(), c.type);
        }
        EXPECT_EQ(SetActDev(static_cast<unsigned short>(n)), 0) << "index past the list";
    }
    // ComConnect reports failure with 0; the name of a serial reader is its port unless the
    // bench names it.
    SetDevTypeSrch(1);
    // A range of exactly 5..5 isolates the one reader whose bench line names it ttyS4.
    SetComSrchRange(5, 5);
    int scratch = 0;
    // ComConnect fills in the integer it is given; only its result of 1 (found) is checked here.
    ASSERT_EQ(ComConnect(&scratch), 1);
    char name[128];
    GetDevName(name);
    EXPECT_STREQ(name, "ttyS4");
    EXPECT_EQ(getPartNumberString(), nullptr) << "a reader without a model text";
    ConnectFirst(0);
    // Searching USB again makes the luid-10 reader active, the one whose bench line carries a
    // model text.
    EXPECT_STREQ(getPartNumberString(), "ZR-1 USB");
}

// With search-all-types set, a USB search lists the serial readers in the port range as well, in
// bench order: luid 10 (USB), then COM5, then luid 11 (USB), hence types 0, 1, 0.
TEST_F(SimApi, SearchAllTypesListsEveryReaderPresent) {
    std::string bench = std::string(kMixedBench) + "search-all-types yes\n";
    ASSERT_EQ(VantorSimReset(bench.c_str(), nullptr), 1);
    EXPECT_EQ(ConnectFirst(0, 3, 8), 3); // both USB readers and COM5
    std::vector<int> types;
    for (unsigned short i = 0; i < 3; ++i) {
        SetActDev(i);
        types.push_back(GetDevType());
    }
    EXPECT_EQ(types, (std::vector<int>{0, 1, 0}));
}

// WorkingCopy snapshots every setting of the active reader; ChangeEverything edits them all, for
// example field 1 length from 106 to 99 and the unit id to 0x1234.
TEST_F(SimApi, SetterChangesOnlyTheWorkingCopyUntilWriteCfg) {
    ASSERT_EQ(ConnectFirst(0), 1);
    const std::vector<int> factory = WorkingCopy();
    ChangeEverything();
    const std::vector<int> edited = WorkingCopy();
    ASSERT_NE(edited, factory);
    EXPECT_EQ(FlashValue(1, "field1.length"), 106) << "a setter must not reach the flash";
    EXPECT_EQ(FlashValue(1, "luid"), 1);

    // ReadCfg reloads the working copy from the reader's flash, dropping unflashed edits.
    ASSERT_EQ(ReadCfg(), 1);
    EXPECT_EQ(WorkingCopy(), factory) << "ReadCfg discards the edits";

    ChangeEverything();
    ASSERT_EQ(WriteCfg(), 1);
    EXPECT_EQ(FlashValue(1, "field1.length"), 99);
    EXPECT_EQ(FlashValue(1, "luid"), 0x1234);
    EXPECT_EQ(FlashValue(1, "beep-good"), 0x82);

    // Selecting the reader again loads its flash into the working copy.
    ConnectFirst(1);
    // Selecting the serial reader and then the USB one again reloads the USB reader's flash, which
    // now holds the edits rather than the factory values.
    ConnectFirst(0);
    EXPECT_EQ(WorkingCopy(), edited);
    EXPECT_EQ(FlashValue(2, "field1.length"), 106) << "the other reader is untouched";
}

// ZentrikSetBeeper takes the read kind, the beep count and a long flag; the stored byte is the
// count with 0x80 added for long beeps, so two long beeps read back as 0x82 and four short ones as
// 4.
TEST_F(SimApi, BeeperEncodingMarksLongBeepsWithBit7) {
    ConnectFirst(0);
    ZentrikSetBeeper(2, 2, 1);
    EXPECT_EQ(ZentrikGetBeeper(2), 0x82);
    ZentrikSetBeeper(2, 1, 1);
    EXPECT_EQ(ZentrikGetBeeper(2), 0x81);
    ZentrikSetBeeper(3, 4, 0);
    EXPECT_EQ(ZentrikGetBeeper(3), 4);
    EXPECT_EQ(ZentrikSetBeeper(4, 1, 0), 0) << "only good (2) and bad (3) reads have beeps";
}

// ResetFactoryDflts rewrites the flash only; the working copy still holds 99 until ReadCfg loads
// the factory values.
TEST_F(SimApi, FactoryDefaultsGoToFlashAndReachTheWorkingCopyWithReadCfg) {
    ConnectFirst(0);
    ChangeEverything();
    ASSERT_EQ(WriteCfg(), 1);
    ASSERT_EQ(ResetFactoryDflts(), 1);
    EXPECT_EQ(ZentrikGetFieldLength(1), 99) << "the working copy waits for ReadCfg";
    ASSERT_EQ(ReadCfg(), 1);

    EXPECT_EQ(ZentrikGetTrackEnables(), 7);
    // Fields 1 to 11 exist; after a factory reset only fields 1 to 3 are enabled, each reading the
    // track with its own number.
    for (short f = 1; f <= 11; ++f) {
        SCOPED_TRACE("field " + std::to_string(f));
        EXPECT_EQ(ZentrikGetFieldEnable(f), f <= 3 ? 1 : 0);
        EXPECT_EQ(ZentrikGetFieldTrack(f), f <= 3 ? f : 0);
        EXPECT_EQ(ZentrikGetFieldMagField(f), 0);
        EXPECT_EQ(ZentrikGetFieldTerm(f), 0xFF);
        EXPECT_EQ(ZentrikGetFieldKeyCount(f), 0);
        EXPECT_EQ(ZentrikGetFieldSkip(f), 0);
    }
    // Indexed by LED state 0 to 4; Ready is state 0 and Start Swipe is state 1.
    const int leds[5] = {1, 3, 2, 1, 3}; // Red, Amber, Green, Red, Amber
    for (short s = 0; s < 5; ++s)
        EXPECT_EQ(ZentrikGetLED(s), leds[s]);
    EXPECT_EQ(ZentrikGetBeeper(2), 0x01);
    EXPECT_EQ(ZentrikGetBeeper(3), 0x02);
    EXPECT_EQ(getCfgFlags_bHaltKBSnd(), 1);
    EXPECT_EQ(getCfgFlags3_bUseNumKP(), 0);
    EXPECT_EQ(getTimeParms_iUSBKeyPrsTm(), 4);
    EXPECT_EQ(getTimeParms_iUSBKeyRlsTm(), 4);
    // ChangeEverything had set the unit id to 0x1234; the factory reset restores 1, this reader's
    // bench value.
    EXPECT_EQ(GetLUID(), 1) << "the unit id returns to the reader's own";
}

// Setting the Ready LED and BeepNow act immediately and each leaves an event line, while the Start
// Swipe colour is only stored, so it logs nothing.
TEST_F(SimApi, ReadyLedAndBeepActAtOnceAndAreLogged) {
    ConnectFirst(0);
    VantorSimClearEventLog();
    ZentrikSetLED(0, 0);
    ZentrikSetLED(0, 2);
    BeepNow(1, 0);
    ZentrikSetLED(1, 2); // Start Swipe waits for a flash
    BeepNow(2, 1);
    EXPECT_EQ(EventLog(), "reader=1 led-ready off\n"
                          "reader=1 led-ready green\n"
                          "reader=1 beep 1 short\n"
                          "reader=1 beep 2 long\n");
    // led0 in flash keeps its factory value 1 (Red) even though the Ready LED was shown green.
    EXPECT_EQ(FlashValue(1, "led0"), 1) << "the Ready colour shows, but is not flashed";

    char timed[4096];
    // With its last argument set to 1 the event log puts a time before each " reader=" line, so
    // only a substring is checked.
    VantorSimEventLog(timed, sizeof timed, 1);
    EXPECT_NE(std::strstr(timed, " reader=1 beep 2 long"), nullptr) << timed;
}

TEST_F(SimApi, FlashFailsTheRequestedNumberOfTimesThenSucceeds) {
    ConnectFirst(0);
    // Two failures are queued; each failing WriteCfg uses one, the third flashes, and every
    // attempt leaves its own event line.
    ASSERT_EQ(VantorSimFailFlash(0, 2), 1);
    ZentrikSetFieldLength(1, 42);
    EXPECT_EQ(WriteCfg(), 0);
    EXPECT_EQ(WriteCfg(), 0);
    EXPECT_EQ(FlashValue(1, "field1.length"), 106) << "a failed flash leaves the flash as it was";
    EXPECT_EQ(WriteCfg(), 1);
    EXPECT_EQ(FlashValue(1, "field1.length"), 42);
    EXPECT_EQ(EventLog(), "reader=1 flash failed\nreader=1 flash failed\nreader=1 flash written\n");
}

// Once unplugged, every call on the still-selected reader fails with 0 (or -1 for the device
// type), and no search finds it until it is plugged back in.
TEST_F(SimApi, UnpluggedReaderFailsAndIsNotFoundAgain) {
    ConnectFirst(0);
    ASSERT_EQ(VantorSimUnplug(1), 1);
    EXPECT_EQ(WriteCfg(), 0);
    EXPECT_EQ(ReadCfg(), 0);
    EXPECT_EQ(GetLUID(), 0);
    EXPECT_EQ(GetFirmwareVersion(0, 0), 0);
    EXPECT_EQ(ZentrikGetSystemUptime(), 0u);
    EXPECT_EQ(GetDevType(), -1);
    EXPECT_EQ(VantorSimSwipeSample(1, "iso"), 0);
    EXPECT_EQ(ConnectFirst(0), 0);
    ASSERT_EQ(VantorSimPlug(1), 1);
    EXPECT_EQ(ConnectFirst(0), 1);
    EXPECT_EQ(WriteCfg(), 1);
}

TEST_F(SimApi, ReaderInformation) {
    const char bench[] = "reader usb luid=0x4D2 model=\"ZR X\" app=0x1A4F boot=0x0123 "
                         "uptime=93784 cards=17 counters=5,6,7,8\n";
    ASSERT_EQ(VantorSimReset(bench, nullptr), 1);
    ConnectFirst(0);
    // The bench accepts hex numbers, so luid=0x4D2 reads back as 1234.
    EXPECT_EQ(GetLUID(), 1234);
    // The second argument picks the firmware: 0 is the application, 1 the boot firmware, and any
    // other selector gives 0.
    EXPECT_EQ(GetFirmwareVersion(0, 0), 0x1A4F);
    EXPECT_EQ(GetFirmwareVersion(0, 1), 0x0123);
    EXPECT_EQ(GetFirmwareVersion(0, 2), 0);
    EXPECT_EQ(ZentrikGetSystemCardsRead(), 17u);
    for (short c = 0; c < 4; ++c)
        EXPECT_EQ(ZentrikGetSystemInternalCount(c), 5 + c);
    short major = -1, minor = -1, build = -1;
    GetLibVersion(&major, &minor, &build);
    EXPECT_EQ(major, getLibraryVersion_Major());
    EXPECT_EQ(minor, getLibraryVersion_Minor());
    EXPECT_EQ(build, getLibraryVersion_Build());
    EXPECT_GE(major, 1);

    // Up time: 4 ms ticks from the bench's starting value, running with the clock.
    const unsigned t0 = ZentrikGetSystemUptime();
    EXPECT_GE(t0, 93784u * 250u);
    EXPECT_LT(t0, 93784u * 250u + 250u * 60u);
    VantorSimAdvanceClock(120);
    // Advancing the simulated clock must move the counter forward; only a rise of at least 25
    // ticks is required.
    EXPECT_GE(ZentrikGetSystemUptime() - t0, 25u);

    // Any swipe, sample or not, adds one to the cards-read count from the bench's 17.
    VantorSimSwipeSample(0, "iso");
    EXPECT_EQ(ZentrikGetSystemCardsRead(), 18u) << "every card read counts";
}

TEST_F(SimApi, BadArgumentsNeverHurt) {
    ConnectFirst(0);
    const std::vector<int> before = WorkingCopy();
    // Valid field numbers are 1 to 11, so 0, 12 and both short extremes must be refused by getters
    // and setters alike; track data still comes back as a buffer whose length byte is 0.
    for (short f : {short(-1), short(0), short(12), short(32767), short(-32768)}) {
        SCOPED_TRACE(f);
        EXPECT_EQ(ZentrikGetFieldEnable(f), 0);
        EXPECT_EQ(ZentrikGetFieldLength(f), 0);
        EXPECT_EQ(ZentrikGetFieldKeydata(f, 0), 0);
        EXPECT_EQ(ZentrikSetFieldLength(f, 5), 0);
        EXPECT_EQ(ZentrikSetFieldEnable(f, 1), 0);
        EXPECT_EQ(ZentrikSetFieldKeydata(f, 0, 1), 0);
        EXPECT_EQ(ZentrikGetTrackData(f, 1)[0], 0);
        EXPECT_EQ(ZentrikGetTrackData_BYTE(1, f < 0 ? f : 200), 0);
    }
    // LED states run from 0 to 4.
    for (short state : {short(-1), short(5), short(32767)}) {
        EXPECT_EQ(ZentrikGetLED(state), 0);
        EXPECT_EQ(ZentrikSetLED(state, 1), 0);
    }
    // Key data indexes run from 0 to 15.
    EXPECT_EQ(ZentrikGetFieldKeydata(1, 16), 0);
    EXPECT_EQ(ZentrikGetFieldKeydata(1, -1), 0);
    EXPECT_EQ(ZentrikSetFieldKeydata(1, 16, 9), 0);
    // Values out of range are refused rather than stored.
    EXPECT_EQ(ZentrikSetFieldTrack(1, 4), 0);
    EXPECT_EQ(ZentrikSetFieldMagField(1, -1), 0);
    EXPECT_EQ(ZentrikSetFieldKeyCount(1, 17), 0);
    EXPECT_EQ(ZentrikSetLED(0, 4), 0);
    EXPECT_EQ(ZentrikSetTrackEnables(8), 0);
    EXPECT_EQ(ZentrikSetBeeper(2, 16, 0), 0);
    // A refused call leaves every setting as it was, and GetLastLibErr then reports a nonzero
    // error.
    EXPECT_EQ(WorkingCopy(), before);
    EXPECT_NE(GetLastLibErr(), 0);

    // Null pointers.
    EXPECT_EQ(GetDevName(nullptr), 0);
    // A null output pointer is skipped rather than failing the call, so GetLibVersion and
    // USBConnect still return 1; ReadDevTypeFromFile signals failure with 0xFFFF.
    EXPECT_EQ(GetLibVersion(nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(QuickReadSerialPort(nullptr, 256), 0);
    unsigned char buf[4];
    EXPECT_EQ(QuickReadSerialPort(buf, -5), 0);
    EXPECT_EQ(ReadDevCfgFmFile(nullptr), 0);
    EXPECT_EQ(ReadDevTypeFromFile(nullptr), 0xFFFF);
    EXPECT_EQ(WriteDevCfgToFile(nullptr), 0);
    EXPECT_EQ(USBConnect(nullptr), 1);
    EXPECT_EQ(VantorSimSwipe(7, "1", nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(VantorSimGetFlashValue(1, nullptr, nullptr), 0);
    int value = 0;
    EXPECT_EQ(VantorSimGetFlashValue(1, "field12.track", &value), 0);
    EXPECT_EQ(VantorSimGetFlashValue(1, "field1.key16", &value), 0);
    EXPECT_EQ(VantorSimSetFlashValue(1, "field1.track", 9), 0);
    EXPECT_GE(VantorSimEventLog(nullptr, 10, 0), 0);

    // Nothing active: reader calls fail quietly.
    USBDisconnect();
    // With no reader active, calls return 0 or null, but getDevName_char still returns an empty
    // string.
    EXPECT_EQ(SetActDev(0), 0);
    EXPECT_EQ(WriteCfg(), 0);
    EXPECT_EQ(ZentrikIsDataAvailable(), 0);
    EXPECT_EQ(BeepNow(1, 0), 0);
    EXPECT_EQ(getPartNumberString(), nullptr);
    ASSERT_NE(getDevName_char(), nullptr);
    EXPECT_STREQ(getDevName_char(), "");
}

TEST_F(SimApi, CallLogRecordsEntriesWithTheirArguments) {
    // While the call log is on, each library entry point is logged with its arguments: pointers as
    // "ptr", file names quoted and numbers in decimal, so 0x41 shows as 65; the VantorSim calls
    // themselves do not appear.
    VantorSimCallLog(1);
    int scratch = 0;
    SetComSrchRange(1, 256);
    SetDevTypeSrch(1);
    ComConnect(&scratch);
    ZentrikSetFieldKeydata(3, 15, 0x41);
    ReadDevCfgFmFile("a.mag");
    ZentrikGetTrackData(2, 1);
    EXPECT_EQ(CallLog(), "SetComSrchRange 1 256\n"
                         "SetDevTypeSrch 1\n"
                         "ComConnect ptr\n"
                         "ZentrikSetFieldKeydata 3 15 65\n"
                         "ReadDevCfgFmFile \"a.mag\"\n"
                         "ZentrikGetTrackData 2 1\n");
    // With logging off, a further call adds nothing and the log reads empty.
    VantorSimCallLog(0);
    GetDevCnt();
    EXPECT_EQ(CallLog(), "");
}

} // namespace

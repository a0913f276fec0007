// Binding the reader library through real dynamic loading: the boxes a user sees for a
// missing library, a missing entry, a wrong library, and what happens with no library at all.
#include "tests/gui/harness/Harness.h"

#include "platform/Platform.h"
#include "reader/Device.h"
#include "ui/Frame1.h"

#include <sys/stat.h>

#include <fstream>

namespace {

const char kCannotLoad[] = "Could Not Load File\n\nlibVantorAPI.so\n\nPut the DLL in the Same "
                           "Directory\nas this Application.";
const char kWrongVersion[] = "File libVantorAPI.so loaded but may be corrupted or wrong "
                             "version\nValid entry points not found.\n";

int BoundCount(const Device& d) {
    int n = 0;
#define VANTOR_ENTRY(result, entry, member, reported, params, args) n += d.member != nullptr;
#include "reader/VantorEntries.h"
#undef VANTOR_ENTRY
    return n;
}

} // namespace

class BindingTest : public GuiTest {};

TEST_F(BindingTest, MissingLibraryGivesOneErrorBoxAndNoEntries) {
    std::unique_ptr<Device> d;
    wxTEST_DIALOG(d.reset(new Device({"/nonexistent/libVantorAPI.so"})),
                  ExpectBox("Error", kCannotLoad));
    EXPECT_FALSE(d->Loaded());
    EXPECT_EQ(0, BoundCount(*d));
    // Every operation still answers, with a neutral value.
    EXPECT_EQ(0, Device::Call(d->dllGetDevCnt));
    EXPECT_EQ(nullptr, Device::Call(d->dllGetPartNumberString));
    d->FlashLed();
}

TEST_F(BindingTest, LibraryLackingUsbConnectReportsItThenTheWrongVersion) {
    std::unique_ptr<Device> d;
    wxTEST_DIALOG(d.reset(new Device({ZK_TESTLIB_NO_usbConnect})),
                  ExpectBox("Missing", "dllusbConnect"), ExpectBox("DLL Error", kWrongVersion));
    EXPECT_TRUE(d->Loaded());
    EXPECT_EQ(88, BoundCount(*d));
    EXPECT_EQ(nullptr, d->dllusbConnect);
}

TEST_F(BindingTest, LibraryLackingAnUntestedEntryReportsOnlyThatEntry) {
    std::unique_ptr<Device> d;
    wxTEST_DIALOG(d.reset(new Device({ZK_TESTLIB_NO_GetLastLibErr})),
                  ExpectBox("Missing", "dllGetLastLibErr"));
    EXPECT_EQ(88, BoundCount(*d));
}

TEST_F(BindingTest, LibraryLackingSetFieldSkipIsSilent) {
    std::unique_ptr<Device> d;
    d.reset(new Device({ZK_TESTLIB_NO_ZentrikSetFieldSkip})); // any box here fails the test
    EXPECT_EQ(88, BoundCount(*d));
    EXPECT_EQ(nullptr, d->dllSetFieldSkip);
    EXPECT_EQ(0, Device::Call(d->dllSetFieldSkip, 1, 1));
}

TEST_F(BindingTest, SimulatedLibraryBindsEveryEntryWithoutABox) {
    std::unique_ptr<Device> d;
    d.reset(new Device({ZK_TEST_SIMLIB})); // any box here fails the test
    EXPECT_EQ(89, BoundCount(*d));
}

TEST_F(BindingTest, LibraryWritableByOthersIsRefused) {
    const std::string copy = dir_ + "/libVantorAPI.so";
    {
        std::ifstream in(ZK_TEST_SIMLIB, std::ios::binary);
        std::ofstream out(copy, std::ios::binary);
        out << in.rdbuf();
    }
    ASSERT_EQ(0, chmod(copy.c_str(), 0666));
    std::unique_ptr<Device> d;
    wxTEST_DIALOG(d.reset(new Device({copy})), ExpectBox("Error", ""));
    EXPECT_FALSE(d->Loaded());
    ASSERT_EQ(0, chmod(copy.c_str(), 0644));
    d.reset(new Device({copy})); // any box here fails the test
    EXPECT_TRUE(d->Loaded());
}

TEST_F(BindingTest, SearchOrderNeverUsesTheWorkingDirectory) {
    using platform::LibraryCandidates;
    EXPECT_EQ(std::vector<std::string>{"/opt/x.so"},
              LibraryCandidates("/opt/x.so", "/env.so", "/bin"));
    EXPECT_EQ(std::vector<std::string>{"/env.so"}, LibraryCandidates("", "/env.so", "/bin"));
    EXPECT_EQ((std::vector<std::string>{"/usr/lib/zk/libVantorAPI.so", "libVantorAPI.so"}),
              LibraryCandidates("", "", "/usr/lib/zk"));
    EXPECT_EQ(std::vector<std::string>{"libVantorAPI.so"}, LibraryCandidates("", "", ""));
}

TEST_F(BindingTest, WindowOpensWithoutALibrary) {
    Frame1* f = nullptr;
    wxTEST_DIALOG(f = MakeFrame("/nonexistent/libVantorAPI.so"), ExpectBox("Error", kCannotLoad));
    ASSERT_NE(nullptr, f);
    EXPECT_TRUE(f->IsShown());
    EXPECT_FALSE(f->Device.Loaded());
    // Closing calls the library's disconnect, which is unbound: nothing happens, nothing breaks.
    wxTEST_DIALOG(f->Close(), ExpectBox("Confirm Exit", "", wxID_YES));
    frame_ = nullptr;
}

TEST_F(BindingTest, FlashLedBlinksThenRestoresTheReadyColour) {
    std::unique_ptr<Device> d;
    d.reset(new Device({ZK_TEST_SIMLIB})); // any box here fails the test
    int scratch = 0;
    Device::Call(d->dllSetDevTypeSrch, VANTOR_DEVICE_USB);
    Device::Call(d->dllUSBConnect, &scratch);
    Device::Call(d->dllSetActDev, 0);
    Device::Call(d->dllSetLED, VANTOR_LED_READY, VANTOR_COLOUR_AMBER);
    gSleptMs = 0;
    d->FlashLed();
    EXPECT_EQ(VANTOR_COLOUR_AMBER, Device::Call(d->dllGetLED, VANTOR_LED_READY));
    EXPECT_EQ(250, gSleptMs); // through the sleep seam, never for real
}

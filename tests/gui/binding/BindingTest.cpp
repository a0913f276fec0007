// Binding the reader library through real dynamic loading: the boxes a user sees for a
// missing library, a missing entry, a wrong library, and what happens with no library at all.
#include "tests/gui/harness/Harness.h"

#include "reader/Device.h"
#include "ui/Frame1.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

const char kCannotLoad[] = "Could Not Load File\n\nlibVantorAPI.so\n\nPut the DLL in the Same "
                           "Directory\nas this Application.";
const char kWrongVersion[] = "File libVantorAPI.so loaded but may be corrupted or wrong "
                             "version\nValid entry points not found.\n";

// How many entries the list has; a library lacking one binds one fewer.
constexpr int kEntries = 0
#define VANTOR_ENTRY(result, entry, member, reported, params, args) +1
#include "vantor/VantorEntries.h"
#undef VANTOR_ENTRY
    ;

/// The entry a Device member holds.
VantorEntry EntryOfMember(const std::string& member) {
#define VANTOR_ENTRY(result, entry, name, reported, params, args)                                  \
    if (member == #name)                                                                           \
        return VantorEntry::entry;
#include "vantor/VantorEntries.h"
#undef VANTOR_ENTRY
    ADD_FAILURE() << "no member " << member;
    return VantorEntry::SetConnectProduct;
}

int BoundCount(const Device& d) {
    int n = 0;
#define VANTOR_ENTRY(result, entry, member, reported, params, args) n += d.member != nullptr;
#include "vantor/VantorEntries.h"
#undef VANTOR_ENTRY
    return n;
}

} // namespace

class BindingTest : public GuiTest {};

TEST_F(BindingTest, MissingLibraryGivesOneErrorBoxAndNoEntries) {
    std::unique_ptr<Device> d;
    wxTEST_DIALOG(d.reset(new Device({"/nonexistent/libVantorAPI.so"}, MessageBoxReporter())),
                  ExpectBox("Error", kCannotLoad));
    EXPECT_FALSE(d->Loaded());
    EXPECT_EQ(0, BoundCount(*d));
    // Every operation still answers, with a neutral value.
    EXPECT_EQ(0, Device::Call(d->dllGetDevCnt));
    EXPECT_EQ(nullptr, Device::Call(d->dllGetPartNumberString));
    d->FlashLed();
}

// A library lacking one entry: what the user is told (a reported entry by name, in table
// order, and the wrong-version box when the entry is one of the three that tell our library
// from another; a silently looked-up entry not at all), and the entry left unbound.
TEST_F(BindingTest, LibraryLackingOneEntry) {
    using Messages = std::vector<std::pair<std::string, std::string>>;
    const struct {
        const char* library;
        const char* missingMember;
        Messages boxes; // caption, text
    } cases[] = {
        {ZK_TESTLIB_NO_usbConnect,
         "dllusbConnect",
         {{"Missing", "dllusbConnect"}, {"DLL Error", kWrongVersion}}},
        {ZK_TESTLIB_NO_GetLastLibErr, "dllGetLastLibErr", {{"Missing", "dllGetLastLibErr"}}},
        {ZK_TESTLIB_NO_ZentrikSetFieldSkip, "dllSetFieldSkip", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missingMember);
        Messages shown;
        // The window's reporter shows each message as a box with this caption and text.
        Device d({c.library}, [&](const BindingMessage& m) {
            shown.push_back({m.caption, m.text});
        });
        EXPECT_EQ(c.boxes, shown);
        EXPECT_TRUE(d.Loaded());
        EXPECT_EQ(kEntries - 1, BoundCount(d));
        EXPECT_FALSE(d.Bound(EntryOfMember(c.missingMember)));
    }
    // An unbound entry answers with a neutral value.
    Device d({ZK_TESTLIB_NO_ZentrikSetFieldSkip}, nullptr);
    EXPECT_EQ(0, Device::Call(d.dllSetFieldSkip, 1, 1));
}

TEST_F(BindingTest, SimulatedLibraryBindsEveryEntryWithoutABox) {
    std::unique_ptr<Device> d;
    d.reset(new Device({ZK_TEST_SIMLIB}, MessageBoxReporter())); // any box here fails the test
    EXPECT_EQ(kEntries, BoundCount(*d));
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
    wxTEST_DIALOG(d.reset(new Device({copy}, MessageBoxReporter())),
                  ExpectBox("Error", "Could Not Load File\n\n" + copy +
                                         "\n\nThe file can be changed by users other than its "
                                         "owner.\nIt is not loaded."));
    EXPECT_FALSE(d->Loaded());
    ASSERT_EQ(0, chmod(copy.c_str(), 0644));
    d.reset(new Device({copy}, MessageBoxReporter())); // any box here fails the test
    EXPECT_TRUE(d->Loaded());
}

TEST_F(BindingTest, FileThatIsNoLibraryTellsTheLoadersReasonWithoutADisplay) {
    // A reporter of our own: the binding needs no box to tell what went wrong.
    std::vector<BindingMessage> told;
    const std::string path = dir_ + "/libVantorAPI.so";
    std::ofstream(path) << "not a library\n";
    Device d({path}, [&](const BindingMessage& m) { told.push_back(m); });
    EXPECT_FALSE(d.Loaded());
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(BindingMessage::kError, told[0].kind);
    EXPECT_EQ("Error", told[0].caption);
    EXPECT_EQ(0u, told[0].text.rfind("Could Not Load File\n\n" + path + "\n\n" + path + ": ", 0))
        << told[0].text;
    EXPECT_EQ(std::string::npos, told[0].text.find("/proc/self/fd")) << told[0].text;
    EXPECT_EQ(std::string::npos, told[0].text.find("Same Directory")) << told[0].text;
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
    d.reset(new Device({ZK_TEST_SIMLIB}, MessageBoxReporter())); // any box here fails the test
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

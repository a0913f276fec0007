// The main window as a user first meets it: title, size, pages, bars, menus, the settings file
// and the close question.
#include "tests/gui/harness/Harness.h"

#include "ui/Frame1.h"

#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/bmpbndl.h>
#include <wx/toolbar.h>
#include <wx/tooltip.h>
#include <wx/app.h>
#include <wx/display.h>

#include "tests/support/HostileFiles.h"

#include <filesystem>
#include <fstream>
#include <cstring>
#include <sstream>

namespace {

// Writes the settings file in the current directory; the stream is a temporary, so it is flushed
// and closed by the end of the statement, before any frame reads it.
void WriteSettings(const std::string& text) {
    std::ofstream("Zentrik.txt") << text;
}

// Returns the whole file as one string, and an empty string when the file cannot be opened.
std::string ReadSettings() {
    std::ifstream in("Zentrik.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

namespace {

/// Whether an image comes with a drawing of its own at twice its size (for GDK_SCALE=2), not
/// its pixels doubled.
bool DrawnAtDouble(const wxBitmapBundle& bundle, int size) {
    // The bundle's default width must match the size the caller expects: 16 for menu items, 32 for
    // toolbar tools.
    const wxSize one1x = bundle.GetDefaultSize();
    if (one1x.x != size)
        return false;
    const wxBitmap one = bundle.GetBitmap(one1x);
    // A bundle can scale its one bitmap to any asked size, so an exact double width alone does not
    // prove a separate drawing.
    const wxBitmap two = bundle.GetBitmap(one1x * 2);
    if (!one.IsOk() || !two.IsOk() || two.GetWidth() != 2 * one.GetWidth())
        return false;
    // Doubles the 1x pixels by scaling and compares them with the 2x bitmap. Identical bytes mean
    // the 2x image is only enlarged, so the function returns false. The size check runs first,
    // which keeps the memcmp inside both buffers. It compares 3 bytes per pixel, the RGB data of a
    // wxImage.
    const wxImage doubled = one.ConvertToImage().Scale(2 * one.GetWidth(), 2 * one.GetHeight());
    const wxImage drawn = two.ConvertToImage();
    return drawn.GetSize() == doubled.GetSize() &&
           std::memcmp(drawn.GetData(), doubled.GetData(),
                       3 * static_cast<size_t>(drawn.GetWidth()) * drawn.GetHeight()) != 0;
}

} // namespace

TEST_F(GuiTest, WindowHasItsTitleFixedSizeAndOnlyTheConnectPageEnabled) {
    Frame1* f = MakeFrame();
    EXPECT_EQ("ZentrikConfig -- Mag Stripe Reader -- Halvren", f->GetTitle());
    EXPECT_EQ(wxSize(715, 585), f->GetSize());
    EXPECT_FALSE(f->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(f->HasFlag(wxMAXIMIZE_BOX));

    ASSERT_EQ(4u, f->WxNotebook->GetPageCount());
    const char* tabs[] = {"Connect", "Fields", "Keys", "LED/Beep"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs[i], f->WxNotebook->GetPageText(i));
        EXPECT_EQ(i == 0, f->WxNotebook->GetPage(i)->IsEnabled()) << tabs[i];
    }
    // A disabled page's tab cannot be chosen.
    f->WxNotebook->ChangeSelection(0);
    f->WxNotebook->SetSelection(2);
    EXPECT_EQ(0, f->WxNotebook->GetSelection());

    EXPECT_EQ("Configuration Utility", f->WxStatusBar->GetStatusText(0));
    EXPECT_EQ("No device connected", f->WxStatusBar->GetStatusText(1));
    EXPECT_EQ(2, f->WxStatusBar->GetFieldsCount());
    // The one-second timer is the poll whose ticks the preview and test-area tests drive by hand.
    EXPECT_TRUE(f->WxTimer->IsRunning());
    EXPECT_EQ(1000, f->WxTimer->GetInterval());
    EXPECT_EQ(1, f->activeField);
    EXPECT_TRUE(f->Model.Field[1].enable);
    EXPECT_TRUE(f->Model.Field[2].enable);
    // Fields 3 to 11 start disabled, while fields 1 and 2 start enabled.
    for (int i = 3; i <= 11; ++i)
        EXPECT_FALSE(f->Model.Field[i].enable) << i;
    EXPECT_EQ(8, f->Model.DelimiterRoom);
}

TEST_F(GuiTest, MenusAndToolsCarryTheirIdsLabelsAndImages) {
    Frame1* f = MakeFrame();
    struct Item {
        int id;
        const char* label;
        const char* help;
        bool image;
    };
    // Each entry holds a menu id, its label with mnemonic, its status-bar help and whether it has
    // an image. Only items with an image also get the 16-pixel double-drawing check.
    const Item items[] = {
        {1236, "&Open template file...", "Open ASCII  .mag file from disk ", true},
        {1245, "&Read configuration from device",
         "Read device flash memory setting into dialog controls", true},
        {1249, "&Factory defaults", "Reset device flash memory to factory default values", true},
        {1252, "&Save to template file...", "Write device configuration into an ASCII .mag file",
         true},
        {1251, "&Write/Flash configuration to device", "Write configuration to device flash memory",
         true},
        {1855, "E&xit", "Exit application", true},
        {1632, "&Help  (open Zentrik.pdf)", "Open PDF manual", false},
        {1932, "Show &Tooltip balloon help", "Show fly over help text on controls", false},
        {1854, "Check website for &updates",
         "Check website for a more recent version of this software", false},
        {1238, "&About...", "About dialog - show versions of App and Library", true},
        {2001, "Show full card &numbers",
         "Show card numbers and holders' names in the clear until this window closes", false},
    };
    for (const Item& it : items) {
        wxMenuItem* m = f->WxMenuBar1->FindItem(it.id);
        ASSERT_NE(nullptr, m) << it.id;
        EXPECT_EQ(it.label, m->GetItemLabel()) << it.id;
        EXPECT_EQ(it.help, m->GetHelp()) << it.id;
        EXPECT_EQ(it.image, m->GetBitmap().IsOk()) << it.id;
        if (it.image) {
            EXPECT_TRUE(DrawnAtDouble(m->GetBitmapBundle(), 16)) << it.id;
        }
    }
    // This item's label is checked only by its leading mnemonic sign and its ten trailing spaces.
    wxMenuItem* web = f->WxMenuBar1->FindItem(1344);
    ASSERT_NE(nullptr, web);
    EXPECT_TRUE(web->GetItemLabel().StartsWith("&"));
    EXPECT_TRUE(web->GetItemLabel().EndsWith("          "));
    EXPECT_EQ("&File", f->WxMenuBar1->GetMenuLabel(0));
    EXPECT_EQ("&View", f->WxMenuBar1->GetMenuLabel(1));
    EXPECT_EQ("&Help", f->WxMenuBar1->GetMenuLabel(2));
    // Tooltips start switched on and card numbers start masked.
    EXPECT_TRUE(f->WxMenuBar1->IsChecked(1932));
    EXPECT_FALSE(f->WxMenuBar1->IsChecked(2001)) << "card numbers start masked";

    struct Tool {
        int id;
        const char* shortHelp;
        const char* longHelp;
    };
    const Tool tools[] = {
        {1239, "Load ASCII .mag file into application", "Load .mag file into application"},
        {1234, "Read configuration from device into application",
         "Read configuration from device into application"},
        {1241, "Set the device to factory default settings",
         "Set device to default factory settings"},
        {1243, "Save device data to an ASCII .mag file", "Save device data to disk .mag file"},
        {1244, "Write configuration into device's flash memory",
         "Write configuration into device's memory"},
        {1265, "About and Version Numbers", "About and Version numbers"},
    };
    EXPECT_EQ(10001, f->WxToolBar->GetId());
    for (const Tool& t : tools) {
        wxToolBarToolBase* tool = f->WxToolBar->FindById(t.id);
        ASSERT_NE(nullptr, tool) << t.id;
        EXPECT_EQ(t.shortHelp, tool->GetShortHelp());
        EXPECT_EQ(t.longHelp, tool->GetLongHelp());
        EXPECT_TRUE(tool->GetNormalBitmap().IsOk());
        // Toolbar images are 32 pixels at 1x, twice the size of the menu images.
        EXPECT_TRUE(DrawnAtDouble(tool->GetNormalBitmapBundle(), 32)) << t.id;
    }
}

// The flag is a static member, so it is shared by every frame in the process. Two clicks return
// both the flag and the menu check to their starting state.
TEST_F(GuiTest, TooltipSwitchTogglesAndComesBack) {
    Frame1* f = MakeFrame();
    wxCommandEvent e(wxEVT_MENU, ID_MNU_SHOWTOOLTIPS);
    f->MnushowtooltipbaloonhelpClick(e);
    EXPECT_FALSE(Frame1::ShowTooltipsFlag);
    EXPECT_FALSE(f->WxMenuBar1->IsChecked(ID_MNU_SHOWTOOLTIPS));
    f->MnushowtooltipbaloonhelpClick(e);
    EXPECT_TRUE(Frame1::ShowTooltipsFlag);
    EXPECT_TRUE(f->WxMenuBar1->IsChecked(ID_MNU_SHOWTOOLTIPS));
}

TEST_F(GuiTest, MenuItemAndToolOfEachPairRunTheSameCommand) {
    Frame1* f = MakeFrame();
    // Read and About are the two commands that answer visibly without a reader: Read warns,
    // About shows the box.
    const int pairs[][2] = {{ID_MNU_DEVICEREAD, ID_TOOL_DEVICEREAD}, {ID_MNU_ABOUT, ID_TOOL_ABOUT}};
    // Read without a connected reader answers with a Warning box and About with its own box. The
    // same caption is expected whether the menu id or the tool id sends the event.
    const char* captions[] = {"Warning", "About Zentrik"};
    for (int p = 0; p < 2; ++p)
        for (int id : pairs[p]) {
            wxCommandEvent e(wxEVT_MENU, id);
            wxTEST_DIALOG(f->ProcessWindowEvent(e), ExpectBox(captions[p], ""));
        }
}

TEST_F(GuiTest, PortPresetsSetTheRange) {
    Frame1* f = MakeFrame();
    wxCommandEvent e;
    // The two presets set the range to 1–256 and 1–8. The second preset also resets a From value
    // of 5 to 1.
    f->WxButtonConSerialCOM1255Click(e);
    EXPECT_EQ(1, f->WxSpinConSerialComFrom->GetValue());
    EXPECT_EQ(256, f->WxSpinConSerialComThru->GetValue());
    f->WxSpinConSerialComFrom->SetValue(5);
    f->WxButtonConSerialCOM18Click(e);
    EXPECT_EQ(1, f->WxSpinConSerialComFrom->GetValue());
    EXPECT_EQ(8, f->WxSpinConSerialComThru->GetValue());
    // The spins keep to their ranges.
    f->WxSpinConSerialComFrom->SetValue(0);
    f->WxSpinConSerialComThru->SetValue(999);
    EXPECT_EQ(1, f->WxSpinConSerialComFrom->GetValue());
    EXPECT_EQ(256, f->WxSpinConSerialComThru->GetValue());
}

// --- the settings file ----------------------------------------------------------------------

struct SettingsCase {
    // A null pointer means no settings file is written before start-up.
    const char* file;     // nullptr: no file
    int from, thru;       // spins after start-up
    bool positionApplied; // window placed at (100, 200)
};

class SettingsFileTest : public GuiTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SettingsFileTest, StartUpReadsPortsAndPosition) {
    const SettingsCase& c = GetParam();
    if (c.file)
        WriteSettings(c.file);
    Frame1* f = MakeFrame();
    EXPECT_EQ(c.from, f->WxSpinConSerialComFrom->GetValue());
    EXPECT_EQ(c.thru, f->WxSpinConSerialComThru->GetValue());
    // PositionRestored is false whenever the file gives no usable pair of coordinates, and then
    // WindowX and WindowY are not checked.
    EXPECT_EQ(c.positionApplied, f->PositionRestored);
    if (c.positionApplied) {
        EXPECT_EQ(100, f->WindowX);
        EXPECT_EQ(200, f->WindowY);
    }
}

// The first case gives 3 and then 1 and expects the range 1–3, so the smaller number becomes From.
// A two-line file sets only the ports. A non-number falls back to 1–8. The last four cases keep
// their ports but lose the position: it lies far off the display or, for 99999999999, does not fit
// in an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileTest,
    ::testing::Values(SettingsCase{"3\n1\n100\n200\n", 1, 3, true},    // swapped ports
                      SettingsCase{"0\n300\n", 1, 256, false},         // clamped, no position
                      SettingsCase{"5\n9\n", 5, 9, false},             // only two lines
                      SettingsCase{nullptr, 1, 8, false},              // no file: defaults
                      SettingsCase{"x\n", 1, 8, false},                // unreadable: defaults
                      SettingsCase{"2\n4\n-100000\n5\n", 2, 4, false}, // off the display
                      SettingsCase{"2\n4\n2147483647\n2147483647\n", 2, 4, false},
                      SettingsCase{"2\n4\n-2147483648\n0\n", 2, 4, false},
                      SettingsCase{"2\n4\n99999999999\n5\n", 2, 4, false})); // no int

TEST_F(GuiTest, SpecialSettingsFilesGiveTheDefaultsWithoutWaiting) {
    for (const hostile::SpecialFile& special : hostile::SpecialFiles()) {
        SCOPED_TRACE(special.name);
        // Each special file is created under the settings name in place of a regular file.
        ASSERT_TRUE(special.make("Zentrik.txt"));
        Frame1* f = nullptr;
        // Start-up must finish within 30 seconds even when reading the special file would block.
        hostile::WithinSeconds(30, [&] { f = MakeFrame(); });
        EXPECT_EQ(1, f->WxSpinConSerialComFrom->GetValue());
        EXPECT_EQ(8, f->WxSpinConSerialComThru->GetValue());
        EXPECT_FALSE(f->PositionRestored);
        DestroyFrame();
        std::error_code ec;
        // remove_all with an error code also removes a directory or other non-regular entry, and
        // never throws if removal fails.
        std::filesystem::remove_all("Zentrik.txt", ec);
    }
}

TEST_F(GuiTest, SettingsThatCannotBeSavedAreReportedOnceAndTheOldFileStays) {
    hostile::SmallDisk disk(dir_ + "/disk");
    // Without a mountable small disk the test is skipped, not failed.
    if (!disk.Available())
        GTEST_SKIP() << "mounting a small disk needs root";
    // The settings file is relative to the working directory, so moving into the small disk puts
    // the save there.
    ASSERT_EQ(0, chdir(disk.path().c_str()));
    WriteSettings("1\n8\n0\n0\n");
    Frame1* f = MakeFrame();
    // Filling the disk leaves no room for the next save.
    disk.Fill();
    wxTEST_DIALOG(f->SaveINIfile(), ExpectBox("Error", ""));
    // A second failing save in the same run must not raise another box.
    f->SaveINIfile(); // said once a run: any box here fails the test
    wxTEST_DIALOG(f->Close(), ExpectBox("Confirm Exit", "Do you really want to exit?", wxID_YES));
    // Yes destroys the frame, so the fixture must not destroy it again. ProcessIdle then runs the
    // pending deletion of the top-level window.
    frame_ = nullptr; // closed by Yes
    wxTheApp->ProcessIdle();
    EXPECT_EQ("1\n8\n0\n0\n", ReadSettings());
    // Besides the filler only the old settings file remains, so the failed saves left no other
    // file behind.
    EXPECT_EQ((std::vector<std::string>{".filler", "Zentrik.txt"}), hostile::Names("."));
    // Returns to the test directory so later tests' relative paths resolve there.
    ASSERT_EQ(0, chdir(dir_.c_str()));
}

TEST_F(GuiTest, ClosingWithYesWritesFourLinesWithTheCurrentPosition) {
    Frame1* f = MakeFrame();
    f->WxSpinConSerialComFrom->SetValue(2);
    f->WxSpinConSerialComThru->SetValue(7);
    f->Move(40, 50);
    // wxYield lets the move take effect. The expected position is read back because the window
    // manager may place the window elsewhere than (40, 50).
    wxYield();
    int x, y;
    f->GetPosition(&x, &y);
    wxTEST_DIALOG(f->Close(), ExpectBox("Confirm Exit", "Do you really want to exit?", wxID_YES));
    frame_ = nullptr; // closed by Yes
    wxTheApp->ProcessIdle();
    // The file holds four lines: From, Thru, then the x and y read after the move.
    EXPECT_EQ(wxString::Format("2\n7\n%d\n%d\n", x, y).ToStdString(), ReadSettings());
}

TEST_F(GuiTest, ClosingWithNoLeavesWindowTimerAndFileAlone) {
    WriteSettings("1\n8\n0\n0\n");
    Frame1* f = MakeFrame();
    // Exit from the menu goes through the same confirmation as closing the window.
    wxCommandEvent e(wxEVT_MENU, ID_MNU_EXIT);
    wxTEST_DIALOG(f->ProcessWindowEvent(e),
                  ExpectBox("Confirm Exit", "Do you really want to exit?", wxID_NO));
    EXPECT_TRUE(f->IsShown());
    EXPECT_FALSE(f->IsBeingDeleted());
    EXPECT_TRUE(f->WxTimer->IsRunning());
    // Answering No must leave the settings file byte for byte as written before start-up.
    EXPECT_EQ("1\n8\n0\n0\n", ReadSettings());
}

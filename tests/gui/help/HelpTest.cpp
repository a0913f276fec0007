// The Help menu as a user reaches it: the manual, the web site and the update check go to the
// desktop through the seams (recorded here, nothing opens), and the About box shows the versions
// and, with a reader connected, the reader's own figures.
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/Sim.h"

#include "platform/Desktop.h"
#include "ui/Frame1.h"
#include "ui/HelpRules.h"

#include <wx/filefn.h>
#include <wx/statusbr.h>

#include <fstream>
#include <regex>
#include <vector>

namespace {

std::vector<std::string> gOpened; // "doc PATH" or "url ADDRESS", in order
bool gOpenSucceeds = true;

/// Answers a message box and keeps its caption and text for the test to look at.
class CaptureBox : public wxExpectModalBase<wxMessageDialog, CaptureBox> {
public:
    CaptureBox(std::string* caption, std::string* text) : caption_(caption), text_(text) {
        m_description = "a message box";
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override {
        *caption_ = std::string(dlg->GetCaption().utf8_str());
        *text_ = std::string(dlg->GetMessage().utf8_str());
        return wxID_OK;
    }

private:
    std::string* caption_;
    std::string* text_;
};

class HelpTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        gOpened.clear();
        gOpenSucceeds = true;
        platform::DesktopSeams().openDocument = [](const wxString& p) {
            gOpened.push_back("doc " + std::string(p.utf8_str()));
            return gOpenSucceeds;
        };
        platform::DesktopSeams().openUrl = [](const wxString& u) {
            gOpened.push_back("url " + std::string(u.utf8_str()));
            return gOpenSucceeds;
        };
    }

    /// A menu command as the menu sends it, through the window's event table.
    void Menu(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        e.SetEventObject(frame_);
        frame_->ProcessWindowEvent(e);
    }

    std::string About(int id, std::string* caption) {
        std::string text;
        wxTEST_DIALOG(Menu(id), CaptureBox(caption, &text));
        return text;
    }

    std::string Status() { return std::string(frame_->WxStatusBar->GetStatusText(0).utf8_str()); }
};

TEST_F(HelpTest, WebSiteAndUpdateCheckOpenTheBrowserOnly) {
    MakeFrame();
    Menu(ID_MNU_WEBSITE);
    Menu(ID_MNU_CHECKUPDATE);
    EXPECT_EQ((std::vector<std::string>{
                  "url https://www.halvren.com",
                  "url https://www.halvren.com/api/getnew.php?p=U@ZentrikConfig@" +
                      std::string(kAppVersion) + "@."}),
              gOpened);
    // No browser: the Part's silence, nothing else happens.
    gOpenSucceeds = false;
    const std::string before = Status();
    Menu(ID_MNU_CHECKUPDATE);
    EXPECT_EQ(before, Status());
}

TEST_F(HelpTest, ManualInTheWorkingFolderIsOpened) {
    MakeFrame();
    std::ofstream(dir_ + "/Manual_Zentrik.pdf") << "%PDF-1.4\n";
    Menu(ID_MNU_HELP);
    ASSERT_EQ(1u, gOpened.size());
    EXPECT_EQ("doc " + dir_ + "/Manual_Zentrik.pdf", gOpened[0]);

    // Found but the viewer does not start: said in a box and in the status bar.
    gOpenSucceeds = false;
    wxTEST_DIALOG(Menu(ID_MNU_HELP),
                  ExpectBox("Help", "Could not open the manual: is a PDF viewer installed?"));
    EXPECT_EQ("Could not open the manual: is a PDF viewer installed?", Status());
}

TEST_F(HelpTest, MissingManualIsReportedAndNothingOpens) {
    // This test program lives away from the build's bin/, so only an installed copy could be
    // found besides the working folder's.
    if (wxFileExists(wxString(ZK_TEST_INSTALLED_MANUAL)))
        GTEST_SKIP() << "a manual is installed at " << ZK_TEST_INSTALLED_MANUAL;
    MakeFrame();
    wxTEST_DIALOG(Menu(ID_MNU_HELP), ExpectBox("Help", "Manual not found: Manual_Zentrik.pdf"));
    EXPECT_TRUE(gOpened.empty());
    EXPECT_EQ("Manual not found: Manual_Zentrik.pdf", Status());
}

TEST_F(HelpTest, AboutWithoutReaderShowsTheVersions) {
    MakeFrame();
    std::string caption;
    // Menu and toolbar give the same box.
    for (int id : {ID_MNU_ABOUT, ID_TOOL_ABOUT}) {
        EXPECT_EQ("Zentrik Configuration Utility\n\nConfigure your mag stripe readers\n\n"
                  "ZentrikConfig Version " + std::string(kAppVersion) +
                      "\n\nLibrary Version 1.0.4\n\n"
                  "Copyright Halvren\n\nAll rights reserved.\n",
                  About(id, &caption))
            << id;
        EXPECT_EQ("About Zentrik", caption);
    }
}

TEST_F(HelpTest, AboutWithReaderShowsItsFigures) {
    SimReset("reader usb app=0x0123 boot=0x1A4F uptime=90061 cards=42 counters=5,0,7,3\n",
             dir_ + "/sim");
    MakeFrame();
    wxCommandEvent e;
    frame_->WxButtonConUsbScanClick(e);
    ASSERT_EQ(0, frame_->ActiveReader);
    std::string caption;
    const std::string text = About(ID_TOOL_ABOUT, &caption);
    // The reader's clock runs on while the test does: a few seconds of slack.
    const std::regex expected(
        "Zentrik Configuration Utility\n(.|\n)*Library Version 1\\.0\\.4\n(.|\n)*"
        "All rights reserved\\.\n\n\nSystem Information\n"
        "Zentrik up time: 1 days, 01:01:0[1-9]\n"
        "Total cards read: 42\n"
        "Diagnostics W5  U0 V7 C3\n\n"
        "Application Firmware Version 1\\.2\\.3\n"
        "Bootload Firmware Version 1A\\.4\\.F");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;

    // After disconnecting, the reader part is gone again.
    frame_->WxButtonConUsbDisconnectClick1(e);
    EXPECT_EQ(std::string::npos, About(ID_MNU_ABOUT, &caption).find("System Information"));
}

} // namespace

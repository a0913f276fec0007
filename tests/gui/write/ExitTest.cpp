// Leaving the program with edits the reader does not have: the exit question says so and
// offers to write them, to leave without them, or to stay; without such edits it is the plain
// question.
#include "tests/gui/write/ExpectFile.h"
#include "tests/gui/write/WriteFixture.h"

#include <wx/spinctrl.h>
#include <wx/toplevel.h>

namespace {

const char* const kPlain = "Do you really want to exit?";
const char* const kEdits = "The configuration has changes that were not written to the reader."
                           "\n\nWrite them to the reader and exit, exit without them, or stay?";

} // namespace

class ExitTest : public WriteTest {
protected:
    /// Asks to close the window as its close box does; answers the question with `answer`.
    /// True when the window went.
    bool CloseAnswering(const char* text, int answer) {
        wxTEST_DIALOG(frame_->Close(), ExpectBox("Confirm Exit", text, answer));
        wxTheApp->ProcessIdle(); // a closed window goes now
        const bool gone = !wxTopLevelWindows.Find(frame_);
        if (gone)
            frame_ = nullptr;
        return gone;
    }
    void SetOffset(int offset) {
        Click(&Frame1::WxButtonField1Click);
        SpinTo(frame_->WxSpinMagOfs, offset, &Frame1::WxSpinMagOfsUpdated);
    }
};

TEST_F(ExitTest, WithoutEditsThePlainQuestion) {
    Start("reader usb\n");
    EXPECT_FALSE(CloseAnswering(kPlain, wxID_NO)) << "no reader yet";
    Click(&Frame1::WxButtonConUsbScanClick);
    EXPECT_FALSE(CloseAnswering(kPlain, wxID_NO)) << "just read";
    // An edit taken back, and an edit written, leave nothing unwritten.
    SetOffset(5);
    SetOffset(0);
    EXPECT_FALSE(CloseAnswering(kPlain, wxID_NO));
    SetOffset(5);
    Write();
    EXPECT_EQ(5, SimFlash(1, "field1.offset"));
    EXPECT_TRUE(CloseAnswering(kPlain, wxID_YES));
}

TEST_F(ExitTest, EditsAskToWriteDiscardOrStay) {
    ConnectUsb();
    SetOffset(5);
    frame_->WxChoiceLEDGoodRead->SetSelection(VANTOR_COLOUR_AMBER);

    EXPECT_FALSE(CloseAnswering(kEdits, wxID_CANCEL)) << "stay";
    EXPECT_EQ(5, frame_->WxSpinMagOfs->GetValue()) << "edits kept";
    Sim().ClearEventLog();
    EXPECT_TRUE(CloseAnswering(kEdits, wxID_YES)) << "written, then gone";
    EXPECT_EQ(1, Flashes());
    EXPECT_EQ(5, SimFlash(1, "field1.offset"));
    EXPECT_EQ(VANTOR_COLOUR_AMBER, SimFlash(1, "led2"));
}

TEST_F(ExitTest, DiscardLeavesTheReaderAsItWasAndAFailedWriteStays) {
    ConnectUsb();
    SetOffset(7);
    // Writing fails three times: the window stays (the reader is then disconnected).
    Sim().FailFlash(1, 3);
    wxTEST_DIALOG(frame_->Close(), ExpectBox("Confirm Exit", kEdits, wxID_YES),
                  ExpectBox("Failed", ""));
    wxTheApp->ProcessIdle();
    ASSERT_TRUE(wxTopLevelWindows.Find(frame_)) << "the window stays";
    EXPECT_EQ(0, SimFlash(1, "field1.offset"));
    // Connected again, reading over the edits: the window shows the reader's values; an edit
    // discarded is not written.
    wxTEST_DIALOG(Click(&Frame1::WxButtonConUsbScanClick), ExpectBox("Confirm Read", "", wxID_YES));
    SetOffset(7);
    Sim().ClearEventLog();
    EXPECT_TRUE(CloseAnswering(kEdits, wxID_NO));
    EXPECT_EQ(0, Flashes());
    EXPECT_EQ(0, SimFlash(1, "field1.offset"));
}

TEST_F(ExitTest, ATemplateLoadedAndNotWrittenIsAnEdit) {
    ConnectUsb();
    // A template with offset 5 (a template holds what the reader was last written with).
    SetOffset(5);
    Write();
    const std::string path = dir_ + "/offset5.mag";
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick), ExpectFile("Save .mag File", path));
    SetOffset(0);
    Write();
    EXPECT_FALSE(CloseAnswering(kPlain, wxID_NO)) << "the window holds what the reader has";
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileOpenClick), ExpectFile("Open .mag File", path));
    EXPECT_EQ(5, frame_->WxSpinMagOfs->GetValue());
    EXPECT_FALSE(CloseAnswering(kEdits, wxID_CANCEL)) << "the reader does not have the template";
    EXPECT_EQ(0, SimFlash(1, "field1.offset"));
}

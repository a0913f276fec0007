// The test area: a serial reader's text arriving line by line, "Get Data ", Auto clear, Auto
// focus and Clear; a tick started inside another; and what the polling does with results no
// library should return.
#include "tests/gui/preview/PreviewFixture.h"

#include "keyeditor/KeystrokeCtrl.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statusbr.h>

#include <cstring>
#include <functional>

namespace {

/// Answers a box by running `during` first: what happens while the box is up.
class WhileBoxIsUp : public wxExpectModalBase<wxMessageDialog, WhileBoxIsUp> {
public:
    explicit WhileBoxIsUp(std::function<void()> during) : during_(std::move(during)) {}

protected:
    int OnInvoked(wxMessageDialog*) const override {
        during_();
        return wxID_OK;
    }

private:
    std::function<void()> during_;
};

// Library entries with results no library should return.
int gSerialCount = 0;
int VANTOR_CALL SerialReadWithCount(unsigned char* buffer, int size) {
    std::memset(buffer, 'A', size);
    return gSerialCount;
}
unsigned short VANTOR_CALL AllTracksAvailable() {
    return 0xFFFF; // high bits too, which name no track
}
const unsigned char* VANTOR_CALL NoTrackData(short, short) {
    return nullptr;
}
unsigned char gFullRow[128];
const unsigned char* VANTOR_CALL FullRow(short, short) {
    return gFullRow;
}

} // namespace

class TestAreaTest : public PreviewTest {
protected:
    void FocusTestArea() {
        frame_->Raise();
        frame_->WxMemo1->SetFocus();
        WaitFor("focus in the test area", [&] { return wxWindow::FindFocus() == frame_->WxMemo1; });
    }

    /// The serial reader sends the whole of track 1 for each of five fields, the second field
    /// after a carriage return: 287 bytes, more than one read takes.
    void LongSerialText() {
        for (int n = 2; n <= 5; ++n) {
            const std::string field = "field" + std::to_string(n) + ".";
            SimSetFlash(1, (field + "enable").c_str(), 1);
            SimSetFlash(1, (field + "track").c_str(), 1);
            SimSetFlash(1, (field + "mag-field").c_str(), 0);
            SimSetFlash(1, (field + "show-sep-sen").c_str(), 1);
        }
        SimSetFlash(1, "field2.key-count", 1);
        SimSetFlash(1, "field2.key0", '\r');
    }

    std::string Memo() const { return Bytes(frame_->WxMemo1->GetValue()); }
};

namespace {
const std::string kIsoTrack1 = "%B4111111111111111^ZENTRIK/TEST CARD^2912101000000000000?";
const std::string kFourTimesTrack1 = kIsoTrack1 + kIsoTrack1 + kIsoTrack1 + kIsoTrack1;
const std::string kHint = "Click here to see data";
} // namespace

TEST_F(TestAreaTest, SerialTextArrivesLineByLineAndTracksOnRequest) {
    Frame1* f = SerialReader();
    LongSerialText();
    FocusTestArea();
    Swipe("--sample iso");

    // The first read takes 256 bytes: a line and the start of the next.
    Tick();
    const std::string& rest = kFourTimesTrack1;
    EXPECT_EQ(kHint + kIsoTrack1 + "\n" + rest.substr(0, 256 - 58), Memo());
    Tick();
    EXPECT_EQ(kHint + kIsoTrack1 + "\n" + rest + "\n", Memo());
    Tick();
    EXPECT_EQ(kHint + kIsoTrack1 + "\n" + rest + "\n", Memo()) << "nothing more was sent";

    // With the preview on view, a serial reader's tracks come on request only.
    EXPECT_TRUE(f->WxButtonGetData->IsShown());
    EXPECT_EQ("\n\n", Preview()) << "no card yet";
    EXPECT_EQ("T1", f->WxStaticT1->GetLabel());
    Click(&Frame1::WxButtonGetDataClick);
    EXPECT_EQ(kIsoTrack1, Row(1).substr(0, kIsoTrack1.size()));
    EXPECT_EQ("T1-Good", f->WxStaticT1->GetLabel());
    EXPECT_EQ(Shown(1) + "\n" + Shown(2) + "\n", Preview());

    // A disabled field hides the preview, and the tick then fetches the tracks itself.
    Check(f->WxCheckFieldEnable, false, &Frame1::WxCheckFieldEnableClick);
    Tick();
    EXPECT_FALSE(f->WxButtonGetData->IsShown());
    Swipe("--sample damaged");
    Tick();
    EXPECT_EQ("T1-Bad ", f->WxStaticT1->GetLabel());
}

TEST_F(TestAreaTest, TheSerialPromptIsNoPartOfWhatArrived) {
    Frame1* f = SerialReader();
    FocusTestArea();
    Tick(); // the poll runs before the card comes: the test area holds the prompt
    Swipe("--sample iso");
    Tick();
    ASSERT_EQ(0u, Memo().find(kHint)) << "the prompt, then the reader's text";
    Click(&Frame1::WxButtonGetDataClick); // the card's tracks, to compare with
    Tick();
    EXPECT_EQ("Test area: arrived as the reader sends it.",
              std::string(f->WxStatusBar->GetStatusText(0).utf8_str()));
}

TEST_F(TestAreaTest, NulBytesAndWhatFollowsThemAreShown) {
    SerialReader();
    // Field 1 sends X, a NUL byte and Y before the whole of track 1.
    SimSetFlash(1, "field1.enable", 1);
    SimSetFlash(1, "field1.track", 1);
    SimSetFlash(1, "field1.mag-field", 0);
    SimSetFlash(1, "field1.show-sep-sen", 1);
    SimSetFlash(1, "field1.key-count", 3);
    SimSetFlash(1, "field1.key0", 'X');
    SimSetFlash(1, "field1.key1", 0);
    SimSetFlash(1, "field1.key2", 'Y');
    FocusTestArea();
    Swipe("--sample iso");
    Tick();
    EXPECT_EQ(kHint + "X<NUL>Y" + kIsoTrack1,
              Memo().substr(0, kHint.size() + 7 + kIsoTrack1.size()));
}

TEST_F(TestAreaTest, SerialTextGoesToTheTestAreaOnlyWhileItHasTheFocus) {
    Frame1* f = SerialReader();
    f->Raise();
    f->WxMemo2->SetFocus();
    WaitFor("focus elsewhere", [&] { return wxWindow::FindFocus() == f->WxMemo2; });
    Swipe("'%A?'");
    Tick();
    EXPECT_EQ(kHint, Memo());
    FocusTestArea();
    Tick();
    EXPECT_EQ(kHint + "%A?\n", Memo());
}

TEST_F(TestAreaTest, AutoClearSelectsTheOldTextAfterAQuietSecond) {
    Frame1* f = UsbReader();
    f->WxMemo1->Clear();
    Check(f->WxCheckAutoClear, true, &Frame1::WxCheckAutoClearClick);
    WaitFor("focus in the test area", [&] { return wxWindow::FindFocus() == f->WxMemo1; });
    Tick(); // the second in which the box was cleared
    // The reader types a card into the test area.
    f->WxMemo1->AppendText("4111111111111111\n");
    Tick();
    EXPECT_EQ("", Bytes(f->WxMemo1->GetStringSelection())) << "text arrived this second";
    Tick();
    EXPECT_EQ("4111111111111111\n", Bytes(f->WxMemo1->GetStringSelection()));
    // Clicking into the text drops the selection; the next quiet second selects it again.
    f->WxMemo1->SetInsertionPointEnd();
    EXPECT_EQ("", Bytes(f->WxMemo1->GetStringSelection()));
    Tick();
    EXPECT_EQ("4111111111111111\n", Bytes(f->WxMemo1->GetStringSelection()));

    // Without Auto clear, the selection stays as the user left it.
    Check(f->WxCheckAutoClear, false, &Frame1::WxCheckAutoClearClick);
    f->WxMemo1->SetInsertionPointEnd();
    Tick();
    EXPECT_EQ("", Bytes(f->WxMemo1->GetStringSelection()));
}

TEST_F(TestAreaTest, AutoClearReplacesTheOldSerialText) {
    Frame1* f = SerialReader();
    Check(f->WxCheckAutoClear, true, &Frame1::WxCheckAutoClearClick);
    FocusTestArea();
    Swipe("'%A?'");
    Tick();
    EXPECT_EQ("%A?\n", Memo());
    EXPECT_EQ("%A?\n", Bytes(f->WxMemo1->GetStringSelection()));
    Swipe("'%B?'");
    Tick();
    EXPECT_EQ("%B?\n", Memo());
}

TEST_F(TestAreaTest, AutoFocusBringsTheFocusBackEveryTick) {
    Frame1* f = UsbReader();
    f->Raise();
    f->WxMemo2->SetFocus();
    WaitFor("focus in the keystroke box", [&] { return wxWindow::FindFocus() == f->WxMemo2; });
    Tick();
    EXPECT_EQ(f->WxMemo2, wxWindow::FindFocus()) << "Auto focus is off";
    f->WxCheckAutoFocus->SetValue(true);
    Tick();
    WaitFor("focus back in the test area", [&] { return wxWindow::FindFocus() == f->WxMemo1; });
}

TEST_F(TestAreaTest, ClearAsksFirst) {
    Frame1* f = UsbReader();
    f->WxMemo1->SetValue("card one");
    wxTEST_DIALOG(
        Click(&Frame1::WxButtonClearClick),
        ExpectBox("Confirm Clear Test Area", "Do you want clear the test area?", wxID_NO));
    EXPECT_EQ("card one", f->WxMemo1->GetValue());
    wxTEST_DIALOG(
        Click(&Frame1::WxButtonClearClick),
        ExpectBox("Confirm Clear Test Area", "Do you want clear the test area?", wxID_YES));
    EXPECT_EQ("", f->WxMemo1->GetValue());
    WaitFor("focus in the test area", [&] { return wxWindow::FindFocus() == f->WxMemo1; });
}

TEST_F(TestAreaTest, ATickInsideAnotherDoesNothingButCount) {
    Frame1* f = SerialReader();
    LongSerialText();
    FocusTestArea();
    Swipe("--sample iso");
    // Something shows a box while the first serial text arrives; the timer goes on ticking
    // inside the box's event loop.
    bool shown = false;
    f->WxMemo1->Bind(wxEVT_TEXT, [&](wxCommandEvent& e) {
        e.Skip();
        if (!shown) {
            shown = true;
            wxMessageBox("A card!", "Card", wxOK);
        }
    });
    Sim().CallLog(1);
    wxTEST_DIALOG(Tick(), WhileBoxIsUp([&] {
                      Tick();
                      Tick();
                  }));
    EXPECT_TRUE(shown);
    const std::string calls = SimCalls();
    Sim().CallLog(0);
    size_t reads = 0;
    for (size_t at = calls.find("QuickReadSerialPort"); at != std::string::npos;
         at = calls.find("QuickReadSerialPort", at + 1))
        ++reads;
    EXPECT_EQ(1u, reads) << calls;
    EXPECT_EQ(kHint + kIsoTrack1 + "\n" + kFourTimesTrack1.substr(0, 198), Memo());
    // The next tick is a whole one again.
    Tick();
    EXPECT_EQ(kHint + kIsoTrack1 + "\n" + kFourTimesTrack1 + "\n", Memo());
}

TEST_F(TestAreaTest, ASerialCountOutsideTheBufferReadsAsWhatFits) {
    Frame1* f = SerialReader();
    f->WxMemo1->Clear();
    f->Device.dllQuickReadSerialPort = SerialReadWithCount;
    gSerialCount = 100000;
    Click(&Frame1::WxButtonGetDataClick);
    EXPECT_EQ(std::string(256, 'A'), Memo());
    f->WxMemo1->Clear();
    gSerialCount = -5;
    Click(&Frame1::WxButtonGetDataClick);
    EXPECT_EQ("", Memo());
}

TEST_F(TestAreaTest, TrackDataTheLibraryCannotGiveIsNoCrash) {
    Frame1* f = UsbReader();
    Swipe("--sample iso");
    Tick();
    const std::string card = Preview();

    // Tracks announced, but no data behind them: rows empty, indicators as they were.
    f->Device.dllIsDataAvailable = AllTracksAvailable;
    f->Device.dllGetTrackData = NoTrackData;
    Tick();
    EXPECT_EQ("", Row(1));
    EXPECT_EQ("T1-Good", f->WxStaticT1->GetLabel());
    EXPECT_EQ("T3", f->WxStaticT3->GetLabel());

    // The longest track a header can announce fills a row but its terminating zero.
    std::memset(gFullRow, '7', sizeof gFullRow);
    gFullRow[0] = 0xFF; // error flag and 127 characters
    f->Device.dllGetTrackData = FullRow;
    Tick();
    EXPECT_EQ(std::string(127, '7'), Row(3));
    EXPECT_EQ(0, f->Model.MagTrackData[3][127]);
    EXPECT_EQ("T3-Bad ", f->WxStaticT3->GetLabel());
    EXPECT_NE(card, Preview());
}

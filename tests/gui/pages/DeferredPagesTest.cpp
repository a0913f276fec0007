// The program builds the Fields, Keys and LED/Beep pages after the window's first frame: they must
// come out exactly as when built before the window is shown, and no handler may run before they
// exist.
#include "tests/gui/harness/Harness.h"

#include "platform/Process.h"
#include "ui/Frame1.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

namespace {

/// Every control of a page with its place and size, in creation order (a control without a
/// number of its own gets a new one in every window, so that number is left out).
std::vector<std::string> Geometry(wxWindow* page) {
    std::vector<std::string> out;
    for (wxWindow* child : page->GetChildren())
        out.push_back(wxString::Format("%s #%d \"%s\" %s at (%d,%d %dx%d)",
                                       child->GetClassInfo()->GetClassName(),
                                       child->GetId() < 0 ? -1 : child->GetId(), child->GetLabel(),
                                       child->IsShown() ? "shown" : "hidden",
                                       child->GetPosition().x, child->GetPosition().y,
                                       child->GetSize().x, child->GetSize().y)
                          .utf8_str()
                          .data());
    return out;
}

/// The model's device-wide options and field records, and what the pages show of them.
std::string Options(Frame1* frame) {
    const ConfigModel& m = frame->Model;
    wxString out = wxString::Format("model: quiet %d keypad %d press %d release %d beeps %u %u "
                                    "tracks %d luid %d leds",
                                    m.quietMode, m.numericKeypad, m.keyPressMs, m.keyReleaseMs,
                                    m.goodReadBeeper, m.badReadBeeper, m.TrackEnables, m.luid);
    for (int led : m.led)
        out << ' ' << led;
    for (int i = 1; i <= kUserFieldCount; ++i) {
        const UserField& f = m.Field[i];
        out << wxString::Format("\nfield %d: enable %d skip %d track %d field %d offset %d "
                                "length %d term %d keys \"%s\" %d",
                                i, f.enable, f.skip, f.track, f.magField, f.offset, f.length,
                                f.term, f.keyText, f.keyCount);
    }
    out << wxString::Format("\nroom %d", m.DelimiterRoom);
    out << "\nshown: " << frame->WxCheckTrack1Enable->GetValue()
        << frame->WxCheckTrack2Enable->GetValue() << frame->WxCheckTrack3Enable->GetValue() << " \""
        << frame->WxStaticMemory->GetLabel() << "\" " << frame->WxCheckKeysUseSDK->GetValue() << ' '
        << frame->WxCheckKeysEuroKeypad->GetValue() << ' ' << frame->WxSpinKeysPressTime->GetValue()
        << ' ' << frame->WxSpinKeysReleaseTime->GetValue();
    for (wxChoice* choice :
         {frame->WxChoiceLEDReady, frame->WxChoiceLEDStartSwipe, frame->WxChoiceLEDGoodRead,
          frame->WxChoiceLEDBadRead, frame->WxChoiceLEDSending, frame->WxChoiceBeepGoodRead,
          frame->WxChoiceBeepBadRead})
        out << " \"" << choice->GetStringSelection() << '"';
    return std::string(out.utf8_str());
}

class DeferredPages : public GuiTest {
protected:
    void TearDown() override {
        Frame1::DeferHiddenPages = false;
        GuiTest::TearDown();
    }
};

TEST_F(DeferredPages, BuiltAfterTheFirstFrameExactlyAsBeforeTheWindowIsShown) {
    Frame1* frame = MakeFrame();
    const std::vector<std::string> fields = Geometry(frame->WxNoteBookPageFields);
    const std::vector<std::string> keys = Geometry(frame->WxNoteBookPageKeys);
    const std::vector<std::string> led = Geometry(frame->WxNoteBookPageLEDBeep);
    const std::string options = Options(frame);
    ASSERT_FALSE(keys.empty());
    DestroyFrame();

    Frame1::DeferHiddenPages = true;
    frame = MakeFrame();
    ASSERT_TRUE(WaitFor("the deferred pages", [frame] { return frame->HiddenPagesBuilt; }));
    wxYield();
    // Same tabs in the same order, the two pages still greyed until a reader is connected.
    ASSERT_EQ(4u, frame->WxNotebook->GetPageCount());
    EXPECT_EQ(frame->WxNoteBookPageFields, frame->WxNotebook->GetPage(1));
    EXPECT_EQ(frame->WxNoteBookPageKeys, frame->WxNotebook->GetPage(2));
    EXPECT_EQ(frame->WxNoteBookPageLEDBeep, frame->WxNotebook->GetPage(3));
    EXPECT_EQ("LED/Beep", std::string(frame->WxNotebook->GetPageText(3).utf8_str()));
    EXPECT_FALSE(frame->WxNoteBookPageFields->IsEnabled());
    EXPECT_FALSE(frame->WxNoteBookPageKeys->IsEnabled());
    EXPECT_FALSE(frame->WxNoteBookPageLEDBeep->IsEnabled());
    EXPECT_EQ(fields, Geometry(frame->WxNoteBookPageFields));
    EXPECT_EQ(keys, Geometry(frame->WxNoteBookPageKeys));
    EXPECT_EQ(led, Geometry(frame->WxNoteBookPageLEDBeep));
    // The model takes the pages' starting values when they are built, as it would at start-up.
    EXPECT_EQ(options, Options(frame));

    // A reader connected afterwards enables the new pages' controls.
    frame->EnableOtherPages(1);
    EXPECT_TRUE(frame->WxCheckKeysUseSDK->IsEnabled());
}

TEST_F(DeferredPages, AnEventBeforeTheFirstFrameBuildsThemFirst) {
    Frame1::DeferHiddenPages = true;
    platform::SetLibraryOption(ZK_TEST_SIMLIB);
    frame_ = new Frame1(nullptr); // not shown: no frame is drawn
    EXPECT_FALSE(frame_->HiddenPagesBuilt);
    EXPECT_EQ(nullptr, frame_->WxCheckKeysUseSDK);
    // A button's click, as the button sends it, reaches its handler with every page built.
    wxCommandEvent click(wxEVT_BUTTON, ID_WXBUTTONCONSERIALCOM18);
    frame_->ProcessWindowEvent(click);
    EXPECT_TRUE(frame_->HiddenPagesBuilt);
    ASSERT_NE(nullptr, frame_->WxCheckKeysUseSDK);
    EXPECT_EQ(frame_->WxNoteBookPageKeys, frame_->WxCheckKeysUseSDK->GetParent());
    EXPECT_EQ(8, frame_->WxSpinConSerialComThru->GetValue());
    // ... and with the model holding the new pages' starting values (quiet mode is on).
    EXPECT_TRUE(frame_->Model.quietMode);
}

} // namespace

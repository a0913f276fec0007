// The Fields, Keys and LED/Beep pages and the test area: every control with its id, kind,
// label, tooltip, range and start-up state, and the keystroke text box's key filter.
#include "tests/gui/harness/Harness.h"

#include "keyeditor/KeystrokeCtrl.h"
#include "ui/Frame1.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/tooltip.h>

#include <string>

namespace {

// Converts to UTF-8 so that gtest can compare a wxString against a C string and print both
// readably when they differ.
std::string S(const wxString& s) {
    return std::string(s.utf8_str());
}

// The expected checked state of a control. None skips the check for controls that have no checked
// state; On and Off are the start-up value of a check box or toggle button.
enum class Check { None, On, Off };

// One row per control. The test finds the window by id inside the frame and then checks each
// non-null expectation; name is used only in the failure trace.
struct Expected {
    int id;
    const char* name;
    // Compared with IsKindOf, so a control of a derived class also matches its row.
    wxClassInfo* kind;
    const char* label; // nullptr: not checked (text controls, bitmap button, live texts)
    const char* tip;   // nullptr: no tooltip
    Check check;
};

// Shorthand for wxCLASSINFO that keeps each table row on one or two lines.
#define KIND(cls) wxCLASSINFO(cls)

// The order of rows does not matter: each row is looked up and checked on its own. Ids are fixed
// numbers, so renumbering a control in the frame fails its row here.
const Expected kControls[] = {
    // Fields page: field buttons (ids out of label order on purpose)
    {ID_WXBUTTONFIELD1, "WxButtonField1", KIND(wxButton), "User Field 1", nullptr, Check::None},
    {ID_WXBUTTONFIELD2, "WxButtonField2", KIND(wxButton), "User Field 2", nullptr, Check::None},
    {ID_WXBUTTONFIELD3, "WxButtonField3", KIND(wxButton), "User Field 3", nullptr, Check::None},
    {ID_WXBUTTONFIELD4, "WxButtonField4", KIND(wxButton), "User Field 4", nullptr, Check::None},
    {1564, "WxButtonField5", KIND(wxButton), "User Field 5", nullptr, Check::None},
    {1566, "WxButtonField6", KIND(wxButton), "User Field 6", nullptr, Check::None},
    {1567, "WxButtonField7", KIND(wxButton), "User Field 7", nullptr, Check::None},
    {1565, "WxButtonField8", KIND(wxButton), "User Field 8", nullptr, Check::None},
    {1574, "WxButtonField9", KIND(wxButton), "Flex Field 9", nullptr, Check::None},
    {1575, "WxButtonField10", KIND(wxButton), "Flex Field 10", nullptr, Check::None},
    {1576, "WxButtonField11", KIND(wxButton), "Flex Field 11", nullptr, Check::None},
    // Fields page: field settings
    {1613, "WxCheckFieldEnable", KIND(wxCheckBox), "Enable",
     "Enable the delimiters and field data for this user track", Check::On},
    {1881, "WxCheckFieldSkip", KIND(wxCheckBox), "Skip ( Field used as OnError )",
     "Skip the delimiters, use this track for error handling", Check::Off},
    {1609, "WxStaticFieldKeysCaption", KIND(wxStaticText), "Keystrokes below precede card data",
     nullptr, Check::None},
    {1608, "WxMemo2", KIND(KeystrokeCtrl), nullptr,
     "The keystrokes typed before this field's data. Keys pressed here are written as tokens "
     "(Tab as <TAB>, F1 as <F1>); Ctrl+Tab moves on to the next control, Ctrl+Shift+Tab back.",
     Check::None},
    // its text follows the active field's keystrokes from start-up on
    {1617, "WxStaticMemory", KIND(wxStaticText), nullptr, nullptr, Check::None},
    {1630, "WxBitmapButtonFieldInsertKey", KIND(wxBitmapButton), nullptr, nullptr, Check::None},
    {1618, "WxButtonFieldClearKeys", KIND(wxButton), "Clear", nullptr, Check::None},
    {1875, "WxStaticTrack", KIND(wxStaticText), "Track", nullptr, Check::None},
    {1874, "WxSpinTrack", KIND(wxSpinCtrl), nullptr, "Magnetic stripe track number. Zero is off.",
     Check::None},
    {1926, "WxStaticMagField", KIND(wxStaticText), "Field", nullptr, Check::None},
    {1595, "WxSpinMagField", KIND(wxSpinCtrl), nullptr,
     "Field 1 thru N on mag stripe within selected track. Field 0 is the whole track.",
     Check::None},
    {1910, "WxStaticMagOfsLen", KIND(wxStaticText), "Offset          Length", nullptr, Check::None},
    {1596, "WxSpinMagOfs", KIND(wxSpinCtrl), nullptr,
     "Offset in character from previous field separator. Zero is first character. ", Check::None},
    {1591, "WxSpinMagLen", KIND(wxSpinCtrl), nullptr,
     "Desired length of data from mag stripe field. Stop by length or termination character. ",
     Check::None},
    {1933, "WxCheckTermination", KIND(wxCheckBox), "Termination", nullptr, Check::Off},
    {1879, "WxEditMagTerm", KIND(wxTextCtrl), nullptr,
     "Termination character - Leave blank to disable. else 0xNN, C", Check::None},
    {1876, "WxCheckShowSep", KIND(wxCheckBox), "Show Sentinels and Separators",
     "Display separators and sentinels as part of the card data", Check::Off},
    {1877, "WxCheckShowLRC", KIND(wxCheckBox), "Show LRC Byte in Hex ",
     "Display the hex LRC code as part of the data", Check::Off},
    {1878, "WxCheckIgnoreLRCError", KIND(wxCheckBox), "Ignore Card Data Error",
     "Show the card data even if the LRC is incorrect", Check::Off},
    {1924, "WxStaticBoxTracks", KIND(wxStaticBox), "Tracks", nullptr, Check::None},
    {1920, "WxCheckTrack1Enable", KIND(wxCheckBox), "Track 1 Enable", nullptr, Check::Off},
    {1921, "WxCheckTrack2Enable", KIND(wxCheckBox), "Track 2 Enable", nullptr, Check::Off},
    {1922, "WxCheckTrack3Enable", KIND(wxCheckBox), "Track 3 Enable", nullptr, Check::Off},
    {1923, "WxButtonTrackEnables", KIND(wxButton), "Auto Enable", nullptr, Check::None},
    {1927, "WxStaticT1", KIND(wxStaticText), "T1", nullptr, Check::None},
    {1928, "WxStaticT2", KIND(wxStaticText), "T2", nullptr, Check::None},
    {1929, "WxStaticT3", KIND(wxStaticText), "T3", nullptr, Check::None},
    {1934, "WxButtonGetData", KIND(wxButton), "Get Data ", nullptr, Check::None},
    {1873, "WxRichTextFieldOut", KIND(wxRichTextCtrl), nullptr, nullptr, Check::None},
    {1902, "WxStaticFieldOutStats", KIND(wxStaticText),
     "Characters: 0\nFields: 0\nShort Field: 0\nLong  Field: 0\n", nullptr, Check::None},
    {1901, "WxToggleFieldOutHex", KIND(wxToggleButton), "Hex", nullptr, Check::Off},
    // Keys page
    {1858, "WxStaticBoxKeysMode", KIND(wxStaticBox), "SDK/Keystroke Mode", nullptr, Check::None},
    {1487, "WxCheckKeysUseSDK", KIND(wxCheckBox), "Enable quiet mode for Software Developer's Kit",
     "Disable keystroke output.", Check::On},
    {1333, "WxCheckKeysEuroKeypad", KIND(wxCheckBox), "Euro KeyPad (Digits)",
     "Use keypad for digits 0-9, else use top row for digits.", Check::Off},
    {1421, "WxStaticBoxKeysTiming", KIND(wxStaticBox), "Advanced USB Keyboard Timing", nullptr,
     Check::None},
    {1429, "WxStaticKeysPressTime", KIND(wxStaticText), "Inter-key Press Time", nullptr,
     Check::None},
    {1426, "WxStaticKeysReleaseTime", KIND(wxStaticText), "Inter-key Release Time", nullptr,
     Check::None},
    {1796, "WxSpinKeysPressTime", KIND(wxSpinCtrl), nullptr, "How many ms. a USB key is held down.",
     Check::None},
    {1427, "WxStaticKeysPressMs", KIND(wxStaticText), "ms.", nullptr, Check::None},
    {1799, "WxSpinKeysReleaseTime", KIND(wxSpinCtrl), nullptr,
     "How many ms. a USB key is released.", Check::None},
    {1424, "WxStaticKeysReleaseMs", KIND(wxStaticText), "ms.", nullptr, Check::None},
    {1433, "WxStaticKeysTimingNote", KIND(wxStaticText),
     "Factory defaults are 4 milliseconds for each.  ", nullptr, Check::None},
    // LED/Beep page
    {1431, "WxStaticBoxLEDStates", KIND(wxStaticBox), "State Options", nullptr, Check::None},
    {1893, "WxStaticLEDStateHeads", KIND(wxStaticText),
     "     Ready                    Start Swipe            Good Read             Bad Read      "
     "        Sending Data",
     nullptr, Check::None},
    {1911, "WxChoiceLEDReady", KIND(wxChoice), nullptr,
     "LED color when unit is wait for a card to scan.", Check::None},
    {1919, "WxStaticLEDReadyNote", KIND(wxStaticText), "Ready state does not \n need to be flashed",
     nullptr, Check::None},
    {1912, "WxChoiceLEDStartSwipe", KIND(wxChoice), nullptr,
     "LED Color when unit is reading a card.", Check::None},
    {1913, "WxChoiceLEDGoodRead", KIND(wxChoice), nullptr,
     "LED color when unit's enabled tracks are all good.", Check::None},
    {1917, "WxChoiceBeepGoodRead", KIND(wxChoice), nullptr, "Beep when good card detected.",
     Check::None},
    {1914, "WxChoiceLEDBadRead", KIND(wxChoice), nullptr,
     "LED color when unit has detected a bad card.", Check::None},
    {1918, "WxChoiceBeepBadRead", KIND(wxChoice), nullptr, "Beep when bad card detected.",
     Check::None},
    {1916, "WxChoiceLEDSending", KIND(wxChoice), nullptr,
     "LED color while keystroking and/or sending data via SDK.", Check::None},
    {1931, "WxStaticLEDGoodReadNote", KIND(wxStaticText),
     "A good read is no LRC errors on all enabled\ntracks. See Field tab for track enables.",
     nullptr, Check::None},
    {1885, "WxStaticBoxBeepNow", KIND(wxStaticBox), "Beep Now", nullptr, Check::None},
    {1883, "WxSpinBeepCount", KIND(wxSpinCtrl), nullptr, "Number of beeps", Check::None},
    {1898, "WxCheckBeepLong", KIND(wxCheckBox), "Long Beep", "Beep long else do a short beep",
     Check::Off},
    {1884, "WxButtonBeepNow", KIND(wxButton), "Beep Now", nullptr, Check::None},
    {1899, "WxStaticBeepRange", KIND(wxStaticText), "Range: 1 .. 5 short beeps, 1 .. 2 long beeps ",
     nullptr, Check::None},
    // test area
    {1626, "WxCheckAutoFocus", KIND(wxCheckBox), "Auto focus",
     "Attempt to keep focus in test area.", Check::Off},
    {1627, "WxCheckAutoClear", KIND(wxCheckBox), "Auto clear",
     "Select all text area text, so next text erases old.", Check::Off},
    {1628, "WxButtonClear", KIND(wxButton), "Clear", nullptr, Check::None},
    {1260, "WxMemo1", KIND(wxTextCtrl), nullptr, nullptr, Check::None},
};

// Every test gets a freshly built frame from SetUp, so values a test changes do not carry into the
// next test.
class Pages : public GuiTest {
protected:
    Frame1* frame = nullptr;
    // The harness is set up before the frame is made, because MakeFrame relies on it.
    void SetUp() override {
        GuiTest::SetUp();
        frame = MakeFrame();
    }

    /// True when the keystroke box lets the key through to its normal handling.
    bool KeyPasses(int key, int modifiers = wxMOD_NONE) {
        // Builds a key-down event by hand and calls OnChar directly, with no event loop. The box
        // calls Skip on keys it lets through and leaves swallowed keys unskipped, which makes
        // GetSkipped the verdict. Only the Shift and Control bits of modifiers are read; any other
        // wxMOD flag has no effect.
        wxKeyEvent ev(wxEVT_KEY_DOWN);
        ev.m_keyCode = key;
        ev.SetShiftDown(modifiers & wxMOD_SHIFT);
        ev.SetControlDown(modifiers & wxMOD_CONTROL);
        // Makes the event appear to come from the keystroke box itself, the way a real key press
        // would.
        ev.SetEventObject(frame->WxMemo2);
        frame->WxMemo2->OnChar(ev);
        return ev.GetSkipped();
    }
};

// Walks the whole table against a single frame. Because ASSERT ends the test, a missing control
// stops the walk and leaves the rows after it unchecked.
TEST_F(Pages, EveryControlHasItsIdKindLabelTooltipAndState) {
    for (const Expected& e : kControls) {
        SCOPED_TRACE(e.name);
        wxWindow* w = wxWindow::FindWindowById(e.id, frame);
        ASSERT_NE(nullptr, w);
        // On failure, prints the class the window really has.
        EXPECT_TRUE(w->IsKindOf(e.kind)) << S(w->GetClassInfo()->GetClassName());
        if (e.label) {
            EXPECT_EQ(e.label, S(w->GetLabel()));
        }
        // Reads the tooltip through the window, so it catches tooltips set by any code path, not
        // just at creation.
        wxToolTip* tip = w->GetToolTip();
        // Both a missing tooltip and an expected nullptr become "", so a control whose tooltip is
        // empty text would also pass as having none.
        EXPECT_EQ(e.tip ? e.tip : "", tip ? S(tip->GetTip()) : "");
        // Only rows marked On or Off reach this step. A row for a control that is neither a check
        // box nor a toggle button fails here, instead of being read as off.
        if (e.check != Check::None) {
            bool on = false;
            // dynamic_cast, not wxDynamicCast: the latter static_casts the window to the
            // asked class before checking it, which is undefined for a toggle button.
            if (auto* cb = dynamic_cast<wxCheckBox*>(w))
                on = cb->GetValue();
            else if (auto* tb = dynamic_cast<wxToggleButton*>(w))
                on = tb->GetValue();
            else
                ADD_FAILURE() << "no checked state";
            // With Check::On, on must be true; with Check::Off, it must be false.
            EXPECT_EQ(e.check == Check::On, on);
        }
    }
    // The members point at the same windows the ids find.
    EXPECT_EQ(frame->WxButtonField5, wxWindow::FindWindowById(1564, frame));
    // Field 8 has id 1565, below the ids of fields 6 and 7. This confirms that the member follows
    // the id and not the label order.
    EXPECT_EQ(frame->WxButtonField8, wxWindow::FindWindowById(1565, frame));
    // The test area sits on the main panel, outside the notebook, which is why it is not greyed
    // along with the pages.
    EXPECT_EQ(frame->WxMemo1->GetParent(), frame->WxPanelMain);
    EXPECT_EQ(frame->WxMemo2->GetParent(), frame->WxNoteBookPageFields);
    EXPECT_EQ(frame->WxChoiceLEDSending->GetParent(), frame->WxNoteBookPageLEDBeep);
    // Each page-specific member is checked to be a child of its own notebook page, not merely
    // present in the frame.
    EXPECT_EQ(frame->WxSpinKeysPressTime->GetParent(), frame->WxNoteBookPageKeys);
}

// For each spin control, checks its range and start value, then checks that values outside the
// range are clamped.
TEST_F(Pages, SpinRangesAndStartValues) {
    struct Spin {
        const char* name;
        wxSpinCtrl* spin;
        int min, max, value;
    };
    // For example, WxSpinTrack is 0 to 3 and starts at 1. SetValue(4) should read back 3, and
    // SetValue(-1) should read back 0. The spins are left at their minimum afterwards, which only
    // matters inside this test.
    const Spin spins[] = {
        {"WxSpinTrack", frame->WxSpinTrack, 0, 3, 1},
        {"WxSpinMagField", frame->WxSpinMagField, 0, 106, 0},
        {"WxSpinMagOfs", frame->WxSpinMagOfs, 0, 106, 1},
        {"WxSpinMagLen", frame->WxSpinMagLen, 1, 106, 1},
        {"WxSpinKeysPressTime", frame->WxSpinKeysPressTime, 4, 1020, 4},
        {"WxSpinKeysReleaseTime", frame->WxSpinKeysReleaseTime, 4, 1020, 4},
        {"WxSpinBeepCount", frame->WxSpinBeepCount, 1, 5, 1},
    };
    // SCOPED_TRACE tags each failure with the name of the spin that caused it.
    for (const Spin& s : spins) {
        SCOPED_TRACE(s.name);
        ASSERT_NE(nullptr, s.spin);
        EXPECT_EQ(s.min, s.spin->GetMin());
        EXPECT_EQ(s.max, s.spin->GetMax());
        EXPECT_EQ(s.value, s.spin->GetValue());
        // The control clamps what it is given.
        s.spin->SetValue(s.max + 1);
        // The values tested are the ones just past each end of the range: max + 1 and min - 1.
        EXPECT_EQ(s.max, s.spin->GetValue());
        s.spin->SetValue(s.min - 1);
        EXPECT_EQ(s.min, s.spin->GetValue());
    }
}

// All five LED choices share one four-entry list and differ only in their start selection. The two
// beep choices share leading entries but differ in length.
TEST_F(Pages, LedAndBeepLists) {
    const wxArrayString led = frame->WxChoiceLEDReady->GetStrings();
    // ASSERT, because the indices 0 to 3 below would otherwise read past a shorter list.
    ASSERT_EQ(4u, led.size());
    EXPECT_EQ("Off", S(led[0]));
    EXPECT_EQ("Red", S(led[1]));
    EXPECT_EQ("Green", S(led[2]));
    EXPECT_EQ("Amber", S(led[3]));
    struct Led {
        wxChoice* choice;
        const char* selected;
    };
    const Led leds[] = {{frame->WxChoiceLEDReady, "Red"},
                        {frame->WxChoiceLEDStartSwipe, "Amber"},
                        {frame->WxChoiceLEDGoodRead, "Green"},
                        {frame->WxChoiceLEDBadRead, "Red"},
                        {frame->WxChoiceLEDSending, "Amber"}};
    for (const Led& l : leds) {
        // Compares the whole wxArrayString, so any reordering or extra entry in one LED choice
        // fails.
        EXPECT_EQ(led, l.choice->GetStrings());
        EXPECT_EQ(l.selected, S(l.choice->GetStringSelection()));
    }

    // The good-read choice offers all seven entries. The bad-read choice stops after "4 Short
    // Beeps" and has no long beeps: it has 5 entries against 7.
    const char* beeps[] = {"0 Silent",      "1 Short Beep", "2 Short Beeps", "3 Short Beeps",
                           "4 Short Beeps", "1 Long Beep",  "2 Long Beeps"};
    ASSERT_EQ(7u, frame->WxChoiceBeepGoodRead->GetCount());
    ASSERT_EQ(5u, frame->WxChoiceBeepBadRead->GetCount());
    for (unsigned i = 0; i < 7; ++i)
        EXPECT_EQ(beeps[i], S(frame->WxChoiceBeepGoodRead->GetString(i)));
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(beeps[i], S(frame->WxChoiceBeepBadRead->GetString(i)));
    // Neither beep choice has a selection at start-up, unlike the LED choices.
    EXPECT_EQ(wxNOT_FOUND, frame->WxChoiceBeepGoodRead->GetSelection());
    EXPECT_EQ(wxNOT_FOUND, frame->WxChoiceBeepBadRead->GetSelection());
}

// EnableOtherPages(1) enables the page. The two static boxes and the timing note stay disabled
// individually, while the controls drawn inside them are enabled.
TEST_F(Pages, KeysPageBoxesGreyedButTheirControlsUsable) {
    // Before a reader is connected the whole page is off; the boxes are off on their own too.
    EXPECT_FALSE(frame->WxNoteBookPageKeys->IsEnabled());
    // With this call the page itself becomes enabled, so the checks that follow test each window's
    // own enabled state.
    frame->EnableOtherPages(1);
    EXPECT_FALSE(frame->WxStaticBoxKeysMode->IsEnabled());
    EXPECT_FALSE(frame->WxStaticBoxKeysTiming->IsEnabled());
    EXPECT_FALSE(frame->WxStaticKeysTimingNote->IsEnabled());
    for (wxWindow* w : {static_cast<wxWindow*>(frame->WxCheckKeysUseSDK),
                        static_cast<wxWindow*>(frame->WxCheckKeysEuroKeypad),
                        static_cast<wxWindow*>(frame->WxSpinKeysPressTime),
                        static_cast<wxWindow*>(frame->WxSpinKeysReleaseTime),
                        static_cast<wxWindow*>(frame->WxStaticKeysPressTime)})
        EXPECT_TRUE(w->IsEnabled()) << S(w->GetName());
    // Disconnecting and connecting again leaves the boxes greyed.
    frame->EnableOtherPages(0);
    // A second connect must not re-enable the boxes, so greying them cannot be a one-time step
    // done at start-up.
    frame->EnableOtherPages(1);
    EXPECT_FALSE(frame->WxStaticBoxKeysMode->IsEnabled());
    EXPECT_TRUE(frame->WxCheckKeysUseSDK->IsEnabled());
    // The test area never depends on a reader.
    frame->EnableOtherPages(0);
    // After a disconnect, the test area and its Clear button are still enabled.
    EXPECT_TRUE(frame->WxMemo1->IsEnabled());
    EXPECT_TRUE(frame->WxButtonClear->IsEnabled());
}

// The limit is 255 characters. At 254, one more key fits; at 255, every key that would insert text
// is refused, and editing, moving and shortcut keys still pass.
TEST_F(Pages, KeystrokeBoxStopsAt255Characters) {
    KeystrokeCtrl* memo = frame->WxMemo2;
    EXPECT_EQ(255u, memo->GetMaxLength());
    EXPECT_TRUE(memo->IsMultiLine());
    // The keystroke box has its own fixed background colour, checked as an exact RGB value.
    EXPECT_EQ(wxColour(240, 240, 225), memo->GetBackgroundColour());
    // Room is set above zero so that only the length limit, and not the delimiter room, decides
    // these cases.
    frame->Model.DelimiterRoom = 3;

    // ChangeValue sets the text without sending a text event, so the box is filled without any
    // handler reacting to the edit.
    memo->ChangeValue(wxString('a', 254));
    memo->SetInsertionPointEnd();
    EXPECT_TRUE(KeyPasses('B'));
    // Now exactly at the limit, with the caret at the end.
    memo->ChangeValue(wxString('a', 255));
    memo->SetInsertionPointEnd();
    EXPECT_FALSE(KeyPasses('B'));
    // Space and Return insert characters too, so they count against the limit like letters.
    EXPECT_FALSE(KeyPasses(WXK_SPACE));
    EXPECT_FALSE(KeyPasses(WXK_RETURN));
    // Deleting, moving and shortcuts still work on a full box.
    EXPECT_TRUE(KeyPasses(WXK_BACK));
    EXPECT_TRUE(KeyPasses(WXK_LEFT));
    EXPECT_TRUE(KeyPasses(WXK_UP));
    EXPECT_TRUE(KeyPasses('A', wxMOD_CONTROL));
    // Typing over a selection replaces it, so it fits.
    memo->SetSelection(0, 10);
    // With 10 characters selected, a typed key replaces them instead of adding one, so the box
    // stays under 255 and the key passes.
    EXPECT_TRUE(KeyPasses('B'));
}

// The filter reads frame->Model.DelimiterRoom at every key and also looks at where the caret sits
// relative to tokens.
TEST_F(Pages, KeystrokeBoxFiltersByRoomAndTokens) {
    KeystrokeCtrl* memo = frame->WxMemo2;
    memo->ChangeValue("x<ENTER>");
    // With the caret inside a token, typing is refused even when there is room, but Delete passes.
    memo->SetInsertionPoint(4); // "x<EN|TER>"
    frame->Model.DelimiterRoom = 5;
    EXPECT_FALSE(KeyPasses('A'));
    EXPECT_TRUE(KeyPasses(WXK_DELETE));
    memo->SetInsertionPointEnd();
    // With the caret at the end and room 5, a letter and a plain comma pass. The same comma key
    // with Shift is refused.
    EXPECT_TRUE(KeyPasses('A'));
    EXPECT_TRUE(KeyPasses(','));
    EXPECT_FALSE(KeyPasses(',', wxMOD_SHIFT));
    // With room 0, a letter and the Down arrow are refused, and Backspace still passes.
    frame->Model.DelimiterRoom = 0; // read at every key, not when the box was made
    EXPECT_FALSE(KeyPasses('A'));
    EXPECT_TRUE(KeyPasses(WXK_BACK));
    EXPECT_FALSE(KeyPasses(WXK_DOWN));
    // A negative room keeps refusing letters the same way zero does, and Backspace remains allowed
    // so the box can be brought back under the limit.
    frame->Model.DelimiterRoom = -1; // over full after a paste: typing stays refused
    EXPECT_FALSE(KeyPasses('A'));
    EXPECT_TRUE(KeyPasses(WXK_BACK));

    // A box without a room source always has room; the text given at creation is dropped.
    auto* loose = new KeystrokeCtrl(frame->WxNoteBookPageFields, wxID_ANY, "ignored",
                                    wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    // A box built directly with an initial value starts empty; that value is discarded.
    EXPECT_EQ("", S(loose->GetValue()));
    // This event has no modifiers and no event object; the box without a room source lets 'A'
    // through.
    wxKeyEvent ev(wxEVT_KEY_DOWN);
    ev.m_keyCode = 'A';
    loose->OnChar(ev);
    EXPECT_TRUE(ev.GetSkipped());
    // The box was made by the test on the Fields page, so it is destroyed here to take it off the
    // page again.
    loose->Destroy();
}

} // namespace

// The Keys and LED/Beep pages (keyboard output, LED colours and beeps of the reader) and the
// test area under the notebook that receives what a swiped card produces.
#include "ui/Frame1.h"

#include "keyeditor/KeystrokeCtrl.h"
#include "ui/Fonts.h"
#include "ui/GtkSupport.h"
#include "ui/PageParts.h"

#include "config/FieldRules.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

namespace {

/// The colours every LED choice offers, in the reader's order (index = LED code).
wxArrayString LedItems() {
    // Built afresh on each call, with each label translated here, so the list holds the words the
    // user sees; a lookup by text must use the same translation, as the default selections further
    // down do with _().
    wxArrayString items;
    // wxTRANSLATE only marks the literals for the message catalogue; wxGetTranslation does the
    // lookup at run time, and the order of this list must not change.
    for (const char* item :
         {wxTRANSLATE("Off"), wxTRANSLATE("Red"), wxTRANSLATE("Green"), wxTRANSLATE("Amber")})
        items.Add(wxGetTranslation(item));
    return items;
}

/// Beep patterns; the bad-read list stops before the long beeps.
wxArrayString BeepItems(bool withLongBeeps) {
    // Silence and one to four short beeps take indices 0 to 4. With withLongBeeps the two long
    // beeps follow at 5 and 6, so the good-read list has seven entries and the bad-read list five.
    wxArrayString items;
    for (const char* item :
         {wxTRANSLATE("0 Silent"), wxTRANSLATE("1 Short Beep"), wxTRANSLATE("2 Short Beeps"),
          wxTRANSLATE("3 Short Beeps"), wxTRANSLATE("4 Short Beeps")})
        items.Add(wxGetTranslation(item));
    if (withLongBeeps)
        for (const char* item : {wxTRANSLATE("1 Long Beep"), wxTRANSLATE("2 Long Beeps")})
            items.Add(wxGetTranslation(item));
    return items;
}

/// The words of the LED state heading: the pieces of text between runs of two or more blanks.
std::vector<wxString> LedStateHeadings(const wxString& heads) {
    // Scans once, keeping the word in hand and how many blanks have been seen since its last
    // character. Only a space counts as a blank; a tab or newline becomes part of a word.
    std::vector<wxString> words;
    wxString word;
    // The blank count is acted on only when the next non-blank arrives, so leading and trailing
    // blanks never reach a word.
    int blanks = 0;
    for (wxUniChar c : heads) {
        if (c == ' ') {
            ++blanks;
            continue;
        }
        // Two or more blanks close the word in hand, and a single blank is kept inside it. For "
        // Ready   Start Swipe " this gives "Ready", then "Start Swipe"; the blanks before "Ready"
        // are dropped because no word is in hand yet.
        if (blanks >= 2 && !word.empty()) {
            words.push_back(word);
            word.clear();
        } else if (blanks == 1 && !word.empty()) {
            word += ' ';
        }
        blanks = 0;
        word += c;
    }
    // The last word has no run of blanks after it to close it, so it is pushed here; an empty or
    // all-blank input returns no words.
    if (!word.empty())
        words.push_back(word);
    return words;
}

} // namespace

void Frame1::CreateKeysPage() {
    wxPanel* page = WxNoteBookPageKeys;

    auto* column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);
    // The page owns this one vertical sizer that every box hangs from; the 10 by 20 spacer leaves
    // room above the first box.
    column->Add(10, 20, 0, wxALL, 5);

    // Keystroke mode. The box is greyed on its own; the check boxes in it stay usable.
    WxStaticBoxKeysMode = new wxStaticBox(page, ID_WXSTATICBOXKEYSMODE, _("SDK/Keystroke Mode"));
    auto* modeBox = new wxStaticBoxSizer(WxStaticBoxKeysMode, wxHORIZONTAL);
    column->Add(modeBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    modeBox->Add(10, 0, 0, wxLEFT | wxRIGHT, 5);
    auto* modeColumn = new wxBoxSizer(wxVERTICAL);
    modeBox->Add(modeColumn, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    modeColumn->Add(0, 5, 0, 0, 0);
    WxCheckKeysUseSDK = new wxCheckBox(page, ID_WXCHECKKEYSUSESDK,
                                       _("Enable quiet mode for Software Developer's Kit"));
    WxCheckKeysUseSDK->SetFont(Verdana(9));
    WxCheckKeysUseSDK->SetToolTip(_("Disable keystroke output."));
    // Starts checked on a new page; going by its tip, checked means keystroke output is off.
    WxCheckKeysUseSDK->SetValue(true);
    modeColumn->Add(WxCheckKeysUseSDK, 0, wxALIGN_LEFT | wxALL, 5);
    modeColumn->Add(0, 5, 0, 0, 0);
    WxCheckKeysEuroKeypad =
        new wxCheckBox(page, ID_WXCHECKKEYSEUROKEYPAD, _("Euro KeyPad (Digits)"));
    WxCheckKeysEuroKeypad->SetFont(Verdana(9));
    WxCheckKeysEuroKeypad->SetToolTip(_("Use keypad for digits 0-9, else use top row for digits."));
    modeColumn->Add(WxCheckKeysEuroKeypad, 0, wxALIGN_LEFT | wxALL, 5);
    modeBox->Add(10, 0, 0, wxLEFT | wxRIGHT, 5);
    WxStaticBoxKeysMode->Enable(false);

    // USB key press and release times.
    WxStaticBoxKeysTiming =
        new wxStaticBox(page, ID_WXSTATICBOXKEYSTIMING, _("Advanced USB Keyboard Timing"));
    auto* timingBox = new wxStaticBoxSizer(WxStaticBoxKeysTiming, wxHORIZONTAL);
    column->Add(timingBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    timingBox->Add(10, 0, 0, wxLEFT | wxRIGHT, 5);
    auto* timingColumn = new wxBoxSizer(wxVERTICAL);
    timingBox->Add(timingColumn, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Headings and spin controls sit in two separate horizontal rows, so nothing but the spacers
    // computed below keeps each heading over its control.
    auto* headings = new wxBoxSizer(wxHORIZONTAL);
    timingColumn->Add(headings, 0, wxALIGN_LEFT, 0);
    auto* spins = new wxBoxSizer(wxHORIZONTAL);
    timingColumn->Add(spins, 0, wxALIGN_LEFT, 0);

    WxStaticKeysPressTime =
        new wxStaticText(page, ID_WXSTATICKEYSPRESSTIME, _("Inter-key Press Time"));
    WxStaticKeysPressTime->SetFont(Verdana(9));
    WxStaticKeysReleaseTime =
        new wxStaticText(page, ID_WXSTATICKEYSRELEASETIME, _("Inter-key Release Time"));
    WxStaticKeysReleaseTime->SetFont(Verdana(9));
    // GTK spin controls carry wide +/- buttons: they take their best width, not 65 pixels.
    WxSpinKeysPressTime = new wxSpinCtrl(page, ID_WXSPINKEYSPRESSTIME, "4", wxDefaultPosition,
                                         wxDefaultSize, wxSP_ARROW_KEYS, 4, 1020, 4);
    // Both controls accept 4 to 1020 and start at 4, the factory value the note below gives.
    WxSpinKeysPressTime->SetToolTip(_("How many ms. a USB key is held down."));
    WxStaticKeysPressMs = new wxStaticText(page, ID_WXSTATICKEYSPRESSMS, _("ms."));
    WxSpinKeysReleaseTime = new wxSpinCtrl(page, ID_WXSPINKEYSRELEASETIME, "4", wxDefaultPosition,
                                           wxDefaultSize, wxSP_ARROW_KEYS, 4, 1020, 4);
    WxSpinKeysReleaseTime->SetToolTip(_("How many ms. a USB key is released."));
    WxStaticKeysReleaseMs = new wxStaticText(page, ID_WXSTATICKEYSRELEASEMS, _("ms."));
    // Arrows step by 4 and typed values are rounded: the handlers must be told which is which.
    SendSpinArrowEvents(WxSpinKeysPressTime);
    SendSpinArrowEvents(WxSpinKeysReleaseTime);

    // Both rows start with the same 5-pixel spacer and its 10 pixels of border, so their first
    // items line up at 15.
    headings->Add(5, 0, 0, wxLEFT | wxRIGHT, 5);
    headings->Add(WxStaticKeysPressTime, 0, wxALIGN_BOTTOM | wxALL, 5);
    // The gap between the headings puts each heading over its own spin control.
    const int pressGroup = WxSpinKeysPressTime->GetBestSize().x + 10 +
                           WxStaticKeysPressMs->GetBestSize().x + 10 + 40 + 10;
    // Each item's 5-pixel border on both sides adds 10. The release heading starts at 15 + heading
    // width + 10 + gap + 10, and the release spin starts at 15 + spin + 10 + ms + 10 + spacer +
    // 10. pressGroup takes the spin spacer at its least, 40, and this gap makes the two starts
    // equal. Example: spin 80, ms 20 and heading 130 give pressGroup 170 and a gap of 170 - 140 -
    // 10 = 20.
    const int headingGap = pressGroup - (WxStaticKeysPressTime->GetBestSize().x + 10) - 10;
    // The gap is held at 8 or more; when a long heading would need less, the spin row's spacer
    // grows instead.
    headings->Add(std::max(8, headingGap), 0, 0, wxLEFT | wxRIGHT, 5);
    headings->Add(WxStaticKeysReleaseTime, 0, wxALIGN_BOTTOM | wxALL, 5);

    spins->Add(5, 0, 0, wxLEFT | wxRIGHT, 5);
    spins->Add(WxSpinKeysPressTime, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    spins->Add(WxStaticKeysPressMs, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The mirror of headingGap: the spin spacer that lines the rows up while the heading gap is
    // held at 8. Example: heading 200, spin 80 and ms 20 give 228 - 120 - 10 = 98, and both
    // release items then start at 243. With the 130-pixel heading it comes to 28, so 40 is kept
    // and the heading gap of 20 does the aligning.
    const int spinGap =
        WxStaticKeysPressTime->GetBestSize().x + 10 + 8 + 10 -
        (WxSpinKeysPressTime->GetBestSize().x + 10 + WxStaticKeysPressMs->GetBestSize().x + 10) -
        10;
    spins->Add(std::max(40, spinGap), 0, 0, wxLEFT | wxRIGHT, 5);
    spins->Add(WxSpinKeysReleaseTime, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    spins->Add(WxStaticKeysReleaseMs, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* noteLine = new wxBoxSizer(wxHORIZONTAL);
    timingColumn->Add(noteLine, 0, wxALIGN_LEFT, 0);
    noteLine->Add(5, 0, 0, wxLEFT | wxRIGHT, 5);
    WxStaticKeysTimingNote = new wxStaticText(page, ID_WXSTATICKEYSTIMINGNOTE,
                                              _("Factory defaults are 4 milliseconds for each.  "));
    WxStaticKeysTimingNote->SetFont(Verdana(7));
    noteLine->Add(WxStaticKeysTimingNote, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    WxStaticKeysTimingNote->Enable(false);
    timingBox->Add(20, 0, 0, wxLEFT | wxRIGHT, 5);
    // Greys the box itself; the spin controls and texts in it are children of the page, not of the
    // box, just as the mode box's check boxes are.
    WxStaticBoxKeysTiming->Enable(false);
}

void Frame1::CreateLedBeepPage() {
    wxPanel* page = WxNoteBookPageLEDBeep;

    auto* column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);
    column->Add(5, 30, 0, 0, 0);

    // LED colour and beeps of each reader state, one column per state.
    WxStaticBoxLEDStates = new wxStaticBox(page, ID_WXSTATICBOXLEDSTATES, _("State Options"));
    WxStaticBoxLEDStates->SetFont(Verdana(9));
    auto* statesBox = new wxStaticBoxSizer(WxStaticBoxLEDStates, wxVERTICAL);
    column->Add(statesBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // The words are later cut out of this label at runs of two or more blanks. A translation must
    // keep such runs between the headings and only single blanks inside one.
    WxStaticLEDStateHeads = new wxStaticText(
        page, ID_WXSTATICLEDSTATEHEADS,
        _("     Ready                    Start Swipe            Good Read             Bad Read    "
          "          Sending Data"));
    WxStaticLEDStateHeads->SetFont(Verdana(8));
    statesBox->Add(WxStaticLEDStateHeads, 0, wxALIGN_LEFT | wxALL, 5);

    auto* states = new wxBoxSizer(wxHORIZONTAL);
    statesBox->Add(states, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    // Made once and passed to each LED choice.
    const wxArrayString led = LedItems();
    // Takes the tip as an untranslated wxTRANSLATE literal and translates it here, and gives every
    // state list the same font and minimum width.
    auto newChoice = [&](int id, const wxArrayString& items, const char* tip) {
        auto* choice = new wxChoice(page, id, wxDefaultPosition, wxDefaultSize, items);
        choice->SetFont(Verdana(8));
        choice->SetToolTip(wxGetTranslation(tip));
        // 105 pixels, or wider where GTK needs room for the longest item and the arrow.
        choice->SetMinSize(wxSize(std::max(105, choice->GetBestSize().x), -1));
        return choice;
    };
    // Columns in the order they are made, left to right; the i-th heading word is put into the
    // i-th column, so this order must match the words of the heading label.
    std::vector<wxBoxSizer*> stateColumns;
    auto newColumn = [&]() {
        auto* c = new wxBoxSizer(wxVERTICAL);
        // Top-aligned so the lists start level, although the columns hold one list, two lists, or
        // a list and a note.
        states->Add(c, 0, wxALIGN_TOP | wxLEFT | wxRIGHT, 3);
        stateColumns.push_back(c);
        return c;
    };
    wxBoxSizer* readyColumn = newColumn();
    WxChoiceLEDReady = newChoice(ID_WXCHOICELEDREADY, led,
                                 wxTRANSLATE("LED color when unit is wait for a card to scan."));
    readyColumn->Add(WxChoiceLEDReady, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 2);
    WxStaticLEDReadyNote = new wxStaticText(page, ID_WXSTATICLEDREADYNOTE,
                                            _("Ready state does not \n need to be flashed"));
    WxStaticLEDReadyNote->SetFont(Verdana(7));
    readyColumn->Add(WxStaticLEDReadyNote, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);

    wxBoxSizer* swipeColumn = newColumn();
    WxChoiceLEDStartSwipe = newChoice(ID_WXCHOICELEDSTARTSWIPE, led,
                                      wxTRANSLATE("LED Color when unit is reading a card."));
    swipeColumn->Add(WxChoiceLEDStartSwipe, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 2);

    wxBoxSizer* goodColumn = newColumn();
    WxChoiceLEDGoodRead =
        newChoice(ID_WXCHOICELEDGOODREAD, led,
                  wxTRANSLATE("LED color when unit's enabled tracks are all good."));
    goodColumn->Add(WxChoiceLEDGoodRead, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 2);
    // Good read offers all seven beep patterns, long beeps included; the bad-read list stops at
    // four short beeps.
    WxChoiceBeepGoodRead = newChoice(ID_WXCHOICEBEEPGOODREAD, BeepItems(true),
                                     wxTRANSLATE("Beep when good card detected."));
    goodColumn->Add(WxChoiceBeepGoodRead, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 2);

    wxBoxSizer* badColumn = newColumn();
    WxChoiceLEDBadRead = newChoice(ID_WXCHOICELEDBADREAD, led,
                                   wxTRANSLATE("LED color when unit has detected a bad card."));
    badColumn->Add(WxChoiceLEDBadRead, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 2);
    WxChoiceBeepBadRead = newChoice(ID_WXCHOICEBEEPBADREAD, BeepItems(false),
                                    wxTRANSLATE("Beep when bad card detected."));
    badColumn->Add(WxChoiceBeepBadRead, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 2);

    wxBoxSizer* sendingColumn = newColumn();
    WxChoiceLEDSending =
        newChoice(ID_WXCHOICELEDSENDING, led,
                  wxTRANSLATE("LED color while keystroking and/or sending data via SDK."));
    sendingColumn->Add(WxChoiceLEDSending, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 2);

    // The heading text spaces its words for a font the toolkit may not have, so each word is
    // put at the top of its own column instead, centred over its lists; the one-line heading
    // stays as the text the words come from.
    const std::vector<wxString> words = LedStateHeadings(WxStaticLEDStateHeads->GetLabel());
    // Five columns are made above. If the label splits into another count, as a translation with
    // single blanks between headings would, the one-line heading stays shown and no column
    // headings are added.
    if (words.size() == stateColumns.size()) {
        WxStaticLEDStateHeads->Hide();
        for (size_t i = 0; i < words.size(); ++i) {
            auto* heading = new wxStaticText(page, wxID_ANY, words[i]);
            heading->SetFont(Verdana(8));
            // Index 0 puts the heading above the lists already in the column.
            stateColumns[i]->Insert(0, heading, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 3);
        }
    }

    // The reader's factory colours until a reader's own values are read.
    WxChoiceLEDReady->SetStringSelection(_("Red"));
    WxChoiceLEDStartSwipe->SetStringSelection(_("Amber"));
    WxChoiceLEDGoodRead->SetStringSelection(_("Green"));
    WxChoiceLEDBadRead->SetStringSelection(_("Red"));
    WxChoiceLEDSending->SetStringSelection(_("Amber"));

    auto* goodNoteLine = new wxBoxSizer(wxHORIZONTAL);
    statesBox->Add(goodNoteLine, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT, 5);
    goodNoteLine->Add(120, 0, 0, wxLEFT | wxRIGHT, 5);
    WxStaticLEDGoodReadNote = new wxStaticText(
        page, ID_WXSTATICLEDGOODREADNOTE,
        _("A good read is no LRC errors on all enabled\ntracks. See Field tab for track enables."));
    WxStaticLEDGoodReadNote->SetFont(Verdana(7));
    goodNoteLine->Add(WxStaticLEDGoodReadNote, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);

    // Beeper test.
    WxStaticBoxBeepNow = new wxStaticBox(page, ID_WXSTATICBOXBEEPNOW, _("Beep Now"));
    WxStaticBoxBeepNow->SetFont(Verdana(9));
    auto* beepBox = new wxStaticBoxSizer(WxStaticBoxBeepNow, wxVERTICAL);
    column->Add(beepBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* beepLine = new wxBoxSizer(wxHORIZONTAL);
    beepBox->Add(beepLine, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    beepLine->Add(118, 0, 0, wxLEFT | wxRIGHT, 5);
    // Best width: the GTK spin control's buttons leave no room for the digit at 57 pixels.
    WxSpinBeepCount = new wxSpinCtrl(page, ID_WXSPINBEEPCOUNT, "1", wxDefaultPosition,
                                     wxDefaultSize, wxSP_ARROW_KEYS, 1, BeepNowMaxCount(false), 1);
    WxSpinBeepCount->SetToolTip(_("Number of beeps"));
    beepLine->Add(WxSpinBeepCount, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    beepLine->Add(40, 0, 0, wxLEFT | wxRIGHT, 5);
    WxCheckBeepLong = new wxCheckBox(page, ID_WXCHECKBEEPLONG, _("Long Beep"));
    WxCheckBeepLong->SetToolTip(_("Beep long else do a short beep"));
    beepLine->Add(WxCheckBeepLong, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    beepLine->Add(40, 0, 0, wxLEFT | wxRIGHT, 5);
    WxButtonBeepNow =
        new wxButton(page, ID_WXBUTTONBEEPNOW, _("Beep Now"), wxDefaultPosition, wxSize(75, -1));
    WxButtonBeepNow->SetFont(Verdana(9));
    beepLine->Add(WxButtonBeepNow, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    beepLine->Add(120, 0, 0, wxLEFT | wxRIGHT, 5);

    auto* rangeLine = new wxBoxSizer(wxHORIZONTAL);
    beepBox->Add(rangeLine, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    WxStaticBeepRange = new wxStaticText(page, ID_WXSTATICBEEPRANGE,
                                         _("Range: 1 .. 5 short beeps, 1 .. 2 long beeps "));
    WxStaticBeepRange->SetFont(Verdana(7));
    rangeLine->Add(WxStaticBeepRange, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    rangeLine->Add(90, 0, 0, wxLEFT | wxRIGHT, 5);
}

void Frame1::CreateTestArea() {
    wxPanel* panel = WxPanelMain;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Added to the main panel's sizer rather than to a notebook page, and wxEXPAND stretches the
    // row across the sizer's width.
    WxBoxSizerMain->Add(row, 0, wxEXPAND | wxALL, 5);

    WxCheckAutoFocus = new wxCheckBox(panel, ID_WXCHECKAUTOFOCUS, _("Auto focus"));
    WxCheckAutoFocus->SetFont(Verdana(8));
    WxCheckAutoFocus->SetToolTip(_("Attempt to keep focus in test area."));
    row->Add(WxCheckAutoFocus, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(5, 0, 0, wxLEFT | wxRIGHT, 5);
    WxCheckAutoClear = new wxCheckBox(panel, ID_WXCHECKAUTOCLEAR, _("Auto clear"));
    WxCheckAutoClear->SetFont(Verdana(8));
    WxCheckAutoClear->SetToolTip(_("Select all text area text, so next text erases old."));
    row->Add(WxCheckAutoClear, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(20, 0, 0, wxLEFT | wxRIGHT, 5);
    WxButtonClear =
        new wxButton(panel, ID_WXBUTTONCLEAR, _("Clear"), wxDefaultPosition, wxSize(60, -1));
    WxButtonClear->SetFont(Verdana(8));
    row->Add(WxButtonClear, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(55, 0, 0, wxLEFT | wxRIGHT, 5);
    // It takes Tab as the programs a reader types into do: a reader's <TAB> arrives in it
    // instead of moving the focus away (Ctrl+Tab leaves it).
    WxMemo1 = new wxTextCtrl(panel, ID_WXMEMO1, wxEmptyString, wxDefaultPosition, wxSize(330, 58),
                             wxTE_MULTILINE | wxTE_PROCESS_TAB);
    // Reads WxMemo1 through this at each key press. When LeaveOnCtrlTab returns false the event is
    // skipped, so the text control's own handling still takes the key, Tab included; when it
    // returns true the key goes no further.
    WxMemo1->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        if (!KeystrokeCtrl::LeaveOnCtrlTab(WxMemo1, e))
            e.Skip();
    });
    row->Add(WxMemo1, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
}

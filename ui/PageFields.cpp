// The Fields page: the eleven field buttons, the active field's settings and keystrokes, the
// track enables, the track indicators and the output preview.
#include "ui/Frame1.h"
#include "preview/ExtractRules.h"
#include "ui/Fonts.h"
#include "ui/PageParts.h"
#include "ui/GtkStyle.h"
#include "ui/Palette.h"

#include "keyeditor/KeystrokeCtrl.h"

#include <wx/arrstr.h>
#include <wx/bmpbndl.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

namespace {

/// Keystroke text longer than this is refused; the reader never holds that much per field.
constexpr unsigned long kKeyTextMaxLength = 255;

} // namespace

// Fills the existing Fields panel, so WxNoteBookPageFields must exist first. The controls are the
// panel's children and the sizers only place them. The upper row holds the field buttons and the
// active field's settings; the lower row holds track enables, indicators, the preview and its
// statistics. Model.DelimiterRoom and StatsText are used here, so both must be ready when this
// runs.
void Frame1::CreateFieldsPage() {
    wxPanel* page = WxNoteBookPageFields;

    auto* column = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(column);

    // Upper row: field buttons on the left, the active field's settings on the right.
    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    column->Add(upper, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    upper->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    // Each row gives the member to fill, the control ID and an untranslated label, so one loop
    // creates all eleven buttons.
    struct FieldButton {
        wxButton** member;
        int id;
        const char* label;
    };
    // The table order sets both the top-to-bottom order on screen and the FieldButtons index: the
    // first row becomes FieldButtons[1].
    const FieldButton fieldButtons[] = {
        {&WxButtonField1, ID_WXBUTTONFIELD1, wxTRANSLATE("User Field 1")},
        {&WxButtonField2, ID_WXBUTTONFIELD2, wxTRANSLATE("User Field 2")},
        {&WxButtonField3, ID_WXBUTTONFIELD3, wxTRANSLATE("User Field 3")},
        {&WxButtonField4, ID_WXBUTTONFIELD4, wxTRANSLATE("User Field 4")},
        {&WxButtonField5, ID_WXBUTTONFIELD5, wxTRANSLATE("User Field 5")},
        {&WxButtonField6, ID_WXBUTTONFIELD6, wxTRANSLATE("User Field 6")},
        {&WxButtonField7, ID_WXBUTTONFIELD7, wxTRANSLATE("User Field 7")},
        {&WxButtonField8, ID_WXBUTTONFIELD8, wxTRANSLATE("User Field 8")},
        {&WxButtonField9, ID_WXBUTTONFIELD9, wxTRANSLATE("Flex Field 9")},
        {&WxButtonField10, ID_WXBUTTONFIELD10, wxTRANSLATE("Flex Field 10")},
        {&WxButtonField11, ID_WXBUTTONFIELD11, wxTRANSLATE("Flex Field 11")},
    };
    // Counting starts at 1, so the loop fills FieldButtons[1] through FieldButtons[11] and leaves
    // index 0 untouched.
    int number = 1;
    for (const FieldButton& b : fieldButtons) {
        // Each new button is stored twice, in its named member and in FieldButtons; both hold the
        // same object.
        FieldButtons[number++] = *b.member =
            new wxButton(page, b.id, wxGetTranslation(b.label), wxDefaultPosition, wxSize(92, 17));
        (*b.member)->SetFont(Verdana(7));
        CompactButton(*b.member);
        buttons->Add(*b.member, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    }

    auto* right = new wxBoxSizer(wxVERTICAL);
    upper->Add(right, 1, wxLEFT, 2);

    // Line 1: enable, skip and the keystroke caption.
    auto* line1 = new wxBoxSizer(wxHORIZONTAL);
    right->Add(line1, 0, wxALIGN_LEFT, 0);
    WxCheckFieldEnable = new wxCheckBox(page, ID_WXCHECKFIELDENABLE, _("Enable"));
    WxCheckFieldEnable->SetFont(Verdana(7));
    WxCheckFieldEnable->SetToolTip(_("Enable the delimiters and field data for this user track"));
    // Enable starts ticked, and Skip starts unticked.
    WxCheckFieldEnable->SetValue(true);
    line1->Add(WxCheckFieldEnable, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    WxCheckFieldSkip =
        new wxCheckBox(page, ID_WXCHECKFIELDSKIP, _("Skip ( Field used as OnError )"));
    WxCheckFieldSkip->SetFont(Verdana(7));
    WxCheckFieldSkip->SetToolTip(_("Skip the delimiters, use this track for error handling"));
    line1->Add(WxCheckFieldSkip, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    // A 30-pixel gap (40 with borders) separates the check boxes from the keystroke caption.
    line1->Add(30, 0, 0, wxLEFT | wxRIGHT, 5);
    WxStaticFieldKeysCaption = new wxStaticText(page, ID_WXSTATICFIELDKEYSCAPTION,
                                                _("Keystrokes below precede card data"));
    WxStaticFieldKeysCaption->SetFont(Verdana(7));
    line1->Add(WxStaticFieldKeysCaption, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);

    // Line 2: the keystroke text with its count, and the insert and clear buttons beside it.
    auto* line2 = new wxBoxSizer(wxHORIZONTAL);
    right->Add(line2, 0, wxEXPAND, 0);
    auto* memoColumn = new wxBoxSizer(wxVERTICAL);
    // With proportion 1 the keystroke column takes the width the buttons beside it leave over.
    line2->Add(memoColumn, 1, wxALIGN_CENTER_VERTICAL, 0);
    // Multi-line, with wxTE_PROCESS_TAB and wxWANTS_CHARS so that Tab and other keys reach the
    // keystroke editor instead of moving focus.
    WxMemo2 = new KeystrokeCtrl(page, ID_WXMEMO2, wxEmptyString, wxDefaultPosition, wxSize(489, 93),
                                wxTE_MULTILINE | wxTE_PROCESS_TAB | wxWANTS_CHARS | wxHSCROLL);
    WxMemo2->SetFont(Verdana(8));
    WxMemo2->SetForegroundColour(palette::KeysTextFore());
    WxMemo2->SetBackgroundColour(palette::KeysTextBack());
    // Text is capped at kKeyTextMaxLength, which is 255 characters.
    WxMemo2->SetMaxLength(kKeyTextMaxLength);
    // The control receives the address of Model.DelimiterRoom, not a copy of its value.
    WxMemo2->SetRoomSource(&Model.DelimiterRoom);
    memoColumn->Add(WxMemo2, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    WxStaticMemory = new wxStaticText(page, ID_WXSTATICMEMORY, "WxStaticMemory");
    WxStaticMemory->SetFont(Verdana(7));
    memoColumn->Add(WxStaticMemory, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT, 5);

    auto* keyButtons = new wxBoxSizer(wxVERTICAL);
    line2->Add(keyButtons, 0, wxALIGN_CENTER_VERTICAL, 0);
    // The picture comes as a bundle, so the 64-pixel keys drawing is used on a doubled desktop.
    WxBitmapButtonFieldInsertKey = new wxBitmapButton(
        page, ID_WXBITMAPBUTTONFIELDINSERTKEY, GetBitmapBundle("images-src/keysbutton.xpm"),
        wxDefaultPosition, wxSize(51, 43), wxBU_AUTODRAW);
    keyButtons->Add(WxBitmapButtonFieldInsertKey, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    // A 5 by 15 spacer puts 15 pixels between the insert and clear buttons.
    keyButtons->Add(5, 15, 0, 0, 0);
    WxButtonFieldClearKeys = new wxButton(page, ID_WXBUTTONFIELDCLEARKEYS, _("Clear"),
                                          wxDefaultPosition, wxSize(51, -1));
    WxButtonFieldClearKeys->SetFont(Verdana(8));
    keyButtons->Add(WxButtonFieldClearKeys, 0, wxALIGN_CENTER_HORIZONTAL, 0);

    // Leaves a 1-pixel vertical gap between the keystroke line and the settings line.
    right->Add(5, 1, 0, 0, 0);

    // Line 4: track, field, offset/length, termination and the three output options.
    auto* line4 = new wxBoxSizer(wxHORIZONTAL);
    right->Add(line4, 0, wxALIGN_CENTER_HORIZONTAL, 0);

    auto* trackColumn = new wxBoxSizer(wxVERTICAL);
    line4->Add(trackColumn, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    WxStaticTrack =
        new wxStaticText(page, ID_WXSTATICTRACK, _("Track"), wxDefaultPosition, wxSize(33, 16));
    WxStaticTrack->SetFont(Verdana(7));
    // The minimum is taken from the best size, so the label is never squeezed below its text
    // whatever the 33 by 16 request.
    WxStaticTrack->SetMinSize(WxStaticTrack->GetBestSize());
    trackColumn->Add(WxStaticTrack, 0, wxALIGN_LEFT, 0);
    // A GTK spin control shows its +/- buttons beside the number: it takes its own best
    // width, or no digit would be left visible.
    WxSpinTrack = new wxSpinCtrl(page, ID_WXSPINTRACK, "1", wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 0, 3, 1);
    WxSpinTrack->SetToolTip(_("Magnetic stripe track number. Zero is off."));
    // Track accepts 0 to 3 and starts at 1; as its tip says, 0 turns the field's track off.
    CompactSpin(WxSpinTrack);
    trackColumn->Add(WxSpinTrack, 0, wxALIGN_LEFT, 0);

    auto* fieldColumn = new wxBoxSizer(wxVERTICAL);
    line4->Add(fieldColumn, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    WxStaticMagField =
        new wxStaticText(page, ID_WXSTATICMAGFIELD, _("Field"), wxDefaultPosition, wxSize(33, 16));
    WxStaticMagField->SetFont(Verdana(7));
    WxStaticMagField->SetMinSize(WxStaticMagField->GetBestSize());
    fieldColumn->Add(WxStaticMagField, 0, wxALIGN_LEFT, 0);
    // Field accepts 0 to 106 and starts at 0, which stands for the whole track.
    WxSpinMagField = new wxSpinCtrl(page, ID_WXSPINMAGFIELD, "0", wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, 0, 106, 0);
    WxSpinMagField->SetToolTip(
        _("Field 1 thru N on mag stripe within selected track. Field 0 is the whole track."));
    CompactSpin(WxSpinMagField);
    fieldColumn->Add(WxSpinMagField, 0, wxALIGN_LEFT, 0);

    auto* ofsLenColumn = new wxBoxSizer(wxVERTICAL);
    line4->Add(ofsLenColumn, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    WxStaticMagOfsLen = new wxStaticText(page, ID_WXSTATICMAGOFSLEN, _("Offset          Length"),
                                         wxDefaultPosition, wxSize(100, 16));
    WxStaticMagOfsLen->SetFont(Verdana(7));
    ofsLenColumn->Add(WxStaticMagOfsLen, 0, wxALIGN_LEFT, 0);
    auto* ofsLen = new wxBoxSizer(wxHORIZONTAL);
    ofsLenColumn->Add(ofsLen, 0, wxALIGN_LEFT, 0);
    WxSpinMagOfs = new wxSpinCtrl(page, ID_WXSPINMAGOFS, "1", wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS, 0, 106, 1);
    WxSpinMagOfs->SetToolTip(
        _("Offset in character from previous field separator. Zero is first character. "));
    CompactSpin(WxSpinMagOfs);
    ofsLen->Add(WxSpinMagOfs, 0, wxALIGN_CENTER_VERTICAL, 0);
    // Length accepts 1 to 106, so a field cannot ask for zero characters, while Offset allows 0
    // for the first character.
    WxSpinMagLen = new wxSpinCtrl(page, ID_WXSPINMAGLEN, "1", wxDefaultPosition, wxDefaultSize,
                                  wxSP_ARROW_KEYS, 1, 106, 1);
    WxSpinMagLen->SetToolTip(_("Desired length of data from mag stripe field. Stop by length or "
                               "termination character. "));
    CompactSpin(WxSpinMagLen);
    ofsLen->Add(WxSpinMagLen, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4); // apart from Offset
    // The heading's two words sit over the two spins, whatever width the spins take.
    WxStaticMagOfsLen->SetMinSize(
        wxSize(std::max(WxStaticMagOfsLen->GetBestSize().x, WxSpinMagOfs->GetBestSize().x),
               WxStaticMagOfsLen->GetBestSize().y));

    auto* termColumn = new wxBoxSizer(wxVERTICAL);
    line4->Add(termColumn, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    // Asked for at 89 pixels, then passed to CompactCheck like the other check boxes.
    WxCheckTermination = new wxCheckBox(page, ID_WXCHECKTERMINATION, _("Termination"),
                                        wxDefaultPosition, wxSize(89, -1));
    WxCheckTermination->SetFont(Verdana(7));
    CompactCheck(WxCheckTermination);
    termColumn->Add(WxCheckTermination, 0, wxALIGN_LEFT, 0);
    // A plain text box; the tip names the forms it expects, 0xNN or a character, and blank for
    // none.
    WxEditMagTerm =
        new wxTextCtrl(page, ID_WXEDITMAGTERM, wxEmptyString, wxDefaultPosition, wxSize(73, -1));
    WxEditMagTerm->SetToolTip(_("Termination character - Leave blank to disable. else 0xNN, C"));
    termColumn->Add(WxEditMagTerm, 0, wxALIGN_LEFT, 0);

    auto* showColumn = new wxBoxSizer(wxVERTICAL);
    line4->Add(showColumn, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    struct ShowCheck {
        wxCheckBox** member;
        int id;
        const char* label;
        const char* tip;
    };
    // The same pattern as the field buttons: member, ID, untranslated label and tip, all
    // translated when the controls are created.
    const ShowCheck showChecks[] = {
        {&WxCheckShowSep, ID_WXCHECKSHOWSEP, wxTRANSLATE("Show Sentinels and Separators"),
         wxTRANSLATE("Display separators and sentinels as part of the card data")},
        {&WxCheckShowLRC, ID_WXCHECKSHOWLRC, wxTRANSLATE("Show LRC Byte in Hex "),
         wxTRANSLATE("Display the hex LRC code as part of the data")},
        {&WxCheckIgnoreLRCError, ID_WXCHECKIGNORELRCERROR, wxTRANSLATE("Ignore Card Data Error"),
         wxTRANSLATE("Show the card data even if the LRC is incorrect")},
    };
    for (const ShowCheck& c : showChecks) {
        *c.member = new wxCheckBox(page, c.id, wxGetTranslation(c.label), wxDefaultPosition,
                                   wxSize(201, -1));
        (*c.member)->SetFont(Verdana(7));
        (*c.member)->SetToolTip(wxGetTranslation(c.tip));
        // The label's width rather than 201 pixels: the line is as wide as the page allows.
        CompactCheck(*c.member);
        showColumn->Add(*c.member, 0, wxALIGN_LEFT, 0);
    }

    // Lower row: track enables, track indicators, the output preview and its statistics.
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    column->Add(lower, 0, wxEXPAND | wxALL, 5);

    WxStaticBoxTracks = new wxStaticBox(page, ID_WXSTATICBOXTRACKS, _("Tracks"));
    WxStaticBoxTracks->SetFont(Verdana(7));
    auto* tracks = new wxStaticBoxSizer(WxStaticBoxTracks, wxVERTICAL);
    lower->Add(tracks, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    struct TrackCheck {
        wxCheckBox** member;
        int id;
        const char* label;
    };
    // Three track enables, stacked in the Tracks box and followed by the Auto Enable button.
    const TrackCheck trackChecks[] = {
        {&WxCheckTrack1Enable, ID_WXCHECKTRACK1ENABLE, wxTRANSLATE("Track 1 Enable")},
        {&WxCheckTrack2Enable, ID_WXCHECKTRACK2ENABLE, wxTRANSLATE("Track 2 Enable")},
        {&WxCheckTrack3Enable, ID_WXCHECKTRACK3ENABLE, wxTRANSLATE("Track 3 Enable")},
    };
    for (const TrackCheck& c : trackChecks) {
        *c.member = new wxCheckBox(page, c.id, wxGetTranslation(c.label), wxDefaultPosition,
                                   wxSize(97, -1));
        (*c.member)->SetFont(Verdana(7));
        CompactCheck(*c.member);
        tracks->Add(*c.member, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    }
    // The same 92 by 17 request as the field buttons.
    WxButtonTrackEnables = new wxButton(page, ID_WXBUTTONTRACKENABLES, _("Auto Enable"),
                                        wxDefaultPosition, wxSize(92, 17));
    WxButtonTrackEnables->SetFont(Verdana(7));
    CompactButton(WxButtonTrackEnables);
    tracks->Add(WxButtonTrackEnables, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);

    auto* indicators = new wxBoxSizer(wxVERTICAL);
    lower->Add(indicators, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    // A 7-pixel spacer above the first indicator.
    indicators->Add(5, 7, 0, 0, 0);
    struct Indicator {
        wxStaticText** member;
        int id;
        const char* label;
    };
    // Labels start as the Bad text; the loop reserves room for the longer Good text.
    const Indicator trackIndicators[] = {
        {&WxStaticT1, ID_WXSTATICT1, wxTRANSLATE("T1-Bad")},
        {&WxStaticT2, ID_WXSTATICT2, wxTRANSLATE("T2-Bad")},
        {&WxStaticT3, ID_WXSTATICT3, wxTRANSLATE("T3-Bad")},
    };
    for (const Indicator& t : trackIndicators) {
        *t.member = new wxStaticText(page, t.id, wxGetTranslation(t.label), wxDefaultPosition,
                                     wxDefaultSize, wxBORDER_DOUBLE);
        (*t.member)->SetFont(CourierNew(8));
        // Room for "T1-Good" and "T1-Bad ", so the first card does not push the preview over.
        (*t.member)->InvalidateBestSize(); // measured again in the new font
        const wxSize best = (*t.member)->GetBestSize();
        // For example, if "T1-Good" measures 49 pixels and the label 42, the minimum is the best
        // width plus 7. A translated label wider than "T1-Good" gives a negative difference, which
        // is clamped to 0, so the width never falls below best.
        const int wider = (*t.member)->GetTextExtent("T1-Good").x -
                          (*t.member)->GetTextExtent(wxGetTranslation(t.label)).x;
        (*t.member)->SetMinSize(wxSize(best.x + std::max(0, wider), best.y));
        indicators->Add(*t.member, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 1);
    }
    // A 58 by 17 request, compacted like the other small buttons.
    WxButtonGetData =
        new wxButton(page, ID_WXBUTTONGETDATA, _("Get Data "), wxDefaultPosition, wxSize(58, 17));
    WxButtonGetData->SetFont(Verdana(7));
    CompactButton(WxButtonGetData);
    indicators->Add(WxButtonGetData, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);

    WxRichTextFieldOut =
        new wxRichTextCtrl(page, ID_WXRICHTEXTFIELDOUT, wxEmptyString, wxDefaultPosition,
                           wxSize(400, 90), wxRE_MULTILINE | wxWANTS_CHARS);
    WxRichTextFieldOut->SetFont(CourierNew(9));
    // It only shows the card: Tab and Shift+Tab move on, as from any control that takes no
    // typing, instead of being swallowed.
    WxRichTextFieldOut->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
        // Only a plain Tab or Shift+Tab is taken. Tab with Ctrl or Alt, and every other key, goes
        // on to the control through Skip.
        if (e.GetKeyCode() != WXK_TAB || e.ControlDown() || e.AltDown()) {
            e.Skip();
            return;
        }
        // Moves focus away, backward when Shift is held. Not calling Skip keeps the Tab out of the
        // text.
        WxRichTextFieldOut->Navigate(e.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                                   : wxNavigationKeyEvent::IsForward);
    });
    WxRichTextFieldOut->SetBackgroundColour(palette::Face());
    lower->Add(WxRichTextFieldOut, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);

    auto* stats = new wxBoxSizer(wxVERTICAL);
    lower->Add(stats, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    // Sized once for the lines the preview writes into it, not for the one-line start text; it
    // keeps that size when the preview changes its text (GTK's wrapping label would otherwise
    // ask for more than its widest line and push past the page's edge).
    WxStaticFieldOutStats = new wxStaticText(page, ID_WXSTATICFIELDOUTSTATS, _("Characters: 0 "),
                                             wxDefaultPosition, wxSize(77, 16), wxST_NO_AUTORESIZE);
    WxStaticFieldOutStats->SetFont(Verdana(7));
    // A made-up TrackStats with every count at its widest: three digits for characters and field
    // lengths, two for the field count.
    TrackStats widest;
    widest.chars = widest.shortField = widest.longField = 888;
    widest.fields = 88;
    // The widest line in the window's language, with the most digits a track can give.
    const wxString lines = wxString::FromUTF8(StatsText(widest, true));
    int statsWidth = 77;
    // The width is the widest line plus 4 pixels, never below 77. For example, lines of 70, 95 and
    // 88 pixels give 99.
    for (const wxString& line : wxSplit(lines, '\n'))
        statsWidth = std::max(statsWidth, WxStaticFieldOutStats->GetTextExtent(line).x + 4);
    // The label must hold the full text while its best height is read. The start text is put back
    // right after, so the page opens showing it.
    WxStaticFieldOutStats->SetLabel(lines);
    const int statsHeight = WxStaticFieldOutStats->GetBestSize().y;
    WxStaticFieldOutStats->SetLabel(_("Characters: 0 "));
    // The height is at least 16, and wxST_NO_AUTORESIZE keeps this minimum when the preview later
    // sets new text.
    WxStaticFieldOutStats->SetMinSize(wxSize(statsWidth, std::max(16, statsHeight)));
    stats->Add(WxStaticFieldOutStats, 0, wxALIGN_LEFT, 0);
    // A 25-pixel vertical gap between the statistics and the Hex toggle.
    stats->Add(5, 25, 0, 0, 0);
    // The Hex toggle starts released, with a fixed 51-pixel width.
    WxToggleFieldOutHex = new wxToggleButton(page, ID_WXTOGGLEFIELDOUTHEX, _("Hex"),
                                             wxDefaultPosition, wxSize(51, -1));
    stats->Add(WxToggleFieldOutHex, 0, wxALIGN_LEFT, 0);
}

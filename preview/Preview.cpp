// The field preview on the Fields page (the last card's tracks with the active field
// highlighted, its statistics, the Hex toggle) and the test area below the notebook.
#include "ui/Frame1.h"

#include "preview/ExtractRules.h"
#include "preview/MaskRules.h"

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <cstring>

namespace {

/// A track buffer row as text: up to its first zero, never past the row.
std::string RowText(const unsigned char (&row)[128]) {
    const char* p = reinterpret_cast<const char*>(row);
    return std::string(p, strnlen(p, sizeof row));
}

/// Card bytes one character each, whatever the locale (a byte above 127 is no UTF-8).
wxString CardText(const std::string& bytes) {
    return wxString::From8BitData(bytes.data(), bytes.size());
}

wxColour Colour(Rgb c) {
    return wxColour(c.r, c.g, c.b);
}

} // namespace

wxString Frame1::ExtractField(int track, int field, int offset, int length, int term, int* start,
                              int* end, wxString& stats) {
    // Tracks outside 0..3 have no row; like track 0 they read as an empty track.
    const int row = (track >= 0 && track <= 3) ? track : 0;
    FieldCut cut;
    cut.track = track;
    cut.field = field;
    cut.offset = offset;
    cut.length = length;
    cut.term = term;
    cut.showSep = WxCheckShowSep && WxCheckShowSep->GetValue();
    cut.showLRC = WxCheckShowLRC && WxCheckShowLRC->GetValue();
    cut.maskCardNumbers = !ShowFullCardNumbers;
    const FieldExtract r =
        ::ExtractField(RowText(Model.MagTrackData[row]), Model.MagTrackRawData[row][1], cut);
    stats = wxString::FromUTF8(StatsText(r.stats, field == 0));
    if (r.start >= 0) {
        *start = r.start;
        *end = r.end;
    }
    return CardText(r.text);
}

void Frame1::VisualStringUpdate() {
    // Until the second tick the controls still hold their creation values.
    if (TickCount <= 1 || !WxRichTextFieldOut || !WxSpinTrack)
        return;
    const int track = WxSpinTrack->GetValue();
    const int field = WxSpinMagField->GetValue();
    // What is shown of the card: card numbers and names masked unless the View menu says
    // otherwise. The field's place comes from the card itself (ExtractField), and masking
    // keeps every position, so the highlight sits on the same characters either way.
    std::string rows[4];
    for (int t = 1; t <= 3; ++t) {
        rows[t] = RowText(Model.MagTrackData[t]);
        if (!ShowFullCardNumbers)
            rows[t] = MaskCardNumbers(rows[t]);
    }
    std::string trackText = (track >= 1 && track <= 3) ? rows[track] : std::string();

    int start = -1, end = -1;
    wxString stats;
    const wxString whole =
        ExtractField(track, field, WxSpinMagOfs->GetValue(), WxSpinMagLen->GetValue(),
                     ReadMagTermChar(track), &start, &end, stats);
    if (field == 0) {
        const wxCharBuffer bytes = whole.To8BitData();
        trackText.assign(bytes.data(), bytes.length());
    }
    if (WxStaticFieldOutStats)
        WxStaticFieldOutStats->SetLabel(stats);

    const bool hex = WxToggleFieldOutHex && WxToggleFieldOutHex->GetValue();
    // Frozen, so the user sees each rebuild at once rather than piece by piece.
    WxRichTextFieldOut->Freeze();
    WxRichTextFieldOut->SelectNone();
    WxRichTextFieldOut->Clear();
    // A rebuild is no edit of the user's: nothing for Undo to keep.
    WxRichTextFieldOut->BeginSuppressUndo();
    for (const PreviewPiece& piece : PreviewPieces(rows, track, trackText, start, end, hex)) {
        wxRichTextAttr attr;
        attr.SetTextColour(Colour(piece.fore));
        attr.SetBackgroundColour(Colour(piece.back));
        WxRichTextFieldOut->BeginStyle(attr);
        WxRichTextFieldOut->WriteText(CardText(piece.text));
        WxRichTextFieldOut->EndStyle();
    }
    WxRichTextFieldOut->EndSuppressUndo();
    WxRichTextFieldOut->Thaw();
    UpdateReaderOutputView();
}

void Frame1::WxToggleFieldOutHexClick(wxCommandEvent& WXUNUSED(event)) {
    VisualStringUpdate();
}

void Frame1::MnuShowFullCardNumbersClick(wxCommandEvent& WXUNUSED(event)) {
    ShowFullCardNumbers = !ShowFullCardNumbers;
    if (WxMenuBar1)
        WxMenuBar1->Check(ID_MNU_SHOWFULLCARDNUMBERS, ShowFullCardNumbers);
    VisualStringUpdate();
    UpdateReaderOutputView();
}

void Frame1::WxMemo1Updated(wxCommandEvent& WXUNUSED(event)) {
    // Read (and reset) by the poll tick: no change for a whole second means the card is done.
    ++TestAreaUpdates;
}

void Frame1::WxCheckAutoFocusClick(wxCommandEvent& WXUNUSED(event)) {
    if (WxMemo1)
        WxMemo1->SetFocus();
}

void Frame1::WxCheckAutoClearClick(wxCommandEvent& WXUNUSED(event)) {
    if (WxMemo1)
        WxMemo1->SetFocus();
}

void Frame1::WxButtonClearClick(wxCommandEvent& WXUNUSED(event)) {
    wxMessageDialog ask(nullptr, _("Do you want clear the test area?"),
                        _("Confirm Clear Test Area"), wxYES_NO | wxNO_DEFAULT);
    if (ask.ShowModal() != wxID_YES || !WxMemo1)
        return;
    WxMemo1->Clear();
    WxMemo1->SetFocus();
}

// KeystrokeCtrl: the key filter of the keystroke text box. The decision itself lives in
// KeystrokeRules; this file feeds it the text, the caret and the keystroke room.
#include "keyeditor/KeystrokeCtrl.h"

#include "keyeditor/KeystrokeRules.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

wxIMPLEMENT_DYNAMIC_CLASS(KeystrokeCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(KeystrokeCtrl, wxTextCtrl)
    EVT_KEY_DOWN(KeystrokeCtrl::OnChar)
    EVT_KEY_UP(KeystrokeCtrl::OnChar)
    EVT_TEXT_PASTE(wxID_ANY, KeystrokeCtrl::OnPaste)
wxEND_EVENT_TABLE()

KeystrokeCtrl::KeystrokeCtrl(wxWindow* parent, int id, wxString WXUNUSED(value), const wxPoint& pos,
                             const wxSize& size, long style, const wxValidator& validator,
                             const wxString& name) {
    Create(parent, id, 0, pos, size, style, validator, name);
}

bool KeystrokeCtrl::Create(wxWindow* parent, int id, int WXUNUSED(ignored), const wxPoint& pos,
                           const wxSize& size, long style, const wxValidator& validator,
                           const wxString& name) {
    return wxTextCtrl::Create(parent, id, wxEmptyString, pos, size, style, validator, name);
}

void KeystrokeCtrl::SetMaxLength(unsigned long len) {
    maxLength_ = len;
    // The toolkit limits single-line entries itself; a GTK text view has no limit to set.
    if (!IsMultiLine())
        wxTextCtrl::SetMaxLength(len);
}

long KeystrokeCtrl::FreeLength() const {
    long from = 0, to = 0;
    GetSelection(&from, &to);
    const long used = static_cast<long>(GetValue().length()) - (to - from);
    return static_cast<long>(maxLength_) - used;
}

void KeystrokeCtrl::OnChar(wxKeyEvent& event) {
    const int room = room_ ? *room_ : 1;
    bool allowed = IsKeystrokeKeyAllowed(GetValue(), GetInsertionPoint(), room, event.GetKeyCode(),
                                         event.ShiftDown());
    if (allowed && maxLength_ > 0 && FreeLength() <= 0 &&
        IsTypingKey(event.GetKeyCode(), event.GetModifiers()))
        allowed = false;
    if (allowed)
        event.Skip();
}

void KeystrokeCtrl::OnPaste(wxClipboardTextEvent& event) {
    if (maxLength_ == 0) {
        event.Skip();
        return;
    }
    wxString pasted;
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            pasted = data.GetText();
        wxTheClipboard->Close();
    }
    const long free = FreeLength();
    if (static_cast<long>(pasted.length()) <= free) {
        event.Skip();
        return;
    }
    // Paste what fits and drop the rest, as a length-limited edit box does.
    if (free > 0)
        WriteText(pasted.Left(free));
}

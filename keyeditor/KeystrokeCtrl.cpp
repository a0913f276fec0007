// KeystrokeCtrl: the key filter of the keystroke text box. The decision itself lives in
// KeystrokeRules; this file feeds it the text, the caret and the keystroke room.
#include "keyeditor/KeystrokeCtrl.h"

#include "keyeditor/KeystrokeRules.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/statusbr.h>

wxIMPLEMENT_DYNAMIC_CLASS(KeystrokeCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(KeystrokeCtrl, wxTextCtrl)
    EVT_KEY_DOWN(KeystrokeCtrl::OnChar)
    EVT_KEY_UP(KeystrokeCtrl::OnChar)
    EVT_TEXT_PASTE(wxID_ANY, KeystrokeCtrl::OnPaste)
    EVT_SET_FOCUS(KeystrokeCtrl::OnFocus)
    EVT_KILL_FOCUS(KeystrokeCtrl::OnFocus)
wxEND_EVENT_TABLE()

KeystrokeCtrl::KeystrokeCtrl(wxWindow* parent, int id, wxString WXUNUSED(value), const wxPoint& pos,
                             const wxSize& size, long style, const wxValidator& validator,
                             const wxString& name) {
    Create(parent, id, 0, pos, size, style, validator, name);
}

bool KeystrokeCtrl::Create(wxWindow* parent, int id, int WXUNUSED(ignored), const wxPoint& pos,
                           const wxSize& size, long style, const wxValidator& validator,
                           const wxString& name) {
    if (!wxTextCtrl::Create(parent, id, wxEmptyString, pos, size, style, validator, name))
        return false;
    SetToolTip(KeystrokeBoxTip());
    return true;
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

bool KeystrokeCtrl::LeaveOnCtrlTab(wxWindow* box, wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_TAB || !event.ControlDown() || event.AltDown())
        return false;
    if (event.GetEventType() == wxEVT_KEY_DOWN)
        box->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                        : wxNavigationKeyEvent::IsForward);
    return true;
}

void KeystrokeCtrl::OnChar(wxKeyEvent& event) {
    if (LeaveOnCtrlTab(this, event))
        return;
    const int room = room_ ? *room_ : 1;
    bool allowed = IsKeystrokeKeyAllowed(GetValue(), GetInsertionPoint(), room, event.GetKeyCode(),
                                         event.ShiftDown());
    // A function key writes its token (the text view would drop it): it stays a keystroke
    // here, never the menu bar's F10 or a help key.
    const wxString token = TokenTypedForKey(event.GetKeyCode(), event.GetModifiers());
    if (!token.empty()) {
        if (allowed && event.GetEventType() == wxEVT_KEY_DOWN &&
            (maxLength_ == 0 || FreeLength() >= static_cast<long>(token.length())))
            WriteText(token);
        return;
    }
    if (allowed && maxLength_ > 0 && FreeLength() <= 0 &&
        IsTypingKey(event.GetKeyCode(), event.GetModifiers()))
        allowed = false;
    if (allowed)
        event.Skip();
}

void KeystrokeCtrl::OnFocus(wxFocusEvent& event) {
    event.Skip();
    auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
    wxStatusBar* bar = frame ? frame->GetStatusBar() : nullptr;
    if (!bar)
        return;
    const wxString hint = KeystrokeBoxHint();
    if (event.GetEventType() == wxEVT_SET_FOCUS) {
        if (bar->GetStatusText(0) != hint)
            statusBefore_ = bar->GetStatusText(0);
        bar->SetStatusText(hint, 0);
    } else if (bar->GetStatusText(0) == hint) {
        bar->SetStatusText(statusBefore_, 0);
    }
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

// KeystrokeCtrl: the keystroke text box of the Fields page. A multi-line text control that
// looks at every key press first and swallows the ones that would break the token text.
#pragma once

#include <wx/textctrl.h>

class KeystrokeCtrl : public wxTextCtrl {
    wxDECLARE_DYNAMIC_CLASS(KeystrokeCtrl);
    wxDECLARE_EVENT_TABLE();

public:
    KeystrokeCtrl() = default;
    /// The control always starts empty: `value` is not used (the field editor fills it).
    KeystrokeCtrl(wxWindow* parent, int id, wxString value = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = 0, const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxTextCtrlNameStr);

    /// Creates the text control with an empty text; the third argument is ignored.
    bool Create(wxWindow* parent, int id, int ignored, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxTextCtrlNameStr);

    /// Where the keystroke room of the active field is read at each key press; null counts
    /// as room left.
    void SetRoomSource(const int* room) { room_ = room; }

    /// GTK's multi-line text view has no length limit of its own, so the control keeps it:
    /// typing and pasting stop at `len` characters (0 = no limit).
    void SetMaxLength(unsigned long len) override;
    unsigned long GetMaxLength() const { return maxLength_; }

    /// The key filter, for key-down and key-up alike: passes the event on (skip) or swallows it.
    void OnChar(wxKeyEvent& event);

    /// For a box that takes Tab as typing: Ctrl+Tab (Ctrl+Shift+Tab) moves the focus to the
    /// next (previous) control in its page's order and true is returned; GTK's own jump for
    /// such boxes would skip the controls after it.
    static bool LeaveOnCtrlTab(wxWindow* box, wxKeyEvent& event);

private:
    void OnPaste(wxClipboardTextEvent& event);
    /// While the box has the focus the status bar says how to leave it (Tab is a keystroke).
    void OnFocus(wxFocusEvent& event);
    /// Characters that may still be typed or pasted over the current selection.
    long FreeLength() const;

    const int* room_ = nullptr;
    /// The status text the focus hint replaced, given back when the focus leaves.
    wxString statusBefore_;
    unsigned long maxLength_ = 0;
};

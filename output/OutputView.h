// The Reader Output view: a modeless dialog from View -> "Reader Output..." that shows the whole
// of what the reader sends for the last card as token text, each field's part (its keystrokes
// and its data) on a colour of its own and named, whether the connected reader's flash sends
// the same, what the desktop's keyboard layout will do to it, and what the test area received.
// It only shows: the main window computes what it says (output/OutputWindow.cpp).
#pragma once

#include "output/ReaderOutput.h"

#include <wx/colour.h>
#include <wx/dialog.h>

class wxCheckBox;
class wxRichTextCtrl;
class wxStaticText;
class Frame1;

/// What the view shows, as the main window works it out.
struct OutputViewContent {
    /// Which card and configuration the output is of, or why there is none.
    wxString source;
    /// As shown: card numbers masked unless the switch is on.
    ReaderOutputResult output;
    /// The flash line: the same, or not yet written.
    wxString flash;
    /// What the flash sends instead for the card, when it differs (shown under the window's).
    bool showFlash = false;
    ReaderOutputResult flashOutput;
    /// The keyboard-layout line and the test-area line.
    wxString layout;
    wxString arrival;
    bool fullNumbers = false;

    bool operator==(const OutputViewContent& o) const;
};

class ReaderOutputDlg : public wxDialog {
public:
    enum {
        ID_READEROUTPUTDLG = 2100,
        ID_TEXT,
        ID_FULLNUMBERS,
    };

    explicit ReaderOutputDlg(Frame1* frame);
    ~ReaderOutputDlg() override;

    /// Shows `content`; the text is rebuilt only when something changed, so the poll tick can
    /// call this every second without the view flickering or losing its scroll position.
    void ShowContent(const OutputViewContent& content);

    /// The main window is going away before this view: nothing to tell it any more.
    void ForgetFrame() { frame_ = nullptr; }

    /// The background a field's part is set on (field 1..11; 0: the line end).
    static wxColour PartColour(int field);
    /// How a part is named in the view: "Field 3", or "End" for the line end.
    static wxString PartName(int field);

    wxRichTextCtrl* Text = nullptr;
    wxStaticText* FlashLine = nullptr;
    wxStaticText* LayoutText = nullptr;
    wxStaticText* ArrivalText = nullptr;
    wxCheckBox* FullNumbers = nullptr;

private:
    void OnFullNumbers(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCloseButton(wxCommandEvent& event);

    Frame1* frame_;
    OutputViewContent shown_;
    bool first_ = true;
};

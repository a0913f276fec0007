// KeysDlg: the keystroke editor. A small modeless dialog in which one keystroke at a time is
// composed (a key from the list, modifier keys ticked) and inserted into the active field's
// keystroke text through the main window. The decisions live in KeysDlgRules; this class
// wires them to the controls.
#pragma once

#include "keyeditor/KeysDlgRules.h"

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/translation.h>

#include <array>

class Frame1;
class wxButton;
class wxCheckBox;
class wxListBox;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;

class KeysDlg : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(KeysDlg);
    wxDECLARE_EVENT_TABLE();

public:
    // Window ids; the numbers are the dialog's own and stay as they are.
    enum {
        ID_KEYSDLG = 10,
        ID_WXLISTKEYS = 1001,
        ID_WXBUTTONAPPLY = 1003,
        ID_WXCHECKLEFTCONTROL = 1007,
        ID_WXCHECKLEFTSHIFT = 1008,
        ID_WXCHECKLEFTALT = 1009,
        ID_WXCHECKLEFTGUI = 1016,
        ID_WXCHECKRIGHTSHIFT = 1023,
        ID_WXCHECKRIGHTCONTROL = 1024,
        ID_WXCHECKRIGHTGUI = 1025,
        ID_WXCHECKRIGHTALT = 1026,
        ID_WXBUTTONCLEAR = 1027,
        ID_WXBUTTONKEYSTAB = 1028,
        ID_WXBUTTONKEYSENTER = 1029,
        ID_WXBUTTONFIPSLESSTHAN = 1030,
        ID_WXBUTTONKEYSGREATER = 1031,
        ID_WXBUTTONKEYSSPACE = 1032,
        ID_WXBUTTONKEYSNONE = 1034,
        ID_WXSTATICKEYCODE = 1035,
    };
    static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

    /// Two-step creation: the default constructor, then Create().
    KeysDlg();
    /// Creates the dialog (hidden) and its controls; `parent` is the main window that receives
    /// the keystrokes.
    KeysDlg(wxWindow* parent, wxWindowID id = ID_KEYSDLG, const wxString& title = _("Keys"),
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = kStyle);
    /// The second step: also fits the dialog to its controls and centres it.
    bool Create(wxWindow* parent, wxWindowID id = ID_KEYSDLG, const wxString& title = _("Keys"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = kStyle);
    void Init();
    void CreateControls();
    /// Shown without waiting for the window manager's border widths (see KeysDlg.cpp).
    void ShowAtOnce();

    /// Serial reader: the ASCII list, ASCII codes, no modifier keys, "<NUL>" and "<CR>".
    void SetASCIIMode(bool on);
    /// Eight-bit mode: no modifier keys, and "<ENTER>" is sent as "<CR>".
    void Use8BitMode(bool on);
    /// Insert sends the keystroke to the main window (true) or closes the dialog (false).
    void UseCallback(bool on);
    void SetTheString(wxString s);
    wxString GetTheString();

    /// The keystroke of the list selection and the ticked boxes; also shows its code.
    wxString makeKey();
    void populateWithScancodes();
    void populateWithASCII();

    static bool ShowToolTips();
    static wxBitmap GetBitmapResource(const wxString& name);
    static wxIcon GetIconResource(const wxString& name);

    // --- handlers ---------------------------------------------------------------------------
    void OnClose(wxCloseEvent& event);
    void KeysInitDialog(wxInitDialogEvent& event);
    void WxButtonKeysNONEClick(wxCommandEvent& event);
    void WxButtonKeysSPACEClick(wxCommandEvent& event);
    void WxButtonKeysGREATERClick(wxCommandEvent& event);
    void WxButtonFipsLESSTHANClick(wxCommandEvent& event);
    void WxButtonKeysENTERClick(wxCommandEvent& event);
    void WxButtonKeysTABClick(wxCommandEvent& event);
    void WxButtonClearClick(wxCommandEvent& event);
    void WxCheckRightAltClick(wxCommandEvent& event);
    void WxCheckRightGuiClick(wxCommandEvent& event);
    void WxCheckRightControlClick(wxCommandEvent& event);
    void WxCheckRightShiftClick(wxCommandEvent& event);
    void WxCheckLeftGuiClick(wxCommandEvent& event);
    void WxCheckLeftAltClick(wxCommandEvent& event);
    void WxCheckLeftShiftClick(wxCommandEvent& event);
    void WxCheckLeftControlClick(wxCommandEvent& event);
    void WxButtonApplyClick(wxCommandEvent& event);
    /// Apply: the keystroke chosen goes to the owner's text (or, with no owner taking it, the
    /// dialog closes).
    void ApplyKey();
    void WxListKeysSelected(wxCommandEvent& event);
    void WxListKeysDoubleClicked(wxCommandEvent& event);
    /// Escape closes the dialog as its close box does.
    void OnCharHook(wxKeyEvent& event);

    // --- state ------------------------------------------------------------------------------
    wxString theString;
    bool useCallback = false;
    bool eightBitMode = false;
    bool asciiMode = false;
    int selIndex = -1;
    Frame1* owner = nullptr;

    // --- controls ---------------------------------------------------------------------------
    wxStaticBox* WxStaticBoxShifts;
    wxCheckBox* WxCheckLeftShift;
    wxCheckBox* WxCheckLeftControl;
    wxCheckBox* WxCheckLeftGui;
    wxCheckBox* WxCheckLeftAlt;
    wxCheckBox* WxCheckRightShift;
    wxCheckBox* WxCheckRightControl;
    wxCheckBox* WxCheckRightGui;
    wxCheckBox* WxCheckRightAlt;
    wxButton* WxButtonClear;
    wxButton* WxButtonKeysENTER;
    wxButton* WxButtonKeysTAB;
    wxButton* WxButtonKeysSPACE;
    wxButton* WxButtonFipsLESSTHAN;
    wxButton* WxButtonKeysGREATER;
    wxStaticText* WxStaticKeyCode;
    wxListBox* WxListKeys;
    wxButton* WxButtonKeysNONE;
    wxButton* WxButtonApply;

private:
    wxStaticBoxSizer* WxStaticBoxSizerShifts;

    /// The ticked boxes as modifier bits.
    /// The eight modifier boxes and the modifier bit each stands for.
    struct ModifierBox {
        wxCheckBox* box;
        unsigned bit;
    };
    std::array<ModifierBox, 8> ModifierBoxes() const;
    unsigned TickedModifiers() const;
    /// Selects the list entry with this text (without regard to case; none when absent), then
    /// shows the keystroke it makes.
    void SelectEntry(const wxString& text);
    /// The dialog's smallest size: what its shown controls need.
    void UpdateMinimumSize();
    /// Names a screen reader says for the controls whose labels are not words.
    void NameControlsForScreenReaders();
};

// KeysDlg: the keystroke editor dialog. Controls, layout and handlers; what a keystroke is
// made of is decided in KeysDlgRules.
#include "keyeditor/KeysDlg.h"

#include "keys/KeyTables.h"
#include "ui/Fonts.h"
#include "ui/Frame1.h"
#include "ui/GtkSupport.h"
#include "ui/GtkStyle.h"
#include "ui/Palette.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

// Registers the class with wxWidgets' class info, so wxDynamicCast and creation by class name work
// for KeysDlg.
wxIMPLEMENT_DYNAMIC_CLASS(KeysDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(KeysDlg, wxDialog)
    EVT_CLOSE(KeysDlg::OnClose)
    EVT_INIT_DIALOG(KeysDlg::KeysInitDialog)
    EVT_BUTTON(ID_WXBUTTONKEYSNONE, KeysDlg::WxButtonKeysNONEClick)
    EVT_BUTTON(ID_WXBUTTONKEYSSPACE, KeysDlg::WxButtonKeysSPACEClick)
    EVT_BUTTON(ID_WXBUTTONKEYSGREATER, KeysDlg::WxButtonKeysGREATERClick)
    EVT_BUTTON(ID_WXBUTTONFIPSLESSTHAN, KeysDlg::WxButtonFipsLESSTHANClick)
    EVT_BUTTON(ID_WXBUTTONKEYSENTER, KeysDlg::WxButtonKeysENTERClick)
    EVT_BUTTON(ID_WXBUTTONKEYSTAB, KeysDlg::WxButtonKeysTABClick)
    EVT_BUTTON(ID_WXBUTTONCLEAR, KeysDlg::WxButtonClearClick)
    EVT_CHECKBOX(ID_WXCHECKRIGHTALT, KeysDlg::WxCheckRightAltClick)
    EVT_CHECKBOX(ID_WXCHECKRIGHTGUI, KeysDlg::WxCheckRightGuiClick)
    EVT_CHECKBOX(ID_WXCHECKRIGHTCONTROL, KeysDlg::WxCheckRightControlClick)
    EVT_CHECKBOX(ID_WXCHECKRIGHTSHIFT, KeysDlg::WxCheckRightShiftClick)
    EVT_CHECKBOX(ID_WXCHECKLEFTGUI, KeysDlg::WxCheckLeftGuiClick)
    EVT_CHECKBOX(ID_WXCHECKLEFTALT, KeysDlg::WxCheckLeftAltClick)
    EVT_CHECKBOX(ID_WXCHECKLEFTSHIFT, KeysDlg::WxCheckLeftShiftClick)
    EVT_CHECKBOX(ID_WXCHECKLEFTCONTROL, KeysDlg::WxCheckLeftControlClick)
    EVT_BUTTON(ID_WXBUTTONAPPLY, KeysDlg::WxButtonApplyClick)
    EVT_LISTBOX(ID_WXLISTKEYS, KeysDlg::WxListKeysSelected)
    EVT_LISTBOX_DCLICK(ID_WXLISTKEYS, KeysDlg::WxListKeysDoubleClicked)
    EVT_CHAR_HOOK(KeysDlg::OnCharHook)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

/// Left Control is 13 pixels high; GTK's check mark alone needs more, so there it keeps the
/// toolkit's height.
wxSize CheckSize(int id) {
#ifdef __WXGTK__
    // The id matters only off GTK.
    wxUnusedVar(id);
    return wxDefaultSize;
#else
    // Only Left Control gets a fixed height of 13; -1 keeps the default width.
    return id == KeysDlg::ID_WXCHECKLEFTCONTROL ? wxSize(-1, 13) : wxDefaultSize;
#endif
}

} // namespace

// Two-step construction: Create must follow before the dialog is used.
KeysDlg::KeysDlg() {
    Init();
}

// One-step construction. Unlike Create, it does not set wxWS_EX_BLOCK_EVENTS, fit the sizer or
// centre the dialog.
KeysDlg::KeysDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                 const wxSize& size, long style) {
    Init();
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    ShowAtOnce();
    // Null when the parent is not a Frame1; ApplyKey then hands no keystroke on, and OnClose only
    // destroys the dialog.
    owner = wxDynamicCast(parent, Frame1);
    CreateControls();
}

void KeysDlg::ShowAtOnce() {
#ifdef __WXGTK__
    // Under a window manager wxWidgets holds the first show back until the manager reports its
    // border widths, then shows the dialog where the manager likes (the screen's corner) rather
    // than where it was moved: shown at once, it opens at the place it was given.
    m_deferShow = false;
#endif
}

bool KeysDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style) {
    // Keeps the dialog's command events from travelling on to the parent window.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, title, pos, size, style, "dialog"))
        return false;
    ShowAtOnce();
    owner = wxDynamicCast(parent, Frame1);
    CreateControls();
    // Fitted to the controls first, so Centre uses the final size.
    GetSizer()->Fit(this);
    Centre();
    return true;
}

// Puts the members into a known state before the window exists; selIndex and eightBitMode are set
// later, by CreateControls.
void KeysDlg::Init() {
    theString.clear();
    useCallback = false;
    asciiMode = false;
    owner = nullptr;
    WxStaticBoxShifts = nullptr;
    WxStaticBoxSizerShifts = nullptr;
    WxCheckLeftShift = WxCheckLeftControl = WxCheckLeftGui = WxCheckLeftAlt = nullptr;
    WxCheckRightShift = WxCheckRightControl = WxCheckRightGui = WxCheckRightAlt = nullptr;
    WxButtonClear = WxButtonKeysENTER = WxButtonKeysTAB = WxButtonKeysSPACE = nullptr;
    WxButtonFipsLESSTHAN = WxButtonKeysGREATER = WxButtonKeysNONE = WxButtonApply = nullptr;
    WxStaticKeyCode = nullptr;
    WxListKeys = nullptr;
}

void KeysDlg::CreateControls() {
    // -1: no key selected until a list is filled.
    selIndex = -1;
    eightBitMode = false;

    // Layout: a row of two columns (modifiers and key buttons on the left, code and key list on
    // the right), then Insert below it.
    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(dialogSizer);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    dialogSizer->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM | wxLEFT, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    row->Add(left, 0, wxALIGN_BOTTOM | wxBOTTOM, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    row->Add(right, 0, wxEXPAND, 0);

    // GTK's own button padding needs more than the 22 pixels these buttons have; it goes.
    const auto compact = [](wxWindow* w) {
        ApplyGtkCss(w, "button { min-height: 0; min-width: 0; padding: 0 4px; }");
    };
    // Makes a 22-pixel-high button of the given width, made a child of `parent` or else of the
    // dialog. Blue buttons take the key-editor text colour, adjusted to stay readable on the
    // button.
    const auto button = [&](wxButton*& member, int id, const wxString& label, int width, bool blue,
                            wxWindow* parent = nullptr) {
        member =
            new wxButton(parent ? parent : this, id, label, wxDefaultPosition, wxSize(width, 22));
        if (blue)
            member->SetForegroundColour(palette::ReadableOn(palette::KeyEditorText(), member));
        compact(member);
        return member;
    };

    // The modifier keys, in a group box without a label.
    WxStaticBoxShifts = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    auto* shifts = WxStaticBoxSizerShifts = new wxStaticBoxSizer(WxStaticBoxShifts, wxVERTICAL);
    left->Add(shifts, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    // A null member marks a spacer row instead of a box.
    struct Box {
        wxCheckBox** member;
        int id;
        const char* label;
    };
    const Box boxes[] = {
        {&WxCheckLeftShift, ID_WXCHECKLEFTSHIFT, wxTRANSLATE("Left Shift")},
        {&WxCheckLeftControl, ID_WXCHECKLEFTCONTROL, wxTRANSLATE("Left Control")},
        {&WxCheckLeftGui, ID_WXCHECKLEFTGUI, wxTRANSLATE("Left GUI")},
        {&WxCheckLeftAlt, ID_WXCHECKLEFTALT, wxTRANSLATE("Left Alt")},
        {nullptr, 0, nullptr}, // a little gap between the left and the right keys
        {&WxCheckRightShift, ID_WXCHECKRIGHTSHIFT, wxTRANSLATE("Right SHIFT")},
        {&WxCheckRightControl, ID_WXCHECKRIGHTCONTROL, wxTRANSLATE("Right CTRL")},
        {&WxCheckRightGui, ID_WXCHECKRIGHTGUI, wxTRANSLATE("Right GUI")},
        {&WxCheckRightAlt, ID_WXCHECKRIGHTALT, wxTRANSLATE("Right ALT")},
    };
    for (const Box& b : boxes) {
        if (!b.member) {
            // A 3-pixel gap with a 5-pixel border, between the left and the right keys.
            shifts->Add(3, 0, 0, wxALL, 5);
            continue;
        }
        *b.member = new wxCheckBox(WxStaticBoxShifts, b.id, wxGetTranslation(b.label),
                                   wxDefaultPosition, CheckSize(b.id));
        (*b.member)->SetValue(false);
        shifts->Add(*b.member, 0, wxALL, 5);
    }
    // Only Left Shift gets this font.
    WxCheckLeftShift->SetFont(Tahoma(8));
    shifts->Add(button(WxButtonClear, ID_WXBUTTONCLEAR, _("Clear All Shifts"), 99, false,
                       WxStaticBoxShifts),
                0, wxALL, 5);

    left->Add(button(WxButtonKeysENTER, ID_WXBUTTONKEYSENTER, _("<ENTER>"), 84, true), 0,
              wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    left->Add(button(WxButtonKeysTAB, ID_WXBUTTONKEYSTAB, _("<TAB>"), 84, true), 0,
              wxALIGN_CENTER_HORIZONTAL, 0);
    left->Add(button(WxButtonKeysSPACE, ID_WXBUTTONKEYSSPACE, _("<SPACE>"), 84, true), 0,
              wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    auto* brackets = new wxBoxSizer(wxHORIZONTAL);
    left->Add(brackets, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    brackets->Add(button(WxButtonFipsLESSTHAN, ID_WXBUTTONFIPSLESSTHAN, _("<"), 30, true), 0,
                  wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    // A 3-pixel gap between the two bracket buttons.
    brackets->Add(3, 5, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    brackets->Add(button(WxButtonKeysGREATER, ID_WXBUTTONKEYSGREATER, _(">"), 30, true), 0,
                  wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);

    // The code of the keystroke, the key list and the "no key" button.
    WxStaticKeyCode = new wxStaticText(this, ID_WXSTATICKEYCODE, _("None"));
    WxStaticKeyCode->SetForegroundColour(palette::ReadableOn(palette::KeyEditorCode(), this));
    WxStaticKeyCode->SetFont(CourierNew(8));
    right->Add(WxStaticKeyCode, 0, wxALL, 5);
    // Single choice: makeKey reads one selection.
    WxListKeys = new wxListBox(this, ID_WXLISTKEYS, wxDefaultPosition, wxSize(132, 289), 0, nullptr,
                               wxLB_SINGLE);
    WxListKeys->SetForegroundColour(palette::ReadableOn(palette::KeyEditorText(), WxListKeys));
    WxListKeys->SetFont(CourierNew(10));
    right->Add(WxListKeys, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    right->Add(5, 2, 0, 0, 0);
    right->Add(button(WxButtonKeysNONE, ID_WXBUTTONKEYSNONE, _("<NONE>"), 84, true), 0,
               wxALIGN_CENTER_HORIZONTAL, 0);

    dialogSizer->Add(button(WxButtonApply, ID_WXBUTTONAPPLY, _("Insert"), 238, false), 0,
                     wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);

    // The names depend on asciiMode, so SetASCIIMode calls this again.
    NameControlsForScreenReaders();
    UpdateMinimumSize();
}

// Called after every change of what is shown, so the minimum follows the visible controls.
void KeysDlg::UpdateMinimumSize() {
    // However the main window sizes the dialog, nothing of it is cut off; what a mode hides
    // takes no room.
    if (wxSizer* sizer = GetSizer()) {
        SetMinClientSize(sizer->GetMinSize());
        Layout();
    }
}

void KeysDlg::NameControlsForScreenReaders() {
    SetAccessibleName(WxStaticBoxShifts, _("Modifier keys"));
    SetAccessibleName(WxListKeys, _("Keys"));
    SetAccessibleName(WxButtonKeysTAB, _("Tab key"));
    SetAccessibleName(WxButtonKeysSPACE, _("Space key"));
    SetAccessibleName(WxButtonFipsLESSTHAN, _("Less-than sign"));
    SetAccessibleName(WxButtonKeysGREATER, _("Greater-than sign"));
    // The two buttons whose keys differ for a serial reader.
    SetAccessibleName(WxButtonKeysENTER, asciiMode ? _("Carriage return") : _("Enter key"));
    SetAccessibleName(WxButtonKeysNONE, asciiMode ? _("NUL character") : _("No key"));
}

// With it on, Insert hands the keystroke to the owner and keeps the dialog open; with it off,
// Insert closes the dialog.
void KeysDlg::UseCallback(bool on) {
    useCallback = on;
}

// With `on`, the whole modifier group is hidden, Left Shift included, since the sizer call hides
// everything in the group; with it off, every box and Clear All Shifts is shown again. The `true`
// lets the search reach the group inside the nested column sizers.
void KeysDlg::Use8BitMode(bool on) {
    eightBitMode = on;
    WxCheckLeftShift->Show();
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             WxCheckLeftControl, WxCheckLeftGui, WxCheckLeftAlt, WxCheckRightShift,
             WxCheckRightControl, WxCheckRightGui, WxCheckRightAlt, WxButtonClear})
        w->Show(!on);
    // The group goes with everything in it.
    if (wxSizer* sizer = GetSizer())
        sizer->Show(WxStaticBoxSizerShifts, !on, true);
    UpdateMinimumSize();
}

// ASCII mode implies 8-bit mode. Turning it off shows Left Shift and restores the labels, but does
// not leave 8-bit mode.
void KeysDlg::SetASCIIMode(bool on) {
    asciiMode = on;
    if (on) {
        Use8BitMode(true);
        WxCheckLeftShift->Hide();
        WxButtonKeysNONE->SetLabel(_("<NUL>"));
        WxButtonKeysENTER->SetLabel(_("<CR>"));
    } else {
        WxCheckLeftShift->Show();
        WxButtonKeysNONE->SetLabel(_("<NONE>"));
        WxButtonKeysENTER->SetLabel(_("<ENTER>"));
    }
    NameControlsForScreenReaders();
    UpdateMinimumSize();
}

void KeysDlg::SetTheString(wxString s) {
    theString = s;
}

// After Insert, the last keystroke composed; empty when no key was selected.
wxString KeysDlg::GetTheString() {
    return theString;
}

// Pairs each box with its modifier bit; used both to read the boxes and to tick them when a
// keystroke is preselected.
std::array<KeysDlg::ModifierBox, 8> KeysDlg::ModifierBoxes() const {
    return {{
        {WxCheckLeftShift, kModLeftShift},
        {WxCheckLeftControl, kModLeftControl},
        {WxCheckLeftGui, kModLeftGui},
        {WxCheckLeftAlt, kModLeftAlt},
        {WxCheckRightShift, kModRightShift},
        {WxCheckRightControl, kModRightControl},
        {WxCheckRightGui, kModRightGui},
        {WxCheckRightAlt, kModRightAlt},
    }};
}

// A box hidden by 8-bit mode still counts if it is ticked.
unsigned KeysDlg::TickedModifiers() const {
    unsigned out = 0;
    for (const ModifierBox& b : ModifierBoxes())
        if (b.box->GetValue())
            out |= b.bit;
    return out;
}

// Composes the token from the selected entry and the ticked modifiers and shows its code. With no
// selection it clears the code line and returns empty.
wxString KeysDlg::makeKey() {
    const int sel = WxListKeys->GetSelection();
    if (sel == wxNOT_FOUND) {
        WxStaticKeyCode->SetLabel(wxEmptyString);
        return wxString();
    }
    const wxString key = ComposeKeyToken(WxListKeys->GetString(sel), TickedModifiers());
    WxStaticKeyCode->SetLabel(KeyCodeText(key, asciiMode));
    return key;
}

// 128 entries, one per 7-bit code, so an entry's index is its code. Unlike the scancode list,
// nothing is preselected.
void KeysDlg::populateWithASCII() {
    wxArrayString entries;
    for (int code = 0; code < 128; ++code)
        entries.Add(AsciiListEntry(code));
    // Shown again, the dialog fills its list anew rather than twice.
    WxListKeys->Set(entries);
}

void KeysDlg::populateWithScancodes() {
    wxArrayString entries;
    // The table ends at the entry with a null name.
    for (const KeyTableEntry* e = KeyTableAll(); e->name; ++e)
        entries.Add(e->name);
    WxListKeys->Set(entries);

    // Show the keystroke given with SetTheString(): its key selected, its boxes ticked.
    const KeyPreselection pre = PreselectKey(theString, entries);
    // -1 when the given keystroke names no entry; the list then has no selection.
    selIndex = pre.index;
    // Boxes are only ticked here, not cleared: boxes already ticked stay ticked.
    for (const ModifierBox& b : ModifierBoxes())
        if (pre.modifiers & b.bit)
            b.box->SetValue(true);
    if (selIndex >= 0)
        WxListKeys->SetSelection(selIndex);
    // Shows the preselected keystroke's code at once.
    makeKey();
}

// Selects and scrolls to the entry matching `text`. No match clears the selection, so makeKey
// gives empty and clears the code line.
void KeysDlg::SelectEntry(const wxString& text) {
    const int index = FindKeyEntry(WxListKeys->GetStrings(), text);
    if (index >= 0) {
        WxListKeys->SetSelection(index);
        WxListKeys->EnsureVisible(index);
    } else {
        WxListKeys->SetSelection(wxNOT_FOUND);
    }
    makeKey();
}

// True lets the dialog show tool tips.
bool KeysDlg::ShowToolTips() {
    return true;
}

wxBitmap KeysDlg::GetBitmapResource(const wxString& WXUNUSED(name)) {
    return wxNullBitmap;
}

wxIcon KeysDlg::GetIconResource(const wxString& WXUNUSED(name)) {
    return wxNullIcon;
}

// --- handlers -------------------------------------------------------------------------------

void KeysDlg::KeysInitDialog(wxInitDialogEvent& WXUNUSED(event)) {
    // The list is picked by asciiMode, so SetASCIIMode has to come before the dialog is shown.
    if (asciiMode)
        populateWithASCII();
    else
        populateWithScancodes();
    // PlaceKeysDlgOnShow may change x and y; the dialog moves only when it returns true.
    int x = 0, y = 0;
    GetPosition(&x, &y);
    if (PlaceKeysDlgOnShow(x, y))
        Move(x, y);
}

void KeysDlg::OnClose(wxCloseEvent& WXUNUSED(event)) {
    // Where the person sees it, asked of the X server: under a window manager wxWidgets may
    // report the offset inside the manager's frame (1, 20) instead.
    const wxPoint at = FramePosition(this);
    // Remembered for the next dialog's PlaceKeysDlgOnShow.
    RememberKeysDlgPlace(at.x, at.y);
    // The main window releases its editor (the one Destroy) and enables its insert-key button.
    // A dialog the main window does not know as its editor only destroys itself.
    if (owner && owner->KeysEditor == this)
        owner->KeysDestroyed();
    else
        Destroy();
}

void KeysDlg::OnCharHook(wxKeyEvent& event) {
    // Only a bare Escape closes, the way the close box does; every other key goes on to the
    // controls.
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers()) {
        Close();
        return;
    }
    event.Skip();
}

// Clears the modifiers first, so no modifier combines with the no-key entry.
void KeysDlg::WxButtonKeysNONEClick(wxCommandEvent& event) {
    WxButtonClearClick(event);
    SelectEntry(asciiMode ? "<NUL>" : "<NONE>");
}

// Serial readers send a carriage return, named <CR> in the ASCII list.
void KeysDlg::WxButtonKeysENTERClick(wxCommandEvent& WXUNUSED(event)) {
    SelectEntry(asciiMode ? "<CR>" : "<ENTER>");
}

void KeysDlg::WxButtonKeysTABClick(wxCommandEvent& WXUNUSED(event)) {
    SelectEntry("<TAB>");
}

void KeysDlg::WxButtonKeysSPACEClick(wxCommandEvent& WXUNUSED(event)) {
    SelectEntry("<SPACE>");
}

void KeysDlg::WxButtonFipsLESSTHANClick(wxCommandEvent& WXUNUSED(event)) {
    SelectEntry("<LESSTHAN>");
}

void KeysDlg::WxButtonKeysGREATERClick(wxCommandEvent& WXUNUSED(event)) {
    SelectEntry("<GREATERTHAN>");
}

void KeysDlg::WxButtonClearClick(wxCommandEvent& WXUNUSED(event)) {
    // SetValue raises no click event; the code line keeps its text until the next change.
    for (wxCheckBox* box :
         {WxCheckLeftShift, WxCheckLeftControl, WxCheckLeftGui, WxCheckLeftAlt, WxCheckRightShift,
          WxCheckRightControl, WxCheckRightGui, WxCheckRightAlt})
        box->SetValue(false);
}

// Each modifier box composes the keystroke anew, so the code line follows the ticks.
void KeysDlg::WxCheckRightAltClick(wxCommandEvent& WXUNUSED(event)) {
    makeKey();
}
void KeysDlg::WxCheckRightGuiClick(wxCommandEvent& WXUNUSED(event)) {
    makeKey();
}
void KeysDlg::WxCheckRightControlClick(wxCommandEvent& WXUNUSED(event)) {
    makeKey();
}
void KeysDlg::WxCheckRightShiftClick(wxCommandEvent& WXUNUSED(event)) {
    makeKey();
}
void KeysDlg::WxCheckLeftGuiClick(wxCommandEvent& WXUNUSED(event)) {
    makeKey();
}
void KeysDlg::WxCheckLeftAltClick(wxCommandEvent& WXUNUSED(event)) {
    makeKey();
}
void KeysDlg::WxCheckLeftShiftClick(wxCommandEvent& WXUNUSED(event)) {
    makeKey();
}
void KeysDlg::WxCheckLeftControlClick(wxCommandEvent& WXUNUSED(event)) {
    makeKey();
}
// A new key selection composes the keystroke anew.
void KeysDlg::WxListKeysSelected(wxCommandEvent& WXUNUSED(event)) {
    makeKey();
}

void KeysDlg::WxButtonApplyClick(wxCommandEvent& WXUNUSED(event)) {
    ApplyKey();
}

// Shared by Insert and a double-click. Composes the keystroke and, in callback mode, hands it to
// the owner.
void KeysDlg::ApplyKey() {
    theString = makeKey();
    if (!useCallback) {
        // Nobody takes the keystroke: the dialog closes the way its close box does.
        Close();
        return;
    }
    // In 8-bit mode the scancode name <ENTER> is sent as <CR>.
    if (eightBitMode && theString == "<ENTER>")
        theString = "<CR>";
    // Nothing selected makes no keystroke; PutKey would still replace a selection in the text.
    if (owner && !theString.empty())
        owner->PutKey(theString);
    // The next key can be picked at once.
    WxListKeys->SetFocus();
}

// A double-click inserts the key just as Insert does.
void KeysDlg::WxListKeysDoubleClicked(wxCommandEvent& WXUNUSED(event)) {
    ApplyKey();
}

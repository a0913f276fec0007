// The active field's keystroke text: typing, clean-up, the keystroke parse that turns every
// enabled field's text into reader bytes, the count line, and the Clear button.
#include "ui/Frame1.h"
#include "ui/Palette.h"

#include "config/FieldKeyRules.h"
#include "keyeditor/KeysDlg.h"
#include "ui/GtkSupport.h"
#include "keyeditor/KeystrokeCtrl.h"
#include "keys/TokenCleanup.h"

#include <wx/bmpbuttn.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/utils.h>

void Frame1::WxMemo2Updated1(wxCommandEvent& WXUNUSED(event)) {
    // The handler's own changes to the text raise this event again, and so does filling the
    // box from the model; both are ignored.
    if (Memo2Busy || FillingControls || !WxMemo2)
        return;
    Memo2Busy = true;

    long p = WxMemo2->GetInsertionPoint();
    if (p > 200) {
        Memo2Busy = false;
        return;
    }
    const wxString typed = WxMemo2->GetValue();
    wxString text = typed;
    const bool replaced = ReplaceTypedWhiteSpace(text, p, SerialMode);

    int caret = static_cast<int>(p);
    bool changed = false;
    const wxString cleaned = CleanupTokenString(text, caret, changed, SerialMode);
    const wxString shown = changed ? cleaned : text;

    if (activeField >= 1 && activeField <= kUserFieldCount) {
        Model.Field[activeField].keyText = shown;
        ParseFieldKeys();
    }

    if (replaced || changed) {
        // GTK is still inside its own insertion when it reports the change: the text buffer
        // must not be modified from here, so the tidied text is put in on the next turn of the
        // event loop, unless the user has changed the text in between.
        const long newCaret = replaced && !changed ? p : caret;
        CallAfter([this, typed, shown, newCaret] {
            if (!WxMemo2 || WxMemo2->GetValue() != typed)
                return;
            Memo2Busy = true;
            WxMemo2->SetValue(shown);
            WxMemo2->SetInsertionPoint(newCaret);
            Memo2Busy = false;
        });
    }
    Memo2Busy = false;
}

int Frame1::ParseFieldKeys() {
    if (activeField < 1 || activeField > kUserFieldCount)
        return 0;
    const int room = ParseFieldKeystrokes(Model, activeField, SerialMode);
    if (Model.Field[activeField].enable && WxStaticMemory) {
        const int capacity = FieldKeyCapacity(SerialMode);
        const KeyCountLine line = FieldKeyCountLine(capacity - room, capacity);
        // The colour first: GTK redraws the label when its text changes.
        switch (line.look) {
        case KeyCountLook::Room:
            WxStaticMemory->SetForegroundColour(
                palette::ReadableOn(palette::RoomLeft(), WxStaticMemory->GetParent()));
            break;
        case KeyCountLook::Full:
            WxStaticMemory->SetForegroundColour(
                palette::ReadableOn(palette::RoomFull(), WxStaticMemory->GetParent()));
            break;
        case KeyCountLook::Over:
            WxStaticMemory->SetForegroundColour(
                palette::ReadableOn(palette::RoomOver(), WxStaticMemory->GetParent()));
            break;
        }
        WxStaticMemory->SetLabel(line.text);
    }
    return room;
}

void Frame1::PutKey(wxString token) {
    if (ParseFieldKeys() > 0 && WxMemo2) {
        long from = 0, to = 0;
        WxMemo2->GetSelection(&from, &to);
        if (from != to)
            WxMemo2->Remove(from, to); // the token replaces a selection, as typing would
        WxMemo2->WriteText(token);
    } else {
        wxBell();
    }
}

void Frame1::WxBitmapButtonFieldInsertKeyClick1(wxCommandEvent& WXUNUSED(event)) {
    // One editor per main window; the button stays disabled while it is open.
    if (!KeysEditor)
        KeysEditor = new KeysDlg(this, KeysDlg::ID_KEYSDLG, _("Keys"), wxDefaultPosition,
                                 wxDefaultSize, KeysDlg::kStyle);
    KeysEditor->Use8BitMode(false);
    KeysEditor->SetASCIIMode(SerialMode);
    // Beside the keystroke text the first time; where the user left it afterwards. Placed once,
    // before it is shown: a second move while the window manager is still placing it may be
    // lost (it then opens at the screen's corner).
    const wxPoint at = FramePosition(this);
    if (LastPosFlag)
        KeysEditor->Move(LastPos[0], LastPos[1]);
    else
        KeysEditor->Move(at.x + kKeysDlgOffsetX, at.y + kKeysDlgOffsetY);
    KeysEditor->SetSize(268, 412);
    KeysEditor->UseCallback(true);
    KeysEditor->Show();
    if (WxBitmapButtonFieldInsertKey)
        WxBitmapButtonFieldInsertKey->Disable();
}

void Frame1::KeysDestroyed() {
    if (KeysEditor) {
        KeysEditor->Destroy();
        KeysEditor = nullptr;
    }
    if (WxBitmapButtonFieldInsertKey)
        WxBitmapButtonFieldInsertKey->Enable();
}

void Frame1::WxButtonFieldClearKeysClick1(wxCommandEvent& WXUNUSED(event)) {
    const int answer = wxMessageBox(_("Do you want clear all keystrokes for this field?"),
                                    _("Confirm Clear Keystrokes"),
                                    wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr);
    if (answer == wxYES && WxMemo2) {
        WxMemo2->Clear();
        WxMemo2->SetFocus();
    }
}

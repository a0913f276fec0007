// The active field's keystroke text: typing, clean-up, the keystroke parse that turns every
// enabled field's text into reader bytes, the count line, and the Clear button.
#include "ui/Frame1.h"
#include "ui/Palette.h"

#include "keyeditor/KeysDlg.h"
#include "keyeditor/KeystrokeCtrl.h"
#include "keys/AsciiTokens.h"
#include "keys/ScancodeTokens.h"
#include "keys/TokenCleanup.h"

#include <wx/bmpbuttn.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <cstring>

void Frame1::WxMemo2Updated1(wxCommandEvent& WXUNUSED(event)) {
    // The handler's own changes to the text raise this event again; they are ignored.
    if (Memo2Busy || !WxMemo2)
        return;
    Memo2Busy = true;

    long p = WxMemo2->GetInsertionPoint();
    if (p > 200) {
        Memo2Busy = false;
        return;
    }
    const wxString typed = WxMemo2->GetValue();
    wxString text = typed;
    bool replaced = false;
    if (p > 0 && p <= static_cast<long>(text.length())) {
        // White space typed into the box becomes its token.
        const wxUniChar c = text[p - 1];
        wxString token;
        if (c == ' ')
            token = "<SPACE>";
        else if (c == '\t')
            token = "<TAB>";
        else if (c == '\n' || c == '\r')
            token = SerialMode ? "<CR>" : "<ENTER>";
        if (!token.empty()) {
            text.replace(p - 1, 1, token);
            p += static_cast<long>(token.length()) - 1;
            replaced = true;
        }
    }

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
    for (int j = 1; j <= kUserFieldCount; ++j) {
        UserField& f = Model.Field[j];
        f.keyCount = 0;
        if (f.enable) {
            if (SerialMode)
                TokenizeStringToAscii(f.keyText, f.keydata, f.keyCount, kSerialKeyCapacity);
            else
                TokenizeStringToScancode(f.keyText, f.keydata, f.keyCount, kUsbKeyCapacity);
        } else {
            std::memset(f.keydata, 0, sizeof f.keydata);
        }
    }
    const int capacity = SerialMode ? kSerialKeyCapacity : kUsbKeyCapacity;
    const int used = Model.Field[activeField].keyCount;
    const int room = capacity - used;
    Model.DelimiterRoom = room;

    if (Model.Field[activeField].enable && WxStaticMemory) {
        // The conversions stop at the capacity, so the room is never negative here.
        WxStaticMemory->SetForegroundColour(room > 0 ? palette::RoomLeft() : palette::RoomFull());
        WxStaticMemory->SetLabel(
            wxString::Format(_("Keystrokes: %d of %d keystrokes used."), used, capacity));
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
    int x = 0, y = 0;
    GetPosition(&x, &y);
    // Beside the keystroke text the first time; where the user left it afterwards (the editor
    // moves itself there when shown).
    KeysEditor->Move(x + kKeysDlgOffsetX, y + kKeysDlgOffsetY);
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

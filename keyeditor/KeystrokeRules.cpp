// The key filter of the keystroke text box, without the window.
#include "keyeditor/KeystrokeRules.h"

#include <wx/defs.h>
#include <wx/intl.h>

namespace {

/// Position of the last `ch` before `end`, -1 when there is none.
long LastBefore(const wxString& text, wxUniChar ch, long end) {
    for (long i = end - 1; i >= 0; --i)
        if (text[i] == ch)
            return i;
    return -1;
}

/// Position of the first `ch` at or after `from`, -1 when there is none.
long FirstFrom(const wxString& text, wxUniChar ch, long from) {
    const long n = static_cast<long>(text.length());
    for (long i = from; i < n; ++i)
        if (text[i] == ch)
            return i;
    return -1;
}

bool IsDeleteOrSideways(int keyCode) {
    switch (keyCode) {
    case WXK_BACK:
    case WXK_DELETE:
    case WXK_HOME:
    case WXK_END:
    case WXK_LEFT:
    case WXK_RIGHT:
    // The keypad's own editing keys (Num Lock off) do the same job on GTK.
    case WXK_NUMPAD_DELETE:
    case WXK_NUMPAD_HOME:
    case WXK_NUMPAD_END:
    case WXK_NUMPAD_LEFT:
    case WXK_NUMPAD_RIGHT:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsCaretInsideToken(const wxString& text, long caret) {
    const long n = static_cast<long>(text.length());
    if (caret <= 0 || caret >= n)
        return false;
    const long lt = LastBefore(text, '<', caret);
    const long gt = LastBefore(text, '>', caret);
    const long ltAfter = FirstFrom(text, '<', caret);
    const long gtAfter = FirstFrom(text, '>', caret);
    return lt >= 0 && lt > gt && gtAfter >= 0 && (ltAfter == -1 || ltAfter > gtAfter);
}

bool IsKeystrokeKeyAllowed(const wxString& text, long caret, int room, int keyCode, bool shift) {
    if (IsDeleteOrSideways(keyCode))
        return true;
    // Shift with comma or period would type a bracket by hand and break the token syntax.
    if ((keyCode == ',' || keyCode == '.') && shift)
        return false;
    return room > 0 && !IsCaretInsideToken(text, caret);
}

bool IsTypingKey(int keyCode, int modifiers) {
    // Ctrl or Alt alone make a shortcut; Ctrl+Alt together is AltGr on many layouts and types.
    const int ctrlAlt = modifiers & (wxMOD_CONTROL | wxMOD_ALT);
    if (ctrlAlt == wxMOD_CONTROL || ctrlAlt == wxMOD_ALT)
        return false;
    if (keyCode == WXK_TAB || keyCode == WXK_RETURN || keyCode == WXK_SPACE)
        return true;
    // Printable ASCII and Latin-1 characters; WXK_DELETE (127) sits between them.
    if (keyCode > WXK_SPACE && keyCode < 256 && keyCode != WXK_DELETE)
        return true;
    if (keyCode >= WXK_NUMPAD0 && keyCode <= WXK_NUMPAD9)
        return true;
    switch (keyCode) {
    case WXK_NUMPAD_SPACE:
    case WXK_NUMPAD_TAB:
    case WXK_NUMPAD_ENTER:
    case WXK_NUMPAD_MULTIPLY:
    case WXK_NUMPAD_ADD:
    case WXK_NUMPAD_SEPARATOR:
    case WXK_NUMPAD_SUBTRACT:
    case WXK_NUMPAD_DECIMAL:
    case WXK_NUMPAD_DIVIDE:
    case WXK_NUMPAD_EQUAL:
        return true;
    default:
        return false;
    }
}

wxString TokenTypedForKey(int keyCode, int modifiers) {
    if (modifiers & (wxMOD_CONTROL | wxMOD_ALT))
        return wxString();
    if (keyCode >= WXK_F1 && keyCode <= WXK_F12)
        return wxString::Format("<F%d>", keyCode - WXK_F1 + 1);
    return wxString();
}

wxString KeystrokeBoxHint() {
    return _("Keystroke box: Tab and F1..F12 are keystrokes here; Ctrl+Tab leaves it.");
}

wxString KeystrokeBoxTip() {
    return _("The keystrokes typed before this field's data. Keys pressed here are written as "
             "tokens (Tab as <TAB>, F1 as <F1>); Ctrl+Tab moves on to the next control, "
             "Ctrl+Shift+Tab back.");
}

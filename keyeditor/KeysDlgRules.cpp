// The keystroke editor's decisions, without the window.
#include "keyeditor/KeysDlgRules.h"

#include "keys/AsciiTokens.h"
#include "keys/KeyTables.h"
#include "keys/ScancodeTokens.h"

#include <wx/translation.h>

#include <algorithm>

int LastPos[2] = {0, 0};
bool LastPosFlag = false;

namespace {

struct BoxPrefix {
    unsigned box;
    const char* prefix;
};

// Each prefix is put in front of what is there already, so the token reads in the reverse
// order: Shift+, Ctrl+, Gui+, Alt+, SHIFT+, CTRL+, GUI+, ALT+ from the left.
const BoxPrefix kPrefixes[] = {
    {kModRightAlt, "ALT+"},     {kModRightGui, "GUI+"},    {kModRightControl, "CTRL+"},
    {kModRightShift, "SHIFT+"}, {kModLeftAlt, "Alt+"},     {kModLeftGui, "Gui+"},
    {kModLeftControl, "Ctrl+"}, {kModLeftShift, "Shift+"},
};

/// The shift pair with `ch` on the given side; the character on the other side, or 0.
char ShiftPartner(wxUniChar ch, bool shifted) {
    if (!ch.IsAscii())
        return 0;
    const char c = static_cast<char>(ch.GetValue());
    for (const char* pair = KeyTableShifts(); pair[0] != '\0' && pair[1] != '\0'; pair += 2) {
        if (pair[shifted ? 1 : 0] == c)
            return pair[shifted ? 0 : 1];
    }
    return 0;
}

} // namespace

wxString ComposeKeyToken(const wxString& entry, unsigned modifiers) {
    if (entry.empty())
        return wxString();
    wxString key = entry;
    for (const BoxPrefix& p : kPrefixes)
        if (modifiers & p.box)
            key.Prepend(p.prefix);

    // Left Shift alone on a character: the character that key types with Shift.
    if (key.Freq('+') == 1 && key.StartsWith("Shift+") && key.length() == 7) {
        const wxUniChar c = key.Last();
        if (c >= 'a' && c <= 'z') {
            key = wxString(c).Upper();
        } else if (const char shifted = ShiftPartner(c, false)) {
            key = wxString(shifted);
        }
    }

    // A modified key is one token: its own brackets go, the whole gets a pair.
    if (key.length() > 1 && key.find('+', 1) != wxString::npos) {
        key.Replace("<", "");
        key.Replace(">", "");
        key = "<" + key + ">";
    }
    return key;
}

wxString KeyCodeText(const wxString& token, bool ascii) {
    if (token.empty())
        return wxString();
    unsigned int code = 0;
    // A failed conversion still shows what it found (the modifier bits of an unknown key).
    if (ascii) {
        OneTokenStringToAscii(token, code);
        return wxString::Format(_("ASCII Code 0x%02X"), code);
    }
    if (!OneTokenStringToScancode(token, code) && token.StartsWith("<")) {
        // A modified key without a code of its own (`<Shift+KP_+>`): the modifier keys still
        // have theirs.
        code = 0;
        for (const KeyModifier* m = KeyModifiers(); m->prefix; ++m)
            if (token.find(m->prefix, 1) != wxString::npos)
                code |= m->bit << 8;
    }
    return wxString::Format(_("Scan Code 0x%04X"), code);
}

wxString AsciiListEntry(int code) {
    switch (code) {
    case 0:
        return "<NUL>";
    case 8:
        return "<BS>";
    case 9:
        return "<TAB>";
    case 10:
        return "<LF>";
    case 13:
        return "<CR>";
    case 32:
        return "<SPACE>";
    case '<':
        return "<LESSTHAN>"; // the brackets belong to the token syntax
    case '>':
        return "<GREATERTHAN>";
    default:
        break;
    }
    if ((code > 0 && code < 32) || code == 127)
        return wxString::Format("<0x%02X>", code);
    if (code > 32 && code < 127)
        return wxString(static_cast<char>(code));
    return wxString();
}

int FindKeyEntry(const wxArrayString& entries, const wxString& text) {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].IsSameAs(text, false))
            return static_cast<int>(i);
    return -1;
}

KeyPreselection PreselectKey(const wxString& token, const wxArrayString& entries) {
    KeyPreselection r;
    r.index = FindKeyEntry(entries, token);
    // An upper-case letter is its lower-case key with Shift.
    if (token.length() == 1 && token[0] >= 'A' && token[0] <= 'Z')
        r.modifiers |= kModLeftShift;
    if (r.index >= 0)
        return r;

    // The boxes named by the prefixes, and where the key after the last prefix starts. Keys
    // may hold a "+" of their own ("<KP_+>"), so the prefixes, not the last "+", mark the end.
    size_t keyStart = 0;
    bool anyPrefix = false;
    for (const BoxPrefix& p : kPrefixes) {
        const size_t at = token.rfind(p.prefix);
        if (at == wxString::npos)
            continue;
        r.modifiers |= p.box;
        anyPrefix = true;
        keyStart = std::max(keyStart, at + wxStrlen(p.prefix));
    }
    if (!anyPrefix) {
        const size_t plus = token.rfind('+');
        keyStart = plus == wxString::npos ? 0 : plus + 1;
    }

    wxString base = token;
    if (token.length() > 1) {
        const wxString rest = token.Mid(keyStart);
        base = rest.length() > 2 ? "<" + rest : rest.Left(1);
    }

    r.index = FindKeyEntry(entries, base);
    if (r.index < 0 && base.length() == 1) {
        // A shifted character is its unshifted key with Shift ("!" is Shift and "1").
        if (const char unshifted = ShiftPartner(base[0], true)) {
            r.modifiers |= kModLeftShift;
            r.index = FindKeyEntry(entries, wxString(unshifted));
        }
    }
    return r;
}

bool PlaceKeysDlgOnShow(int& x, int& y) {
    if (LastPosFlag) {
        x = LastPos[0];
        y = LastPos[1];
        return true;
    }
    RememberKeysDlgPlace(x, y);
    return false;
}

void RememberKeysDlgPlace(int x, int y) {
    LastPos[0] = x;
    LastPos[1] = y;
    LastPosFlag = true;
}

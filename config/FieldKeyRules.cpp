// The keystroke text of the Fields page without the window (see FieldKeyRules.h).
#include "config/FieldKeyRules.h"

#include "keys/AsciiTokens.h"
#include "keys/ScancodeTokens.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstring>
#include <vector>

// The capacity is counted in keystrokes. Each keystroke stores one byte on a serial reader and two
// on a USB reader.
int FieldKeyCapacity(bool serial) {
    return serial ? kSerialKeyCapacity : kUsbKeyCapacity;
}

wxString TypedWhiteSpaceToken(wxUniChar c, bool serial) {
    if (c == ' ')
        return "<SPACE>";
    if (c == '\t')
        return "<TAB>";
    if (c == '\n' || c == '\r')
        return serial ? "<CR>" : "<ENTER>";
    return wxString();
}

// Example: text "ab " with caret 3 finds ' ' at index 2, giving "ab<SPACE>" and caret 3 + 7 - 1 =
// 9. A caret of 0 or past the end returns false and leaves both text and caret untouched.
bool ReplaceTypedWhiteSpace(wxString& text, long& caret, bool serial) {
    if (caret <= 0 || caret > static_cast<long>(text.length()))
        return false;
    const wxString token = TypedWhiteSpaceToken(text[caret - 1], serial);
    if (token.empty())
        return false;
    text.replace(caret - 1, 1, token);
    caret += static_cast<long>(token.length()) - 1;
    return true;
}

namespace {

/// Converts all of `text` into `bytes` (resized to fit): every keystroke takes at least one
/// character of the text, so one more keystroke than characters can never be needed.
int ConvertAll(const wxString& text, bool serial, std::vector<unsigned char>& bytes) {
    // The buffer gets two bytes per possible keystroke, enough for USB. Example: "abc" allows 4
    // keystrokes and an 8-byte zeroed buffer.
    const int most = static_cast<int>(text.length()) + 1;
    bytes.assign(2 * static_cast<size_t>(most), 0);
    int count = 0;
    if (serial)
        TokenizeStringToAscii(text, bytes.data(), count, most);
    else
        TokenizeStringToScancode(text, bytes.data(), count, most);
    return count;
}

} // namespace

int FieldKeystrokeCount(const wxString& text, bool serial) {
    std::vector<unsigned char> bytes;
    return ConvertAll(text, serial, bytes);
}

// Every user field is re-parsed, not just the active one, since a write sends them all. Only the
// active field's uncapped total feeds the returned room.
int ParseFieldKeystrokes(ConfigModel& model, int activeField, bool serial) {
    if (activeField < 1 || activeField > kUserFieldCount)
        return 0;
    const int capacity = FieldKeyCapacity(serial);
    const int bytesPerKey = serial ? 1 : 2;
    int activeTotal = 0;
    std::vector<unsigned char> bytes;
    for (int j = 1; j <= kUserFieldCount; ++j) {
        UserField& f = model.Field[j];
        f.keyCount = 0;
        if (!f.enable) {
            std::memset(f.keydata, 0, sizeof f.keydata);
            continue;
        }
        const int total = ConvertAll(f.keyText, serial, bytes);
        // What is beyond the capacity is counted for the user but never stored.
        f.keyCount = std::min(total, capacity);
        // Only the stored keystrokes are copied; bytes of keydata past them keep whatever they
        // held.
        std::memcpy(f.keydata, bytes.data(), static_cast<size_t>(f.keyCount * bytesPerKey));
        if (j == activeField)
            activeTotal = total;
    }
    // Example: capacity 8 with a text of 13 keystrokes gives -5, which FieldKeyCountLine later
    // turns into "delete 5".
    model.DelimiterRoom = capacity - activeTotal;
    return model.DelimiterRoom;
}

// Example: used 13 and capacity 8 gives Over with "delete 5 of 13". Used 8 gives Full, and used 3
// gives Room.
KeyCountLine FieldKeyCountLine(int used, int capacity) {
    KeyCountLine line;
    if (used > capacity) {
        line.look = KeyCountLook::Over;
        line.text = wxString::Format(_("Keystrokes: delete %d of %d keystrokes used."),
                                     used - capacity, used);
    } else {
        line.look = used == capacity ? KeyCountLook::Full : KeyCountLook::Room;
        line.text = wxString::Format(_("Keystrokes: %d of %d keystrokes used."), used, capacity);
    }
    return line;
}

// The keystroke text of the Fields page without the window: white space typed into the box
// becomes its token, and the keystroke parse turns every enabled field's text into the bytes a
// write sends, counting keystrokes beyond what the field holds so the user can be told.
#pragma once

#include "config/ConfigModel.h"

#include <wx/string.h>

/// Keystrokes a field holds: 16 characters for a serial reader, 8 keystrokes for a USB reader.
int FieldKeyCapacity(bool serial);

/// The token white space typed into the keystroke box becomes: a blank "<SPACE>", a tab
/// "<TAB>", a line break "<CR>" for a serial reader and "<ENTER>" for a USB reader. Empty for
/// any other character.
wxString TypedWhiteSpaceToken(wxUniChar c, bool serial);

/// Replaces the white space character just before `caret` in `text` by its token and moves
/// `caret` to just after the token. False, with both untouched, when that character is no
/// white space (or the caret is at the start or outside the text).
bool ReplaceTypedWhiteSpace(wxString& text, long& caret, bool serial);

/// Keystrokes `text` converts to for a reader kind, all of them, also beyond the capacity.
int FieldKeystrokeCount(const wxString& text, bool serial);

/// The model half of the keystroke parse. Every enabled field's text goes into its `keydata`
/// (never more than the field holds; bytes after the last keystroke keep their values) and
/// `keyCount`; a disabled field gets 0 and zero bytes. Returns the room left in the active field,
/// its capacity minus all the keystrokes of its text, negative when the text holds more than the
/// field, and stores it in `DelimiterRoom`. An active field outside 1..11: 0 and nothing changes.
int ParseFieldKeystrokes(ConfigModel& model, int activeField, bool serial);

/// How the count line under the keystroke box looks.
enum class KeyCountLook {
    Room, ///< room left (green)
    Full, ///< exactly full (olive)
    Over, ///< more keystrokes than the field holds (dark red)
};

struct KeyCountLine {
    wxString text;
    KeyCountLook look = KeyCountLook::Room;
};

/// The count line for `used` keystrokes of a field holding `capacity`: "Keystrokes: 3 of 8
/// keystrokes used.", or, over the capacity, how many to delete: "Keystrokes: delete 5 of 13
/// keystrokes used.".
KeyCountLine FieldKeyCountLine(int used, int capacity);

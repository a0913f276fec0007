// The key filter of the keystroke text box, without the window: which key presses may reach
// the text so that the token text stays something the clean-up can tidy.
#pragma once

#include <wx/string.h>

/// True when `caret` (0 .. text length) sits strictly inside a bracketed token such as
/// "<ENTER>": there is an opening "<" before it that no ">" has closed yet, and a ">" after it
/// that comes before the next "<". At either end of the text the caret is never inside.
bool IsCaretInsideToken(const wxString& text, long caret);

/// Decides one key press of the keystroke text box. `room` is the keystroke room left in the
/// active field (0 = full; negative = over full, after a paste or a read). Deleting and moving left
/// or right always pass; the comma and period keys never pass with Shift (they would type "<" and
/// ">"); every other key passes only with room left and the caret outside a token.
bool IsKeystrokeKeyAllowed(const wxString& text, long caret, int room, int keyCode, bool shift);

/// True when the key would put a character into the text (letters, digits, punctuation, Space,
/// Tab, Enter, keypad characters) rather than move the caret, delete or run a shortcut.
/// `modifiers` is a wxMOD_* mask. Used to stop typing once the text has reached its length limit.
bool IsTypingKey(int keyCode, int modifiers);

/// The token a key writes by itself in the keystroke text box: "<F1>" to "<F12>" for the
/// function keys, which a text box would otherwise drop; empty for every other key and for
/// any key with Ctrl or Alt held.
wxString TokenTypedForKey(int keyCode, int modifiers);

/// What the keystroke text box tells a person while it has the focus (in the status bar, so
/// short): its keys are keystrokes, and how to leave it. Its tooltip says the same at length.
wxString KeystrokeBoxHint();
wxString KeystrokeBoxTip();

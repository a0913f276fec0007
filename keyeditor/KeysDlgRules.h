// The keystroke editor's decisions, without the window: the token built from a list entry and
// the ticked modifier keys, the code shown under the list, the texts of the ASCII list, the
// entry and boxes picked for a given token, and where the dialog opens.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

/// The eight modifier boxes of the editor, as their bits in the modifier byte of a keystroke
/// word (mixed case in a token = left key, upper case = right key).
enum KeyModifierBox : unsigned {
    kModLeftControl = 0x01,
    kModLeftShift = 0x02,
    kModLeftAlt = 0x04,
    kModLeftGui = 0x08,
    kModRightControl = 0x10,
    kModRightShift = 0x20,
    kModRightAlt = 0x40,
    kModRightGui = 0x80,
};

/// The keystroke token for list entry `entry` with the boxes in `modifiers` ticked. Prefixes
/// read Shift+, Ctrl+, Gui+, Alt+, SHIFT+, CTRL+, GUI+, ALT+ from the left; Left Shift alone on
/// a character gives its shifted character ("a" -> "A", "1" -> "!") where there is one; a token
/// with a prefix is bracketed (`<Ctrl+ALT+ENTER>`, `<Shift+,>`). Empty entry: empty text.
wxString ComposeKeyToken(const wxString& entry, unsigned modifiers);

/// The line under the list for `token`: "Scan Code 0x%04X" (USB) or "ASCII Code 0x%02X"
/// (serial) filled with what the conversion gives, even when it fails part way (a modified key
/// that has no code still shows its modifier bits). Empty token: empty text.
wxString KeyCodeText(const wxString& token, bool ascii);

/// Entry `code` (0..127) of the serial reader's list: a name for the control characters and
/// the characters the token text cannot hold, "<0x%02X>" for the other control codes, and the
/// character itself for the rest.
wxString AsciiListEntry(int code);

/// Index of the entry equal to `text` without regard to case; -1 when there is none.
int FindKeyEntry(const wxArrayString& entries, const wxString& text);

/// What the editor shows for a token it is given: the list entry (-1 = none) and the boxes.
struct KeyPreselection {
    int index = -1;
    unsigned modifiers = 0;
};

/// Reads `token` (as built by ComposeKeyToken) back into a list entry of `entries` and the
/// modifier boxes: `<Shift+ENTER>` is "<ENTER>" with Left Shift, "A" is "a" with Left Shift,
/// "!" is "1" with Left Shift.
KeyPreselection PreselectKey(const wxString& token, const wxArrayString& entries);

/// Where the editor's top-left corner goes the first time it opens: right of and below the
/// main window's corner.
constexpr int kKeysDlgOffsetX = 630;
constexpr int kKeysDlgOffsetY = 45;

/// The editor's last screen position, kept for the next opening (one for the process, shared
/// by every main window). `LastPosFlag` is set once `LastPos` holds a position.
extern int LastPos[2];
extern bool LastPosFlag;

/// The dialog is being shown at (x, y): when a last position is known, (x, y) become it and the
/// result is true (move there); otherwise (x, y) is remembered and the result is false.
bool PlaceKeysDlgOnShow(int& x, int& y);

/// The dialog closes at (x, y): remembered for the next opening.
void RememberKeysDlgPlace(int x, int y);

// The vocabulary of keystroke text: the key table (token name <-> key code), the shift pairs of
// the US layout and the eight modifier keys. Everything else in keys/ stands on these tables.
#pragma once

/// One key of the key table. `name` is one lower-case character for a character key and
/// "<NAME>" for every other key; only the low 8 bits of `code` are used.
struct KeyTableEntry {
    int code;
    const char* name;
};

/// Number of keys in the key table (the end entry not counted).
constexpr int kKeyTableSize = 102;

/// The key table: 102 entries in a fixed order, then an end entry whose `name` is null.
/// Where a lookup could match more than one entry, the first one wins. Static, read only.
const KeyTableEntry* KeyTableAll();

/// The shift table: 19 pairs "unshifted, shifted" ("1!2@...`~"), NUL-terminated. Static, read only.
const char* KeyTableShifts();

/// Whether `ch` is the shifted character of a shift pair; if so `code` is the scancode of the
/// pair's unshifted key with left Shift (0x02 in the high byte). `code` is 0 otherwise.
bool isPunctuation(char ch, unsigned int& code);

/// One modifier key: its bit in the modifier byte (the high byte of a scancode), its prefix in
/// a modified key (`<Ctrl+a>`) and its name in a key-on token (`<KeyOn_Ctrl>`).
struct KeyModifier {
    unsigned int bit;
    const char* prefix;
    const char* name;
};

constexpr int kKeyModifierCount = 8;

/// The eight modifiers in the order in which prefixes and names are written:
/// Shift, Ctrl, Alt, Gui, SHIFT, CTRL, ALT, GUI (mixed case = left key, upper case = right key).
/// Followed by an end entry whose `prefix` is null. Static, read only.
const KeyModifier* KeyModifiers();

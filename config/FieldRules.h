// Rules of the field editor and the option pages that need no window: the character set of a
// track, the termination character as text and back, the beeper choices, which field controls
// a field's settings call for, and the key-time steps.
#pragma once

#include <wx/string.h>

// --- track character sets ----------------------------------------------------------------

/// The two character sets a track can be encoded in.
enum class TrackCharset {
    Numeric,      ///< 16 codes, "0123456789:;<=>?"
    Alphanumeric, ///< 64 codes, blank to underscore
};

/// The characters of a set in code order (the character of code c is entry c).
const char* CharsetTable(TrackCharset set);

/// Number of codes of a set: 16 or 64.
int CharsetSize(TrackCharset set);

/// The set a track uses, from the first character code (start sentinel) of its last card.
/// 0x45 always means alphanumeric; otherwise track 1 is alphanumeric unless the byte is 0x0B,
/// and every other track is numeric. Before any card the byte is 0.
TrackCharset CharsetForTrack(int track, unsigned char startSentinel);

// --- termination character ---------------------------------------------------------------

/// The text the termination box shows for `code` on a track of set `set`: the set's character
/// (code masked to the set's size), "<SPACE>" for a blank, and an empty text for codes above
/// 126 (0xFF means "no termination") and for negative codes.
wxString TermCodeToText(int code, TrackCharset set);

/// The code of the text typed into the termination box: "0x"/"0X" followed by a hexadecimal
/// number (not limited to the set), else the first character, upper-cased, looked up in the
/// set; "<SPACE>" in any case is a blank on an alphanumeric track. 0xFF ("no termination")
/// for an empty text, for "0x" with no digit and for a character the set does not have.
int TermTextToCode(const wxString& text, TrackCharset set);

// --- beeper choices ----------------------------------------------------------------------

/// Entries of the good-read beep choice ("0 Silent" .. "4 Short Beeps", "1 Long Beep",
/// "2 Long Beeps") and of the bad-read choice (no long beeps).
constexpr int kGoodReadBeepEntries = 7;
constexpr int kBadReadBeepEntries = 5;

/// The good-read choice entry for a beeper value from the reader: 0x81 and 0x82 are the long
/// beeps (entries 5 and 6), any other value is the entry itself. -1 when that names no entry.
int GoodReadBeepSelection(unsigned int value);

/// The bad-read choice entry for a beeper value: 0x80..0x84 drop the long flag (entries 0..4),
/// any other value is the entry itself. -1 when that names no entry.
int BadReadBeepSelection(unsigned int value);

/// What a beep choice entry sends to the reader.
struct BeepSetting {
    int count = 0;
    int longBeeps = 0;
};

/// Entry 0..4: that many short beeps; entry 5 and above: entry - 4 long beeps.
BeepSetting BeepFromSelection(int selection);

/// The most beeps Beep Now asks for: the reader gives at most two long beeps in a row, and
/// five short ones.
int BeepNowMaxCount(bool longBeeps);

// --- which field controls are shown ------------------------------------------------------

/// The first of the flex fields, which may be skipped.
constexpr int kFirstFlexField = 9;

/// The groups of field controls and whether each is shown.
struct FieldControlsShown {
    bool keys = false;       ///< keystroke text and its buttons, caption, count line
    bool track = false;      ///< track label and spin
    bool preview = false;    ///< output preview, its statistics, hex toggle, track indicators
    bool magField = false;   ///< field label and spin, Ignore Card Data Error
    bool sepAndLrc = false;  ///< Show Sentinels and Separators, Show LRC Byte
    bool ofsLenTerm = false; ///< offset and length heading and spins, termination
    bool skip = false;       ///< the Skip box
};

/// A disabled field shows nothing; track 0 ("off") shows keystrokes, track and preview only;
/// a whole track (field 0) adds the field spin, sentinels/separators and the LRC options; a
/// single field adds the field spin, offset, length and termination instead. The Skip box
/// belongs to the flex fields (user field 9 and up) and shows whenever their keystrokes do.
FieldControlsShown FieldControlsFor(int userField, bool enable, int track, int magField);

// --- key press and release times ---------------------------------------------------------

constexpr int kKeyTimeMin = 4;
constexpr int kKeyTimeMax = 1020;

/// A typed or spun key time goes to the nearest multiple of 4 (halves up), within 4..1020.
int KeyTimeRounded(int ms);
/// The arrow up: the next multiple of 4 above the value's own multiple, at most 1020.
int KeyTimeStepUp(int ms);
/// The arrow down: the multiple of 4 below the value's own multiple, at least 4.
int KeyTimeStepDown(int ms);

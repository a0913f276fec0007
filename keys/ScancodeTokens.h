// Token text <-> keystroke words for USB readers. A keystroke word is 16 bits: the low byte is a
// key code (with the modifier keys in the high byte) or the marker of a reader command (a delay,
// modifier keys held or released). In a field record each word is two bytes, low byte first.
//
// Characters outside ASCII are never keys: a one-character token outside ASCII is refused, and
// the tokenizer skips it (it is never cut down to some unrelated 8-bit key).
#pragma once

#include <wx/string.h>

/// Meta token ("<SingleDelay%d>", "<ContDelay%d>", "<StopDelay>", "<KeyOn_...>", "<KeyOff>")
/// -> meta word. False, with `word` untouched, when `token` is no meta token.
bool MetaStringToMetaWord(wxString token, unsigned int& word);

/// Meta word -> meta token. False, with `text` untouched, when `word` is no meta word.
bool MetaWordToMetaString(short word, wxString& text);

/// One item of a token string (a plain character or a bracketed token) -> keystroke word.
bool OneTokenStringToScancode(wxString token, unsigned int& code);

/// Token string -> byte form, two bytes per keystroke, at most `maxKeys` keystrokes; `bytes`
/// must hold 2 * maxKeys bytes and bytes after the last keystroke are left alone. Items that
/// convert to nothing are skipped; a "<" with no ">" after it ends the text. `count` = keystrokes
/// written. Returns 2, the bytes per keystroke.
int TokenizeStringToScancode(wxString text, unsigned char* bytes, int& count, int maxKeys);

/// Keystroke word -> token text. False when the word has no text (for instance left Shift with
/// "," or ".", 0x0236 and 0x0237).
bool ScancodeToTokenString(short word, wxString& text);

/// The 8-bit form of a word: a word above 0xFF with left Shift becomes its key code with bit 7
/// set; any other word is left as it is.
void Code16to8(unsigned int* code);

/// A token as a label shows it: "&" doubled, "<NONE>" and "<NUL>" blank.
wxString FixDelimForDisplay(wxString text);

/// Bits 7..0 of `b` as "1" and "0"; `text` is not used.
wxString byteToBin(wxString text, unsigned char b);

/// `text`, then `len` bytes in hex, `perLine` to a line, each line headed by its offset.
wxString debug_hexdump(wxString text, unsigned char* bytes, int len, int perLine);

// Token text <-> the one-byte form of serial readers: one ASCII code per keystroke, or the first
// byte of a meta word.
//
// Characters outside ASCII: a plain character outside ASCII, or one in the digits of "<0x..>",
// is refused (false) and the tokenizer skips it, instead of masking it down to an unrelated
// ASCII byte. Everything in ASCII converts exactly as always: every item becomes one byte.
#pragma once

#include <wx/string.h>

/// One item of a token string -> byte value (or, for a meta token, its whole meta word).
/// True for every item in ASCII; false (code 0) only for an empty item or one whose byte would
/// come from a character outside ASCII.
bool OneTokenStringToAscii(wxString token, unsigned int& code);

/// Token string -> one byte per keystroke, at most `maxKeys`; bytes after the last one written
/// are left alone. A "<" with no ">" after it ends the text. `count` = bytes written. Returns 2.
int TokenizeStringToAscii(wxString text, unsigned char* bytes, int& count, int maxKeys);

/// One byte (the low byte of `value`) -> token text; a byte with bit 7 set that is no meta
/// marker gives the empty text. Always true.
bool AsciiToTokenString(short value, wxString& text);

// A reader configuration as a plain value, and the library call sequences that read it from
// the library's image and put it back. No window: the main window's Read, Write/Flash and
// template load use these, and so does the command-line program.
#pragma once

#include "config/ConfigModel.h"
#include "config/FieldKeyRules.h" // FieldKeyCapacity
#include "vantor/VantorConstants.h"

#include <wx/string.h>

class Device;

/// Key bytes that `keyCount` keystrokes take: two per keystroke on a USB reader, one on a
/// serial reader; a count outside 0..capacity is cut into it, so the result is 0..16.
int KeyBytesInUse(int keyCount, bool serial);

/// The token text of a field's key bytes: USB keystrokes are words, low byte first, read with
/// the scancode conversion; serial ones single ASCII bytes. `keyCount` is cut to 0..capacity.
/// A keystroke the conversion has no text for is left out.
wxString KeyBytesToTokenText(const unsigned char bytes[kFieldKeyBytes], int keyCount, bool serial);

/// Token text -> key bytes and count, at most a field's capacity; unused bytes become 0.
void TokenTextToKeyBytes(const wxString& text, bool serial, unsigned char bytes[kFieldKeyBytes],
                         int& keyCount);

/// Reads the library's image: the eleven fields (key count, key bytes, enable, skip, track,
/// field, offset, length, termination, LRC shown, sentinels shown, LRC errors ignored), then
/// quiet mode, numeric keypad, the key times, the five LEDs, the track enables, the two
/// beepers and the logical unit id. `serial` is the connected reader's kind, which decides
/// how key bytes are read. The library reports no errors here: what it returns is taken.
void ReadConfigImage(Device& device, bool serial, DeviceConfig& config);

/// Puts `config` into the library's image (not the reader's flash: WriteCfg does that):
/// quiet mode, numeric keypad, key times, logical unit id; for each field enable, skip,
/// length, field, offset, sentinels shown, LRC shown, LRC errors ignored, termination, track,
/// key count and all 16 key bytes (those past the bytes in use as 0); the five LEDs; the
/// good- and bad-read beepers; the track enables.
void WriteConfigImage(Device& device, bool serial, const DeviceConfig& config);

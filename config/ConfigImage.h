// A reader configuration as a plain value, and the library call sequences that read it from
// the library's image and put it back. No window: the main window's Read, Write/Flash and
// template load use these, and so does the command-line program.
#pragma once

#include "config/ConfigModel.h"
#include "config/FieldKeyRules.h" // FieldKeyCapacity
#include "vantor/VantorConstants.h"

#include <wx/string.h>

class Device;

/// Everything the library's configuration image holds, in the program's terms.
struct DeviceConfig {
    /// Index = field number; element 0 is never used. After a read, keyCount and keydata are
    /// the reader's bytes (count cut to the field's capacity, unused bytes 0) and keyText is
    /// their token text. A write sends keyCount and keydata; keyText is not looked at.
    UserField Field[kUserFieldCount + 1];
    /// Bit 0 track 1, bit 1 track 2, bit 2 track 3.
    int trackEnables = 0;
    /// "Enable quiet mode for Software Developer's Kit": the reader types nothing.
    bool quietMode = false;
    /// "Euro KeyPad (Digits)": digits typed on the numeric keypad.
    bool numericKeypad = false;
    int keyPressMs = 4;
    int keyReleaseMs = 4;
    /// Colour (VantorLedColour) of each reader state (VantorLedState).
    int led[VANTOR_LED_STATES] = {};
    /// Beeper values: the count, with VANTOR_BEEP_LONG for long beeps.
    unsigned int goodReadBeeper = 0;
    unsigned int badReadBeeper = 0;
    /// Logical unit id, 0..65535.
    int luid = 0;
};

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

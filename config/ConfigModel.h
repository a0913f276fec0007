// The program's working copy of a reader configuration: the eleven user fields, the track
// enables and the device-wide options, then the keystroke room of the active field and the
// last card's track buffers. One instance is owned by the main window, so every window (and
// every test) starts fresh.
#pragma once

#include "vantor/VantorConstants.h"

#include <wx/string.h>

/// Keystroke bytes a field holds: 8 two-byte keystrokes (USB) or 16 characters (serial).
constexpr int kFieldKeyBytes = VANTOR_KEY_BYTES;
constexpr int kUsbKeyCapacity = kFieldKeyBytes / 2;
constexpr int kSerialKeyCapacity = kFieldKeyBytes;
constexpr int kUserFieldCount = VANTOR_FIELD_COUNT;
/// "No termination character".
constexpr int kNoTermination = VANTOR_TERM_NONE;

/// One user field: which part of which track the reader outputs and the keystrokes before it.
struct UserField {
    bool enable = false;
    bool skip = false;
    bool showSepSen = false;
    bool ignoreLRC = false;
    bool showLRC = false;
    int track = 0;
    int magField = 0;
    int offset = 0;
    int length = 0;
    int term = 0;
    int keyCount = 0;
    unsigned char keydata[kFieldKeyBytes] = {};
    wxString keyText;
};

/// Everything the library's configuration image holds, in the program's terms.
struct DeviceConfig {
    /// Index = field number; element 0 is never used. After a read, keyCount and keydata are
    /// the reader's bytes (count cut to the field's capacity, unused bytes 0) and keyText is
    /// their token text. A write sends keyCount and keydata; keyText is not looked at.
    UserField Field[kUserFieldCount + 1];
    /// Bit 0 track 1, bit 1 track 2, bit 2 track 3.
    int TrackEnables = 0;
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

/// The window's model: the one configuration being edited (the fields and the device-wide
/// options, as the library's image holds them) and what only the window needs beside it.
/// The window's controls are a view of it (Frame1::TransferDataToWindow fills them,
/// Frame1::TransferDataFromWindow reads them back).
struct ConfigModel : DeviceConfig {
    /// Capacity of the active field minus its keystroke count.
    int DelimiterRoom = 0;
    /// Row = track number 1..3; row 0 unused. Byte 0 of a raw row is the header byte.
    unsigned char MagTrackRawData[4][128] = {};
    /// Decoded characters of each track, zero-terminated.
    unsigned char MagTrackData[4][128] = {};
};

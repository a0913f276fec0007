// What a USB reader types for a card: keystroke words (the field's configured keystrokes, its
// data as keys of a US keyboard, Enter at the end), and the key presses with their timing that
// the reader makes of them, carrying out its delay and key-on/key-off commands.
#pragma once

#include "readersim/Config.h"
#include "readersim/Track.h"

#include <cstdint>
#include <string>
#include <vector>

namespace readersim {

/// The keystroke words a USB reader sends for a card with its flash configuration: for each
/// field it sends (see SerialText: the same fields, the same bad-read rule), the field's
/// keystroke words, then the field's characters as keys, then Enter (0x0028). Empty in quiet
/// mode or when the reader reported no track.
std::vector<uint16_t> UsbWords(const ReaderConfig& cfg, const TrackRead tracks[3]);

/// One thing the reader does on the USB wire.
struct KeyAction {
    enum Kind { kPress, kPause } kind = kPress;
    uint8_t usage = 0;     // kPress: HID usage of the key (0 = no key, only the time passes)
    uint8_t modifiers = 0; // kPress: modifier bits down with the key (held ones included)
    int holdMs = 0;        // kPress: how long the key stays down
    int afterMs = 0;       // kPress: the gap after its release; kPause: the pause
};

/// Carries out the words: a key is held for the key press time and followed by the key release
/// time (plus a continuous delay until a stop delay); a single delay pauses once; a key-on
/// holds its modifiers down for every key until a key-off.
std::vector<KeyAction> UsbActions(const std::vector<uint16_t>& words, int keyPressMs,
                                  int keyReleaseMs);

/// The characters the actions type into a text box on a US keyboard layout ("\n" for Enter).
std::string UsbTypedText(const std::vector<KeyAction>& actions);

/// The key a US keyboard types a character with; false when none does.
bool UsKey(char c, bool keypadDigits, uint8_t* usage, bool* shift);

} // namespace readersim

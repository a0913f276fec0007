// The keys of a US keyboard layout that a USB reader presses: which key and Shift type a
// character, what a key with its modifiers types, what a keystroke word presses, and the
// hardware keycode of a key. No window.
#pragma once

#include <cstdint>
#include <string>

/// What one keystroke word presses: a key (USB HID usage) with these modifier bits.
struct UsbPress {
    uint8_t usage = 0;
    uint8_t modifiers = 0;
};

/// Carries out one keystroke word. A meta word changes `*held` (key on adds modifiers held
/// down for the keys after it, key off releases them) or is a delay, and returns false. A key
/// word returns true with the key and its modifiers, those held included; a word in the 8-bit
/// form (bit 7 of the low byte, no meta marker) presses the key of its low 7 bits, shifted when
/// it has no modifier other than left Shift.
bool UsbWordPress(uint16_t word, uint8_t* held, UsbPress* press);

/// What a key with modifiers types into a text box on a US layout; empty for keys that type no
/// character (function keys, a Ctrl, Alt or GUI shortcut). Digits on the keypad assume Num Lock
/// is on; Shift with a keypad key types nothing.
std::string UsCharOf(uint8_t usage, uint8_t modifiers);

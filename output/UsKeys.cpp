// The US layout of a USB keyboard, as far as a card reader types on it.
#include "output/UsKeys.h"

#include "output/ReaderOutput.h"

#include <cstring>

namespace {

constexpr uint8_t kShiftBits = 0x22;   // left and right Shift
constexpr uint8_t kCommandBits = 0xDD; // Ctrl, Alt, GUI on either side
constexpr uint8_t kLessThan = 0xB6;    // the key table's own codes for "<" and ">"
constexpr uint8_t kGreaterThan = 0xB7;

// Punctuation keys of the US layout from usage 0x2D on: unshifted, shifted.
struct PunctKey {
    uint8_t usage;
    char plain, shifted;
};
constexpr PunctKey kPunct[] = {
    {0x2D, '-', '_'},  {0x2E, '=', '+'}, {0x2F, '[', '{'},  {0x30, ']', '}'},
    {0x31, '\\', '|'}, {0x33, ';', ':'}, {0x34, '\'', '"'}, {0x35, '`', '~'},
    {0x36, ',', '<'},  {0x37, '.', '>'}, {0x38, '/', '?'},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*("; // Shift with 0..9

} // namespace

bool UsbWordPress(uint16_t word, uint8_t* held, UsbPress* press) {
    const uint8_t lo = word & 0xFF;
    const uint8_t hi = word >> 8;
    if (word == 0x00D0)
        return false; // stop delay
    if (lo >= 0x80 && lo != kLessThan && lo != kGreaterThan) {
        switch (lo & 0xF0) {
        case 0x80: // key off: the held modifiers are released
            *held = 0;
            return false;
        case 0x90: // key on: these modifiers are held down until a key off
            *held |= hi;
            return false;
        case 0xC0: // single delay
        case 0xE0: // continuous delay
            return false;
        default: // the 8-bit form
            press->usage = lo & 0x7F;
            press->modifiers = hi | *held | ((hi & ~0x02) == 0 ? 0x02 : 0);
            return true;
        }
    }
    press->usage = lo;
    press->modifiers = hi | *held;
    return true;
}

std::string UsCharOf(uint8_t usage, uint8_t modifiers) {
    if (modifiers & kCommandBits)
        return {};
    const bool shift = (modifiers & kShiftBits) != 0;
    if (usage >= 0x04 && usage <= 0x1D)
        return std::string(1, static_cast<char>((shift ? 'A' : 'a') + usage - 0x04));
    if (usage >= 0x1E && usage <= 0x27) {
        const int digit = (usage - 0x1E + 1) % 10;
        return std::string(1, shift ? kShiftedDigits[digit] : static_cast<char>('0' + digit));
    }
    switch (usage) {
    case 0x28:
        return "\n";
    case 0x2B:
        return "\t";
    case 0x2C:
        return " ";
    case kLessThan:
        return "<";
    case kGreaterThan:
        return ">";
    }
    for (const PunctKey& k : kPunct)
        if (k.usage == usage)
            return std::string(1, shift ? k.shifted : k.plain);
    if (usage >= 0x54 && usage <= 0x63) {
        if (shift)
            return {};
        static const char keypad[] = "/*-+\n1234567890.";
        return std::string(1, keypad[usage - 0x54]);
    }
    if (usage == 0x67 && !shift)
        return "=";
    return {};
}

bool UsKeyForChar(char c, bool keypadDigits, uint8_t* usage, bool* shift) {
    *shift = false;
    if (c >= 'a' && c <= 'z') {
        *usage = static_cast<uint8_t>(0x04 + c - 'a');
        return true;
    }
    if (c >= 'A' && c <= 'Z') {
        *usage = static_cast<uint8_t>(0x04 + c - 'A');
        *shift = true;
        return true;
    }
    if (c >= '0' && c <= '9') {
        const int index = c == '0' ? 9 : c - '1'; // keys run 1..9, 0
        *usage = static_cast<uint8_t>((keypadDigits ? 0x59 : 0x1E) + index);
        return true;
    }
    if (c == ' ' || c == '\t') {
        *usage = c == ' ' ? 0x2C : 0x2B;
        return true;
    }
    if (c == '\0')
        return false;
    if (const char* d = std::strchr(kShiftedDigits, c)) {
        const int digit = static_cast<int>(d - kShiftedDigits);
        *usage = static_cast<uint8_t>(digit == 0 ? 0x27 : 0x1E + digit - 1);
        *shift = true;
        return true;
    }
    for (const PunctKey& k : kPunct) {
        if (k.plain == c || k.shifted == c) {
            *usage = k.usage;
            *shift = k.shifted == c;
            return true;
        }
    }
    return false;
}

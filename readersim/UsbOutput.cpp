// The USB reader's keystrokes: words, key presses with timing, and what they type.
#include "readersim/UsbOutput.h"

#include <algorithm>
#include <cstring>

namespace readersim {

namespace {

constexpr uint16_t kEnter = 0x0028;
constexpr uint8_t kLeftShift = 0x02;
constexpr uint8_t kAnyShift = 0x22;
constexpr uint8_t kCtrlAltGui = 0xDD;

// The US layout, key by key from usage 0x04 to 0x38: the character without and with Shift
// ("\0" where the key types none). Usage 0x32 (the non-US "#" key) is not on a US keyboard.
const char kPlain[] = "abcdefghijklmnopqrstuvwxyz1234567890\n\0\0\t -=[]\\\0;'`,./";
const char kShifted[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ!@#$%^&*()\n\0\0\t _+{}|\0:\"~<>?";
constexpr uint8_t kFirstUsage = 0x04;
constexpr int kLayoutKeys = sizeof kPlain - 1;
static_assert(sizeof kPlain == sizeof kShifted, "one character a key in both rows");

// The keypad from usage 0x54: "/", "*", "-", "+", Enter, 1..9, 0, ".".
const char kKeypad[] = "/*-+\n1234567890.";
constexpr uint8_t kKeypadFirst = 0x54;
constexpr uint8_t kKeypadOne = 0x59;

// The key table's own codes for "<" and ">": the reader types them as a US keyboard does.
constexpr uint8_t kLessThan = 0xB6, kGreaterThan = 0xB7;

std::string CharOf(uint8_t usage, uint8_t modifiers) {
    if (modifiers & kCtrlAltGui)
        return {};
    const bool shift = (modifiers & kAnyShift) != 0;
    if (usage == kLessThan || usage == kGreaterThan)
        return usage == kLessThan ? "<" : ">";
    if (usage >= kFirstUsage && usage < kFirstUsage + kLayoutKeys) {
        const char c = (shift ? kShifted : kPlain)[usage - kFirstUsage];
        return c ? std::string(1, c) : std::string();
    }
    if (usage >= kKeypadFirst && usage < kKeypadFirst + sizeof kKeypad - 1)
        return shift ? std::string() : std::string(1, kKeypad[usage - kKeypadFirst]);
    if (usage == 0x67 && !shift) // keypad "="
        return "=";
    return {};
}

} // namespace

bool UsKey(char c, bool keypadDigits, uint8_t* usage, bool* shift) {
    if (c == '\0')
        return false;
    if (keypadDigits && c >= '0' && c <= '9') {
        *usage = static_cast<uint8_t>(c == '0' ? kKeypadOne + 9 : kKeypadOne + (c - '1'));
        *shift = false;
        return true;
    }
    for (int i = 0; i < kLayoutKeys; ++i) {
        if (c == kPlain[i] || c == kShifted[i]) {
            if (c == '\n')
                return false; // track data has no line breaks; Enter ends the card
            *usage = static_cast<uint8_t>(kFirstUsage + i);
            *shift = c != kPlain[i];
            return true;
        }
    }
    return false;
}

std::vector<uint16_t> UsbWords(const ReaderConfig& cfg, const TrackRead tracks[3]) {
    std::vector<uint16_t> words;
    if (cfg.quietMode)
        return words; // keystroke output halted
    bool badRead = false;
    const std::vector<SentField> sent = FieldsSent(cfg, tracks, &badRead);
    if (!tracks[0].present && !tracks[1].present && !tracks[2].present)
        return words;
    for (const SentField& s : sent) {
        const FieldConfig& f = cfg.field[s.field];
        if (s.withKeys) {
            // Two bytes a keystroke, low byte first; a field holds eight.
            const int n = std::min(std::max(f.keyCount, 0), kKeyBytes / 2);
            for (int k = 0; k < n; ++k)
                words.push_back(
                    static_cast<uint16_t>(f.keydata[2 * k] | f.keydata[2 * k + 1] << 8));
        }
        const TrackRead* t = FieldTrack(f, tracks);
        if (!t)
            continue;
        for (char c : FieldOutput(t->decoded, f)) {
            uint8_t usage = 0;
            bool shift = false;
            if (UsKey(c, cfg.numericKeypad != 0, &usage, &shift))
                words.push_back(static_cast<uint16_t>(usage | (shift ? kLeftShift << 8 : 0)));
        }
    }
    words.push_back(kEnter);
    return words;
}

std::vector<KeyAction> UsbActions(const std::vector<uint16_t>& words, int keyPressMs,
                                  int keyReleaseMs) {
    std::vector<KeyAction> actions;
    uint8_t held = 0; // modifiers a key-on holds down
    int continuousMs = 0;
    for (uint16_t w : words) {
        const uint8_t low = w & 0xFF, high = w >> 8;
        const int delayMs = 4 * (((low & 0x0F) << 8) | high);
        KeyAction a;
        if (w == 0x00D0) { // stop delay
            continuousMs = 0;
            continue;
        }
        if (low >= 0x80 && low != kLessThan && low != kGreaterThan) {
            const uint8_t kind = low & 0xF0;
            if (kind == 0x80) {
                held = 0;
                continue;
            }
            if (kind == 0x90) {
                held |= high;
                continue;
            }
            if (kind == 0xC0) {
                a.kind = KeyAction::kPause;
                a.afterMs = delayMs;
                actions.push_back(a);
                continue;
            }
            if (kind == 0xE0) {
                continuousMs = delayMs;
                continue;
            }
            // Any other word with bit 7 set: the key of its low seven bits, shifted unless it
            // names a modifier other than left Shift.
            a.usage = low & 0x7F;
            a.modifiers = high | ((high & ~kLeftShift) == 0 ? kLeftShift : 0);
        } else {
            a.usage = low;
            a.modifiers = high;
        }
        a.modifiers |= held;
        a.holdMs = keyPressMs;
        a.afterMs = keyReleaseMs + continuousMs;
        actions.push_back(a);
    }
    return actions;
}

std::string UsbTypedText(const std::vector<KeyAction>& actions) {
    std::string text;
    for (const KeyAction& a : actions)
        if (a.kind == KeyAction::kPress)
            text += CharOf(a.usage, a.modifiers);
    return text;
}

} // namespace readersim

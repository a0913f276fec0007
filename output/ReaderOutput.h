// What a reader sends for a card: the program's own reading of the reader's output, from a
// configuration (as edited or as flashed) and the tracks of the last card. A USB reader types
// keystrokes (the field's keystroke words, then its data as keys, then Enter); a serial reader
// sends bytes (the field's key bytes, then its data, then a carriage return). No window: the
// Reader Output view, the keyboard-layout check and `zentrikctl output` all stand on this.
#pragma once

#include "config/ConfigImage.h"

#include <cstdint>
#include <string>
#include <vector>

/// The tracks of a swiped card as the library delivers them (ZentrikIsDataAvailable and
/// ZentrikGetTrackData). Index = track number 1..3; index 0 is never used.
struct CardTracks {
    /// Bit t-1: the reader reported track t (a track the reader does not report is absent;
    /// a reported track may still be blank).
    unsigned mask = 0;
    /// Decoded characters: start sentinel, data, end sentinel, LRC character.
    std::string track[4];
    /// Header byte of each track: bit 7 read error, bits 0-6 the length.
    unsigned char header[4] = {};
    /// The raw codes of each track (character code with its parity bit), as many as the
    /// decoded characters. A code with even parity marks a damaged track, which a field's
    /// "ignore LRC errors" does not let through; an error flag on a track whose LRC character
    /// does not match its characters and whose codes all have odd parity is a wrong LRC only.
    std::string raw[4];
    /// The raw code of the first character, which tells a 7-bit from a 5-bit track (the
    /// preview's rule). Filled from raw[t] by the helpers below; 0 when unknown.
    unsigned char rawSentinel[4] = {};

    bool Reported(int t) const { return t >= 1 && t <= 3 && ((mask >> (t - 1)) & 1); }
    bool Error(int t) const { return (header[t] & 0x80) != 0; }
};

/// One piece of the output, in the order the reader sends it.
struct OutputPart {
    /// The user field (1..11) this part belongs to; 0 for the final line end.
    int field = 0;
    /// Keys: the keystrokes configured before the field; Data: the field's card data;
    /// End: the Enter (USB) or carriage return (serial) after the last field.
    enum Kind { Keys, Data, End } kind = Data;
    /// Token text of this part: keystroke tokens ("<F1>", "<SingleDelay100>", ...) and the
    /// data's characters ("<SPACE>", "<LESSTHAN>", "<GREATERTHAN>" for those three).
    std::string tokens;
    /// USB: the keystroke words in order (meta words included; data characters as keys).
    std::vector<uint16_t> usbWords;
    /// Serial: the bytes in order.
    std::string bytes;
    /// The characters this part puts into a text box on a US keyboard layout: what a test
    /// area shows ("\n" for Enter). Keys that type no character (F1, a Ctrl shortcut, a
    /// delay) add nothing.
    std::string typed;
};

struct ReaderOutputResult {
    /// USB reader in quiet mode ("keystroke output halted"): it types nothing at all.
    bool quiet = false;
    /// A track that an enabled normal field uses was read with an error: the reader sends its
    /// skip fields' data (without their keystrokes) instead of the normal fields.
    bool badRead = false;
    /// Empty when nothing is sent (quiet, or no track reported).
    std::vector<OutputPart> parts;

    /// All parts' token text, joined.
    std::string Tokens() const;
    /// All parts' typed characters, joined.
    std::string Typed() const;
    /// All parts' serial bytes, joined.
    std::string Bytes() const;
    /// All parts' USB words, joined.
    std::vector<uint16_t> UsbWords() const;
};

/// What the reader of kind `serial` with configuration `config` sends for `card` (only the
/// tracks `config` enables count: the reader reads no others).
/// USB key words come from each field's keydata (two bytes a keystroke, low byte first, at
/// most 8), serial key bytes from keydata (at most 16); keyText is not looked at.
/// With `maskCardNumbers` the data shows the card's number and name masked as the screens
/// show them (preview/MaskRules.h); which fields are sent and where they are cut still follow
/// the card itself.
ReaderOutputResult ReaderOutput(const DeviceConfig& config, const CardTracks& card, bool serial,
                                bool maskCardNumbers = false);

/// One key a USB reader presses, for the keyboard-layout check: which key with which
/// modifiers (those held by a key-on included), and the character it gives on a US layout.
struct OutputKey {
    int part = 0;          ///< index into ReaderOutputResult::parts
    uint16_t word = 0;     ///< the keystroke word it came from
    uint8_t usage = 0;     ///< USB HID usage of the key (0xB6 / 0xB7 stand for "<" / ">")
    uint8_t modifiers = 0; ///< HID modifier bits in effect (0x02 / 0x20 Shift)
    bool shift = false;    ///< either Shift in effect
    std::string us;        ///< the character on a US layout; empty when it types none
    int xKeycode = 0;      ///< X11/evdev hardware keycode (evdev KEY_* + 8); 0 when unknown
};

/// Every key press of a USB output, in order; meta words (delays, key on/off) press nothing.
std::vector<OutputKey> OutputKeys(const ReaderOutputResult& output);

/// The usage and Shift a US layout types a character with; false for a character no key
/// types. `keypadDigits` puts digits on the numeric keypad.
bool UsKeyForChar(char c, bool keypadDigits, uint8_t* usage, bool* shift);

// --- the reader's track encoding, for cards given as text ---------------------------------

/// A card given as up to three texts, encoded as a reader reads it: a text without its start
/// sentinel gets the usual one (track 1 "%", tracks 2 and 3 ";"; a text starting with "%" or
/// ";" picks its format), a text without "?" at its end gets one, lower-case letters on an
/// alphanumeric track are read as capitals, and the LRC character (the XOR of the character
/// codes from start to end sentinel) is appended. `given[t]` false leaves track t+1 off the
/// card; an empty given text is a blank track. Bit t-1 of `damagedMask` reads track t with an
/// error (the reader flags it and its LRC character's code carries a parity error), of
/// `badLrcMask` with a wrong LRC character (flagged too). False with `error` set when a text
/// cannot be on a track (a character outside the set, a sentinel inside, too long).
bool EncodeCard(const bool given[3], const std::string text[3], int damagedMask, int badLrcMask,
                CardTracks* card, std::string* error);

/// The built-in sample cards of the simulated reader ("iso", "track2", "badlrc",
/// "emptytrack1", "damaged", "three"), encoded. False for an unknown name.
bool SampleCardTracks(const std::string& name, CardTracks* card);

/// The names of the sample cards, in order.
std::vector<std::string> SampleCardNames();

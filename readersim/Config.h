// A reader's flash configuration, its factory defaults, and the line-oriented text form in which
// it is kept on disk (state folder) and in template files (.mag).
#pragma once

#include "vantor/VantorConstants.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace readersim {

enum DeviceType { kUsb = VANTOR_DEVICE_USB, kSerial = VANTOR_DEVICE_SERIAL };

constexpr int kFieldCount = VANTOR_FIELD_COUNT; // user fields 1..11
constexpr int kKeyBytes = VANTOR_KEY_BYTES;     // keystroke bytes per field
constexpr int kLedStates = VANTOR_LED_STATES;   // Ready, Start Swipe, Good Read, Bad Read, Sending
constexpr int kTermNone = VANTOR_TERM_NONE;     // termination code for "no termination character"

/// One user field, as the reader stores it.
struct FieldConfig {
    int enable = 0;
    int skip = 0;
    int showSepSen = 0;
    int ignoreLRC = 0;
    int showLRC = 0;
    int track = 0;    // 0 = off, 1..3
    int magField = 0; // 0 = whole track
    int offset = 0;
    int length = 1;
    int term = kTermNone;
    int keyCount = 0;
    uint8_t keydata[kKeyBytes] = {};
};

/// Everything a reader keeps in flash.
struct ReaderConfig {
    FieldConfig field[kFieldCount + 1]; // index 0 unused, so field numbers index directly
    int trackEnables = 0;               // bit 0 track 1 .. bit 2 track 3
    int led[kLedStates] = {};           // colour 0 Off, 1 Red, 2 Green, 3 Amber
    int beepGood = 0;                   // count | 0x80 for long beeps
    int beepBad = 0;
    int quietMode = 0;
    int numericKeypad = 0;
    int keyPressMs = 4;
    int keyReleaseMs = 4;
    int luid = 0;
};

bool operator==(const ReaderConfig& a, const ReaderConfig& b);
inline bool operator!=(const ReaderConfig& a, const ReaderConfig& b) {
    return !(a == b);
}

/// The configuration a reader leaves the factory with; only the unit id differs per reader.
ReaderConfig FactoryDefaults(int luid);

/// Beeper value as the library reports it: the count in the low bits, bit 7 for long beeps.
inline int EncodeBeeper(int count, bool longBeeps) {
    return (count & VANTOR_BEEP_COUNT_MASK) | (longBeeps ? VANTOR_BEEP_LONG : 0);
}

/// Accepted ranges, shared by the setters and the file parser so that anything the library
/// holds can be written to a file and read back.
bool ValidFieldValue(const char* name, int value);

/// Values addressed one by one by name, for tests and the tool: "luid", "track-enables",
/// "quiet-mode", "numeric-keypad", "key-press-ms", "key-release-ms", "led0".."led4",
/// "beep-good", "beep-bad", and "fieldN.NAME" with N 1..11 and NAME a field attribute of the
/// file format ("enable", "skip", "show-sep-sen", "ignore-lrc", "show-lrc", "track",
/// "mag-field", "offset", "length", "term", "key-count") or "keyK" for key byte K (0..15).
/// False for an unknown name or (set) a value out of range.
bool GetConfigValue(const ReaderConfig& cfg, const std::string& name, int* value);
bool SetConfigValue(ReaderConfig& cfg, const std::string& name, int value);

/// Largest file accepted as a template or state file.
constexpr size_t kMaxConfigFileBytes = 64 * 1024;

/// The whole configuration as text (ends with a checksum line).
std::string WriteConfigText(const ReaderConfig& cfg, int deviceType);

/// Parses text written by WriteConfigText. Everything is checked (header, version, every value
/// present exactly once and in range, checksum) before anything is returned; on failure *error
/// says why and *out is untouched.
bool ParseConfigText(const char* data, size_t size, ReaderConfig* out, int* deviceType,
                     std::string* error);

uint32_t Crc32(const char* data, size_t size);

/// The text with its checksum line ("crc32 XXXXXXXX", the CRC-32 of every byte before it).
std::string WithChecksum(std::string text);
/// Checks the frame shared by the checksummed text files (configuration files and the state
/// folder's reader files): not empty, at most maxBytes, text only, a final line end, and a last
/// line whose checksum matches every byte before it. *bodySize gets the size of those bytes.
bool CheckChecksummedText(const char* data, size_t size, size_t maxBytes, size_t* bodySize,
                          std::string* error);

} // namespace readersim

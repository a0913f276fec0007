// Rules of the field editor and the option pages that need no window.
#include "config/FieldRules.h"

#include "config/ConfigModel.h"

#include <climits>
#include <cstring>

namespace {

// A code is its character's index in these tables. Both sizes are powers of two (16 and 64), which
// the mask in TermCodeToText depends on.
const char kNumericSet[] = "0123456789:;<=>?";
const char kAlphanumericSet[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";

constexpr unsigned char kAlphanumericSentinel = 0x45;
constexpr unsigned char kNumericSentinelTrack1 = 0x0B;

/// Codes above this show as an empty box; it also covers 0xFF, "no termination".
constexpr unsigned int kHighestShownCode = 126;

// Returns -1 for any character that is not a hexadecimal digit, which ends the number in
// TermTextToCode.
int HexDigit(wxUniChar c) {
    if (c >= '0' && c <= '9')
        return int(c.GetValue() - '0');
    if (c >= 'a' && c <= 'f')
        return int(c.GetValue() - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c.GetValue() - 'A' + 10);
    return -1;
}

} // namespace

const char* CharsetTable(TrackCharset set) {
    return set == TrackCharset::Numeric ? kNumericSet : kAlphanumericSet;
}

int CharsetSize(TrackCharset set) {
    return int(std::strlen(CharsetTable(set)));
}

TrackCharset CharsetForTrack(int track, unsigned char startSentinel) {
    if (startSentinel == kAlphanumericSentinel)
        return TrackCharset::Alphanumeric;
    if (track == 1)
        return startSentinel == kNumericSentinelTrack1 ? TrackCharset::Numeric
                                                       : TrackCharset::Alphanumeric;
    return TrackCharset::Numeric;
}

wxString TermCodeToText(int code, TrackCharset set) {
    // Casting to unsigned turns negative codes into huge values, so they too return an empty text.
    if (static_cast<unsigned int>(code) > kHighestShownCode)
        return wxString();
    // The mask keeps the index inside the table. Example: numeric code 20 gives 20 & 15 = 4, shown
    // as '4'.
    const char c = CharsetTable(set)[code & (CharsetSize(set) - 1)];
    return c == ' ' ? wxString("<SPACE>") : wxString(c);
}

int TermTextToCode(const wxString& text, TrackCharset set) {
    if (text.empty())
        return kNoTermination;

    // Digits are read until the first non-hex character, so "0x1G" gives 1. Values are held at
    // INT_MAX, and "0x" alone gives kNoTermination.
    if (text.length() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        long long value = 0;
        size_t i = 2;
        for (; i < text.length(); ++i) {
            const int d = HexDigit(text[i]);
            if (d < 0)
                break;
            value = value * 16 + d;
            if (value > INT_MAX)
                value = INT_MAX; // a runaway number is still "some code", never an overflow
        }
        return i == 2 ? kNoTermination : int(value);
    }

    // Only the first character counts. On a numeric track "<SPACE>" is not special, so it reads as
    // '<', code 12.
    wxUniChar c = text.Upper()[0];
    if (set == TrackCharset::Alphanumeric && text.CmpNoCase("<SPACE>") == 0)
        c = ' ';
    if (!c.IsAscii())
        return kNoTermination;
    const char* table = CharsetTable(set);
    const char* at = std::strchr(table, static_cast<char>(c.GetValue()));
    // strchr also finds the terminating zero; a NUL typed into the box is no character.
    if (!at || *at == '\0')
        return kNoTermination;
    // The position in the table is the code. Example: 'A' on the alphanumeric table is code 33.
    return int(at - table);
}

// Examples: 0x81 gives entry 5, 3 gives entry 3, and 7 or 0x83 give -1.
int GoodReadBeepSelection(unsigned int value) {
    if (value == 0x81)
        return 5;
    if (value == 0x82)
        return 6;
    return value < unsigned(kGoodReadBeepEntries) ? int(value) : -1;
}

// Examples: 0x83 gives entry 3, 0x80 gives entry 0, and 0x85 is left as it is and gives -1.
int BadReadBeepSelection(unsigned int value) {
    if (value >= 0x80 && value <= 0x84)
        value -= 0x80;
    return value < unsigned(kBadReadBeepEntries) ? int(value) : -1;
}

// Example: entry 6 gives two long beeps and entry 2 two short ones.
BeepSetting BeepFromSelection(int selection) {
    BeepSetting s;
    if (selection <= 4) {
        s.count = selection;
    } else {
        s.count = selection - 4;
        s.longBeeps = 1;
    }
    return s;
}

int BeepNowMaxCount(bool longBeeps) {
    return longBeeps ? 2 : 5;
}

// Each early return leaves the remaining groups hidden. For example, track 0 shows keys, track,
// preview and possibly Skip, but none of the magnetic field groups.
FieldControlsShown FieldControlsFor(int userField, bool enable, int track, int magField) {
    FieldControlsShown shown;
    if (!enable)
        return shown;
    shown.keys = shown.track = shown.preview = true;
    shown.skip = userField >= kFirstFlexField;
    if (track <= 0)
        return shown;
    shown.magField = true;
    if (magField <= 0)
        shown.sepAndLrc = true;
    else
        shown.ofsLenTerm = true;
    return shown;
}

namespace {
int ClampKeyTime(int ms) {
    return ms < kKeyTimeMin ? kKeyTimeMin : ms > kKeyTimeMax ? kKeyTimeMax : ms;
}
} // namespace

// Adding 2 before truncating rounds halves up. Examples: 10 gives 12, 9 gives 8, 1 gives 0 clamped
// to 4, and 2000 is clamped to 1020.
int KeyTimeRounded(int ms) {
    return ClampKeyTime((ms + 2) / 4 * 4);
}
// The value is first truncated to its own multiple of 4. Examples: 10 gives 8 + 4 = 12, and 12
// gives 16.
int KeyTimeStepUp(int ms) {
    return ClampKeyTime(ms / 4 * 4 + 4);
}
// Examples: 10 gives 8 - 4 = 4, and 4 gives 0 clamped to 4, so the arrow stops at the minimum.
int KeyTimeStepDown(int ms) {
    return ClampKeyTime(ms / 4 * 4 - 4);
}

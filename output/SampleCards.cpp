// Cards given as text, encoded as a reader reads them (sentinels, character codes with odd
// parity, the LRC character), and the simulated reader's sample cards.
#include "output/ReaderOutput.h"

#include <cctype>

namespace {

constexpr int kTrackLimit[3] = {79, 40, 107}; // characters with sentinels and LRC

// The two masks give one bit per track, bit i for track i+1; for example "badlrc" has mask 2, so
// only track 2 gets a wrong LRC, and "damaged" has mask 1, so only track 1 is damaged.
struct SampleCard {
    const char* name;
    const char* text[3]; // null = track absent
    int damagedMask;
    int badLrcMask;
};

const char kIsoTrack1[] = "%B4111111111111111^ZENTRIK/TEST CARD^2912101000000000000?";
const char kIsoTrack2[] = ";4111111111111111=29121010000000000?";

const SampleCard kSamples[] = {
    {"iso", {kIsoTrack1, kIsoTrack2, nullptr}, 0, 0},
    {"track2", {nullptr, ";6011000990139424=2912101?", nullptr}, 0, 0},
    {"badlrc", {kIsoTrack1, kIsoTrack2, nullptr}, 0, 2},
    {"emptytrack1", {"", kIsoTrack2, nullptr}, 0, 0},
    {"damaged", {kIsoTrack1, kIsoTrack2, nullptr}, 1, 0},
    {"three", {kIsoTrack1, kIsoTrack2, ";0112345678901234567890=0123456789?"}, 0, 0},
};

// Counts the ones in the low `bits` bits and sets bit `bits` when that count is even, so the
// result has an odd number of ones. For example, ";" gives code 0x0B (three ones) and stays 0x0B,
// while "%" gives 0x05 (two ones) and becomes 0x45.
unsigned char WithOddParity(int code, int bits) {
    int ones = 0;
    for (int b = 0; b < bits; ++b)
        ones += (code >> b) & 1;
    return static_cast<unsigned char>(code | (ones % 2 == 0 ? 1 << bits : 0));
}

// The reason is stored only when `error` is non-null, which is why SampleCardTracks can pass
// nullptr.
bool Fail(std::string* error, const std::string& what) {
    if (error)
        *error = what;
    return false;
}

} // namespace

bool EncodeCard(const bool given[3], const std::string text[3], int damagedMask, int badLrcMask,
                CardTracks* card, std::string* error) {
    // The tracks are built in a local value, and `*card` is written only after every given track
    // has encoded. A failure on any track therefore leaves the caller's card unchanged.
    CardTracks out;
    for (int i = 0; i < 3; ++i) {
        const int t = i + 1;
        if (!given[i])
            continue;
        // The bit is set even for a blank track, so the card reports that track as present.
        out.mask |= 1u << i;
        const bool damaged = (damagedMask >> i) & 1;
        const bool badLrc = (badLrcMask >> i) & 1;
        std::string chars = text[i];
        if (chars.empty()) {
            out.header[t] = damaged ? 0x80 : 0; // a blank track: nothing to check
            continue;
        }
        // A text starting with a sentinel picks its format; otherwise the track's usual one.
        const bool sevenBit = chars[0] == '%' || (chars[0] != ';' && t == 1);
        const char start = sevenBit ? '%' : ';';
        const char base = sevenBit ? 0x20 : 0x30;
        const char top = sevenBit ? 0x5F : 0x3F;
        const int codeBits = sevenBit ? 6 : 4;
        if (chars[0] != start)
            chars.insert(chars.begin(), start);
        if (chars.back() != '?')
            chars += '?';
        // For 7-bit tracks, lowercase is uppercased before the range check. Positions in the error
        // count from 1 and include any inserted start sentinel.
        for (size_t p = 0; p < chars.size(); ++p) {
            char& c = chars[p];
            if (sevenBit)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (c < base || c > top)
                return Fail(error, "track " + std::to_string(t) + ": character not allowed on " +
                                       (sevenBit ? "an alphanumeric" : "a numeric") +
                                       " track at position " + std::to_string(p + 1));
            if ((c == start && p != 0) || (c == '?' && p + 1 != chars.size()))
                return Fail(error, "track " + std::to_string(t) + ": sentinel inside the data");
        }
        // The +1 is for the LRC character still to come. For example, on track 2 a text of 39
        // characters with sentinels reaches 40 and passes, but 40 would reach 41 and fail.
        if (static_cast<int>(chars.size()) + 1 > kTrackLimit[i])
            return Fail(error, "track " + std::to_string(t) + " is longer than " +
                                   std::to_string(kTrackLimit[i] - 1) + " characters");
        // The LRC is the XOR of every code relative to the base, sentinels included. Because every
        // code is below 2^codeBits, the result fits too.
        int lrc = 0;
        for (char c : chars)
            lrc ^= c - base;
        if (badLrc)
            lrc ^= 1;
        chars += static_cast<char>(base + lrc);
        std::string raw;
        for (char c : chars)
            raw += static_cast<char>(WithOddParity(c - base, codeBits));
        // This flips the parity bit of the last raw byte (the LRC) to give it even parity. `track`
        // still holds the correct characters.
        if (damaged) // the reader could not read a character cleanly
            raw.back() = static_cast<char>(raw.back() ^ (1 << codeBits));
        out.track[t] = chars;
        out.raw[t] = raw;
        out.rawSentinel[t] = static_cast<unsigned char>(raw[0]);
        // The low 7 bits hold the length with sentinels and LRC (at most 107, so it fits). Bit 7
        // marks a damaged track or a bad LRC.
        out.header[t] =
            static_cast<unsigned char>((chars.size() & 0x7F) | (damaged || badLrc ? 0x80 : 0));
    }
    *card = out;
    return true;
}

// An unknown name returns false and leaves `*card` alone. A null text means the track is absent,
// while "" means it is present but blank.
bool SampleCardTracks(const std::string& name, CardTracks* card) {
    for (const SampleCard& s : kSamples) {
        if (name != s.name)
            continue;
        bool given[3];
        std::string text[3];
        for (int i = 0; i < 3; ++i) {
            given[i] = s.text[i] != nullptr;
            text[i] = s.text[i] ? s.text[i] : "";
        }
        return EncodeCard(given, text, s.damagedMask, s.badLrcMask, card, nullptr);
    }
    return false;
}

// The names come out in table order.
std::vector<std::string> SampleCardNames() {
    std::vector<std::string> names;
    for (const SampleCard& s : kSamples)
        names.push_back(s.name);
    return names;
}

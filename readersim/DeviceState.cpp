// A reader's state apart from its flash, and its text form in the state folder.
#include "readersim/DeviceState.h"

#include "readersim/Config.h"
#include "readersim/Text.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace readersim {

namespace {

// The first line that is neither blank nor a comment must be exactly this word followed by
// kVersion. ParseDeviceText refuses the file before it looks at any other line.
const char kMagic[] = "vantorsim-reader";
constexpr int kVersion = 1;
// Upper limit for each decoded, raw and card track value when reading. Unhex refuses more than
// this many bytes, so at most 254 hex digits are accepted.
constexpr size_t kMaxTrackBytes = 127; // what a track buffer can hand out

bool Fail(std::string* error, int line, const std::string& what) {
    if (error)
        *error = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
    return false;
}

// Decimal digits only, at most max.
bool ParseUnsigned(const std::string& text, unsigned long long max, unsigned long long* out) {
    // Nineteen digits can never overflow: 9,999,999,999,999,999,999 is below the largest unsigned
    // long long, about 1.8e19. Signs, spaces and empty text are refused.
    if (text.empty() || text.size() > 19)
        return false;
    unsigned long long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    // The limit is checked only after every digit has been read. So "0007" with max 7 passes, and
    // "8" fails.
    if (v > max)
        return false;
    *out = v;
    return true;
}

// Each byte becomes two upper-case hex digits, high nibble first, so byte 0x3B becomes "3B". An
// empty input gives an empty result, so an empty track is written as "decoded=" with nothing after
// it.
std::string Hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// Odd length and too many bytes are refused before any decoding. A negative HexDigit result also
// fails. *out is assigned only on success, and empty text decodes to an empty string.
bool Unhex(const std::string& text, size_t maxBytes, std::string* out) {
    if (text.size() % 2 != 0 || text.size() / 2 > maxBytes)
        return false;
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes += static_cast<char>(hi * 16 + lo);
    }
    *out = std::move(bytes);
    return true;
}

// Each row ties a state-file key to an int member of DeviceState and to its upper bound.
struct Counter {
    const char* name;
    int DeviceState::*member;
    int max;
};

// WriteDeviceText and ParseDeviceText both walk this table. A new row therefore adds both the
// written line and its parsing. The ready-led bound of 3 matches the colour codes 0..3.
const Counter kCounters[] = {
    {"fail-flash", &DeviceState::failFlash, 1000}, {"fail-read", &DeviceState::failRead, 1000},
    {"fail-reset", &DeviceState::failReset, 1000}, {"delay-ms", &DeviceState::delayMs, 10000},
    {"ready-led", &DeviceState::readyLed, 3},
};
// This count sizes seenCounter, so the completeness check covers every row.
constexpr size_t kCounterCount = sizeof kCounters / sizeof kCounters[0];

// "track T present=.. error=.. damaged=.. lrc-error=.. decoded=HEX raw=HEX"
bool ParseTrackLine(const std::vector<std::string>& w, TrackRead* out, std::string* why) {
    // flags and targets are parallel arrays: slot f (0..3) names the bool written through
    // targets[f]. Slots 4 and 5 are decoded and raw, which is why seen has six entries.
    const char* const flags[] = {"present", "error", "damaged", "lrc-error"};
    bool* const targets[] = {&out->present, &out->error, &out->damaged, &out->lrcError};
    bool seen[6] = {};
    // Items start at w[2]. w[0] is "track", and w[1] is the track number that the caller has
    // already checked.
    for (size_t i = 2; i < w.size(); ++i) {
        const size_t eq = w[i].find('=');
        // A word with no '=' still gets a key, but it is refused below because eq is npos.
        const std::string key = w[i].substr(0, eq),
                          value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
        int slot = -1;
        for (int f = 0; f < 4; ++f)
            if (key == flags[f])
                slot = f;
        if (key == "decoded")
            slot = 4;
        else if (key == "raw")
            slot = 5;
        // A missing '=', an unknown key and a repeated key all give the same message.
        if (eq == std::string::npos || slot < 0 || seen[slot]) {
            *why = "bad or repeated item \"" + Escaped(key) + "\"";
            return false;
        }
        seen[slot] = true;
        if (slot < 4) {
            // Only the literal texts "0" and "1" are accepted; "01" or "true" fails.
            if (value != "0" && value != "1") {
                *why = key + " must be 0 or 1";
                return false;
            }
            *targets[slot] = value == "1";
        } else if (slot == 4) {
            // Decoding writes straight into out. The caller passes a fresh TrackRead, so a failed
            // line never reaches the state.
            if (!Unhex(value, kMaxTrackBytes, &out->decoded)) {
                *why = "bad track characters";
                return false;
            }
        } else {
            // Raw codes are decoded into a string first and then copied element by element into
            // the raw container.
            std::string raw;
            if (!Unhex(value, kMaxTrackBytes, &raw)) {
                *why = "bad track codes";
                return false;
            }
            out->raw.assign(raw.begin(), raw.end());
        }
    }
    // All six items are required. For example, a track line without raw= fails as incomplete.
    for (bool s : seen)
        if (!s) {
            *why = "track line incomplete";
            return false;
        }
    return true;
}

// "card given=M damaged=M bad-lrc=M track1=HEX track2=HEX track3=HEX" (M: a track bit mask)
bool ParseCardLine(const std::vector<std::string>& w, Swipe* out, std::string* why) {
    // The order of the keys matters. Slots 0..2 are bit masks and slots 3..5 are track texts, so
    // the text index is slot - 3.
    const char* const keys[] = {"given", "damaged", "bad-lrc", "track1", "track2", "track3"};
    bool seen[6] = {};
    // Card lines have no number, so items start at w[1].
    for (size_t i = 1; i < w.size(); ++i) {
        const size_t eq = w[i].find('=');
        int slot = -1;
        // A key matches only when the text before '=' equals it and has the same length, so
        // "given2=1" does not count as "given". A word with no '=' keeps slot -1.
        for (int k = 0; k < 6 && eq != std::string::npos; ++k)
            if (w[i].compare(0, eq, keys[k]) == 0 && eq == std::strlen(keys[k]))
                slot = k;
        if (slot < 0 || seen[slot]) {
            *why = "bad or repeated item in a card line";
            return false;
        }
        seen[slot] = true;
        // eq is known not to be npos here, because a slot was found only when '=' was present.
        const std::string value = w[i].substr(eq + 1);
        int mask = 0;
        if (slot < 3) {
            // Bit t of the mask stands for track t + 1. For example, given=5 sets given[0] and
            // given[2] and clears given[1].
            if (!ParseNumber(value, 0, 7, &mask)) {
                *why = std::string(keys[slot]) + " must be a track mask (0 to 7)";
                return false;
            }
            // This binds a reference to whichever of the three bool arrays the key names, so a
            // single loop fills it.
            bool(&bits)[3] = slot == 0 ? out->given : slot == 1 ? out->damaged : out->badLrc;
            for (int t = 0; t < 3; ++t)
                bits[t] = (mask >> t) & 1;
        } else if (!Unhex(value, kMaxTrackBytes, &out->text[slot - 3])) {
            *why = "bad card track";
            return false;
        }
    }
    // All six items must appear, even when a track text is empty.
    for (bool s : seen)
        if (!s) {
            *why = "card line incomplete";
            return false;
        }
    return true;
}

} // namespace

// The bench's fault knobs and card count are copied, and present is the inverse of unplugged. The
// tracks, dataMask, serial text and waiting cards keep their empty defaults. readyLed comes from
// the caller, taken from the flash's Ready LED.
DeviceState InitialDeviceState(const BenchReader& reader, int readyLed, long long nowMs) {
    DeviceState s;
    s.present = !reader.unplugged;
    s.failFlash = reader.failFlash;
    s.failRead = reader.failRead;
    s.failReset = reader.failReset;
    s.delayMs = reader.delayMs;
    s.cardsRead = static_cast<unsigned>(reader.cardsRead);
    s.readyLed = readyLed;
    s.startedMs = nowMs;
    return s;
}

// Every numeric bench setting is formatted into one line, model and name are appended after '|'
// separators, and the CRC-32 of that text is returned. A change to any of these settings alters
// the text, so, barring a CRC collision, it also alters the identity.
uint32_t BenchIdentity(const BenchReader& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d|", r.type,
                  r.port, r.luid, r.appFirmware, r.bootFirmware, r.uptimeSeconds, r.cardsRead,
                  r.counters[0], r.counters[1], r.counters[2], r.counters[3], r.failFlash,
                  r.failRead, r.failReset, r.delayMs, r.unplugged ? 1 : 0);
    const std::string text = buf + r.model + "|" + r.name;
    return Crc32(text.data(), text.size());
}

// The output order is: comment lines, magic and version, bench identity, present, counters in
// table order, cards-read, started, data-mask, three track lines, the serial line, then one card
// line per waiting swipe. The parser accepts any order after the header.
std::string WriteDeviceText(const DeviceState& s, uint32_t benchIdentity) {
    std::string out = "# vantorsim: the state of one simulated reader, shared by every program\n"
                      "# using it. Written by the library and the tool; not meant to be edited.\n";
    char buf[128];
    // %08X always gives eight hex digits, which is exactly the width the parser demands for the
    // bench line.
    std::snprintf(buf, sizeof buf, "%s %d\nbench %08X\npresent %d\n", kMagic, kVersion,
                  benchIdentity, s.present ? 1 : 0);
    out += buf;
    for (const Counter& c : kCounters) {
        // s.*c.member reads the int member named by the table row through its pointer-to-member.
        std::snprintf(buf, sizeof buf, "%s %d\n", c.name, s.*c.member);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "cards-read %u\nstarted %lld\ndata-mask %u\n", s.cardsRead,
                  s.startedMs, s.dataMask);
    out += buf;
    for (int t = 0; t < 3; ++t) {
        const TrackRead& tr = s.tracks[t];
        std::snprintf(buf, sizeof buf, "track %d present=%d error=%d damaged=%d lrc-error=%d",
                      t + 1, tr.present, tr.error, tr.damaged, tr.lrcError);
        out += buf;
        // Empty decoded or raw data is written as "decoded=" or "raw=", which Unhex reads back as
        // empty.
        out += " decoded=" + Hex(tr.decoded) +
               " raw=" + Hex(std::string(tr.raw.begin(), tr.raw.end())) + "\n";
    }
    // With no pending text the line is "serial " with nothing to decode. The parser accepts a
    // serial line with one word or with two.
    out += "serial " + Hex(s.serialPending) + "\n";
    for (const Swipe& w : s.cardsToRead) {
        // The three bool flags are packed into bit masks, bit t for track t + 1. For example,
        // given {1,0,1} becomes 5.
        int given = 0, damaged = 0, badLrc = 0;
        for (int t = 0; t < 3; ++t) {
            given |= w.given[t] << t;
            damaged |= w.damaged[t] << t;
            badLrc |= w.badLrc[t] << t;
        }
        std::snprintf(buf, sizeof buf, "card given=%d damaged=%d bad-lrc=%d", given, damaged,
                      badLrc);
        out += buf;
        for (int t = 0; t < 3; ++t)
            out += " track" + std::to_string(t + 1) + "=" + Hex(w.text[t]);
        out += "\n";
    }
    // The checksum line is appended last, so it covers every byte written above, comment lines
    // included.
    return WithChecksum(std::move(out));
}

// The checksum frame is checked first. Only then are the body lines parsed into a local
// DeviceState, which is copied out only after the completeness check.
bool ParseDeviceText(const char* data, size_t size, DeviceState* out, uint32_t* benchIdentity,
                     std::string* error) {
    size_t body = 0;
    if (!CheckChecksummedText(data, size, kMaxDeviceFileBytes, &body, error))
        return false;
    DeviceState s;
    uint32_t identity = 0;
    bool seenHeader = false, seenBench = false, seenPresent = false, seenCards = false,
         seenStarted = false, seenMask = false, seenSerial = false;
    bool seenCounter[kCounterCount] = {};
    bool seenTrack[3] = {};
    // body excludes the checksum line, so that line is never seen as an unknown key.
    const std::vector<std::string> lines = SplitLines(std::string(data, body));
    for (size_t ln = 0; ln < lines.size(); ++ln) {
        const int lineNo = static_cast<int>(ln) + 1;
        const std::vector<std::string> w = SplitWords(lines[ln]);
        // Blank lines and lines whose first word starts with '#' are skipped anywhere in the file,
        // including before the header.
        if (w.empty() || w[0][0] == '#')
            continue;
        const std::string& key = w[0];
        unsigned long long v = 0;
        int n = 0;
        // Until the header has been seen, any other line is refused as "not a reader state file".
        if (!seenHeader) {
            if (w.size() != 2 || key != kMagic)
                return Fail(error, lineNo, "not a reader state file");
            // Any number up to 1000000 parses, but only kVersion is accepted. A file from a later
            // version therefore gets a version message rather than a format one.
            if (!ParseNumber(w[1], 0, 1000000, &n) || n != kVersion)
                return Fail(error, lineNo, "unsupported format version " + Escaped(w[1]));
            seenHeader = true;
            continue;
        }
        if (key == "track") {
            std::string why;
            // The track number (1..3) and whether it repeats are checked before the items are
            // parsed.
            if (w.size() < 2 || !ParseNumber(w[1], 1, 3, &n) || seenTrack[n - 1])
                return Fail(error, lineNo, "bad or repeated track line");
            // Parsing goes into a fresh TrackRead, so s.tracks changes only after a line has fully
            // parsed.
            TrackRead tr;
            if (!ParseTrackLine(w, &tr, &why))
                return Fail(error, lineNo, why);
            s.tracks[n - 1] = tr;
            seenTrack[n - 1] = true;
            continue;
        }
        if (key == "card") {
            std::string why;
            Swipe swipe;
            // A 65th card line fails with "too many cards". why is empty only in that case,
            // because ParseCardLine always fills it when it fails.
            if (s.cardsToRead.size() >= kMaxCardsToRead || !ParseCardLine(w, &swipe, &why))
                return Fail(error, lineNo, why.empty() ? "too many cards" : why);
            s.cardsToRead.push_back(swipe);
            continue;
        }
        if (key == "serial") {
            // The serial line may carry no value, meaning nothing is pending, or one hex word of
            // up to kMaxSerialPending bytes.
            if (seenSerial || w.size() > 2 ||
                !Unhex(w.size() == 2 ? w[1] : "", kMaxSerialPending, &s.serialPending))
                return Fail(error, lineNo, "bad or repeated serial line");
            seenSerial = true;
            continue;
        }
        // Every remaining key takes exactly one value.
        if (w.size() != 2)
            return Fail(error, lineNo, "bad line \"" + Escaped(key) + "\"");
        bool handled = false;
        // Counter keys are matched against the table. Each row has its own range, and a repeat of
        // a row fails.
        for (size_t c = 0; c < kCounterCount; ++c) {
            if (key != kCounters[c].name)
                continue;
            if (seenCounter[c] || !ParseNumber(w[1], 0, kCounters[c].max, &n))
                return Fail(error, lineNo, "bad or repeated " + key + " line");
            s.*kCounters[c].member = n;
            seenCounter[c] = handled = true;
        }
        if (handled)
            continue;
        // The bench value must be exactly eight characters, as %08X writes it, and is read as
        // hexadecimal.
        if (key == "bench" && !seenBench && w[1].size() == 8 &&
            ParseNumber("0x" + w[1], 0, 0xFFFFFFFFL, &n)) {
            identity = static_cast<uint32_t>(n);
            seenBench = true;
        } else if (key == "present" && !seenPresent && ParseNumber(w[1], 0, 1, &n)) {
            s.present = n == 1;
            seenPresent = true;
        } else if (key == "cards-read" && !seenCards && ParseUnsigned(w[1], 0xFFFFFFFFull, &v)) {
            s.cardsRead = static_cast<unsigned>(v);
            seenCards = true;
        } else if (key == "started" && !seenStarted && ParseUnsigned(w[1], 1ull << 62, &v)) {
            s.startedMs = static_cast<long long>(v);
            seenStarted = true;
        } else if (key == "data-mask" && !seenMask && ParseNumber(w[1], 0, 7, &n)) {
            s.dataMask = static_cast<unsigned>(n);
            seenMask = true;
        } else {
            // This covers an unknown key, a repeated key, or a known key whose value failed its
            // check.
            return Fail(error, lineNo, "bad, repeated or unknown line \"" + Escaped(key) + "\"");
        }
    }
    // Every single-valued item, every counter row and all three tracks must be present. Card lines
    // are optional, so zero waiting cards is valid.
    bool complete = seenHeader && seenBench && seenPresent && seenCards && seenStarted &&
                    seenMask && seenSerial;
    for (bool c : seenCounter)
        complete = complete && c;
    for (bool t : seenTrack)
        complete = complete && t;
    if (!complete)
        return Fail(error, 0, "reader state incomplete");
    *out = std::move(s);
    // benchIdentity may be null when the caller only needs the state.
    if (benchIdentity)
        *benchIdentity = identity;
    return true;
}

} // namespace readersim

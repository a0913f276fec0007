// Track encoding, field cutting and serial reader text.
#include "readersim/Track.h"

#include <algorithm>
#include <cctype>

namespace readersim {

namespace {

// A track's character set: a character's code is its value minus base, kept to codeBits bits.
struct Format {
    bool sevenBit;
    char startSentinel;
    char separator;
    char base; // character of code 0
    int codeBits;
};

// Alphanumeric covers 0x20..0x5F as codes 0..63, and numeric covers 0x30..0x3F as codes 0..15.
constexpr Format kAlpha = {true, '%', '^', 0x20, 6};
constexpr Format kNumeric = {false, ';', '=', 0x30, 4};
constexpr char kEndSentinel = '?';

// The format of a decoded track follows from its start sentinel; a track without one is taken
// in its usual format (the same rule the program uses on the raw start code).
const Format& FormatOf(const std::string& data, int track) {
    if (!data.empty() && data[0] == kAlpha.startSentinel)
        return kAlpha;
    if (!data.empty() && data[0] == kNumeric.startSentinel)
        return kNumeric;
    return track == 1 ? kAlpha : kNumeric;
}

// Maps a term code to a character of the set; for example, term 13 on a numeric track gives
// 0x30+13, which is "=". An out-of-range term gives -1.
int TermChar(int term, const Format& fmt) {
    if (term < 0 || term > 127)
        return -1;
    return fmt.sevenBit ? kAlpha.base + (term & 63) : kNumeric.base + (term & 15);
}

bool Fail(std::string* error, const std::string& what) {
    if (error)
        *error = what;
    return false;
}

} // namespace

// Worked example: numeric "5" is code 0101, which has two ones, so the parity bit 0x10 is added,
// giving 0x15; alphanumeric "A" is 0x41-0x20=0x21, also with two ones, giving 0x61.
uint8_t RawCode(char c, bool sevenBit) {
    const Format& fmt = sevenBit ? kAlpha : kNumeric;
    // The mask wraps a character outside the set into range instead of rejecting it.
    int code = (static_cast<unsigned char>(c) - fmt.base) & ((1 << fmt.codeBits) - 1);
    int ones = 0;
    for (int b = 0; b < fmt.codeBits; ++b)
        ones += (code >> b) & 1;
    // Odd parity: the parity bit makes the count of ones odd.
    return static_cast<uint8_t>(code | ((ones % 2 == 0) ? (1 << fmt.codeBits) : 0));
}

bool ReadTrack(int track, const std::string& text, bool damaged, bool badLrc, TrackRead* out,
               std::string* error) {
    if (track < 1 || track > 3)
        return Fail(error, "track must be 1, 2 or 3");
    TrackRead r;
    r.present = true;
    // A damaged flag marks an error even on a blank track.
    r.error = r.damaged = damaged;
    // A blank track is present but has no characters, no LRC and no raw codes.
    if (text.empty()) {
        *out = r;
        return true;
    }
    // The format follows the first character, so a text beginning with "%" on track 2 is read as
    // alphanumeric.
    const Format& fmt = FormatOf(text, track);
    std::string chars = text;
    // The missing sentinels are added; for example, "123" on track 2 becomes ";123?".
    if (chars[0] != fmt.startSentinel)
        chars.insert(chars.begin(), fmt.startSentinel);
    if (chars.back() != kEndSentinel)
        chars += kEndSentinel;
    const char top = fmt.sevenBit ? 0x5F : 0x3F;
    for (size_t i = 0; i < chars.size(); ++i) {
        char& c = chars[i];
        // Upper-casing happens before the range check, so lower-case letters pass.
        if (fmt.sevenBit)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (c < fmt.base || c > top)
            return Fail(error, std::string("track ") + std::to_string(track) +
                                   ": character not allowed on " +
                                   (fmt.sevenBit ? "an alphanumeric" : "a numeric") +
                                   " track at position " + std::to_string(i + 1));
        // A sentinel is allowed only at its own end; for example, "12?34" fails here after the end
        // sentinel has been appended.
        if ((c == fmt.startSentinel && i != 0) || (c == kEndSentinel && i + 1 != chars.size()))
            return Fail(error, "track " + std::to_string(track) + ": sentinel inside the data");
    }
    // The +1 counts the LRC character appended below; track 2's limit of 40 allows at most 39
    // characters, sentinels included.
    if (static_cast<int>(chars.size()) + 1 > kTrackLimit[track - 1])
        return Fail(error, "track " + std::to_string(track) + " is longer than " +
                               std::to_string(kTrackLimit[track - 1] - 1) + " characters");

    // The LRC is the XOR of the data codes from start to end sentinel, sent as one more
    // character of the same set.
    int lrc = 0;
    // Worked example: ";1?" gives codes 0x0B, 0x01 and 0x0F, whose XOR is 0x05, so the LRC
    // character is "5". An XOR of codes in range stays in range.
    for (char c : chars)
        lrc ^= c - fmt.base;
    if (badLrc) {
        // Flipping bit 0 keeps the LRC inside the set; for example, "5" becomes "4".
        lrc ^= 1;
        // This sets lrcError but not damaged, which is the only kind of error a field's ignoreLRC
        // forgives.
        r.error = r.lrcError = true;
    }
    chars += static_cast<char>(fmt.base + lrc);

    r.decoded = chars;
    for (char c : chars)
        r.raw.push_back(RawCode(c, fmt.sevenBit));
    // A damaged track has a character the reader could not read cleanly: its code (the LRC
    // character's here) arrives with a parity error.
    if (damaged)
        r.raw.back() ^= static_cast<uint8_t>(1 << fmt.codeBits);
    *out = r;
    return true;
}

bool FieldPosition(const std::string& data, int track, int magField, int offset, int length,
                   int term, int* start, int* end) {
    const Format& fmt = FormatOf(data, track);
    const int chars = static_cast<int>(data.size());
    const int termChar = TermChar(term, fmt);
    // Empty data, or a negative field, offset or length, is not on the track.
    if (chars == 0 || magField < 0 || offset < 0 || length < 0)
        return false;
    // Field 0 spans the whole string, LRC included.
    if (magField == 0) {
        *start = 0;
        *end = chars;
        return true;
    }
    // Counting stops at the end sentinel, so an LRC character that equals the separator is not
    // counted.
    int separators = 0;
    for (int i = 0; i < chars && data[i] != kEndSentinel; ++i)
        separators += data[i] == fmt.separator;

    auto stopsField = [&](int i) {
        return i >= chars || data[i] == termChar || data[i] == kEndSentinel ||
               data[i] == fmt.separator;
    };

    if (separators == 0 && magField == 1) {
        // One field only: it lies between the start sentinel and the end sentinel.
        int s = offset + 1;
        // The range excludes the end sentinel and the LRC; for ";123?5", offset 0 gives s=1 and
        // e=4, which is "123".
        int e = chars - 2;
        if (s >= e)
            return false;
        int stop = std::min(s + length, e);
        // A term character anywhere before stop cuts the field; if it lies before s, end is
        // clamped to s and the field is empty.
        size_t t = termChar < 0 ? std::string::npos : data.find(static_cast<char>(termChar));
        if (t != std::string::npos && static_cast<int>(t) < stop)
            stop = static_cast<int>(t);
        *start = s;
        *end = std::max(stop, s);
        return true;
    }

    // Field n begins right after the n-th delimiter (start sentinel, separators, end sentinel).
    int seen = 0, begin = -1;
    // The start sentinel is delimiter 1, so field 1 starts after it and field 2 after the first
    // separator.
    for (int i = 0; i < chars; ++i) {
        char c = data[i];
        if (c == fmt.startSentinel || c == fmt.separator || c == kEndSentinel) {
            if (++seen == magField) {
                begin = i + 1;
                break;
            }
        }
    }
    if (begin < 0 || begin + offset >= chars)
        return false;
    int fieldLen = 0;
    // The field runs up to the next separator or the end sentinel; fieldLen is that run's length.
    while (begin + fieldLen < chars && data[begin + fieldLen] != kEndSentinel &&
           data[begin + fieldLen] != fmt.separator)
        ++fieldLen;
    // An offset past the field's end yields the empty range 0..0, which FieldOutput turns into no
    // output.
    if (offset > fieldLen) {
        *start = *end = 0;
        return true;
    }
    const int s = begin + offset;
    if (length == 0 || stopsField(s)) {
        *start = *end = s;
        return true;
    }
    // Position s is already known not to stop the field; for example, field "4111" with offset 1
    // and length 2 gives "11".
    int e = s + 1;
    while (e < s + length && !stopsField(e))
        ++e;
    *start = s;
    *end = e;
    return true;
}

std::string FieldOutput(const std::string& data, const FieldConfig& f) {
    if (data.empty())
        return {};
    const Format& fmt = FormatOf(data, f.track);
    const size_t endSentinel = data.find(kEndSentinel);
    // Something follows the first "?" only when an LRC character was appended.
    const bool hasLrc = endSentinel != std::string::npos && endSentinel + 1 < data.size();
    std::string out;
    if (f.magField == 0) {
        // The LRC is dropped here and comes back only through showLRC below.
        std::string body = hasLrc ? data.substr(0, endSentinel + 1) : data;
        for (char c : body) {
            bool delimiter = c == fmt.startSentinel || c == fmt.separator || c == kEndSentinel;
            if (f.showSepSen || !delimiter)
                out += c;
        }
    } else {
        int s = 0, e = 0;
        // An empty range returns nothing, so showLRC adds nothing for it either.
        if (!FieldPosition(data, f.track, f.magField, f.offset, f.length, f.term, &s, &e) || e <= s)
            return {};
        out = data.substr(s, e - s);
        if (f.showSepSen) {
            auto delimiter = [&](char c) {
                return c == fmt.startSentinel || c == fmt.separator || c == kEndSentinel;
            };
            // The leading delimiter is shown only when the field starts right after it, that is,
            // at offset 0.
            if (f.offset == 0 && s > 0 && delimiter(data[s - 1]))
                out.insert(out.begin(), data[s - 1]);
            // A "?" counts as a trailing delimiter only at the first "?" position, so an LRC
            // character that happens to be "?" is not shown as the end sentinel.
            if (e < static_cast<int>(data.size()) && delimiter(data[e]) &&
                (data[e] != kEndSentinel || static_cast<size_t>(e) == endSentinel))
                out += data[e];
        }
    }
    // The LRC is always the last character of the decoded string.
    if (f.showLRC && hasLrc)
        out += data.back();
    return out;
}

// An out-of-range track number gives null instead of indexing outside tracks.
const TrackRead* FieldTrack(const FieldConfig& f, const TrackRead tracks[3]) {
    if (f.track < 1 || f.track > 3 || !tracks[f.track - 1].present)
        return nullptr;
    return &tracks[f.track - 1];
}

std::vector<SentField> FieldsSent(const ReaderConfig& cfg, const TrackRead tracks[3],
                                  bool* badRead) {
    *badRead = false;
    if (!tracks[0].present && !tracks[1].present && !tracks[2].present)
        return {};
    // A read error on a track that a normal field uses makes it a bad read: the reader then
    // sends its "skip" fields (the ones kept for error handling) instead of the normal ones.
    bool failed = false;
    // Fields are indexed from 1, so cfg.field[0] is not used here.
    for (int i = 1; i <= kFieldCount; ++i) {
        const FieldConfig& f = cfg.field[i];
        const TrackRead* t = FieldTrack(f, tracks);
        // A wrong LRC is forgiven only on an undamaged track; a damaged track still fails the
        // read.
        const bool forgiven = f.ignoreLRC && t && t->lrcError && !t->damaged;
        // Disabled fields, skip fields and fields whose track is absent never cause a bad read.
        if (f.enable && !f.skip && t && t->error && !forgiven)
            failed = true;
    }
    std::vector<SentField> sent;
    for (int i = 1; i <= kFieldCount; ++i) {
        const FieldConfig& f = cfg.field[i];
        // Skip fields are sent only after a bad read and normal fields only otherwise; only normal
        // fields carry their keystrokes.
        if (f.enable && (f.skip != 0) == failed)
            sent.push_back({i, !f.skip});
    }
    *badRead = failed;
    return sent;
}

std::string SerialText(const ReaderConfig& cfg, const TrackRead tracks[3]) {
    bool failed = false;
    const std::vector<SentField> sent = FieldsSent(cfg, tracks, &failed);
    if (!tracks[0].present && !tracks[1].present && !tracks[2].present)
        return {};
    std::string out;
    for (const SentField& s : sent) {
        const FieldConfig& f = cfg.field[s.field];
        if (s.withKeys) {
            // keyCount is clamped to 0..kKeyBytes, and the key bytes are written raw before the
            // field's characters.
            int n = std::min(std::max(f.keyCount, 0), kKeyBytes);
            out.append(reinterpret_cast<const char*>(f.keydata), n);
        }
        if (const TrackRead* t = FieldTrack(f, tracks))
            out += FieldOutput(t->decoded, f);
    }
    // The carriage return ends the text whenever a track is present, even when no field is sent.
    out += '\r';
    return out;
}

namespace {

// The entry with a null name ends the list for FindSampleCard; badLrcMask 2 marks track 2, and
// damagedMask 1 marks track 1.
const SampleCard kSamples[] = {
    {"iso",
     "test card with tracks 1 and 2",
     {"%B4111111111111111^ZENTRIK/TEST CARD^2912101000000000000?",
      ";4111111111111111=29121010000000000?", nullptr},
     0,
     0},
    {"track2", "card with track 2 only", {nullptr, ";6011000990139424=2912101?", nullptr}, 0, 0},
    {"badlrc",
     "card whose track 2 has a wrong LRC",
     {"%B4111111111111111^ZENTRIK/TEST CARD^2912101000000000000?",
      ";4111111111111111=29121010000000000?", nullptr},
     0,
     2},
    {"emptytrack1",
     "card with a blank track 1 and a good track 2",
     {"", ";4111111111111111=29121010000000000?", nullptr},
     0,
     0},
    {"damaged",
     "card with a damaged track 1",
     {"%B4111111111111111^ZENTRIK/TEST CARD^2912101000000000000?",
      ";4111111111111111=29121010000000000?", nullptr},
     1,
     0},
    {"three",
     "card with all three tracks",
     {"%B4111111111111111^ZENTRIK/TEST CARD^2912101000000000000?",
      ";4111111111111111=29121010000000000?", ";0112345678901234567890=0123456789?"},
     0,
     0},
    {nullptr, nullptr, {nullptr, nullptr, nullptr}, 0, 0},
};

} // namespace

const SampleCard* SampleCards() {
    return kSamples;
}

// Searches linearly by exact, case-sensitive name; an unknown name gives null.
const SampleCard* FindSampleCard(const std::string& name) {
    for (const SampleCard* c = kSamples; c->name; ++c)
        if (name == c->name)
            return c;
    return nullptr;
}

Swipe SwipeOf(const SampleCard& card) {
    Swipe s;
    for (int t = 0; t < 3; ++t) {
        // A null text makes the track absent, while "" gives a blank track that is still on the
        // card.
        s.given[t] = card.text[t] != nullptr;
        s.text[t] = card.text[t] ? card.text[t] : "";
        s.damaged[t] = (card.damagedMask >> t) & 1;
        s.badLrc[t] = (card.badLrcMask >> t) & 1;
    }
    return s;
}

} // namespace readersim

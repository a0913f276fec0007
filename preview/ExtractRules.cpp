// Field extraction, track statistics and the preview's styled runs (no window).
#include "preview/ExtractRules.h"

#include "config/FieldRules.h"
#include "preview/MaskRules.h"

#include <wx/translation.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kEndSentinel = '?';
constexpr int kNoChar = -1;

/// The delimiters and bit count of a track's format.
struct Format {
    char startSentinel;
    char separator;
    int bits;
    TrackCharset set;
};

Format FormatOf(int track, unsigned char rawSentinel) {
    // The raw code of the start sentinel decides: 0x45 is "%" with its parity bit, 0x0B is ";".
    // Before any card the byte is 0, and track 1 is then taken for a 7-bit track.
    const TrackCharset set = CharsetForTrack(track, rawSentinel);
    if (set == TrackCharset::Alphanumeric)
        return {'%', '^', 7, set};
    return {';', '=', 5, set};
}

/// The termination character of a code, or kNoChar: codes above 127 (0xFF in practice) never
/// cut a field; the others pick a character of the track's set, masked to the set's size.
int TermChar(int code, const Format& fmt) {
    if (static_cast<unsigned int>(code) > 127)
        return kNoChar;
    return static_cast<unsigned char>(CharsetTable(fmt.set)[code & (CharsetSize(fmt.set) - 1)]);
}

bool IsDelimiter(char c, const Format& fmt) {
    return c == fmt.startSentinel || c == fmt.separator || c == kEndSentinel;
}

/// Walks the track up to the end sentinel. A separator ends a field; the start sentinel belongs
/// to no field. The short field is the shortest field that holds a character: an empty field
/// (two separators in a row, a separator just before the end sentinel) says nothing about the
/// card's layout that "Fields" does not, and counting it would make the value 0 on many cards.
/// So the value stays 999 exactly when no field holds a character.
TrackStats Statistics(const std::string& data, const Format& fmt, int* separators) {
    TrackStats st;
    st.chars = static_cast<int>(data.size());
    st.bits = fmt.bits;
    *separators = 0;
    if (data.empty() || data[0] == kEndSentinel)
        return st;
    int run = 0;
    auto closeField = [&] {
        if (run > 0)
            st.shortField = std::min(st.shortField, run);
    };
    for (char c : data) {
        if (c == kEndSentinel)
            break;
        if (c == fmt.separator) {
            closeField();
            ++*separators;
            run = 0;
        } else if (c != fmt.startSentinel) {
            ++run;
            st.longField = std::max(st.longField, run);
        }
    }
    closeField();
    st.fields = *separators + 1;
    return st;
}

/// The whole track: the field runs from the first character to the last but the LRC character
/// (unless the LRC is shown); without sentinels and separators the text loses them first.
void WholeTrack(const std::string& data, const Format& fmt, const FieldCut& cut,
                FieldExtract* out) {
    out->text = data;
    if (!cut.showSep) {
        out->text.clear();
        for (char c : data)
            if (!IsDelimiter(c, fmt))
                out->text += c;
    }
    const int n = static_cast<int>(out->text.size());
    out->start = 0;
    out->end = (!cut.showLRC && n > 1) ? n - 1 : n;
}

/// Field 1 of a track without separators: between the start sentinel and the end sentinel.
void OnlyField(const std::string& data, const FieldCut& cut, int term, FieldExtract* out) {
    const int chars = static_cast<int>(data.size());
    const int s = cut.offset + 1;
    const int e = chars - 2; // before the end sentinel and the LRC character
    if (s >= e)
        return;
    int end = s + std::min(cut.length, e - s);
    if (term != kNoChar) {
        // The first termination character anywhere in the track cuts the field there.
        const size_t t = data.find(static_cast<char>(term));
        if (t != std::string::npos && static_cast<int>(t) < end)
            end = static_cast<int>(t);
    }
    out->start = s;
    // A termination character before the field leaves it empty, never reversed.
    out->end = std::max(end, s);
}

/// Field n of a track: right after its n-th delimiter (the start sentinel is the first, each
/// separator the next, the end sentinel the last, so the field after it is the LRC character).
void NthField(const std::string& data, const Format& fmt, const FieldCut& cut, int term,
              FieldExtract* out) {
    const int chars = static_cast<int>(data.size());
    int seen = 0;
    int begin = -1;
    for (int i = 0; i < chars; ++i) {
        if (IsDelimiter(data[i], fmt) && ++seen == cut.field) {
            begin = i + 1;
            break;
        }
    }
    if (begin < 0 || cut.offset >= chars - begin)
        return;
    auto endsField = [&](int i) { return data[i] == kEndSentinel || data[i] == fmt.separator; };
    int fieldLen = 0;
    while (begin + fieldLen < chars && !endsField(begin + fieldLen))
        ++fieldLen;
    if (cut.offset > fieldLen) {
        out->start = out->end = 0;
        return;
    }
    const int s = begin + cut.offset;
    auto stops = [&](int i) {
        return i >= chars || endsField(i) || static_cast<unsigned char>(data[i]) == term;
    };
    if (cut.length == 0 || stops(s)) {
        out->start = out->end = s;
        return;
    }
    int e = s + 1;
    while (e - s < cut.length && !stops(e))
        ++e;
    out->start = s;
    out->end = e;
}

} // namespace

FieldExtract ExtractField(const std::string& given, unsigned char rawSentinel,
                          const FieldCut& cut) {
    // The track buffers are zero-terminated: a zero byte ends the track.
    const std::string data = given.substr(0, given.find('\0'));
    const Format fmt = FormatOf(cut.track, rawSentinel);
    const int term = TermChar(cut.term, fmt);

    FieldExtract out;
    int separators = 0;
    out.stats = Statistics(data, fmt, &separators);
    if (cut.offset < 0 || cut.length < 0 || cut.field < 0)
        return out;
    if (cut.field == 0) {
        // Masking keeps every sentinel and separator where it is, so the masked track gives
        // the same text with the same field in it.
        WholeTrack(cut.maskCardNumbers ? MaskCardNumbers(data) : data, fmt, cut, &out);
    } else if (cut.field == 1 && separators == 0)
        OnlyField(data, cut, term, &out);
    else
        NthField(data, fmt, cut, term, &out);
    return out;
}

std::string StatsText(const TrackStats& st, bool wholeTrack) {
    const char* format =
        wholeTrack
            ? wxTRANSLATE("Characters: %d\nFields: %d\nShort Field: %d\nLong  Field: %d\nFormat "
                          "%d bits")
            : wxTRANSLATE("Characters: %d\nFields: %d\nShort Field: %d\nLong Field: %d\nFormat "
                          "%d bits");
    // The catalog keeps the five %d in their order (its build checks the directives).
    const wxScopedCharBuffer shown = wxGetTranslation(format).utf8_str();
    char buf[256];
    std::snprintf(buf, sizeof buf, shown.data(), st.chars, st.fields, st.shortField, st.longField,
                  st.bits);
    return buf;
}

std::string HexForm(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

std::vector<PreviewPiece> PreviewPieces(const std::string rows[4], int track,
                                        const std::string& trackText, int start, int end,
                                        bool hex) {
    std::string before = trackText, middle, after;
    const int size = static_cast<int>(trackText.size());
    end = std::min(end, size);
    if (start >= 0 && end >= 0 && start < end) {
        before = trackText.substr(0, start);
        middle = trackText.substr(start, end - start);
        after = trackText.substr(end);
    }
    std::string linesBefore, linesAfter;
    switch (track) {
    case 1:
        linesAfter = "\n" + rows[2] + "\n" + rows[3];
        break;
    case 2:
        linesBefore = rows[1] + "\n";
        linesAfter = "\n" + rows[3];
        break;
    case 3:
        linesBefore = rows[1] + "\n" + rows[2] + "\n";
        break;
    default:
        break;
    }
    if (hex) {
        before = HexForm(before);
        middle = HexForm(middle);
        after = HexForm(after);
    }

    // Each style is begun on top of the one in effect, so the field (which brings only its
    // background) keeps the text colour of whatever was written just before it.
    std::vector<PreviewPiece> pieces;
    Rgb fore = kPreviewDefaultText;
    auto add = [&](const std::string& text, Rgb textColour, Rgb back) {
        if (text.empty())
            return;
        pieces.push_back({text, textColour, back});
        fore = textColour;
    };
    add(linesBefore, kOtherTrackText, kOtherTrackBack);
    add(before, kSelectedTrackText, kSelectedTrackBack);
    add(middle, fore, kFieldBack);
    add(after, kSelectedTrackText, kSelectedTrackBack);
    add(linesAfter, kOtherTrackText, kOtherTrackBack);
    return pieces;
}

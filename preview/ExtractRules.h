// Cutting a user field out of a decoded track the way the reader does, the track statistics
// shown beside the preview, and the styled pieces the preview is written from. No window here:
// the Fields page only feeds these the track buffers and its controls' values.
#pragma once

#include <string>
#include <vector>

/// The settings of one user field as the preview applies them.
struct FieldCut {
    int track = 0;        ///< 0..3; 0 is "no track"
    int field = 0;        ///< 0 = the whole track, else the field number
    int offset = 0;       ///< characters into the field
    int length = 0;       ///< characters at most
    int term = 0xFF;      ///< termination code: 0..127 a character of the track's set, above: none
    bool showSep = false; ///< sentinels and separators are output (whole track only)
    bool showLRC = false; ///< the LRC character is output (whole track only)
    /// The whole track's text with card numbers and names hidden (see MaskRules.h). The
    /// field's place and the statistics are those of the track itself either way.
    bool maskCardNumbers = false;
};

/// What the statistics label shows about a track.
struct TrackStats {
    int chars = 0;        ///< every character, sentinels, separators and LRC included
    int fields = 1;       ///< separators before the end sentinel, plus one
    int shortField = 999; ///< shortest field holding at least one character; 999: none does
    int longField = 0;    ///< longest field
    int bits = 7;         ///< 7 (alphanumeric) or 5 (numeric) bit format
};

/// Where a field lies in a track: characters [start, end) of the track text (for the whole
/// track: of `text`). start and end are -1 when the field is not on the track at all; start ==
/// end is an empty field at that place.
struct FieldExtract {
    std::string text; ///< the whole track: the text to show (delimiters removed unless shown)
    int start = -1;
    int end = -1;
    TrackStats stats;
};

/// Cuts the field `cut` out of `data`, the decoded characters of track cut.track (LRC character
/// included). `rawSentinel` is the raw code of the track's first character, which tells a 7-bit
/// from a 5-bit track. Negative offsets and lengths find nothing.
FieldExtract ExtractField(const std::string& data, unsigned char rawSentinel, const FieldCut& cut);

/// The statistics label: five lines, in the catalog's language (UTF-8). The whole track's
/// label writes "Long  Field" with two blanks, a single field's with one.
std::string StatsText(const TrackStats& stats, bool wholeTrack);

/// Every character as two upper-case hexadecimal digits and a blank ("12" -> "31 32 ").
std::string HexForm(const std::string& text);

// --- the preview's text ------------------------------------------------------------------

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

/// Lines of the tracks the field does not use.
constexpr Rgb kOtherTrackText{0, 0, 0};
constexpr Rgb kOtherTrackBack{192, 192, 192};
/// The field's track outside the field.
constexpr Rgb kSelectedTrackText{0, 0, 192};
constexpr Rgb kSelectedTrackBack{192, 192, 128};
/// The field itself: this background on the text colour in effect before it.
constexpr Rgb kFieldBack{255, 255, 64};
/// The preview's text colour before any style.
constexpr Rgb kPreviewDefaultText{0, 0, 0};

/// One run of text in one style.
struct PreviewPiece {
    std::string text;
    Rgb fore;
    Rgb back;
};

/// The preview, top to bottom, as runs to write in order (no empty runs). `rows` holds the
/// decoded text of tracks 1..3 (index 0 unused); `trackText` is the selected track's text as
/// shown (for the whole track, the extraction's text) and [start, end) the field in it. With
/// `hex` the selected track's runs are written as codes; the other tracks stay text.
std::vector<PreviewPiece> PreviewPieces(const std::string rows[4], int track,
                                        const std::string& trackText, int start, int end, bool hex);

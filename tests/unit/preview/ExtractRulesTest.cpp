// Cutting a field out of a track, the track statistics and the preview's runs.
#include "preview/ExtractRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr unsigned char k7Bit = 0x45; // raw "%"
constexpr unsigned char k5Bit = 0x0B; // raw ";"
constexpr int kNone = 0xFF;

// A track 1 and a track 2 of the kind the tests swipe, each with an LRC character.
const std::string kTrack1 = "%B1234^DOE/J^4912?7";
const std::string kTrack2 = ";123=45?3";

TEST(ExtractField, FindsTheFieldWhereTheReaderCutsIt) {
    struct Case {
        const char* what;
        std::string data;
        unsigned char raw;
        FieldCut cut; // track, field, offset, length, term, showSep, showLRC
        int start, end;
    };
    const Case cases[] = {
        {"second field", kTrack1, k7Bit, {1, 2, 0, 40, kNone}, 7, 12},
        {"offset and length", kTrack1, k7Bit, {1, 1, 1, 2, kNone}, 2, 4},
        {"no field 9", kTrack1, k7Bit, {1, 9, 0, 40, kNone}, -1, -1},
        {"offset past the field", kTrack1, k7Bit, {1, 2, 6, 40, kNone}, 0, 0},
        {"offset at the field's end", kTrack1, k7Bit, {1, 2, 5, 40, kNone}, 12, 12},
        {"offset past the track", kTrack1, k7Bit, {1, 1, 30, 4, kNone}, -1, -1},
        {"length 0", kTrack1, k7Bit, {1, 2, 1, 0, kNone}, 8, 8},
        {"field after the end sentinel is the LRC", kTrack1, k7Bit, {1, 4, 0, 9, kNone}, 18, 19},
        {"no separator: between the sentinels", "%ABCDEF?;", k7Bit, {1, 1, 0, 3, kNone}, 1, 4},
        {"no separator: length past the end", "%ABCDEF?;", k7Bit, {1, 1, 2, 40, kNone}, 3, 7},
        {"no separator: offset at the end", "%ABCDEF?;", k7Bit, {1, 1, 6, 4, kNone}, -1, -1},
        // Termination: 255 never cuts; 14 is ">" on 5-bit data, "." on 7-bit data; code 0 is a
        // blank on 7-bit data; codes are masked to the set's size.
        {"term 255", ";12>34=5?1", k5Bit, {2, 1, 0, 40, kNone}, 1, 6},
        {"term 14 on 5-bit", ";12>34=5?1", k5Bit, {2, 1, 0, 40, 14}, 1, 3},
        {"term masked to 16 codes", ";12>34=5?1", k5Bit, {2, 1, 0, 40, 14 + 32}, 1, 3},
        {"term 14 on 7-bit", "%AB.C>D^E?1", k7Bit, {1, 1, 0, 40, 14}, 1, 3},
        {"term blank", "%B12^DOE J^9?1", k7Bit, {1, 2, 0, 40, 0}, 5, 8},
        {"term at the offset", "%B12^DOE J^9?1", k7Bit, {1, 2, 3, 40, 0}, 8, 8},
        {"no separator: term cuts", ";12>345?1", k5Bit, {2, 1, 0, 40, 14}, 1, 3},
        {"no separator: term before the field", ";1>2345?1", k5Bit, {2, 1, 3, 40, 14}, 4, 4},
        // A card that starts without a sentinel still has its separators.
        {"no sentinel", "AB^CD?", k7Bit, {1, 1, 0, 9, kNone}, 3, 5},
        {"negative offset", kTrack1, k7Bit, {1, 2, -3, 4, kNone}, -1, -1},
        {"negative length", kTrack1, k7Bit, {1, 1, 0, -1, kNone}, -1, -1},
        {"huge length", kTrack1, k7Bit, {1, 3, 0, 0x7FFFFFFF, kNone}, 13, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FieldExtract r = ExtractField(c.data, c.raw, c.cut);
        EXPECT_EQ(c.start, r.start);
        EXPECT_EQ(c.end, r.end);
        EXPECT_EQ("", r.text) << "only the whole track returns text";
    }
}

TEST(ExtractField, WholeTrackShowsWhatTheReaderSends) {
    struct Case {
        std::string data;
        unsigned char raw;
        bool showSep, showLRC;
        const char* text;
        int end;
    };
    const Case cases[] = {
        {kTrack2, k5Bit, false, false, "123453", 5}, // the LRC character stays, outside
        {kTrack2, k5Bit, false, true, "123453", 6},
        {kTrack2, k5Bit, true, false, ";123=45?3", 8},
        {kTrack2, k5Bit, true, true, ";123=45?3", 9},
        {kTrack1, k7Bit, false, false, "B1234DOE/J49127", 14},
        // On a 7-bit track "=" is data and ";" is no sentinel.
        {";1=2?", k7Bit, false, true, ";1=2", 4},
        {"", 0, false, false, "", 0},
        {"7", k5Bit, false, false, "7", 1}, // one character is never cut off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data + (c.showSep ? " sep" : "") + (c.showLRC ? " lrc" : ""));
        const FieldExtract r =
            ExtractField(c.data, c.raw, {2, 0, 0, 0, kNone, c.showSep, c.showLRC});
        EXPECT_EQ(c.text, r.text);
        EXPECT_EQ(0, r.start);
        EXPECT_EQ(c.end, r.end);
    }
}

TEST(ExtractField, Statistics) {
    struct Case {
        const char* what;
        std::string data;
        int track;
        unsigned char raw;
        TrackStats stats; // chars, fields, short, long, bits
    };
    const Case cases[] = {
        {"track 1", kTrack1, 1, k7Bit, {19, 3, 4, 5, 7}},
        {"track 2", kTrack2, 2, k5Bit, {9, 2, 2, 3, 5}},
        {"empty track", "", 1, 0, {0, 1, 999, 0, 7}},
        {"track 0", "", 0, 0, {0, 1, 999, 0, 5}},
        {"only the end sentinel", "?5", 2, k5Bit, {2, 1, 999, 0, 5}},
        // Empty fields are no shortest field; with no character at all the value stays 999.
        {"empty field", "%AB^^CDE^?1", 1, k7Bit, {11, 4, 2, 3, 7}},
        {"only separators", "%^^?1", 1, k7Bit, {5, 3, 999, 0, 7}},
        {"no separator", "%ABCDEF?;", 1, k7Bit, {9, 1, 6, 6, 7}},
        // The raw start sentinel picks the format: track 1 may be numeric, track 3 alphanumeric.
        {"numeric track 1", ";12=3?4", 1, k5Bit, {7, 2, 1, 2, 5}},
        {"track 1 before any card", "%A^B?", 1, 0, {5, 2, 1, 1, 7}},
        {"alphanumeric track 3", "%A^BC?", 3, k7Bit, {6, 2, 1, 2, 7}},
        {"zero byte ends the track", std::string("%AB\0^CD?", 8), 1, k7Bit, {3, 1, 2, 2, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TrackStats s = ExtractField(c.data, c.raw, {c.track, 1, 0, 9, kNone}).stats;
        EXPECT_EQ(c.stats.chars, s.chars);
        EXPECT_EQ(c.stats.fields, s.fields);
        EXPECT_EQ(c.stats.shortField, s.shortField);
        EXPECT_EQ(c.stats.longField, s.longField);
        EXPECT_EQ(c.stats.bits, s.bits);
    }
}

TEST(ExtractField, StatisticsText) {
    const TrackStats s = ExtractField(kTrack1, k7Bit, {1, 0, 0, 0, kNone}).stats;
    EXPECT_EQ("Characters: 19\nFields: 3\nShort Field: 4\nLong  Field: 5\nFormat 7 bits",
              StatsText(s, true));
    EXPECT_EQ("Characters: 0\nFields: 1\nShort Field: 999\nLong Field: 0\nFormat 5 bits",
              StatsText(ExtractField("", 0, {2, 1, 0, 0, kNone}).stats, false));
}

TEST(PreviewPieces, StylesTracksAndField) {
    const std::string rows[4] = {"", "%A^BC?", ";12=3?", ";99?"};
    // Text and background colour of each kind of run.
    const Rgb other[2] = {kOtherTrackText, kOtherTrackBack};
    const Rgb sel[2] = {kSelectedTrackText, kSelectedTrackBack};
    const Rgb fieldOnSel[2] = {kSelectedTrackText, kFieldBack};
    const Rgb fieldOnBlack[2] = {kPreviewDefaultText, kFieldBack};
    struct Piece {
        const char* text;
        const Rgb* style;
    };
    auto check = [&](const std::vector<PreviewPiece>& got, std::vector<Piece> want) {
        ASSERT_EQ(want.size(), got.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(want[i].text, got[i].text);
            EXPECT_TRUE(want[i].style[0] == got[i].fore);
            EXPECT_TRUE(want[i].style[1] == got[i].back);
        }
    };
    // The field keeps the selected track's text colour when some of the track comes before it.
    check(PreviewPieces(rows, 2, rows[2], 1, 3, false),
          {{"%A^BC?\n", other}, {";", sel}, {"12", fieldOnSel}, {"=3?", sel}, {"\n;99?", other}});
    // With nothing of the track before it, the field takes the colour in effect: black.
    check(PreviewPieces(rows, 1, "BC", 0, 1, false),
          {{"B", fieldOnBlack}, {"C", sel}, {"\n;12=3?\n;99?", other}});
    // Hex: the selected track as codes, the other tracks as text.
    check(PreviewPieces(rows, 3, rows[3], 1, 3, true),
          {{"%A^BC?\n;12=3?\n", other}, {"3B ", sel}, {"39 39 ", fieldOnSel}, {"3F ", sel}});
    // No positions, or an empty field: the whole track without a highlight.
    check(PreviewPieces(rows, 1, rows[1], -1, -1, false),
          {{"%A^BC?", sel}, {"\n;12=3?\n;99?", other}});
    check(PreviewPieces(rows, 1, rows[1], 2, 2, false),
          {{"%A^BC?", sel}, {"\n;12=3?\n;99?", other}});
    // An empty track 1 above the selected track 2 is an empty line.
    const std::string noTrack1[4] = {"", "", ";12=3?", ""};
    check(PreviewPieces(noTrack1, 2, noTrack1[2], -1, -1, false),
          {{"\n", other}, {";12=3?", sel}, {"\n", other}});
    // Track 0: nothing at all.
    EXPECT_TRUE(PreviewPieces(rows, 0, "", 0, 0, false).empty());
    EXPECT_EQ("31 32 FF 00 ", HexForm(std::string("12\xFF\0", 4)));
}

} // namespace

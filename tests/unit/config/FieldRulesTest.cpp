// The field editor's and option pages' window-free rules.
#include "config/ConfigModel.h"
#include "config/FieldRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Short names keep each case of the tables below on one line.
const TrackCharset N = TrackCharset::Numeric;
const TrackCharset A = TrackCharset::Alphanumeric;

std::string Utf8(const wxString& s) {
    return std::string(s.utf8_str());
}

// With byte 0x00, track 1 reads as alphanumeric and tracks 0, 2 and 3 as numeric. A byte of 0x0B
// gives numeric and 0x45 alphanumeric on any track tested. 0x05 on track 1 stays alphanumeric.
TEST(CharsetRule, FollowsTrackAndStartSentinel) {
    struct Case {
        int track;
        unsigned char sentinel;
        TrackCharset expected;
    };
    const Case cases[] = {
        {1, 0x00, A}, // before any card
        {1, 0x0B, N}, {1, 0x45, A}, {1, 0x05, A}, {2, 0x00, N}, {2, 0x0B, N},
        {2, 0x45, A}, {3, 0x00, N}, {3, 0x45, A}, {0, 0x00, N}, {0, 0x45, A},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CharsetForTrack(c.track, c.sentinel))
            << "track " << c.track << " byte " << int(c.sentinel);
}

// A code is an index into these tables: the numeric one is the 16 characters from 0x30, the
// alphanumeric one the 64 from 0x20.
TEST(CharsetRule, TablesAreTheAsciiRanges) {
    ASSERT_EQ(16, CharsetSize(N));
    ASSERT_EQ(64, CharsetSize(A));
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(char(0x30 + c), CharsetTable(N)[c]);
    for (int c = 0; c < 64; ++c)
        EXPECT_EQ(char(0x20 + c), CharsetTable(A)[c]);
}

// A code up to 126 is masked to the set's size and then looked up. For example, 97 & 63 = 33 gives
// 0x20 + 33 = 'A', 126 & 63 = 62 gives '^', and 17 & 15 = 1 gives '1'. Alphanumeric code 0 shows
// as <SPACE>. Codes 127 and 511, negative codes and kNoTermination show nothing.
TEST(TerminationText, CodeToText) {
    struct Case {
        int code;
        TrackCharset set;
        const char* text;
    };
    const Case cases[] = {
        {5, A, "%"},
        {5, N, "5"},
        {0, A, "<SPACE>"},
        {0, N, "0"},
        {15, N, "?"},
        {63, A, "_"},
        {33, A, "A"},
        {17, N, "1"},
        {64 + 33, A, "A"}, // masked to the set's size
        {126, A, "^"},
        {127, A, ""},
        {kNoTermination, A, ""},
        {kNoTermination, N, ""},
        {-1, N, ""},
        {511, A, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, Utf8(TermCodeToText(c.code, c.set))) << "code " << c.code;
}

// Text starting "0x" or "0X" is read as hex on either set and is not masked. Reading stops at the
// first non-hex digit ("0x7g" is 7). With no digits the result is 0xFF, and overflow stops at
// 0x7FFFFFFF. Other text is looked up by its first character or the <SPACE> token, without regard
// to case. On the numeric set "<SPACE>" reads only '<', giving 0x3C - 0x30 = 12. "<SPACEX>"
// likewise gives 0x3C - 0x20 = 28. A character outside the table, or empty text, gives 0xFF.
TEST(TerminationText, TextToCode) {
    struct Case {
        const char* text;
        TrackCharset set;
        int code;
    };
    const Case cases[] = {
        // hexadecimal, on either set, not limited to the set
        {"0x0D", N, 13},
        {"0X0D", A, 13},
        {"0x0d", N, 13},
        {"0x1FF", A, 511},
        {"0x", N, 0xFF},
        {"0xZZ", A, 0xFF},
        {"0x7g", N, 7},
        {"0xFFFFFFFFFFFF", N, 0x7FFFFFFF},
        // numeric set
        {"?", N, 15},
        {"0", N, 0},
        {"a", N, 0xFF},
        {"<SPACE>", N, 12},
        {" ", N, 0xFF},
        {"5x", N, 5},
        // alphanumeric set
        {"<space>", A, 0},
        {"<SpAcE>", A, 0},
        {" ", A, 0},
        {"a", A, 33},
        {"%", A, 5},
        {"_", A, 63},
        {"<SPACEX>", A, 28},
        {"{", A, 0xFF},
        {"\xC3\xA9", A, 0xFF},
        // nothing typed
        {"", A, 0xFF},
        {"", N, 0xFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, TermTextToCode(wxString::FromUTF8(c.text), c.set))
            << "text \"" << c.text << "\"";
}

// This round trip over every code of both sets needs alphanumeric code 0, shown as <SPACE>, to
// read back as 0.
TEST(TerminationText, EveryShownCharacterReadsBackAsItsCode) {
    for (TrackCharset set : {N, A})
        for (int code = 0; code < CharsetSize(set); ++code)
            EXPECT_EQ(code, TermTextToCode(TermCodeToText(code, set), set)) << code;
}

// A reader value maps to a list entry, or to -1 when no entry fits. Good read takes 0 to 6 as they
// are, and 0x81 and 0x82 as entries 5 and 6. Bad read takes 0 to 4, and 0x80 to 0x84 as entries 0
// to 4.
TEST(BeeperChoices, ReaderValueToEntry) {
    struct Case {
        unsigned value;
        int good;
        int bad;
    };
    const Case cases[] = {
        {0, 0, 0},     {3, 3, 3},      {4, 4, 4},        {5, 5, -1},   {6, 6, -1},
        {7, -1, -1},   {0x80, -1, 0},  {0x81, 5, 1},     {0x82, 6, 2}, {0x83, -1, 3},
        {0x84, -1, 4}, {0x85, -1, -1}, {0xFFFF, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.good, GoodReadBeepSelection(c.value)) << "good " << c.value;
        EXPECT_EQ(c.bad, BadReadBeepSelection(c.value)) << "bad " << c.value;
    }
}

// Entries 0 to 4 are that many short beeps, and entries 5 and 6 are one and two long beeps.
TEST(BeeperChoices, EntryToCountAndLong) {
    struct Case {
        int selection, count, longBeeps;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {4, 4, 0}, {5, 1, 1}, {6, 2, 1}};
    for (const Case& c : cases) {
        BeepSetting s = BeepFromSelection(c.selection);
        EXPECT_EQ(c.count, s.count) << c.selection;
        EXPECT_EQ(c.longBeeps, s.longBeeps) << c.selection;
    }
    // A long-beep entry read back selects the entry it came from.
    for (int sel = 0; sel < kGoodReadBeepEntries; ++sel) {
        BeepSetting s = BeepFromSelection(sel);
        // The value is rebuilt as count | 0x80 for long beeps. Entry 6 gives 2 | 0x80 = 0x82,
        // which selects 6 again.
        EXPECT_EQ(sel, GoodReadBeepSelection(unsigned(s.count | (s.longBeeps ? 0x80 : 0))));
    }
}

// A disabled field shows nothing. An enabled one shows keys, track and preview. A track other than
// 0 adds the field choice, and then magField 0 brings the separator and LRC boxes, while any other
// value brings offset, length and termination.
TEST(FieldControls, VisibilityTable) {
    struct Case {
        bool enable;
        int track, magField;
        FieldControlsShown shown; // keys, track, preview, magField, sepAndLrc, ofsLenTerm
    };
    const Case cases[] = {
        {false, 1, 0, {false, false, false, false, false, false}},
        {false, 0, 3, {false, false, false, false, false, false}},
        {true, 0, 0, {true, true, true, false, false, false}},
        {true, 0, 5, {true, true, true, false, false, false}},
        {true, 2, 0, {true, true, true, true, true, false}},
        {true, 3, 4, {true, true, true, true, false, true}},
        {true, 1, 106, {true, true, true, true, false, true}},
    };
    for (const Case& c : cases) {
        FieldControlsShown s = FieldControlsFor(1, c.enable, c.track, c.magField);
        SCOPED_TRACE(testing::Message()
                     << "enable " << c.enable << " track " << c.track << " field " << c.magField);
        EXPECT_EQ(c.shown.keys, s.keys);
        EXPECT_EQ(c.shown.track, s.track);
        EXPECT_EQ(c.shown.preview, s.preview);
        EXPECT_EQ(c.shown.magField, s.magField);
        EXPECT_EQ(c.shown.sepAndLrc, s.sepAndLrc);
        EXPECT_EQ(c.shown.ofsLenTerm, s.ofsLenTerm);
    }
}

// Rounding goes to the nearest multiple of 4, with halves going up (6 to 8, 1018 to 1020). An
// arrow step first cuts the value to a multiple of 4 and then adds or takes away 4, held within 4
// to 1020. So 9 cuts to 8 and steps down to 4, and 10 cuts to 8 and steps up to 12.
TEST(KeyTimes, RoundingAndArrows) {
    struct Case {
        int value, rounded, up, down;
    };
    const Case cases[] = {
        {4, 4, 8, 4}, // arrow down at the bottom stays at 4
        {5, 4, 8, 4},
        {6, 8, 8, 4},
        {7, 8, 8, 4},
        {8, 8, 12, 4},
        {9, 8, 12, 4},
        {10, 12, 12, 4},
        {12, 12, 16, 8},
        {1018, 1020, 1020, 1012},
        {1019, 1020, 1020, 1012},
        {1020, 1020, 1020, 1016}, // arrow up at the top stays at 1020
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rounded, KeyTimeRounded(c.value)) << c.value;
        EXPECT_EQ(c.up, KeyTimeStepUp(c.value)) << c.value;
        EXPECT_EQ(c.down, KeyTimeStepDown(c.value)) << c.value;
    }
}

} // namespace

// Fields 9 and 11 show the skip box when enabled. Fields 1 and 8 do not, and a disabled field
// never does, on track 0, 1 or 3 alike.
TEST(FieldControls, SkipBoxOnlyForEnabledFlexFields) {
    const struct {
        int field;
        bool enable;
        bool skip;
    } cases[] = {{1, true, false}, {8, true, false},  {9, true, true},
                 {11, true, true}, {9, false, false}, {11, false, false}};
    for (const auto& c : cases)
        for (int track : {0, 1, 3})
            EXPECT_EQ(c.skip, FieldControlsFor(c.field, c.enable, track, 0).skip)
                << "field " << c.field << " enable " << c.enable << " track " << track;
}

TEST(BeepNow, AtMostTwoLongOrFiveShortBeeps) {
    EXPECT_EQ(2, BeepNowMaxCount(true));
    EXPECT_EQ(5, BeepNowMaxCount(false));
}

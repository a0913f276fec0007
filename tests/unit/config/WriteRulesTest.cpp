// Window-free rules of the Write/Flash command and of Auto Enable.
#include "config/WriteRules.h"
#include "vantor/VantorConstants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Utf8(const wxString& s) {
    return std::string(s.utf8_str());
}

// Spaces around the text are ignored. "0x" or "0X" means hex, and anything else is read as
// decimal. Only the low 16 bits are kept: 70000 = 0x11170 gives 0x1170 = 4464, and 65536 gives 0.
// A sign, a stray character or no digits gives 0.
TEST(LuidText, HexadecimalDecimalOrZero) {
    struct Case {
        const char* text;
        int luid;
    };
    const Case cases[] = {
        {"0x00FF", 255},  {"0X00ff", 255},     {"255", 255}, {" 42 ", 42}, {"0", 0},
        {"65535", 65535}, {"0xFFFF", 65535},   {"65536", 0}, // low 16 bits
        {"70000", 4464},  {"0x12345", 0x2345}, {"abc", 0},   {"", 0},      {"0x", 0},
        {"12abc", 0},     {"0xG1", 0},         {"-1", 0},    {"+5", 0},    {"0x-1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.luid, LuidFromText(c.text)) << '"' << c.text << '"';
}

// Index 0 is unused, so fields keep their numbers from 1. Set returns the object so that calls can
// be chained.
struct Fields {
    UserField f[kUserFieldCount + 1];
    Fields& Set(int i, bool enable, int track, bool skip = false) {
        f[i].enable = enable;
        f[i].track = track;
        f[i].skip = skip;
        return *this;
    }
};

// Tracks 1 and 3 are on. Enabled fields 2 and 5 use track 2, so the prompt offers track 2. Field 7
// is disabled and is left out.
TEST(TrackQuestion, ListsEnabledFieldsOnDisabledTracks) {
    Fields fields;
    fields.Set(2, true, 2).Set(5, true, 2).Set(7, false, 2).Set(1, true, 1).Set(3, true, 3);
    const TrackQuestion q = TrackEnablesQuestion(fields.f, VANTOR_TRACK1 | VANTOR_TRACK3);
    EXPECT_EQ(VANTOR_TRACK2, q.tracks);
    EXPECT_EQ("Note: Mag track fields are disabled but referenced by user fields.\n"
              "\nMag Track 2: Referenced in user field(s): 2, 5"
              "\n\nDo you want to enable the above tracks?\n\nYes:    Enable tracks and flash "
              "with changes.\n\nNo:     Flash device without changes.\n\nCancel: Do not flash "
              "device.\n",
              Utf8(q.text));
}

TEST(TrackQuestion, TracksInOrderAndWhenNothingIsAsked) {
    Fields all;
    // Field 6 is skipped, but it still counts toward the question, unlike in AutoEnableTracks
    // below. Field 8 is on track 0 and adds no track.
    all.Set(11, true, 3).Set(4, true, 1).Set(6, true, 3, /*skip=*/true).Set(8, true, 0);
    TrackQuestion q = TrackEnablesQuestion(all.f, 0);
    // With no track enabled, both used tracks are offered. Tracks appear in order, and their
    // fields in number order.
    EXPECT_EQ(VANTOR_TRACK1 | VANTOR_TRACK3, q.tracks);
    const std::string text = Utf8(q.text);
    EXPECT_NE(std::string::npos, text.find("\nMag Track 1: Referenced in user field(s): 4\n"
                                           "Mag Track 3: Referenced in user field(s): 6, 11\n"))
        << text; // skipped field 6 is listed; field 8 (track off) is not
    EXPECT_EQ(std::string::npos, text.find("Mag Track 2"));

    // All tracks on: no question, whatever the fields read.
    q = TrackEnablesQuestion(all.f, VANTOR_TRACK_ALL);
    // A result of 0 with empty text means no question is asked.
    EXPECT_EQ(0, q.tracks);
    EXPECT_TRUE(q.text.empty());
    // Only enabled tracks used: no question either.
    q = TrackEnablesQuestion(all.f, VANTOR_TRACK1 | VANTOR_TRACK3);
    EXPECT_EQ(0, q.tracks);
    EXPECT_TRUE(q.text.empty());
}

// The result is the OR of the tracks of enabled fields that are not skipped. Disabled fields and
// track 0 add nothing.
TEST(AutoEnable, TracksOfEnabledUnskippedFields) {
    struct Case {
        Fields fields;
        int tracks;
    };
    Case cases[] = {
        {Fields(), 0},
        {Fields().Set(1, true, 1).Set(2, true, 2), VANTOR_TRACK1 | VANTOR_TRACK2},
        {Fields().Set(2, true, 2, /*skip=*/true).Set(3, true, 3), VANTOR_TRACK3},
        {Fields().Set(2, false, 2).Set(4, true, 0), 0},
        {Fields().Set(11, true, 1).Set(9, true, 3).Set(10, true, 2), VANTOR_TRACK_ALL},
    };
    int n = 0;
    for (const Case& c : cases)
        EXPECT_EQ(c.tracks, AutoEnableTracks(c.fields.f)) << "case " << n++;
}

TEST(KeystrokeCount, NotStoppedAtTheCapacity) {
    EXPECT_EQ(0, KeystrokesInText("", false));
    EXPECT_EQ(3, KeystrokesInText("a<ENTER>b", false));
    EXPECT_EQ(10, KeystrokesInText("abcdefghij", false));
    // Counting goes past the capacity: 16 characters plus <CR> is 17 on serial.
    EXPECT_EQ(17, KeystrokesInText("0123456789abcdef<CR>", true));
}

} // namespace

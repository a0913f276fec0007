// The track header byte and what the test area shows of the serial reader's text.
#include "preview/PollingRules.h"

#include <gtest/gtest.h>

#include <string>

TEST(TrackHeader, ErrorFlagAndCount) {
    const struct {
        unsigned char header;
        bool bad;
        int count;
    } cases[] = {{0x00, false, 0}, {0x28, false, 40}, {0x7F, false, 127},
                 {0x80, true, 0},  {0x8A, true, 10},  {0xFF, true, 127}};
    for (const auto& c : cases) {
        const TrackHeader h = ReadTrackHeader(c.header);
        EXPECT_EQ(c.bad, h.bad) << int(c.header);
        EXPECT_EQ(c.count, h.count) << int(c.header);
    }
}

TEST(SerialTestAreaText, ShowsEveryByteWithLineEndsAndNulTokens) {
    const struct {
        std::string bytes;
        int size;
        const char* shown;
    } cases[] = {
        {"", 0, ""},
        {"%B1234^A?", 9, "%B1234^A?"},
        {"%B1?\r;2?\r", 9, "%B1?\n;2?\n"},
        {"\r\r", 2, "\n\n"},
        {"ab\rcd", 5, "ab\ncd"}, // a line still on its way
        {std::string("X\0Y", 3), 3, "X<NUL>Y"},
        {std::string("\0\0", 2), 2, "<NUL><NUL>"},
        {std::string("%B1?\r\0", 6), 6, "%B1?\n<NUL>"},
        {"\xE9", 1, "\xC3\xA9"}, // Latin-1 e acute, shown as itself
        {"abcdef", 3, "abc"},    // never past the size given
        {"abc", -1, ""},         // a negative count reads as nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const wxString text =
            SerialTestAreaText(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.size);
        EXPECT_EQ(c.shown, std::string(text.utf8_str()));
    }
}

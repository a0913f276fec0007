// The track header byte and the serial text's lines.
#include "preview/PollingRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(SerialText, CarriageReturnsBecomeLineEndsOfTheirOwn) {
    using Pieces = std::vector<std::string>;
    const struct {
        std::string text;
        int size;
        Pieces pieces;
    } cases[] = {
        {"", 0, {}},
        {"%B1234^A?", 9, {"%B1234^A?"}},
        {"%B1?\r;2?\r", 9, {"%B1?", "\n", ";2?", "\n"}},
        {"\r\r", 2, {"\n", "\n"}},             // empty lines give no empty pieces
        {"ab\rcd", 5, {"ab", "\n", "cd"}},     // a line still on its way
        {std::string("ab\0cd", 5), 5, {"ab"}}, // the text ends at its first zero
        {"abcdef", 3, {"abc"}},                // and never past the size given
        {"abc", -1, {}},                       // a negative count reads as nothing
    };
    for (const auto& c : cases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.text.data());
        EXPECT_EQ(c.pieces, SerialTextPieces(bytes, c.size)) << c.text;
    }
}

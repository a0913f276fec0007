// What the test area shows of a serial reader's bytes.
#include "preview/TestAreaRules.h"

#include <gtest/gtest.h>

#include <string>

TEST(SerialTestAreaText, ShowsEveryByteWithLineEndsAndNulTokens) {
    const struct {
        std::string bytes;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"a\rb\r", "a\nb\n"},
        {std::string("X\0Y", 3), "X<NUL>Y"},
        {std::string("\0\0", 2), "<NUL><NUL>"},
        {std::string("%B1?\r\0", 6), "%B1?\n<NUL>"},
        {"\xE9", "\xC3\xA9"}, // Latin-1 e acute, shown as itself
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const wxString text = SerialTestAreaText(
            reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size());
        EXPECT_EQ(c.shown, std::string(text.utf8_str()));
    }
}

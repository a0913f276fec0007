// A field's key bytes as the reader holds them, and their token text.
#include "config/ConfigImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Utf8(const wxString& s) {
    return std::string(s.utf8_str());
}

TEST(KeyBytes, BytesInUsePerReaderKind) {
    struct Case {
        int keyCount;
        bool serial;
        int bytes;
    };
    const Case cases[] = {
        {0, false, 0}, {3, false, 6}, {8, false, 16}, {9, false, 16}, {-1, false, 0},
        {0, true, 0},  {3, true, 3},  {16, true, 16}, {17, true, 16}, {-5, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bytes, KeyBytesInUse(c.keyCount, c.serial))
            << c.keyCount << (c.serial ? " serial" : " usb");
}

TEST(KeyBytes, DecodeToTokenText) {
    struct Case {
        bool serial;
        std::vector<unsigned char> bytes;
        int keyCount;
        const char* text;
    };
    const Case cases[] = {
        // USB: words low byte first.
        {false, {0x04, 0x00, 0x04, 0x02, 0x28, 0x00}, 3, "aA<ENTER>"},
        {false, {0x04, 0x01}, 1, "<Ctrl+a>"},
        // A word with no text is left out, the rest kept.
        {false, {0x04, 0x00, 0x36, 0x02, 0x05, 0x00}, 3, "ab"},
        // The count is cut to 8 keystrokes; a negative count reads nothing.
        {false, {4, 0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0, 5, 0}, 10, "aaaaaaab"},
        {false, {0x04, 0x00}, -2, ""},
        {false, {0x04, 0x00}, 0, ""},
        // Serial: one byte a character, 16 of them.
        {true, {'A', 'b', 0x0D}, 3, "Ab<CR>"},
        {true, std::vector<unsigned char>(16, '7'), 12, "777777777777"},
        {true, std::vector<unsigned char>(16, '7'), 20, "7777777777777777"},
    };
    for (const Case& c : cases) {
        unsigned char bytes[kFieldKeyBytes] = {};
        std::copy(c.bytes.begin(), c.bytes.end(), bytes);
        EXPECT_EQ(c.text, Utf8(KeyBytesToTokenText(bytes, c.keyCount, c.serial)))
            << c.text << (c.serial ? " serial" : " usb");
    }
}

TEST(KeyBytes, TextToBytesAndBackKeepsTheText) {
    for (bool serial : {false, true}) {
        const wxString text = serial ? "Ab<CR>~" : "aB<ENTER><Ctrl+c><F1>";
        unsigned char bytes[kFieldKeyBytes];
        std::fill(bytes, bytes + kFieldKeyBytes, 0xEE);
        int count = -1;
        TokenTextToKeyBytes(text, serial, bytes, count);
        EXPECT_EQ(serial ? 4 : 5, count);
        for (int b = KeyBytesInUse(count, serial); b < kFieldKeyBytes; ++b)
            EXPECT_EQ(0, bytes[b]) << "byte " << b << " left over";
        EXPECT_EQ(Utf8(text), Utf8(KeyBytesToTokenText(bytes, count, serial)));
    }
}

} // namespace

// ASCII conversions for serial readers.
#include "keys/AsciiTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// gtest can print and compare a std::string, so a wxString is turned into UTF-8 first.
std::string Show(const wxString& s) {
    return std::string(s.utf8_str());
}

// Checks that the tokenizer returns 2, then returns only the first count bytes. guardIntact
// reports whether every byte from count onward still holds the 0xEE fill. The buffer has room plus
// 8 bytes, so writes past maxKeys and writes past the counted bytes both show up.
std::vector<unsigned char> Tokenize(const wxString& text, int maxKeys, bool& guardIntact) {
    // A negative maxKeys is clamped here so the buffer keeps just its 8 guard bytes.
    const int room = maxKeys > 0 ? maxKeys : 0;
    std::vector<unsigned char> buffer(room + 8, 0xEE);
    // If the call never sets count, the -1 is read as zero bytes through std::max below.
    int count = -1;
    EXPECT_EQ(TokenizeStringToAscii(text, buffer.data(), count, maxKeys), 2);
    guardIntact = true;
    // For example, "abc" with maxKeys 2 gives a 10-byte buffer and count 2, so bytes 2 to 9 must
    // all still be 0xEE.
    for (size_t i = std::max(count, 0); i < buffer.size(); ++i)
        guardIntact = guardIntact && buffer[i] == 0xEE;
    buffer.resize(std::max(count, 0));
    return buffer;
}

} // namespace

// Names that share a byte map to it alike: <CR> and <ENTER> both give 0x0D. A <0xNN> item accepts
// either hex case. Unknown bracketed tokens give the code of "<". Meta tokens return their whole
// word, so the result can exceed a byte.
TEST(OneTokenStringToAscii, ConvertsEachItemToOneByte) {
    struct Row {
        const wchar_t* token;
        bool ok;
        unsigned int code;
    };
    const Row rows[] = {
        {L"A", true, 0x41},
        {L"a", true, 0x61},
        {L"~", true, 0x7E},
        {L"<NUL>", true, 0x00},
        {L"<BS>", true, 0x08},
        {L"<TAB>", true, 0x09},
        {L"<LF>", true, 0x0A},
        {L"<CR>", true, 0x0D},
        {L"<ENTER>", true, 0x0D},
        {L"<SPACE>", true, 0x20},
        {L"<LESSTHAN>", true, 0x3C},
        {L"<GREATERTHAN>", true, 0x3E},
        {L"<DEL>", true, 0x7F},
        {L"<0x41>", true, 0x41},
        {L"<0x4a>", true, 0x4A},
        {L"<0x4A>", true, 0x4A},
        {L"<0x7F>", true, 0x7F},
        {L"<0x1b>", true, 0x1B},
        {L"<0xFF>", true, 0xFF},
        {L"<0xG1>", true, 0x01}, // not a hex digit: taken through the same arithmetic
        {L"<F1>", true, 0x3C},   // unknown here: its "<"
        {L"<Ctrl+a>", true, 0x3C},
        {L"<SingleDelay100>", true, 0x19C0}, // the whole meta word; the tokenizer keeps a byte
        {L"<KeyOn_Shift>", true, 0x0290},
        {L"<KeyOff>", true, 0x0080},
        // Outside ASCII: refused rather than masked into some other byte.
        {L"\u00e9", false, 0},
        {L"\u00c1", false, 0}, // would be "A" with bit 7 cleared
        {L"<0x\u00e91>", false, 0},
        {L"", false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Show(r.token));
        // The 0xDEAD preset shows that a refused item writes 0 rather than leaving the output as
        // it was.
        unsigned int code = 0xDEAD;
        EXPECT_EQ(OneTokenStringToAscii(r.token, code), r.ok);
        EXPECT_EQ(code, r.code);
    }
}

// Each item yields at most one byte, and writing stops at maxKeys. A meta token keeps only its low
// byte, so <SingleDelay100> becomes 0xC0, not 0x19C0.
TEST(TokenizeStringToAscii, WritesOneBytePerItemUpToTheLimit) {
    struct Row {
        const wchar_t* text;
        int maxKeys;
        std::vector<unsigned char> bytes;
    };
    const Row rows[] = {
        {L"Ab<CR><LF>", 16, {0x41, 0x62, 0x0D, 0x0A}},
        {L"a<F1>b", 16, {0x61, 0x3C, 0x62}},
        {L"<SingleDelay100>", 16, {0xC0}},
        {L"<SingleDelay1024><ContDelay1600>", 16, {0xC1, 0xE1}},
        {L"<KeyOn_Shift>x<KeyOff>", 16, {0x90, 0x78, 0x80}},
        {L"<0x00><NUL>", 16, {0x00, 0x00}},
        {L"x>y", 16, {0x78, 0x3E, 0x79}}, // every plain character is a byte here
        {L"ab<cd", 16, {0x61, 0x62}},     // unclosed "<" ends the walk
        {L"a\u00e9b", 16, {0x61, 0x62}},  // outside ASCII: skipped
        {L"abcdefghijklmnopqrst",
         16,
         {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p'}},
        {L"abc", 2, {'a', 'b'}},
        {L"abc", 0, {}},
        {L"", 16, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Show(r.text) + " max " + std::to_string(r.maxKeys));
        bool guardIntact = false;
        EXPECT_EQ(Tokenize(r.text, r.maxKeys, guardIntact), r.bytes);
        EXPECT_TRUE(guardIntact);
    }
}

// Every value is accepted and only its low byte is read. Unnamed control bytes become <0xNN> in
// upper-case hex. Marker bytes show their meta text, with a delay of 0 or 1024 since the low byte
// holds no more. Other bytes from 0x80 up give an empty string.
TEST(AsciiToTokenString, NamesBytesAndReadsMetaMarkers) {
    struct Row {
        unsigned int value;
        const char* text;
    };
    const Row rows[] = {
        {0x00, "<NUL>"},
        {0x08, "<BS>"},
        {0x09, "<TAB>"},
        {0x0A, "<LF>"},
        {0x0D, "<CR>"},
        {0x01, "<0x01>"},
        {0x1B, "<0x1B>"},
        {0x1F, "<0x1F>"},
        {0x20, "<SPACE>"},
        {0x21, "!"},
        {0x3C, "<LESSTHAN>"},
        {0x3E, "<GREATERTHAN>"},
        {0x41, "A"},
        {0x7E, "~"},
        {0x7F, "<DEL>"},
        {0x80, "<KeyOff>"},
        {0x90, "<KeyOn_>"},
        {0xC0, "<SingleDelay0>"},
        {0xC1, "<SingleDelay1024>"},
        {0xE1, "<ContDelay1024>"},
        {0xD0, "<StopDelay>"},
        {0xA0, ""},
        {0xB6, ""},
        {0xFF, ""},
        {0x1941, "A"},
        {0x19C0, "<SingleDelay0>"}, // only the byte counts
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        // The preset shows that even the empty results overwrite the text.
        wxString text = "untouched";
        EXPECT_TRUE(AsciiToTokenString(static_cast<short>(r.value), text));
        EXPECT_EQ(Show(text), r.text);
    }
}

// The bytes that decode to an empty string, such as 0xA0, are left out, because an empty text
// cannot tokenize back to a byte.
TEST(AsciiRoundTrip, EveryByteTheTokenizerWritesReadsBackToTheSameByte) {
    // The tokenizer writes any ASCII byte, and of a meta word only its marker byte.
    std::vector<unsigned int> written;
    for (unsigned int b = 0; b < 0x80; ++b)
        written.push_back(b);
    for (unsigned int b : {0x80u, 0x90u, 0xC0u, 0xC1u, 0xD0u, 0xE0u, 0xE1u})
        written.push_back(b);
    for (unsigned int b : written) {
        wxString text;
        ASSERT_TRUE(AsciiToTokenString(static_cast<short>(b), text));
        bool guardIntact = false;
        // A room of 16 is enough, since each decoded text must come back as exactly one byte.
        EXPECT_EQ(Tokenize(text, 16, guardIntact),
                  std::vector<unsigned char>{static_cast<unsigned char>(b)})
            << std::hex << b << " -> " << Show(text);
    }
}

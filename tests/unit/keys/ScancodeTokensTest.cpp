// Scancode conversions: single tokens, meta tokens, the tokenizer, the decoder and utilities.
#include "keys/KeyTables.h"
#include "keys/ScancodeTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Show(const wxString& s) {
    return std::string(s.utf8_str());
}

// Tokenizes into a buffer with guard bytes after the 2 * maxKeys the caller provides.
struct Tokenized {
    std::vector<unsigned char> bytes;
    int count;
    bool guardIntact;
};

Tokenized Tokenize(const wxString& text, int maxKeys) {
    const int room = maxKeys > 0 ? 2 * maxKeys : 0;
    std::vector<unsigned char> buffer(room + 8, 0xEE);
    int count = -1;
    EXPECT_EQ(TokenizeStringToScancode(text, buffer.data(), count, maxKeys), 2);
    bool guard = true;
    for (size_t i = room; i < buffer.size(); ++i)
        guard = guard && buffer[i] == 0xEE;
    // Bytes after the last keystroke are left as they were.
    for (int i = 2 * std::max(count, 0); i < room; ++i)
        guard = guard && buffer[i] == 0xEE;
    buffer.resize(2 * std::max(count, 0));
    return {buffer, count, guard};
}

/// A meta token, the word it is stored as, and how that word is shown again.
struct MetaRow {
    const char* token;
    unsigned int word;
    const char* shown;
};

void ExpectMetaRoundTrip(const MetaRow& r) {
    SCOPED_TRACE(r.token);
    unsigned int word = 0;
    ASSERT_TRUE(MetaStringToMetaWord(r.token, word));
    EXPECT_EQ(word, r.word);
    wxString text;
    ASSERT_TRUE(MetaWordToMetaString(static_cast<short>(word), text));
    EXPECT_EQ(Show(text), r.shown);
}

} // namespace

TEST(OneTokenStringToScancode, ConvertsOrRefusesEachItem) {
    struct Row {
        const wchar_t* token;
        bool ok;
        unsigned int code;
    };
    const Row rows[] = {
        // Plain characters.
        {L"a", true, 0x0004},
        {L"x", true, 0x001B},
        {L"0", true, 0x0027},
        {L",", true, 0x0036},
        {L"A", true, 0x0204},
        {L"Z", true, 0x021D},
        {L"!", true, 0x021E},
        {L"~", true, 0x0235},
        {L"&", true, 0x0224},
        {L"&&", true, 0x0224}, // a label's doubled "&"
        {L"<", false, 0},
        {L">", false, 0},
        {L"", false, 0},
        // Keys by name; names are case-sensitive.
        {L"<ENTER>", true, 0x0028},
        {L"<LESSTHAN>", true, 0x00B6},
        {L"<GREATERTHAN>", true, 0x00B7},
        {L"<KP_+>", true, 0x0057},
        {L"<NONE>", true, 0x0000},
        {L"<Special_02>", true, 0x0002},
        {L"<enter>", false, 0},
        {L"<XYZ>", false, 0},
        {L"<CR>", false, 0},
        // Modified keys, prefixes in any order.
        {L"<Ctrl+a>", true, 0x0104},
        {L"<Shift+ENTER>", true, 0x0228},
        {L"<CTRL+ALT+DELETE>", true, 0x504C},
        {L"<Alt+Ctrl+Shift+F1>", true, 0x073A},
        {L"<Gui+GUI+SHIFT+a>", true, 0xA804},
        {L"<Shift+,>", true, 0x0236},
        {L"<Ctrl+LESSTHAN>", true, 0x01B6},
        {L"<Ctrl+KP_->", true, 0x0156},
        {L"<Shift+Ctrl+Alt+Gui+SHIFT+CTRL+ALT+GUI+NONE>", true, 0xFF00},
        {L"<Shift+A>", false, 0},    // no key is named "A"
        {L"<Shift+KP_+>", false, 0}, // the text after the last "+" is ">"
        {L"<shift+a>", false, 0},    // wrong case
        {L"<Ctrl+<>", false, 0},
        {L"<Ctrl+<<a>", false, 0},
        {L"<Ctrl+enter>", false, 0},
        {L"<Ctrl+a>>", false, 0},
        {L"<Fn+a>", false, 0},
        // Meta tokens.
        {L"<SingleDelay100>", true, 0x19C0},
        {L"<SingleDelay1000>", true, 0xFAC0},
        {L"<SingleDelay1600>", true, 0x90C1},
        {L"<ContDelay1024>", true, 0x00E1},
        {L"<SingleDelay 12>", true, 0x03C0}, // read as "%d" reads
        {L"<SingleDelay+8>", true, 0x02C0},
        {L"<SingleDelay>", false, 0},
        {L"<StopDelay>", true, 0x00D0},
        {L"<KeyOff>", true, 0x0080},
        {L"<KeyOn_>", true, 0x0090},
        {L"<KeyOn_Shift+Ctrl>", true, 0x0390},
        {L"<KeyOn_SHIFTCtrl>", true, 0x2190},
        {L"<KeyOn_Shift>>", false, 0}, // ending in ">>" is refused before anything else
        {L"<KeyOn_", false, 0},
        // Characters outside ASCII are never keys, nor cut down to one.
        {L"\u00e9", false, 0},
        {L"\u0121", false, 0}, // would be "!" in its low byte
        {L"\u0141", false, 0}, // would be "A" in its low byte
        {L"<Ctrl+\u00e9>", false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Show(r.token));
        unsigned int code = 0xDEAD;
        EXPECT_EQ(OneTokenStringToScancode(r.token, code), r.ok);
        EXPECT_EQ(code, r.code);
    }
}

TEST(MetaTokens, DelaysAreStoredInStepsOfFourAndClampedToZero) {
    const MetaRow rows[] = {
        {"<SingleDelay0>", 0x00C0, "<SingleDelay0>"},
        {"<SingleDelay7>", 0x01C0, "<SingleDelay4>"},
        {"<SingleDelay1000>", 0xFAC0, "<SingleDelay1000>"},
        {"<SingleDelay1020>", 0xFFC0, "<SingleDelay1020>"},
        {"<SingleDelay1024>", 0x00C1, "<SingleDelay1024>"},
        {"<SingleDelay1600>", 0x90C1, "<SingleDelay1600>"},
        {"<SingleDelay1601>", 0x00C0, "<SingleDelay0>"},
        {"<SingleDelay1602>", 0x00C0, "<SingleDelay0>"},
        {"<SingleDelay-4>", 0x00C0, "<SingleDelay0>"},
        {"<SingleDelay4294967396>", 0x00C0, "<SingleDelay0>"}, // never wraps to 100
        {"<ContDelay100>", 0x19E0, "<ContDelay100>"},
        {"<ContDelay1600>", 0x90E1, "<ContDelay1600>"},
        {"<ContDelay-1>", 0x00E0, "<ContDelay0>"},
    };
    for (const MetaRow& r : rows)
        ExpectMetaRoundTrip(r);
}

TEST(MetaTokens, KeyOnNamesAnyOrderAnySeparatorAndWritesCanonicalOrder) {
    const MetaRow rows[] = {
        {"<KeyOn_>", 0x0090, "<KeyOn_>"},
        {"<KeyOn_Ctrl+Shift>", 0x0390, "<KeyOn_Shift+Ctrl>"},
        {"<KeyOn_GUI,ALT;CTRL SHIFT>", 0xF090, "<KeyOn_SHIFT+CTRL+ALT+GUI>"},
        {"<KeyOn_Gui+Alt>", 0x0C90, "<KeyOn_Alt+Gui>"},
        {"<KeyOn_ShiftShift>", 0x0290, "<KeyOn_Shift>"},
        {"<KeyOn_shift>", 0x0090, "<KeyOn_>"}, // names are case-sensitive
        {"<KeyOn_ x>", 0x0090, "<KeyOn_>"},
    };
    for (const MetaRow& r : rows)
        ExpectMetaRoundTrip(r);
}

TEST(MetaTokens, NonMetaLeavesTheOutputAlone) {
    for (const char* token : {"<F1>", "a", "<KeyOn_", "<KeyOn_   ", "<Stopdelay>", "<KeyOff",
                              "<SingleDelayX>", "SingleDelay4", ""}) {
        SCOPED_TRACE(token);
        unsigned int word = 0xDEAD;
        EXPECT_FALSE(MetaStringToMetaWord(token, word));
        EXPECT_EQ(word, 0xDEADu);
    }
    for (unsigned int w :
         {0x0000u, 0x0004u, 0x0228u, 0x00B6u, 0x01D0u, 0x00A5u, 0x00F0u, 0x00D1u}) {
        SCOPED_TRACE(w);
        wxString text = "untouched";
        EXPECT_FALSE(MetaWordToMetaString(static_cast<short>(w), text));
        EXPECT_EQ(Show(text), "untouched");
    }
    // Every low byte of a meta kind is read, whatever its low nibble.
    wxString text;
    EXPECT_TRUE(MetaWordToMetaString(static_cast<short>(0x0384), text));
    EXPECT_EQ(Show(text), "<KeyOff>");
    EXPECT_TRUE(MetaWordToMetaString(static_cast<short>(0x019F), text));
    EXPECT_EQ(Show(text), "<KeyOn_Ctrl>");
    EXPECT_TRUE(MetaWordToMetaString(static_cast<short>(0xFFCF), text));
    EXPECT_EQ(Show(text), "<SingleDelay16380>");
}

TEST(ScancodeToTokenString, DecodesWords) {
    struct Row {
        unsigned int word;
        bool ok;
        const char* text;
    };
    const Row rows[] = {
        {0x0004, true, "a"},
        {0x0204, true, "A"},
        {0x021E, true, "!"},
        {0x0231, true, "|"},
        {0x0104, true, "<Ctrl+a>"},
        {0x0228, true, "<Shift+ENTER>"},
        {0x1028, true, "<CTRL+ENTER>"},
        {0x2204, true, "<Shift+SHIFT+a>"},
        {0x4128, true, "<Ctrl+ALT+ENTER>"},
        {0xFF3A, true, "<Shift+Ctrl+Alt+Gui+SHIFT+CTRL+ALT+GUI+F1>"},
        {0x00B6, true, "<LESSTHAN>"},
        {0x00B7, true, "<GREATERTHAN>"},
        {0x02B6, true, "<Shift+LESSTHAN>"},
        {0x0000, true, "<NONE>"},
        {0x0200, true, "<Shift+NONE>"},
        {0x0257, true, "<Shift+KP_+>"},
        {0x0090, true, "<KeyOn_>"},
        {0x00D0, true, "<StopDelay>"},
        {0x19C0, true, "<SingleDelay100>"},
        // The 8-bit form: bit 7 of the low byte stands for left Shift.
        {0x00A5, true, "*"},
        {0x0084, true, "<KeyOff>"}, // meta kinds come first
        {0x00A8, true, "<ENTER>"},
        {0x03A4, true, "<Shift+Ctrl+7>"},
        {0x01D0, true, "<Ctrl+LEFT>"}, // 0xD0 is a stop delay only as the whole word
        // No text.
        {0x0236, false, nullptr}, // "<" and ">" are keys of their own, not shifted "," "."
        {0x0237, false, nullptr},
        {0x00B2, false, nullptr},
        {0x0048, false, nullptr},
        {0x0132, false, nullptr},
        {0x00F5, false, nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.word);
        wxString text = "untouched";
        EXPECT_EQ(ScancodeToTokenString(static_cast<short>(r.word), text), r.ok);
        if (r.text != nullptr) {
            EXPECT_EQ(Show(text), r.text);
        }
    }
}

TEST(TokenizeStringToScancode, WritesTwoBytesPerKeystrokeUpToTheLimit) {
    struct Row {
        const wchar_t* text;
        int maxKeys;
        std::vector<unsigned char> bytes;
    };
    const Row rows[] = {
        {L"aA!", 8, {0x04, 0x00, 0x04, 0x02, 0x1E, 0x02}},
        {L"<ENTER><Ctrl+a><LESSTHAN>", 8, {0x28, 0x00, 0x04, 0x01, 0xB6, 0x00}},
        {L"<SingleDelay1000>z", 8, {0xC0, 0xFA, 0x1D, 0x00}},
        {L"<KeyOn_Shift>ab<KeyOff>", 8, {0x90, 0x02, 0x04, 0x00, 0x05, 0x00, 0x80, 0x00}},
        {L"ab<XYZ>c", 8, {0x04, 0x00, 0x05, 0x00, 0x06, 0x00}}, // refused token skipped
        {L"x>y", 8, {0x1B, 0x00, 0x1C, 0x00}},                  // a lone ">" is no key
        {L"&&", 8, {0x24, 0x02, 0x24, 0x02}},                   // in text, each "&" types
        {L"<<ENTER>a", 8, {0x04, 0x00}},                        // item "<<ENTER>" refused
        {L"ab<ENTERcd", 8, {0x04, 0x00, 0x05, 0x00}},           // unclosed "<" ends the walk
        {L"a\u00e9\u0121b", 8, {0x04, 0x00, 0x05, 0x00}},       // outside ASCII: skipped
        {L"abcdefghij", 8, {4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0, 11, 0}},
        {L"abcdefghij", 3, {4, 0, 5, 0, 6, 0}},
        {L"<F1><F2><F3>", 2, {0x3A, 0x00, 0x3B, 0x00}},
        {L"abc", 0, {}},
        {L"abc", -1, {}},
        {L"", 8, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(Show(r.text) + " max " + std::to_string(r.maxKeys));
        const Tokenized t = Tokenize(r.text, r.maxKeys);
        EXPECT_EQ(t.count, static_cast<int>(r.bytes.size() / 2));
        EXPECT_EQ(t.bytes, r.bytes);
        EXPECT_TRUE(t.guardIntact) << "wrote outside the keystrokes it counted";
    }
    int count = -1;
    EXPECT_EQ(TokenizeStringToScancode("abc", nullptr, count, 8), 2);
    EXPECT_EQ(count, 0);
}

namespace {

// The modifier prefixes as a user writes them, listed here in reverse of the writing order
// so that the round trip also shows that reading accepts any order.
const struct {
    unsigned int bit;
    const char* prefix;
    const char* name;
} kUserModifiers[] = {
    {0x80, "GUI+", "GUI"},     {0x40, "ALT+", "ALT"},     {0x10, "CTRL+", "CTRL"},
    {0x20, "SHIFT+", "SHIFT"}, {0x08, "Gui+", "Gui"},     {0x04, "Alt+", "Alt"},
    {0x01, "Ctrl+", "Ctrl"},   {0x02, "Shift+", "Shift"},
};

// The token a user writes for a key with modifiers: the name alone, or `<Mods+a>` /
// `<Mods+ENTER>`.
wxString UserToken(const KeyTableEntry& key, unsigned int mods) {
    const std::string name = key.name;
    if (mods == 0)
        return name;
    std::string token = "<";
    for (const auto& m : kUserModifiers) {
        if (mods & m.bit)
            token += m.prefix;
    }
    token += name.size() == 1 ? name + ">" : name.substr(1);
    return token;
}

// Tokenizes one item; returns true with the word when it makes exactly one keystroke.
bool OneWord(const wxString& item, unsigned int& word) {
    unsigned char bytes[2 * 8 + 2] = {};
    int count = 0;
    TokenizeStringToScancode(item, bytes, count, 8);
    word = bytes[0] | (bytes[1] << 8);
    return count == 1;
}

} // namespace

TEST(ScancodeRoundTrip, EveryWordTheTokenizerWritesDecodesToTextThatReadsBack) {
    // Every token a user can write: each key with each of the 256 modifier sets, the
    // upper-case letters and shifted characters, and the meta tokens.
    std::vector<wxString> tokens;
    int refusedKeys = 0;
    for (const KeyTableEntry* key = KeyTableAll(); key->name != nullptr; ++key) {
        for (unsigned int mods = 0; mods < 256; ++mods) {
            const wxString token = UserToken(*key, mods);
            unsigned int word = 0;
            if (!OneWord(token, word)) {
                // Only a modified "<KP_+>" cannot be written: its own "+" ends the prefixes.
                EXPECT_EQ(std::string(key->name), "<KP_+>") << Show(token);
                ++refusedKeys;
                continue;
            }
            EXPECT_EQ(word, (mods << 8) + static_cast<unsigned int>(key->code)) << Show(token);
            tokens.push_back(token);
        }
    }
    EXPECT_EQ(refusedKeys, 255);
    for (char c = 'A'; c <= 'Z'; ++c)
        tokens.push_back(wxString(c));
    for (const char* s = KeyTableShifts(); *s != '\0'; s += 2)
        tokens.push_back(wxString(s[1]));
    for (int n = -8; n <= 1700; ++n) {
        tokens.push_back(wxString::Format("<SingleDelay%d>", n));
        tokens.push_back(wxString::Format("<ContDelay%d>", n));
    }
    for (unsigned int mods = 0; mods < 256; ++mods) {
        wxString token = "<KeyOn_";
        for (const auto& m : kUserModifiers) {
            if (mods & m.bit)
                token += wxString(m.name) + " ";
        }
        tokens.push_back(token + ">");
    }
    tokens.push_back("<StopDelay>");
    tokens.push_back("<KeyOff>");

    std::vector<unsigned int> noText;
    for (const wxString& token : tokens) {
        unsigned int word = 0;
        ASSERT_TRUE(OneWord(token, word)) << Show(token);
        wxString text;
        if (!ScancodeToTokenString(static_cast<short>(word), text)) {
            noText.push_back(word);
            continue;
        }
        unsigned int back = 0;
        EXPECT_TRUE(OneTokenStringToScancode(text, back)) << Show(token) << " -> " << Show(text);
        EXPECT_EQ(back, word) << Show(token) << " -> " << Show(text);
        // And the decoded text, as a whole token string, types the same keystroke.
        unsigned int again = 0;
        EXPECT_TRUE(OneWord(text, again) && again == word) << Show(text);
    }
    EXPECT_EQ(noText, (std::vector<unsigned int>{0x0236, 0x0237}));
}

TEST(ScancodeUtilities, Code16to8) {
    struct Row {
        unsigned int in, out;
    };
    const Row rows[] = {
        {0x0204, 0x0084}, {0x0225, 0x00A5}, {0x2204, 0x0084}, {0x0104, 0x0104},
        {0x0004, 0x0004}, {0x00FF, 0x00FF}, {0x0200, 0x0080}, {0xFFFF, 0x00FF},
    };
    for (const Row& r : rows) {
        unsigned int code = r.in;
        Code16to8(&code);
        EXPECT_EQ(code, r.out) << std::hex << r.in;
    }
    Code16to8(nullptr); // nothing to do, and no crash
}

TEST(ScancodeUtilities, DisplayTexts) {
    const std::pair<const char*, const char*> delims[] = {
        {"&", "&&"},   {"&&", "&&"},           {"&x", "&&"}, {"<NONE>", ""},
        {"<NUL>", ""}, {"<ENTER>", "<ENTER>"}, {"", ""},     {"a&", "a&"},
    };
    for (const auto& d : delims)
        EXPECT_EQ(Show(FixDelimForDisplay(d.first)), d.second) << d.first;

    EXPECT_EQ(Show(byteToBin("ignored", 0x00)), "00000000");
    EXPECT_EQ(Show(byteToBin("", 0xA5)), "10100101");
    EXPECT_EQ(Show(byteToBin("", 0x80)), "10000000");

    unsigned char bytes[] = {0x04, 0x02, 0xAB, 0xFF, 0x00};
    EXPECT_EQ(Show(debug_hexdump("keys", bytes, 5, 2)), "keys\n00: 04 02 \n02: ab ff \n04: 00 ");
    EXPECT_EQ(Show(debug_hexdump("", bytes, 0, 2)), "");
    EXPECT_EQ(Show(debug_hexdump("x", bytes, 3, 0)), "x\n00: 04 02 ab "); // no division by 0
    EXPECT_EQ(Show(debug_hexdump("x", nullptr, 3, 4)), "x");
}

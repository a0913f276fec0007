// The key table, the shift pairs and isPunctuation.
#include "keys/KeyTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// The table ends at the first entry whose name is null. The sets prove that no two keys share a
// code or a name.
TEST(KeyTable, WalkVisitsEveryKeyOnceAndStopsAtTheEndEntry) {
    const KeyTableEntry* table = KeyTableAll();
    int n = 0;
    std::set<int> codes;
    std::set<std::string> names;
    while (table[n].name != nullptr) {
        codes.insert(table[n].code);
        names.insert(table[n].name);
        ++n;
    }
    EXPECT_EQ(n, 102);
    // The end entry also carries code 0.
    EXPECT_EQ(table[n].code, 0);
    EXPECT_EQ(codes.size(), 102u) << "every key has a code of its own";
    EXPECT_EQ(names.size(), 102u) << "every key has a name of its own";

    // The codes are HID usages 0x04..0x67 without 0x32, 0x48, 0x64, 0x66, plus our own six.
    std::set<int> expected = {0x00, 0x01, 0x02, 0x03, 0xB6, 0xB7};
    // 0x04 to 0x67 spans 100 usages; dropping 4 leaves 96, and the six extra codes bring the total
    // to 102.
    for (int code = 0x04; code <= 0x67; ++code) {
        if (code != 0x32 && code != 0x48 && code != 0x64 && code != 0x66)
            expected.insert(code);
    }
    EXPECT_EQ(codes, expected);
}

// Positions are 1-based, so each row reads table[position - 1].
TEST(KeyTable, EntriesSitInTheirPlaces) {
    // Order matters where a lookup could match twice, so check the first and last entry of
    // every group (1-based positions).
    struct Row {
        int position;
        int code;
        const char* name;
    };
    // Note the placements: <LESSTHAN> and <GREATERTHAN> sit between <SPACE> and "-", <KP_=> comes
    // before <KP_1_END>, and <NONE> is last.
    const Row rows[] = {
        {1, 0x04, "a"},
        {26, 0x1D, "z"},
        {27, 0x1E, "1"},
        {35, 0x26, "9"},
        {36, 0x27, "0"},
        {37, 0x28, "<ENTER>"},
        {41, 0x2C, "<SPACE>"},
        {42, 0xB6, "<LESSTHAN>"},
        {43, 0xB7, "<GREATERTHAN>"},
        {44, 0x2D, "-"},
        {48, 0x31, "\\"},
        {49, 0x33, ";"},
        {52, 0x36, ","},
        {53, 0x37, "."},
        {54, 0x38, "/"},
        {55, 0x39, "<CAPSLOCK>"},
        {56, 0x3A, "<F1>"},
        {67, 0x45, "<F12>"},
        {68, 0x46, "<PRNTSCRN>"},
        {69, 0x47, "<SCROLL>"},
        {70, 0x49, "<INSERT>"},
        {79, 0x52, "<UP>"},
        {80, 0x53, "<KP_NUMLOCK>"},
        {84, 0x57, "<KP_+>"},
        {85, 0x58, "<KP_ENTER>"},
        {86, 0x67, "<KP_=>"},
        {87, 0x59, "<KP_1_END>"},
        {97, 0x63, "<KP_._DEL>"},
        {98, 0x65, "<APPS>"},
        {99, 0x01, "<Special_01>"},
        {101, 0x03, "<Special_03>"},
        {102, 0x00, "<NONE>"},
    };
    const KeyTableEntry* table = KeyTableAll();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(table[r.position - 1].code, r.code);
        EXPECT_STREQ(table[r.position - 1].name, r.name);
    }
}

// The string holds 19 pairs of characters, each unshifted then shifted, 38 in all. Reading bytes
// 38 to 63 requires the array to span at least 64 bytes.
TEST(KeyTable, ShiftTableHoldsNineteenPairsThenZeros) {
    const char* shifts = KeyTableShifts();
    EXPECT_STREQ(shifts, "1!2@3#4$5%6^7&8*9(0)-_=+[{]}\\|;:'\"/?`~");
    for (int i = 38; i < 64; ++i)
        EXPECT_EQ(shifts[i], '\0') << "byte " << i;
}

// The writing order is not the bit order: Shift comes first although Ctrl has the lower bit. The
// upper-case names use the high nibble, and a null prefix ends the list.
TEST(KeyTable, ModifiersInWritingOrder) {
    const KeyModifier* m = KeyModifiers();
    const char* order[] = {"Shift", "Ctrl", "Alt", "Gui", "SHIFT", "CTRL", "ALT", "GUI"};
    const unsigned int bits[] = {0x02, 0x01, 0x04, 0x08, 0x20, 0x10, 0x40, 0x80};
    for (int i = 0; i < 8; ++i) {
        EXPECT_STREQ(m[i].name, order[i]);
        EXPECT_EQ(std::string(m[i].prefix), std::string(order[i]) + "+");
        EXPECT_EQ(m[i].bit, bits[i]);
    }
    EXPECT_EQ(m[8].prefix, nullptr);
}

// A shifted character gives the unshifted key's usage with 0x02 in the high byte. For example, '!'
// is the '1' key 0x1E, so it gives 0x021E. Any other character returns false and sets code to 0.
TEST(KeyTable, IsPunctuationGivesTheUnshiftedKeyWithLeftShift) {
    struct Row {
        char ch;
        bool shifted;
        unsigned int code;
    };
    const Row rows[] = {
        {'!', true, 0x021E},
        {'@', true, 0x021F},
        {'#', true, 0x0220},
        {'$', true, 0x0221},
        {'%', true, 0x0222},
        {'^', true, 0x0223},
        {'&', true, 0x0224},
        {'*', true, 0x0225},
        {'(', true, 0x0226},
        {')', true, 0x0227},
        {'_', true, 0x022D},
        {'+', true, 0x022E},
        {'{', true, 0x022F},
        {'}', true, 0x0230},
        {'|', true, 0x0231},
        {':', true, 0x0233},
        {'"', true, 0x0234},
        {'?', true, 0x0238},
        {'~', true, 0x0235},
        // Not shifted characters: letters, digits, unshifted punctuation, the brackets.
        {'a', false, 0},
        {'A', false, 0},
        {'1', false, 0},
        {'-', false, 0},
        {',', false, 0},
        {'.', false, 0},
        {'<', false, 0},
        {'>', false, 0},
        {'\0', false, 0},
        {static_cast<char>(0xA1), false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("char ") + r.ch);
        // The 0xDEAD preset shows that a false result writes 0 rather than leaving the code
        // untouched.
        unsigned int code = 0xDEAD;
        EXPECT_EQ(isPunctuation(r.ch, code), r.shifted);
        EXPECT_EQ(code, r.code);
    }
}

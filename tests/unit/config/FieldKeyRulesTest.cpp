// The keystroke text's window-free rules: typed white space, the keystroke parse and the count
// line, including text that holds more keystrokes than the field.
#include "config/FieldKeyRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Turns a wxString into a std::string through UTF-8, so gtest can compare it and print it.
std::string Utf8(const wxString& s) {
    return std::string(s.utf8_str());
}

// ReplaceTypedWhiteSpace looks only at the character just before the caret. A space, tab or line
// break there becomes its token, and the caret moves to the token's end. For example, "a " with
// caret 2 becomes "a<SPACE>" with caret 2 - 1 + 7 = 8. A line break gives <ENTER> on USB and <CR>
// on serial, so "\n" with caret 1 ends at caret 4 on serial.
TEST(FieldKeyRules, TypedWhiteSpaceBecomesItsToken) {
    struct Case {
        const char* text;
        long caret;
        bool serial;
        const char* result; // nullptr: nothing replaced
        long caretAfter;
    };
    const Case cases[] = {
        {"a ", 2, false, "a<SPACE>", 8},
        {"a\tb", 2, false, "a<TAB>b", 6},
        {"\n", 1, false, "<ENTER>", 7},
        {"\n", 1, true, "<CR>", 4},
        {"x\ry", 2, true, "x<CR>y", 5},
        {" a", 1, true, "<SPACE>a", 7},
        // only the character just before the caret counts
        {"a b", 3, false, nullptr, 3},
        {"ab", 2, false, nullptr, 2},
        {" ", 0, false, nullptr, 0},
        {"", 0, false, nullptr, 0},
        {"a ", 5, false, nullptr, 5}, // a caret past the end touches nothing
    };
    // A null result means the call returns false and leaves both the text and the caret as they
    // were.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" caret " << c.caret);
        wxString text = c.text;
        long caret = c.caret;
        EXPECT_EQ(c.result != nullptr, ReplaceTypedWhiteSpace(text, caret, c.serial));
        EXPECT_EQ(c.result ? c.result : c.text, Utf8(text));
        EXPECT_EQ(c.caretAfter, caret);
    }
}

// The count does not stop at the field's capacity. "<ENTER><F1>helloworld<TAB>" is 1 + 1 + 10 + 1
// = 13 on either reader kind. Twenty-six letters count 26 on serial. An unclosed "<" ends
// counting, so "a<b" counts only "a".
TEST(FieldKeyRules, KeystrokesAreCountedBeyondTheCapacity) {
    struct Case {
        const char* text;
        bool serial;
        int count;
    };
    const Case cases[] = {
        {"", false, 0},
        {"abc", false, 3},
        {"<ENTER><F1>helloworld<TAB>", false, 13},
        {"<ENTER><F1>helloworld<TAB>", true, 13},
        {"abcdefghijklmnopqrstuvwxyz", true, 26},
        {"a<b", false, 1}, // an unclosed "<" ends the text
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.count, FieldKeystrokeCount(c.text, c.serial)) << c.text << " " << c.serial;
}

// SetUp fills every field's key bytes with 0xEE. A test can then tell bytes the parse wrote from
// bytes it left alone.
class ParseTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int j = 1; j <= kUserFieldCount; ++j)
            std::fill(std::begin(model.Field[j].keydata), std::end(model.Field[j].keydata), 0xEE);
    }
    ConfigModel model;
};

// The room returned, which is also stored in DelimiterRoom, is the capacity less the keystrokes
// counted, so it can go below zero: 8 - 13 = -5 on USB and 16 - 21 = -5 on serial. keyCount stops
// at 8 or 16. SetUp is called again for each case so that earlier cases leave no bytes behind.
TEST_F(ParseTest, RoomOfTheActiveFieldGoesNegativeWhileBytesStayWithinTheField) {
    struct Case {
        const char* text;
        bool serial;
        int room;
        int keyCount;
    };
    const Case cases[] = {
        {"ab", false, 6, 2},
        {"abcdefgh", false, 0, 8},
        {"<ENTER><F1>helloworld<TAB>", false, -5, 8},
        {"ABCDEFGH1234", true, 4, 12},
        {"abcdefghijklmnopqrstu", true, -5, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        model.Field[3].enable = true;
        model.Field[3].keyText = c.text;
        EXPECT_EQ(c.room, ParseFieldKeystrokes(model, 3, c.serial));
        EXPECT_EQ(c.room, model.DelimiterRoom);
        EXPECT_EQ(c.keyCount, model.Field[3].keyCount);
        // Bytes after the last stored keystroke keep what they held.
        const int stored = c.keyCount * (c.serial ? 1 : 2);
        // A USB keystroke takes two bytes and a serial one takes one. Twelve serial keystrokes
        // therefore leave bytes 12 to 15 untouched.
        for (int i = stored; i < kFieldKeyBytes; ++i)
            EXPECT_EQ(0xEE, model.Field[3].keydata[i]) << i;
    }
}

TEST_F(ParseTest, StoresTheFirstKeystrokesOfEveryEnabledFieldAndClearsDisabledOnes) {
    model.Field[1].enable = true;
    model.Field[1].keyText = "<ENTER><F1>helloworld<TAB>";
    model.Field[2].enable = true;
    model.Field[2].keyText = "A";
    model.Field[4].keyText = "kept"; // disabled
    // The room is that of active field 2 only: 8 - 1 = 7. Field 1 is not active, but it still gets
    // its first eight keystrokes stored.
    EXPECT_EQ(7, ParseFieldKeystrokes(model, 2, false));

    // Enter, F1, h, e, l, l, o, w: two bytes each, low byte first.
    const unsigned char field1[] = {0x28, 0, 0x3A, 0, 0x0B, 0, 0x08, 0,
                                    0x0F, 0, 0x0F, 0, 0x12, 0, 0x1A, 0};
    for (int i = 0; i < kFieldKeyBytes; ++i)
        EXPECT_EQ(field1[i], model.Field[1].keydata[i]) << i;
    EXPECT_EQ(8, model.Field[1].keyCount);
    EXPECT_EQ(0x04, model.Field[2].keydata[0]);
    // A capital is stored as the key of its letter, 0x04, with 0x02 in the high byte.
    EXPECT_EQ(0x02, model.Field[2].keydata[1]); // left Shift
    EXPECT_EQ(1, model.Field[2].keyCount);
    // A disabled field keeps its text, but its count and all its key bytes are cleared.
    EXPECT_EQ("kept", Utf8(model.Field[4].keyText));
    EXPECT_EQ(0, model.Field[4].keyCount);
    for (unsigned char b : model.Field[4].keydata)
        EXPECT_EQ(0, b);
}

// Active numbers 0, -1 and 12 make the parse return 0 and change nothing. DelimiterRoom, the count
// and the bytes of enabled field 1 all stay as they were.
TEST_F(ParseTest, NoActiveFieldChangesNothing) {
    model.Field[1].enable = true;
    model.Field[1].keyText = "abc";
    model.DelimiterRoom = 8;
    for (int active : {0, -1, 12}) {
        EXPECT_EQ(0, ParseFieldKeystrokes(model, active, false));
        EXPECT_EQ(8, model.DelimiterRoom);
        EXPECT_EQ(0, model.Field[1].keyCount);
        EXPECT_EQ(0xEE, model.Field[1].keydata[0]);
    }
}

// Below the capacity the line reads Room, at exactly the capacity Full, and above it Over. The
// Over text names how many to delete: 13 used of 8 means delete 5.
TEST(FieldKeyRules, CountLineTellsHowManyToDelete) {
    struct Case {
        int used, capacity;
        const char* text;
        KeyCountLook look;
    };
    const Case cases[] = {
        {0, 8, "Keystrokes: 0 of 8 keystrokes used.", KeyCountLook::Room},
        {2, 8, "Keystrokes: 2 of 8 keystrokes used.", KeyCountLook::Room},
        {8, 8, "Keystrokes: 8 of 8 keystrokes used.", KeyCountLook::Full},
        {13, 8, "Keystrokes: delete 5 of 13 keystrokes used.", KeyCountLook::Over},
        {17, 16, "Keystrokes: delete 1 of 17 keystrokes used.", KeyCountLook::Over},
    };
    for (const Case& c : cases) {
        const KeyCountLine line = FieldKeyCountLine(c.used, c.capacity);
        EXPECT_EQ(c.text, Utf8(line.text));
        EXPECT_EQ(c.look, line.look) << c.text;
    }
}

} // namespace

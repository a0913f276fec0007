// The keystroke editor's decisions, without the window: tokens from an entry and the ticked
// boxes, the code line, the serial list, reading a token back, and where the dialog opens.
#include "keyeditor/KeysDlgRules.h"

#include "keys/KeyTables.h"

#include <gtest/gtest.h>

namespace {

wxArrayString KeyTableEntries() {
    wxArrayString out;
    for (const KeyTableEntry* e = KeyTableAll(); e->name; ++e)
        out.Add(e->name);
    return out;
}

wxArrayString AsciiEntries() {
    wxArrayString out;
    for (int i = 0; i < 128; ++i)
        out.Add(AsciiListEntry(i));
    return out;
}

struct ComposeCase {
    const char* entry;
    unsigned modifiers;
    const char* token;
    const char* code; // the line under the list for a USB reader
};

TEST(KeysDlgRules, TokenAndCodeFromEntryAndBoxes) {
    const ComposeCase cases[] = {
        {"a", 0, "a", "Scan Code 0x0004"},
        {"a", kModLeftShift, "A", "Scan Code 0x0204"},
        {"z", kModLeftShift, "Z", "Scan Code 0x021D"},
        {"1", kModLeftShift, "!", "Scan Code 0x021E"},
        {"=", kModLeftShift, "+", "Scan Code 0x022E"},
        {"`", kModLeftShift, "~", "Scan Code 0x0235"},
        // comma and period have no shifted character in the token text: "<" and ">" are keys
        {",", kModLeftShift, "<Shift+,>", "Scan Code 0x0236"},
        {".", kModLeftShift, "<Shift+.>", "Scan Code 0x0237"},
        // only Left Shift alone shifts the character; Right SHIFT keeps the prefix
        {"a", kModRightShift, "<SHIFT+a>", "Scan Code 0x2004"},
        {"a", kModLeftShift | kModLeftControl, "<Shift+Ctrl+a>", "Scan Code 0x0304"},
        {"a", kModLeftControl, "<Ctrl+a>", "Scan Code 0x0104"},
        {"<ENTER>", kModLeftControl | kModRightAlt, "<Ctrl+ALT+ENTER>", "Scan Code 0x4128"},
        {"<ENTER>", kModLeftShift, "<Shift+ENTER>", "Scan Code 0x0228"},
        {"<F1>", 0xFF, "<Shift+Ctrl+Gui+Alt+SHIFT+CTRL+GUI+ALT+F1>", "Scan Code 0xFF3A"},
        // the key's own "+" stays; with a prefix the token has no code of its own
        {"<KP_+>", 0, "<KP_+>", "Scan Code 0x0057"},
        {"<KP_+>", kModLeftShift, "<Shift+KP_+>", "Scan Code 0x0200"},
        {"<NONE>", 0, "<NONE>", "Scan Code 0x0000"},
        {"", kModLeftShift, "", ""}, // nothing selected
    };
    for (const auto& c : cases) {
        const wxString token = ComposeKeyToken(c.entry, c.modifiers);
        EXPECT_EQ(c.token, token) << c.entry << " / 0x" << std::hex << c.modifiers;
        EXPECT_EQ(c.code, KeyCodeText(token, false)) << c.token;
    }
}

TEST(KeysDlgRules, SerialListAndItsCodes) {
    const wxArrayString list = AsciiEntries();
    ASSERT_EQ(128u, list.size());
    const struct {
        int code;
        const char* entry;
    } named[] = {
        {0, "<NUL>"},          {1, "<0x01>"},  {8, "<BS>"},     {9, "<TAB>"},    {10, "<LF>"},
        {13, "<CR>"},          {27, "<0x1B>"}, {32, "<SPACE>"}, {33, "!"},       {60, "<LESSTHAN>"},
        {62, "<GREATERTHAN>"}, {65, "A"},      {126, "~"},      {127, "<0x7F>"},
    };
    for (const auto& n : named)
        EXPECT_EQ(n.entry, list[n.code]) << n.code;
    EXPECT_EQ("", AsciiListEntry(128));
    EXPECT_EQ("", AsciiListEntry(-1));

    // Every entry converts back to its own code: the list and the conversion agree.
    for (int i = 0; i < 128; ++i)
        EXPECT_EQ(wxString::Format("ASCII Code 0x%02X", i), KeyCodeText(list[i], true)) << list[i];
}

struct PreselectCase {
    const char* token;
    const char* entry; // nullptr: no entry
    unsigned modifiers;
    const char* rebuilt; // what the editor makes of it again
};

TEST(KeysDlgRules, TokenReadBackIntoEntryAndBoxes) {
    const wxArrayString keys = KeyTableEntries();
    const PreselectCase cases[] = {
        {"", nullptr, 0, ""},
        {"a", "a", 0, "a"},
        {"A", "a", kModLeftShift, "A"},
        {"<enter>", "<ENTER>", 0, "<ENTER>"}, // without regard to case
        {"<Shift+ENTER>", "<ENTER>", kModLeftShift, "<Shift+ENTER>"},
        {"<Shift+a>", "a", kModLeftShift, "A"},
        {"!", "1", kModLeftShift, "!"},
        {"~", "`", kModLeftShift, "~"},
        {"<Shift+,>", ",", kModLeftShift, "<Shift+,>"},
        {"<Ctrl+ALT+ENTER>", "<ENTER>", kModLeftControl | kModRightAlt, "<Ctrl+ALT+ENTER>"},
        {"<SHIFT+CTRL+GUI+F1>", "<F1>", kModRightShift | kModRightControl | kModRightGui,
         "<SHIFT+CTRL+GUI+F1>"},
        {"<Gui+Alt+TAB>", "<TAB>", kModLeftGui | kModLeftAlt, "<Gui+Alt+TAB>"},
        // a key with a "+" of its own is not cut at that "+"
        {"<Shift+KP_+>", "<KP_+>", kModLeftShift, "<Shift+KP_+>"},
        {"<Ctrl+nothing>", nullptr, kModLeftControl, ""},
    };
    for (const auto& c : cases) {
        const KeyPreselection p = PreselectKey(c.token, keys);
        EXPECT_EQ(c.entry ? FindKeyEntry(keys, c.entry) : -1, p.index) << c.token;
        EXPECT_EQ(c.modifiers, p.modifiers) << c.token;
        const wxString entry = p.index >= 0 ? keys[p.index] : wxString();
        EXPECT_EQ(c.rebuilt, ComposeKeyToken(entry, p.modifiers)) << c.token;
    }
}

TEST(KeysDlgRules, LastPlaceIsRememberedOnceKnown) {
    LastPosFlag = false;
    // First showing: stays where the main window put it, and that place is kept.
    int x = 100 + kKeysDlgOffsetX, y = 50 + kKeysDlgOffsetY;
    EXPECT_FALSE(PlaceKeysDlgOnShow(x, y));
    EXPECT_EQ(730, x);
    EXPECT_EQ(95, y);
    // Moved and closed: the next showing goes back there, wherever the main window put it.
    RememberKeysDlgPlace(300, 400);
    x = 730, y = 95;
    EXPECT_TRUE(PlaceKeysDlgOnShow(x, y));
    EXPECT_EQ(300, x);
    EXPECT_EQ(400, y);
    LastPosFlag = false;
}

} // namespace

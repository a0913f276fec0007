// The key filter of the keystroke text box, without a window.
#include "keyeditor/KeystrokeRules.h"

#include <gtest/gtest.h>

#include <wx/defs.h>

namespace {

// One case: the text, a caret index counted between characters (0 is before the first), and
// whether that caret sits strictly inside a bracketed token.
struct CaretCase {
    const char* text;
    long caret;
    bool inside;
};

// The cases fix the rule: the nearest "<" before the caret must have no ">" between it and the
// caret, and a ">" must follow the caret. A caret on the "<" itself or just past the ">" counts as
// outside, so "<ENTER>" is inside only for carets 1 to 6.
TEST(KeystrokeRules, CaretInsideToken) {
    const CaretCase cases[] = {
        {"<ENTER>", 3, true},   // between "<EN" and "TER>"
        {"<ENTER>", 1, true},   // right after "<"
        {"<ENTER>", 6, true},   // right before ">"
        {"<ENTER>", 0, false},  // start of the text
        {"<ENTER>", 7, false},  // end of the text
        {"a<F1>b", 1, false},   // before the token
        {"a<F1>b", 5, false},   // after the token
        {"<F1><F2>", 4, false}, // between two tokens
        {"<F1><F2>", 5, true},  // inside the second
        {"<Ctrl+a>x", 6, true}, // plus sign inside
        {"abc", 1, false},      // no brackets at all
        {"<abc", 2, false},     // never closed
        {"abc>", 2, false},     // never opened
        {"<ab<cd>", 2, false},  // a newer "<" comes before the ">"
        {"<ab<cd>", 5, true},   // inside the newer one
        {"<a>b>", 4, false},    // stray ">": the last "<" is already closed
        {"", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.inside, IsCaretInsideToken(c.text, c.caret))
            << "\"" << c.text << "\" caret " << c.caret;
}

// room is how many characters may still be typed; zero means the field is full and a negative
// value means it is already over the limit. key is a wx key code and shift says whether Shift is
// held.
struct KeyCase {
    const char* what;
    const char* text;
    long caret;
    int room;
    int key;
    bool shift;
    bool allowed;
};

// Three regimes follow. With room and the caret outside tokens, every key passes except Shift with
// comma or period, since those would type a bracket. With no room, only Back, Delete, Home, End
// and the left and right arrows (keypad left too) pass, even with Shift held. Inside a token,
// typing is refused whatever the room, while deleting and moving still work.
TEST(KeystrokeRules, KeyFilter) {
    const KeyCase cases[] = {
        // room left, caret outside tokens: everything but shifted comma/period
        {"letter with room", "ab", 2, 3, 'A', false, true},
        {"space with room", "", 0, 1, WXK_SPACE, false, true},
        {"enter with room", "x", 1, 1, WXK_RETURN, false, true},
        {"up with room", "x", 1, 1, WXK_UP, false, true},
        {"comma alone types a comma", "x", 1, 1, ',', false, true},
        {"period alone", "x", 1, 1, '.', false, true},
        {"shift+comma would type <", "x", 1, 5, ',', true, false},
        {"shift+period would type >", "", 0, 5, '.', true, false},
        {"shift+letter", "", 0, 5, 'A', true, true},
        {"over full: no more typing", "", 0, -2, 'A', false, false},

        // field full: only deleting and moving sideways
        {"letter when full", "abc", 3, 0, 'A', false, false},
        {"space when full", "abc", 3, 0, WXK_SPACE, false, false},
        {"enter when full", "abc", 3, 0, WXK_RETURN, false, false},
        {"tab when full", "abc", 3, 0, WXK_TAB, false, false},
        {"up when full", "a\nb", 3, 0, WXK_UP, false, false},
        {"down when full", "a\nb", 1, 0, WXK_DOWN, false, false},
        {"page up when full", "abc", 3, 0, WXK_PAGEUP, false, false},
        {"page down when full", "abc", 3, 0, WXK_PAGEDOWN, false, false},
        {"comma when full", "abc", 3, 0, ',', false, false},
        {"backspace when full", "abc", 3, 0, WXK_BACK, false, true},
        {"delete when full", "abc", 0, 0, WXK_DELETE, false, true},
        {"home when full", "abc", 3, 0, WXK_HOME, false, true},
        {"end when full", "abc", 0, 0, WXK_END, false, true},
        {"left when full", "abc", 3, 0, WXK_LEFT, false, true},
        {"right when full", "abc", 0, 0, WXK_RIGHT, false, true},
        {"keypad left when full", "abc", 3, 0, WXK_NUMPAD_LEFT, false, true},
        {"shift+left selects", "abc", 3, 0, WXK_LEFT, true, true},

        // caret inside "<ENTER>": no typing, but deleting and moving work
        {"letter inside token", "<ENTER>", 3, 5, 'A', false, false},
        {"digit inside token", "<ENTER>", 3, 5, '1', false, false},
        {"space inside token", "<ENTER>", 3, 5, WXK_SPACE, false, false},
        {"backspace inside token", "<ENTER>", 3, 5, WXK_BACK, false, true},
        {"delete inside token", "<ENTER>", 3, 5, WXK_DELETE, false, true},
        {"right inside token", "<ENTER>", 3, 5, WXK_RIGHT, false, true},
        {"letter at start of a token", "<ENTER>", 0, 5, 'A', false, true},
        {"letter at end of a token", "<ENTER>", 7, 5, 'A', false, true},
        {"letter between tokens", "<F1><F2>", 4, 5, 'A', false, true},
    };
    // The what label names the failing case, because many cases share the same text and caret.
    for (const auto& c : cases)
        EXPECT_EQ(c.allowed, IsKeystrokeKeyAllowed(c.text, c.caret, c.room, c.key, c.shift))
            << c.what;
}

// modifiers holds wxMOD_ flags, not the shift bool of KeyCase.
struct TypingCase {
    const char* what;
    int key;
    int modifiers;
    bool types;
};

// A key types when it yields a character: printable ones including Latin-1, space, tab, enter and
// the keypad digits and enter. Ctrl and Alt together count as AltGr and type, while Ctrl or Alt
// alone make a shortcut. Editing, navigation, function, escape and modifier-only keys never type.
TEST(KeystrokeRules, TypingKeys) {
    const TypingCase cases[] = {
        {"letter", 'A', wxMOD_NONE, true},
        {"shifted letter", 'A', wxMOD_SHIFT, true},
        {"digit", '7', wxMOD_NONE, true},
        {"comma", ',', wxMOD_NONE, true},
        {"latin-1 letter", 0xE9, wxMOD_NONE, true},
        {"space", WXK_SPACE, wxMOD_NONE, true},
        {"tab", WXK_TAB, wxMOD_NONE, true},
        {"enter", WXK_RETURN, wxMOD_NONE, true},
        {"keypad digit", WXK_NUMPAD5, wxMOD_NONE, true},
        {"keypad enter", WXK_NUMPAD_ENTER, wxMOD_NONE, true},
        {"AltGr letter", 'Q', wxMOD_CONTROL | wxMOD_ALT, true},
        {"ctrl+letter is a shortcut", 'A', wxMOD_CONTROL, false},
        {"alt+letter is a shortcut", 'F', wxMOD_ALT, false},
        {"backspace", WXK_BACK, wxMOD_NONE, false},
        {"delete", WXK_DELETE, wxMOD_NONE, false},
        {"arrows", WXK_UP, wxMOD_NONE, false},
        {"page down", WXK_PAGEDOWN, wxMOD_NONE, false},
        {"home", WXK_HOME, wxMOD_NONE, false},
        {"shift alone", WXK_SHIFT, wxMOD_SHIFT, false},
        {"function key", WXK_F5, wxMOD_NONE, false},
        {"escape", WXK_ESCAPE, wxMOD_NONE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.types, IsTypingKey(c.key, c.modifiers)) << c.what;
}

} // namespace

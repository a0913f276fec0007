// Clean-up of the keystroke text box.
#include "keys/AsciiTokens.h"
#include "keys/ScancodeTokens.h"
#include "keys/TokenCleanup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Show(const wxString& s) {
    return std::string(s.utf8_str());
}

struct Row {
    const wchar_t* text;
    int caret;
    bool ascii;
    const wchar_t* result;
    int caretOut;
    bool changed;
};

void Check(const Row& r) {
    SCOPED_TRACE(Show(r.text) + " caret " + std::to_string(r.caret) + (r.ascii ? " ascii" : ""));
    int caret = r.caret;
    bool changed = !r.changed;
    EXPECT_EQ(Show(CleanupTokenString(r.text, caret, changed, r.ascii)), Show(r.result));
    EXPECT_EQ(caret, r.caretOut);
    EXPECT_EQ(changed, r.changed);
}

} // namespace

TEST(CleanupTokenString, EditsThatKeepOrRemoveWholeTokens) {
    const Row rows[] = {
        // White space goes; the caret stays (and is kept inside the text).
        {L"ab c", 2, false, L"abc", 2, true},
        {L"ab c", 4, false, L"abc", 3, true},
        {L"a\tb\nc", 1, false, L"abc", 1, true},
        {L"<F1> <F2>", 9, false, L"<F1><F2>", 8, true},
        // Nothing to do.
        {L"", 0, false, L"", 0, false},
        {L"<ENTER>", 7, false, L"<ENTER>", 7, false},
        {L"<ENTER>abc", 10, false, L"<ENTER>abc", 10, false},
        {L"a<Ctrl+a>b<SingleDelay100>", 10, false, L"a<Ctrl+a>b<SingleDelay100>", 10, false},
        // The caret inside a token (Backspace took a character there): the token goes.
        {L"a<Ctrl+a>b", 3, false, L"ab", 1, true},
        // Backspace took the ">": the rest of the token goes.
        {L"<ENTER", 6, false, L"", 0, true},
        {L"ab<ENTERcd", 8, false, L"abcd", 2, true},
        {L"<F1><F2", 7, false, L"<F1>", 4, true},
        // Delete took the "<": the rest of the token goes.
        {L"ENTER>", 0, false, L"", 0, true},
        {L"a<F1>F2>b", 5, false, L"a<F1>b", 5, true},
        // Backspace or Delete inside a token: both halves go, so the whole token goes.
        {L"<ETER>", 2, false, L"", 0, true},
        {L"x<ENER>y", 4, false, L"xy", 1, true},
        // Stray brackets.
        {L"x>y", 2, false, L"xy", 1, true},
        {L"a<b", 0, false, L"ab", 0, true},
        {L"x><F1>", 6, false, L"x<F1>", 5, true},
        {L"a<bc<de", 0, false, L"ade", 0, true}, // from the first open "<" to the last one
        // The caret comes in out of range.
        {L"<F1>", -3, false, L"<F1>", 0, false},
        {L"<F1>", 99, false, L"<F1>", 4, false},
    };
    for (const Row& r : rows)
        Check(r);
}

TEST(CleanupTokenString, ItemsThatTypeNothingAreDropped) {
    const Row rows[] = {
        {L"a<XYZ>b", 7, false, L"ab", 2, true},
        {L"<XYZ>", 0, false, L"", 0, true},
        {L"<XYZ><F1>", 9, false, L"<F1>", 4, true},
        {L"<XYZ>a>b", 8, false, L"ab", 2, true},
        {L"<CR>", 4, false, L"", 0, true},
        {L"<enter>x", 8, false, L"x", 1, true},
        {L"<Shift+KP_+>", 12, false, L"", 0, true},
        // A serial reader's conversion takes every item in ASCII.
        {L"a<XYZ>b", 7, true, L"a<XYZ>b", 7, false},
        {L"<CR><0x1B><F1>", 14, true, L"<CR><0x1B><F1>", 14, false},
        {L"<0x\u00e91>x", 7, true, L"x", 1, true},
        {L"x>y", 2, true, L"xy", 1, true},
        // Plain characters are left to the conversions, in or outside ASCII.
        {L"caf\u00e9", 4, false, L"caf\u00e9", 4, false},
    };
    for (const Row& r : rows)
        Check(r);
}

namespace {

// Every string of up to five pieces over a few pieces that make tokens and break them.
void ForEachText(const std::function<void(const std::wstring&)>& visit) {
    const wchar_t* pieces[] = {L"<", L">", L"a", L" ", L"F1", L"Ctrl+", L"X"};
    std::vector<int> at;
    for (size_t length = 0; length <= 5; ++length) {
        at.assign(length, 0);
        for (;;) {
            std::wstring text;
            for (int i : at)
                text += pieces[i];
            visit(text);
            size_t k = 0;
            while (k < length && ++at[k] == 7)
                at[k++] = 0;
            if (k == length)
                break;
        }
    }
}

bool IsSubsequence(const std::wstring& part, const std::wstring& whole) {
    size_t i = 0;
    for (wchar_t c : whole) {
        if (i < part.size() && part[i] == c)
            ++i;
    }
    return i == part.size();
}

} // namespace

TEST(CleanupTokenString, PropertiesOverManySmallTexts) {
    long checked = 0;
    ForEachText([&](const std::wstring& text) {
        for (bool ascii : {false, true}) {
            for (int caret = -1; caret <= static_cast<int>(text.size()) + 1; ++caret) {
                int c = caret;
                bool changed = false;
                const wxString out = CleanupTokenString(text, c, changed, ascii);
                const std::wstring result = out.ToStdWstring();
                const std::string where = Show(text) + " caret " + std::to_string(caret);

                ASSERT_GE(c, 0) << where;
                ASSERT_LE(c, static_cast<int>(result.size())) << where;
                ASSERT_TRUE(IsSubsequence(result, text)) << where;
                ASSERT_EQ(result.find_first_of(L" \t\n"), std::wstring::npos) << where;
                if (!changed) {
                    ASSERT_EQ(result, text) << where;
                }

                int again = c;
                bool changedAgain = true;
                ASSERT_EQ(CleanupTokenString(out, again, changedAgain, ascii), out) << where;
                ASSERT_FALSE(changedAgain) << where;
                ASSERT_EQ(again, c) << where;

                // Every bracketed item left in the text types a keystroke.
                size_t lt = result.find(L'<');
                while (lt != std::wstring::npos) {
                    const size_t gt = result.find(L'>', lt);
                    ASSERT_NE(gt, std::wstring::npos) << where;
                    unsigned int code = 0;
                    const wxString item = result.substr(lt, gt - lt + 1);
                    ASSERT_TRUE(ascii ? OneTokenStringToAscii(item, code)
                                      : OneTokenStringToScancode(item, code))
                        << where << " kept " << Show(item);
                    lt = result.find(L'<', gt);
                }
                ++checked;
            }
        }
    });
    EXPECT_GT(checked, 100000);
}

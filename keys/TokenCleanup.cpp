// The clean-up of the keystroke text box.
//
// One pass works as follows. White space goes first. Then, if the caret sits just after a token
// that lost its ">" (more "<" than ">" before the caret), the token's remains before the caret
// go; if it sits just before a token that lost its "<" (more ">" than "<" after it), the remains
// up to the first ">" after it go. Otherwise the text is rebuilt item by item.
//
// Choices made here:
//  - A bracketed item that the single-token conversion refuses is always dropped, wherever it
//    stands. The tokenizers skip such an item anyway, so keeping it would show the user a
//    keystroke the reader never types (and count nothing for it).
//  - A ">" that closes nothing is dropped wherever it stands, also when a "<" follows later.
//  - Passes repeat until the text no longer changes. Deleting a character in the middle of a
//    token leaves its two halves on either side of the caret; the first pass takes one, the next
//    the other, so the whole token goes, as the keystroke box promises.
//  - The caret moves left by the characters removed before it and is kept within the text.
//  - Characters outside ASCII are plain characters here like any other; the conversions skip
//    them when the text is turned into keystrokes.
#include "keys/TokenCleanup.h"

#include "keys/TokenView.h"

#include <algorithm>
#include <string>

namespace {

using Index = std::wstring::size_type;
constexpr Index npos = std::wstring::npos;

bool Accepted(std::wstring_view item, bool ascii) {
    unsigned int code = 0;
    return ascii ? keys_detail::OneTokenViewToAscii(item, code)
                 : keys_detail::OneTokenViewToScancode(item, code);
}

long Clamp(long value, long low, long high) {
    return std::max(low, std::min(value, high));
}

// The item-by-item rebuild of a text whose brackets balance on both sides of the caret.
std::wstring Rebuild(const std::wstring& work, long& caret, bool ascii) {
    const long caretIn = caret;
    long removedBefore = 0;
    auto drop = [&](Index from, Index to) {
        if (static_cast<long>(from) < caretIn)
            removedBefore += std::min(static_cast<long>(to), caretIn) - static_cast<long>(from);
    };

    std::wstring out;
    out.reserve(work.size());
    Index q = 0;
    while (q < work.size()) {
        const Index lt = work.find(L'<', q);
        const Index gt = work.find(L'>', q);
        if (gt != npos && (lt == npos || gt < lt)) {
            // A ">" with no "<" before it closes nothing.
            out.append(work, q, gt - q);
            drop(gt, gt + 1);
            q = gt + 1;
            continue;
        }
        if (lt == npos) {
            out.append(work, q, npos);
            break;
        }
        out.append(work, q, lt - q);
        if (gt == npos) {
            // No ">" anywhere after this "<": it is dropped, and so is everything up to the
            // next "<"; after the last one the plain text stays.
            const Index next = work.find(L'<', lt + 1);
            if (next != npos) {
                drop(lt, next);
                q = next;
                continue;
            }
            drop(lt, lt + 1);
            out.append(work, lt + 1, npos);
            break;
        }
        // gt is the first ">" after this "<": the item runs from lt through gt.
        const std::wstring_view item(work.data() + lt, gt - lt + 1);
        if (Accepted(item, ascii))
            out.append(item);
        else
            drop(lt, gt + 1);
        q = gt + 1;
    }
    caret = caretIn - removedBefore;
    return out;
}

std::wstring CleanOnce(const std::wstring& text, long& caret, bool& changed, bool ascii) {
    changed = false;
    std::wstring work;
    work.reserve(text.size());
    for (wchar_t c : text) {
        if (c != L'\n' && c != L'\t' && c != L' ')
            work += c;
    }
    if (work.size() != text.size())
        changed = true;
    if (work.find_first_of(L"<>") == npos)
        return work;

    // Brackets are counted in the text as it came, on either side of the caret.
    long ltBefore = 0, gtBefore = 0, ltAfter = 0, gtAfter = 0;
    for (Index i = 0; i < text.size(); ++i) {
        const bool before = static_cast<long>(i) < caret;
        if (text[i] == L'<')
            ++(before ? ltBefore : ltAfter);
        else if (text[i] == L'>')
            ++(before ? gtBefore : gtAfter);
    }
    const Index split = static_cast<Index>(Clamp(caret, 0, static_cast<long>(work.size())));

    if (gtBefore < ltBefore) {
        // A token cut open before the caret: its remains up to the caret go.
        const Index lt = work.rfind(L'<', split == 0 ? 0 : split - 1);
        if (lt != npos && lt < split) {
            caret -= static_cast<long>(split - lt);
            changed = true;
            return work.substr(0, lt) + work.substr(split);
        }
    }
    if (gtAfter > ltAfter) {
        // A token cut open after the caret: its remains up to and including its ">" go.
        const Index gt = work.find(L'>', split);
        if (gt != npos) {
            changed = true;
            return work.substr(0, split) + work.substr(gt + 1);
        }
    }

    std::wstring out = Rebuild(work, caret, ascii);
    if (out.size() != text.size())
        changed = true;
    return out;
}

} // namespace

wxString CleanupTokenString(wxString text, int& caret, bool& changed, bool ascii) {
    std::wstring current = text.ToStdWstring();
    long pos = Clamp(caret, 0, static_cast<long>(current.size()));
    changed = false;
    // Every pass only removes characters, so a pass that leaves the length alone changed
    // nothing, and the loop ends after at most one pass per character.
    for (;;) {
        bool passChanged = false;
        std::wstring next = CleanOnce(current, pos, passChanged, ascii);
        changed = changed || passChanged;
        pos = Clamp(pos, 0, static_cast<long>(next.size()));
        const bool stable = next.size() == current.size();
        current.swap(next);
        if (stable)
            break;
    }
    caret = static_cast<int>(pos);
    return wxString(current);
}

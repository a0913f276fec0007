// Scancode conversions: token text <-> keystroke words and the two-byte form of a field.
#include "keys/ScancodeTokens.h"

#include "keys/KeyTables.h"
#include "keys/TokenView.h"

#include <string>

namespace keys_detail {

using size_type = std::wstring_view::size_type;

bool SameAscii(std::wstring_view text, const char* name) {
    size_type i = 0;
    for (; name[i] != '\0'; ++i) {
        if (i >= text.size() || text[i] != static_cast<unsigned char>(name[i]))
            return false;
    }
    return i == text.size();
}

bool StartsWithAscii(std::wstring_view text, const char* prefix) {
    for (size_type i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || text[i] != static_cast<unsigned char>(prefix[i]))
            return false;
    }
    return true;
}

size_type FindAscii(std::wstring_view text, const char* needle, size_type from) {
    for (size_type at = from; at < text.size(); ++at) {
        if (StartsWithAscii(text.substr(at), needle))
            return at;
    }
    return std::wstring_view::npos;
}

namespace {

bool IsAsciiSpace(wchar_t c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Reads a decimal integer the way "%d" does: leading white space, an optional sign, at least
// one digit; anything after the digits is ignored. Values far out of range saturate, so an
// absurd delay lands in the "out of range" case instead of wrapping around to a small number.
bool ScanDecimal(std::wstring_view s, long long& n) {
    size_type i = 0;
    while (i < s.size() && IsAsciiSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i >= s.size() || s[i] < '0' || s[i] > '9')
        return false;
    const long long limit = 1000000000000LL;
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (value < limit)
            value = value * 10 + (s[i] - '0');
    }
    n = negative ? -value : value;
    return true;
}

// A delay of n is stored as q = n / 4 (0..400): bits 8..11 of q in the low nibble of the marker
// byte, bits 0..7 in the high byte. Out of range (above 1600 or negative) stores q = 0.
unsigned int DelayWord(unsigned int marker, long long n) {
    const unsigned int q = (n < 0 || n > 1600) ? 0 : static_cast<unsigned int>(n / 4);
    return marker + q / 256 + 256 * (q % 256);
}

const KeyTableEntry* FindName(std::wstring_view text) {
    for (const KeyTableEntry* e = KeyTableAll(); e->name != nullptr; ++e) {
        if (SameAscii(text, e->name))
            return e;
    }
    return nullptr;
}

// The entry whose name is "<" followed by `rest` ("ENTER>" finds "<ENTER>").
const KeyTableEntry* FindBracketedName(std::wstring_view rest) {
    for (const KeyTableEntry* e = KeyTableAll(); e->name != nullptr; ++e) {
        if (e->name[0] == '<' && SameAscii(rest, e->name + 1))
            return e;
    }
    return nullptr;
}

} // namespace

bool MetaViewToWord(std::wstring_view token, unsigned int& word) {
    long long n = 0;
    if (StartsWithAscii(token, "<SingleDelay") && ScanDecimal(token.substr(12), n)) {
        word = DelayWord(0xC0, n);
        return true;
    }
    if (StartsWithAscii(token, "<ContDelay") && ScanDecimal(token.substr(10), n)) {
        word = DelayWord(0xE0, n);
        return true;
    }
    if (SameAscii(token, "<StopDelay>")) {
        word = 0x00D0;
        return true;
    }
    if (StartsWithAscii(token, "<KeyOn_")) {
        bool somethingFollows = false;
        for (size_type i = 7; i < token.size() && !somethingFollows; ++i)
            somethingFollows = !IsAsciiSpace(token[i]);
        if (somethingFollows) {
            // Names are found anywhere after the "<", in any order and with any separator.
            unsigned int mods = 0;
            for (const KeyModifier* m = KeyModifiers(); m->name != nullptr; ++m) {
                if (FindAscii(token, m->name, 1) != std::wstring_view::npos)
                    mods |= m->bit;
            }
            word = 0x0090 + 256 * mods;
            return true;
        }
    }
    if (SameAscii(token, "<KeyOff>")) {
        word = 0x0080;
        return true;
    }
    return false;
}

bool OneTokenViewToScancode(std::wstring_view token, unsigned int& code) {
    // Labels show "&" doubled (a single one would mark a mnemonic), so "&&" means "&".
    if (SameAscii(token, "&&"))
        token = L"&";
    if (token.size() >= 2 && token.substr(token.size() - 2) == L">>") {
        code = 0;
        return false;
    }
    if (MetaViewToWord(token, code))
        return true;
    code = 0;
    if (const KeyTableEntry* e = FindName(token)) {
        code = static_cast<unsigned int>(e->code);
        return true;
    }
    if (token.size() == 1) {
        const wchar_t c = token[0];
        if (c >= 'A' && c <= 'Z') {
            const wchar_t lower[1] = {static_cast<wchar_t>(c - 'A' + 'a')};
            if (const KeyTableEntry* e = FindName(std::wstring_view(lower, 1))) {
                code = static_cast<unsigned int>(e->code) + 0x0200;
                return true;
            }
            return false;
        }
        // Only ASCII can be a shifted key; a wider character must not be cut down to one.
        if (c > 0 && c < 0x80)
            return isPunctuation(static_cast<char>(c), code);
        return false;
    }
    if (token.size() < 2)
        return false;

    // A modified key: "<", modifier prefixes, then a key name without its "<" or one character.
    const size_type npos = std::wstring_view::npos;
    if (token.find(L'<') == npos || token.find(L"<<") != npos || token.find(L">>") != npos ||
        token.find(L'+', 1) == npos)
        return false;
    unsigned int flags = 0;
    for (const KeyModifier* m = KeyModifiers(); m->prefix != nullptr; ++m) {
        if (FindAscii(token, m->prefix, 1) != npos)
            flags |= m->bit << 8;
    }
    if (flags == 0)
        return false;
    const std::wstring_view rest = token.substr(token.rfind(L'+') + 1);
    const KeyTableEntry* base =
        rest.size() == 2 ? FindName(rest.substr(0, 1)) : FindBracketedName(rest);
    if (base == nullptr)
        return false;
    code = flags + static_cast<unsigned int>(base->code);
    return true;
}

} // namespace keys_detail

using namespace keys_detail;

namespace {

// The conversions read the string's own wide characters in place; that needs the toolkit's
// wchar_t string build (the Linux and Windows default).
static_assert(wxUSE_UNICODE_WCHAR, "keys/ expects wxString to hold wchar_t");
std::wstring_view ViewOf(const wxString& s) {
    return std::wstring_view(s.wx_str(), s.length());
}

// The shifted partner of an unshifted character, or '\0' when it has none.
char ShiftedOf(char unshifted) {
    for (const char* pair = KeyTableShifts(); pair[0] != '\0' && pair[1] != '\0'; pair += 2) {
        if (pair[0] == unshifted)
            return pair[1];
    }
    return '\0';
}

} // namespace

bool MetaStringToMetaWord(wxString token, unsigned int& word) {
    return MetaViewToWord(ViewOf(token), word);
}

bool MetaWordToMetaString(short word, wxString& text) {
    const unsigned int w = static_cast<unsigned short>(word);
    const unsigned int low = w & 0xFF;
    const unsigned int high = w >> 8;
    if (w == 0x00D0) {
        text = "<StopDelay>";
        return true;
    }
    const unsigned int q = (low & 0x0F) * 256 + high;
    switch (low & 0xF0) {
    case 0xC0:
        text = wxString::Format("<SingleDelay%d>", static_cast<int>(4 * q));
        return true;
    case 0xE0:
        text = wxString::Format("<ContDelay%d>", static_cast<int>(4 * q));
        return true;
    case 0x80:
        text = "<KeyOff>";
        return true;
    case 0x90: {
        wxString names;
        for (const KeyModifier* m = KeyModifiers(); m->name != nullptr; ++m) {
            if (high & m->bit) {
                if (!names.empty())
                    names += "+";
                names += m->name;
            }
        }
        text = "<KeyOn_" + names + ">";
        return true;
    }
    default:
        return false;
    }
}

bool OneTokenStringToScancode(wxString token, unsigned int& code) {
    return OneTokenViewToScancode(ViewOf(token), code);
}

int TokenizeStringToScancode(wxString text, unsigned char* bytes, int& count, int maxKeys) {
    count = 0;
    if (bytes == nullptr || maxKeys <= 0)
        return 2;
    const std::wstring_view s = ViewOf(text);
    auto put = [&](unsigned int low, unsigned int high) {
        bytes[2 * count] = static_cast<unsigned char>(low);
        bytes[2 * count + 1] = static_cast<unsigned char>(high);
        ++count;
    };
    for (size_type i = 0; i < s.size() && count < maxKeys; ++i) {
        const wchar_t c = s[i];
        unsigned int word = 0;
        if (c == '<') {
            const size_type close = s.find(L'>', i);
            // A "<" that is never closed: nothing after it can be read as keys.
            if (close == std::wstring_view::npos)
                break;
            if (OneTokenViewToScancode(s.substr(i, close - i + 1), word))
                put(word & 0xFF, (word >> 8) & 0xFF);
            i = close;
        } else if (c >= 'A' && c <= 'Z') {
            const wchar_t lower[1] = {static_cast<wchar_t>(c - 'A' + 'a')};
            OneTokenViewToScancode(std::wstring_view(lower, 1), word);
            put(word & 0x7F, ((word >> 8) & 0xFF) | 0x02);
        } else if (OneTokenViewToScancode(s.substr(i, 1), word)) {
            put(word & 0xFF, (word >> 8) & 0xFF);
        }
    }
    return 2;
}

bool ScancodeToTokenString(short word, wxString& text) {
    if (MetaWordToMetaString(word, text))
        return true;
    const unsigned int w = static_cast<unsigned short>(word);
    const unsigned int low = w & 0xFF;
    const unsigned int high = w >> 8;

    wxString prefix;
    for (const KeyModifier* m = KeyModifiers(); m->prefix != nullptr; ++m) {
        if (high & m->bit)
            prefix += m->prefix;
    }
    text = prefix;

    // Each entry is tried on the low 7 bits and then on the whole low byte before the next
    // entry, so 0xB6 finds "<LESSTHAN>" before "," (0x36) and 0xA5 (the 8-bit form) finds "8".
    const KeyTableEntry* entry = nullptr;
    bool sevenBit = false;
    for (const KeyTableEntry* e = KeyTableAll(); e->name != nullptr; ++e) {
        if (static_cast<unsigned int>(e->code) == (low & 0x7F)) {
            entry = e;
            sevenBit = true;
            break;
        }
        if (static_cast<unsigned int>(e->code) == low) {
            entry = e;
            break;
        }
    }
    if (entry == nullptr) {
        text.clear();
        return false;
    }
    const wxString name = entry->name;
    const bool oneChar = name.length() == 1;

    const bool onlyLeftShift = (high & ~0x02u) == 0;
    if (sevenBit && onlyLeftShift && ((high & 0x02) || (low & 0x80))) {
        if (oneChar) {
            const char c = entry->name[0];
            if (c >= 'a' && c <= 'z') {
                text = wxString(static_cast<char>(c - 'a' + 'A'));
                return true;
            }
            if (const char shifted = ShiftedOf(c)) {
                text = wxString(shifted);
                return true;
            }
            // "," and "." have no shifted character: "<" and ">" are keys of their own.
            return false;
        }
        text = prefix.empty() ? name : "<" + prefix + name.Mid(1);
        return true;
    }
    if (prefix.empty())
        text = name;
    else if (oneChar)
        text = "<" + prefix + name + ">";
    else
        text = "<" + prefix + name.Mid(1);
    return true;
}

void Code16to8(unsigned int* code) {
    if (code != nullptr && *code > 0xFF && (*code & 0x0200))
        *code = (*code & 0xFF) | 0x80;
}

wxString FixDelimForDisplay(wxString text) {
    if (!text.empty() && text[0] == '&')
        return "&&";
    if (text == "<NONE>" || text == "<NUL>")
        return wxString();
    return text;
}

wxString byteToBin(wxString WXUNUSED(text), unsigned char b) {
    wxString bits;
    for (int bit = 7; bit >= 0; --bit)
        bits += (b >> bit) & 1 ? '1' : '0';
    return bits;
}

wxString debug_hexdump(wxString text, unsigned char* bytes, int len, int perLine) {
    if (bytes == nullptr)
        return text;
    // A line length of zero or less would divide by zero: take it as "all on one line".
    if (perLine <= 0)
        perLine = len > 0 ? len : 1;
    for (int i = 0; i < len; ++i) {
        if (i % perLine == 0)
            text += wxString::Format("\n%02X: ", i);
        text += wxString::Format("%02x ", bytes[i]);
    }
    return text;
}

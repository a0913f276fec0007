// ASCII conversions for serial readers.
#include "keys/AsciiTokens.h"

#include "keys/ScancodeTokens.h"
#include "keys/TokenView.h"

namespace {

struct NamedByte {
    const char* name;
    unsigned int code;
};

const NamedByte kNamedBytes[] = {
    {"<NUL>", 0x00},   {"<SPACE>", 0x20}, {"<LESSTHAN>", 0x3C}, {"<GREATERTHAN>", 0x3E},
    {"<ENTER>", 0x0D}, {"<CR>", 0x0D},    {"<LF>", 0x0A},       {"<BS>", 0x08},
    {"<TAB>", 0x09},   {"<DEL>", 0x7F},
};

static_assert(wxUSE_UNICODE_WCHAR, "keys/ expects wxString to hold wchar_t");
std::wstring_view ViewOf(const wxString& s) {
    return std::wstring_view(s.wx_str(), s.length());
}

} // namespace

namespace keys_detail {

bool OneTokenViewToAscii(std::wstring_view token, unsigned int& code) {
    if (MetaViewToWord(token, code))
        return true;
    for (const NamedByte& n : kNamedBytes) {
        if (SameAscii(token, n.name)) {
            code = n.code;
            return true;
        }
    }
    if (StartsWithAscii(token, "<0x")) {
        // Two hex digits, either case. Other ASCII characters are taken through the same
        // arithmetic; a missing one counts as 0.
        unsigned int high = token.size() > 3 ? static_cast<unsigned int>(token[3]) : 0;
        unsigned int low = token.size() > 4 ? static_cast<unsigned int>(token[4]) : 0;
        if (high > 0x7F || low > 0x7F) {
            code = 0;
            return false;
        }
        if (high > '9')
            high -= 7;
        if (low > '9')
            low -= 7;
        code = ((high * 16) & 0xFF) + (low & 0x0F);
        return true;
    }
    // A plain character is its own code; an unknown bracketed token gives its "<".
    if (token.empty() || static_cast<unsigned int>(token[0]) > 0x7F) {
        code = 0;
        return false;
    }
    code = static_cast<unsigned int>(token[0]) & 0x7F;
    return true;
}

} // namespace keys_detail

bool OneTokenStringToAscii(wxString token, unsigned int& code) {
    return keys_detail::OneTokenViewToAscii(ViewOf(token), code);
}

int TokenizeStringToAscii(wxString text, unsigned char* bytes, int& count, int maxKeys) {
    count = 0;
    if (bytes == nullptr || maxKeys <= 0)
        return 2;
    const std::wstring_view s = ViewOf(text);
    for (std::wstring_view::size_type i = 0; i < s.size() && count < maxKeys; ++i) {
        std::wstring_view item = s.substr(i, 1);
        if (s[i] == '<') {
            const auto close = s.find(L'>', i);
            // A "<" that is never closed: nothing after it can be read as keys.
            if (close == std::wstring_view::npos)
                break;
            item = s.substr(i, close - i + 1);
            i = close;
        }
        // A meta token keeps only the first byte of its word.
        unsigned int code = 0;
        if (keys_detail::OneTokenViewToAscii(item, code))
            bytes[count++] = static_cast<unsigned char>(code & 0xFF);
    }
    return 2;
}

bool AsciiToTokenString(short value, wxString& text) {
    // Only the byte counts; a meta marker reads back as its token with a high byte of 0.
    const unsigned int byte = static_cast<unsigned short>(value) & 0xFF;
    if (byte & 0x80) {
        if (!MetaWordToMetaString(static_cast<short>(byte), text))
            text.clear();
        return true;
    }
    switch (byte) {
    case 0x00:
        text = "<NUL>";
        break;
    case 0x08:
        text = "<BS>";
        break;
    case 0x09:
        text = "<TAB>";
        break;
    case 0x0A:
        text = "<LF>";
        break;
    case 0x0D:
        text = "<CR>";
        break;
    case 0x20:
        text = "<SPACE>";
        break;
    case 0x3C:
        text = "<LESSTHAN>";
        break;
    case 0x3E:
        text = "<GREATERTHAN>";
        break;
    case 0x7F:
        text = "<DEL>";
        break;
    default:
        if (byte < 0x20)
            text = wxString::Format("<0x%02X>", byte);
        else
            text = wxString(static_cast<char>(byte));
        break;
    }
    return true;
}

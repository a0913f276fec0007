// Small text helpers shared by the parsers of the simulated reader library.
#include "readersim/Text.h"

#include <cstdio>

namespace readersim {

// Walks from newline to newline and cuts one "\r" before each, so "a\r\nb\n" gives {"a", "b"}. A
// final "\n" adds no empty last line because the loop stops once pos reaches the end, and empty
// text gives no lines at all.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        size_t end = nl == std::string::npos ? text.size() : nl;
        size_t cut = end;
        // The cut > pos test keeps an empty line from reaching back into the previous line's
        // characters.
        if (cut > pos && text[cut - 1] == '\r')
            --cut;
        lines.push_back(text.substr(pos, cut - pos));
        pos = end + 1;
    }
    return lines;
}

// A run of blanks or tabs ends at most one word, so "a  \tb " gives {"a", "b"} and never an empty
// word.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!cur.empty())
                words.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        words.push_back(cur);
    return words;
}

// Quotes are dropped and the quoted part joins its neighbours, so name="two words" x gives
// {"name=two words", "x"}. A bare "" sets inWord and yields an empty word. When a quote is left
// open, *words keeps the words found before it.
bool SplitQuotedWords(const std::string& line, std::vector<std::string>* words) {
    words->clear();
    std::string cur;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '"')
                quoted = false;
            else
                cur += c;
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                words->push_back(cur);
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (quoted)
        return false;
    if (inWord)
        words->push_back(cur);
    return true;
}

// Each byte outside 0x20..0x7E becomes four printable characters, such as a newline becoming \x0A.
// The backslash itself is printable and passes through, which is why escaping a second time
// changes nothing.
std::string Escaped(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7E) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// No sign is accepted, so negative values never parse. "0x" alone fails, because it is read as
// decimal and 'x' is not a digit. At most 10 digits after the prefix keep v within long long, and
// "0x1F" gives 31.
bool ParseNumber(const std::string& text, long min, long max, int* out) {
    size_t i = 0;
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        i = 2;
    }
    if (i >= text.size() || text.size() - i > 10)
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        int d = HexDigit(text[i]);
        if (d < 0 || d >= base)
            return false;
        v = v * base + d;
    }
    if (v < min || v > max)
        return false;
    *out = static_cast<int>(v);
    return true;
}

} // namespace readersim

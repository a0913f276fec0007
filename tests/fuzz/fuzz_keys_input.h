// Shared by the keys fuzz targets: input bytes to text, and a hard stop on a broken invariant.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

// Abort, so that libFuzzer (and the corpus replay) reports the input that did it.
#define KEYS_FUZZ_CHECK(condition)                                                                 \
    do {                                                                                           \
        if (!(condition))                                                                          \
            std::abort();                                                                          \
    } while (0)

// Valid UTF-8 becomes its characters (so the targets see text outside ASCII); anything else
// is read as Latin-1, one character per byte, so every input is some text.
inline wxString FuzzText(const uint8_t* data, size_t size) {
    if (size == 0)
        return wxString();
    const wxString utf8 = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    if (!utf8.empty())
        return utf8;
    wxString latin1;
    latin1.reserve(size);
    for (size_t i = 0; i < size; ++i)
        latin1 += static_cast<wchar_t>(data[i]);
    return latin1;
}

// The first byte picks the tokenizer's limit, -1..most (a field's room), the rest is the text.
struct LimitAndText {
    int maxKeys;
    wxString text;
};

inline LimitAndText SplitLimitAndText(const uint8_t* data, size_t size, int most) {
    if (size == 0)
        return {most, wxString()};
    return {data[0] % (most + 2) - 1, FuzzText(data + 1, size - 1)};
}

// Runs a tokenizer (text, buffer, count, limit) over a buffer of guard bytes and checks what every
// tokenizer promises: it reports success, counts within the limit, and writes nothing after its
// last keystroke. Returns the count.
template <typename Tokenizer>
int TokenizeGuarded(Tokenizer tokenize, const wxString& text, int maxKeys, int bytesPerKey,
                    unsigned char* buffer, size_t size) {
    std::memset(buffer, 0xA5, size);
    int count = -1;
    KEYS_FUZZ_CHECK(tokenize(text, buffer, count, maxKeys) == 2);
    KEYS_FUZZ_CHECK(count >= 0 && count <= (maxKeys > 0 ? maxKeys : 0));
    for (size_t i = static_cast<size_t>(bytesPerKey) * count; i < size; ++i)
        KEYS_FUZZ_CHECK(buffer[i] == 0xA5); // nothing after the last keystroke, nothing past room
    return count;
}

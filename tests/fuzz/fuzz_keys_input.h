// Shared by the keys fuzz targets: input bytes to text, and a hard stop on a broken invariant.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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

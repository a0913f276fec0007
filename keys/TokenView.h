// Internal to keys/: the single-token conversions on a view of wide characters, so that the
// tokenizers and the clean-up can test the items of a text without building a wxString for each.
// The public wxString functions are thin wrappers around these.
#pragma once

#include <string_view>

namespace keys_detail {

/// True when `text` holds exactly the ASCII characters of `name`.
bool SameAscii(std::wstring_view text, const char* name);

/// True when `text` begins with the ASCII characters of `prefix`.
bool StartsWithAscii(std::wstring_view text, const char* prefix);

/// Position of the ASCII text `needle` in `text` at or after `from`, or npos.
std::wstring_view::size_type FindAscii(std::wstring_view text, const char* needle,
                                       std::wstring_view::size_type from = 0);

bool MetaViewToWord(std::wstring_view token, unsigned int& word);
bool OneTokenViewToScancode(std::wstring_view token, unsigned int& code);
bool OneTokenViewToAscii(std::wstring_view token, unsigned int& code);

} // namespace keys_detail

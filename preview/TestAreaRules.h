// What the test area shows of a serial reader's bytes (no window).
#pragma once

#include <wx/string.h>

#include <cstddef>

/// A serial reader's bytes as the test area shows them: a carriage return (the reader's line
/// end) becomes a line feed, a NUL byte its keystroke token "<NUL>" (a text box would end the
/// text there or show nothing), every other byte its Latin-1 character. Nothing is dropped.
wxString SerialTestAreaText(const unsigned char* bytes, size_t count);

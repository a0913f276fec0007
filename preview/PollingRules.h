// Rules of card polling that need no window: what a track's header byte says, and how the
// serial reader's text is shown in the test area.
#pragma once

#include <wx/string.h>

/// A track as the library delivers it starts with a header byte: bit 7 is the read-error
/// flag, the rest the number of characters that follow.
struct TrackHeader {
    bool bad = false;
    int count = 0; ///< 0..127
};

/// The header byte's two parts.
TrackHeader ReadTrackHeader(unsigned char header);

/// A serial reader's bytes as the test area shows them: a carriage return (the reader's line
/// end) becomes a line feed, a NUL byte its keystroke token "<NUL>" (a text box would end the
/// text there or show nothing), every other byte its Latin-1 character. Nothing is dropped;
/// a negative `size` (the library's count) reads as nothing.
wxString SerialTestAreaText(const unsigned char* bytes, int size);

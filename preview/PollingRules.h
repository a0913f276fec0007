// Rules of card polling that need no window: what a track's header byte says, and how the
// serial reader's text is cut into lines for the test area.
#pragma once

#include <string>
#include <vector>

/// A track as the library delivers it starts with a header byte: bit 7 is the read-error
/// flag, the rest the number of characters that follow.
struct TrackHeader {
    bool bad = false;
    int count = 0; ///< 0..127
};

/// The header byte's two parts.
TrackHeader ReadTrackHeader(unsigned char header);

/// The serial reader's text as the pieces the test area appends, in order: the reader ends
/// its lines with a carriage return, which becomes a piece "\n" of its own; text between is
/// one piece (no empty ones). The text ends at its first zero byte or after `size` bytes;
/// text after the last carriage return is the start of a line still on its way and is a
/// piece too.
std::vector<std::string> SerialTextPieces(const unsigned char* text, int size);

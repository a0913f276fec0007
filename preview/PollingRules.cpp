// Rules of card polling that need no window.
#include "preview/PollingRules.h"

#include "keys/AsciiTokens.h"

namespace {
constexpr unsigned char kTrackErrorBit = 0x80;
constexpr unsigned char kTrackCountMask = 0x7F;
} // namespace

// A header of 0x85 reads as bad with 5 characters, 0x05 as good with 5; the count is never above
// 127.
TrackHeader ReadTrackHeader(unsigned char header) {
    TrackHeader h;
    h.bad = (header & kTrackErrorBit) != 0;
    h.count = header & kTrackCountMask;
    return h;
}

wxString SerialTestAreaText(const unsigned char* bytes, int size) {
    wxString nul;
    AsciiToTokenString(0, nul);
    wxString text;
    int run = 0; // start of the plain bytes not yet copied
    // The extra pass at i == size copies the last plain run; a negative size runs no pass and
    // gives an empty string.
    for (int i = 0; i <= size; ++i) {
        if (i < size && bytes[i] != '\r' && bytes[i] != 0)
            continue;
        if (i > run)
            text += wxString::From8BitData(reinterpret_cast<const char*>(bytes + run), i - run);
        if (i < size)
            text += bytes[i] == '\r' ? wxString("\n") : nul;
        run = i + 1;
    }
    return text;
}

// Rules of card polling that need no window.
#include "preview/PollingRules.h"

namespace {
constexpr unsigned char kTrackErrorBit = 0x80;
constexpr unsigned char kTrackCountMask = 0x7F;
} // namespace

TrackHeader ReadTrackHeader(unsigned char header) {
    TrackHeader h;
    h.bad = (header & kTrackErrorBit) != 0;
    h.count = header & kTrackCountMask;
    return h;
}

std::vector<std::string> SerialTextPieces(const unsigned char* text, int size) {
    std::vector<std::string> pieces;
    std::string line;
    for (int i = 0; text && i < size && text[i] != 0; ++i) {
        if (text[i] != '\r') {
            line += static_cast<char>(text[i]);
            continue;
        }
        if (!line.empty())
            pieces.push_back(line);
        line.clear();
        pieces.emplace_back("\n");
    }
    if (!line.empty())
        pieces.push_back(line);
    return pieces;
}

// Fuzz target: reading track text from a swipe and cutting fields out of it, as the simulated
// reader does for its serial text. Positions must stay inside the track, whatever the field
// settings and whatever the characters.
//   byte 0: track (1..3)   bytes 1-4: field number, offset, length, termination code
//   byte 5: flags (damaged, bad LRC, show sentinels, show LRC)   the rest: track text
#include "readersim/Track.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace readersim;

static void CheckPositions(const std::string& data, const FieldConfig& f) {
    int start = -1, end = -1;
    if (FieldPosition(data, f.track, f.magField, f.offset, f.length, f.term, &start, &end)) {
        if (start < 0 || end < start || end > static_cast<int>(data.size()))
            std::abort();
    } else if (start != -1 || end != -1) {
        std::abort(); // untouched when the field is not there
    }
    FieldOutput(data, f);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6)
        return 0;
    FieldConfig f;
    f.enable = 1;
    f.track = 1 + data[0] % 3;
    f.magField = data[1] & 0x7F;
    f.offset = data[2] & 0x7F;
    f.length = data[3] & 0x7F;
    f.term = data[4];
    f.showSepSen = (data[5] >> 2) & 1;
    f.showLRC = (data[5] >> 3) & 1;
    const std::string text(reinterpret_cast<const char*>(data + 6), size - 6);

    // Arbitrary bytes straight into the cutter ...
    CheckPositions(text, f);

    // ... and text read the way a reader reads a card.
    TrackRead read;
    if (!ReadTrack(f.track, text, data[5] & 1, (data[5] >> 1) & 1, &read, nullptr))
        return 0;
    if (read.decoded.size() != read.raw.size() ||
        static_cast<int>(read.decoded.size()) > kTrackLimit[f.track - 1])
        std::abort();
    CheckPositions(read.decoded, f);

    ReaderConfig cfg = FactoryDefaults(1);
    cfg.field[1] = f;
    TrackRead tracks[3];
    tracks[f.track - 1] = read;
    const std::string serial = SerialText(cfg, tracks);
    if (serial.empty() || serial.back() != '\r')
        std::abort();
    return 0;
}

// Fuzz target: the preview's field extraction. Whatever the track bytes and field settings,
// the positions stay inside the text they refer to, a single field lies exactly where the
// simulated reader cuts it, the statistics agree with the track, and the preview's runs add up
// to the tracks' lines.
//   byte 0: track (0..3)   bytes 1-4: field number, offset, length, termination code
//   byte 5: flags (show sentinels and separators, show LRC, hex, signed offset)
//   the rest: the track's decoded bytes
#include "preview/ExtractRules.h"
#include "readersim/Track.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#define PREVIEW_FUZZ_CHECK(condition)                                                              \
    do {                                                                                           \
        if (!(condition))                                                                          \
            std::abort();                                                                          \
    } while (0)

namespace {

/// The raw code a reader delivers for the track's first character.
unsigned char RawSentinel(const std::string& data) {
    if (!data.empty() && data[0] == '%')
        return 0x45;
    if (!data.empty() && data[0] == ';')
        return 0x0B;
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 6)
        return 0;
    FieldCut cut;
    cut.track = bytes[0] % 4;
    cut.field = bytes[1] % 16;
    cut.offset = (bytes[5] & 8) ? -int(bytes[2]) : bytes[2];
    cut.length = bytes[3];
    cut.term = bytes[4] == 0xFE ? -1 : bytes[4];
    cut.showSep = bytes[5] & 1;
    cut.showLRC = bytes[5] & 2;
    const bool hex = bytes[5] & 4;
    // A row holds at most 127 characters and ends at its first zero.
    std::string data(reinterpret_cast<const char*>(bytes + 6), std::min<size_t>(size - 6, 127));
    data = data.substr(0, data.find('\0'));
    const int chars = static_cast<int>(data.size());

    const FieldExtract r = ExtractField(data, RawSentinel(data), cut);
    PREVIEW_FUZZ_CHECK(r.stats.chars == chars);
    PREVIEW_FUZZ_CHECK(r.stats.fields >= 1 && r.stats.longField <= chars);
    PREVIEW_FUZZ_CHECK(r.stats.shortField == 999 || r.stats.shortField <= r.stats.longField);
    PREVIEW_FUZZ_CHECK((r.stats.shortField == 999) == (r.stats.longField == 0));
    PREVIEW_FUZZ_CHECK(StatsText(r.stats, cut.field == 0).size() < 120);

    const std::string& shown = cut.field == 0 ? r.text : data;
    if (cut.field == 0 && cut.offset >= 0) {
        PREVIEW_FUZZ_CHECK(r.text.size() <= data.size());
        PREVIEW_FUZZ_CHECK(r.start == 0 && r.end >= 0 && r.end <= int(r.text.size()));
    } else {
        PREVIEW_FUZZ_CHECK(r.text.empty());
    }
    if (r.start != -1 || r.end != -1)
        PREVIEW_FUZZ_CHECK(r.start >= 0 && r.start <= r.end && r.end <= int(shown.size()));

    // A single field: where the reader puts it (the simulated reader follows the same rules
    // from its own code).
    if (cut.field >= 1 && cut.offset >= 0) {
        int start = -1, end = -1;
        readersim::FieldPosition(data, cut.track, cut.field, cut.offset, cut.length, cut.term,
                                 &start, &end);
        PREVIEW_FUZZ_CHECK(start == r.start && end == r.end);
    }

    // The runs, put together, are the three tracks' lines with the selected one as shown.
    std::string rows[4] = {"", "%A^B?", ";1=2?", ""};
    if (cut.track >= 1)
        rows[cut.track] = data;
    std::string all;
    for (const PreviewPiece& p : PreviewPieces(rows, cut.track, shown, r.start, r.end, hex)) {
        PREVIEW_FUZZ_CHECK(!p.text.empty());
        all += p.text;
    }
    if (cut.track >= 1) {
        std::string expected;
        for (int t = 1; t <= 3; ++t) {
            const std::string line = t == cut.track ? (hex ? HexForm(shown) : shown) : rows[t];
            expected += (t > 1 ? "\n" : "") + line;
        }
        PREVIEW_FUZZ_CHECK(all == expected);
    } else {
        PREVIEW_FUZZ_CHECK(all.empty());
    }
    return 0;
}

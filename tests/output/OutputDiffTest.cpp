// The program's reading of the reader's output against the simulated reader, over many random
// configuration x card pairs of both reader kinds. A pair that differs is saved as a fuzz input
// (tests/fuzz/corpus/fuzz_output_diff keeps such cases) and printed.
#include "tests/support/OutputDiff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// What makes a pair worth keeping in the fuzz corpus.
std::string Kind(const ReaderOutputResult& r, bool serial) {
    const std::string kind = serial ? "serial-" : "usb-";
    if (r.quiet)
        return kind + "quiet";
    if (r.parts.empty())
        return kind + "nothing";
    if (r.badRead)
        return kind + "bad-read";
    for (uint16_t w : r.UsbWords()) {
        if ((w & 0xF0) == 0x90)
            return kind + "key-on";
        if ((w & 0xE0) == 0xC0 || (w & 0xF0) == 0xE0)
            return kind + "delay";
        if ((w & 0xFF) >= 0x59 && (w & 0xFF) <= 0x62)
            return kind + "keypad";
    }
    return kind + "plain";
}

} // namespace

TEST(OutputDiff, ProgramAndReaderAgreeOnEveryPair) {
    ASSERT_TRUE(outputdiff::StartBench());
    long pairs = 100000;
    if (const char* n = std::getenv("OUTPUT_DIFF_PAIRS"))
        pairs = std::atol(n);
    // OUTPUT_DIFF_CORPUS=FOLDER saves a few pairs of each kind there as fuzz inputs.
    const char* corpus = std::getenv("OUTPUT_DIFF_CORPUS");
    std::map<std::string, int> saved;
    int failures = 0;
    for (long i = 0; i < pairs && failures < 5; ++i) {
        // The first input byte picks the kind, as in the fuzz target.
        outputdiff::Choices c(static_cast<uint64_t>(i));
        const bool serial = c.Below(2) == 1;
        ReaderOutputResult model;
        const std::string why = outputdiff::RunCase(c, serial, &model);
        if (corpus && why.empty()) {
            const std::string kind = Kind(model, serial);
            if (saved[kind]++ < 3)
                std::ofstream(std::string(corpus) + "/" + kind + "-" + std::to_string(i),
                              std::ios::binary)
                    .write(reinterpret_cast<const char*>(c.Drawn().data()),
                           static_cast<std::streamsize>(c.Drawn().size()));
        }
        if (why.empty())
            continue;
        ++failures;
        const std::string saved = ::testing::TempDir() + "output-diff-" + std::to_string(i);
        std::ofstream(saved, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.Drawn().data()),
                   static_cast<std::streamsize>(c.Drawn().size()));
        ADD_FAILURE() << "pair " << i << " (" << (serial ? "serial" : "USB") << "), saved as "
                      << saved << ": " << why;
    }
}

// The program's reading of a reader's output against the simulated reader, for one
// configuration x card pair made from the input (tests/support/OutputDiff.h): any difference
// stops the run.
#include "tests/support/OutputDiff.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = outputdiff::StartBench();
    if (!started)
        std::abort();
    outputdiff::Choices c(data, size);
    const bool serial = c.Below(2) == 1;
    const std::string why = outputdiff::RunCase(c, serial);
    if (!why.empty()) {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::abort();
    }
    return 0;
}

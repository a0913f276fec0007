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
    // The library logs every card read, in memory, for the process's life. Kept from one input
    // to the next, that log makes each input look like a leak to libFuzzer, which then scans
    // the whole heap for one (ten times the input's own cost): each input clears what it added.
    VantorSimClearEventLog();
    return 0;
}

// Fuzz target: the bench file parser and the parser of the commands the vantorsim tool leaves in
// the state folder. What they accept must make sense: bounded reader count, valid ports, and
// commands that write back to themselves.
#include "readersim/Bench.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace readersim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    Bench bench;
    if (ParseBench(text, size, &bench, nullptr)) {
        if (bench.readers.size() > static_cast<size_t>(kMaxReaders))
            std::abort();
        for (size_t i = 0; i < bench.readers.size(); ++i) {
            const BenchReader& r = bench.readers[i];
            if (r.name.empty() || (r.type == kSerial && (r.port < 1 || r.port > kMaxPort)))
                std::abort();
            for (size_t j = 0; j < i; ++j)
                if (r.type == kSerial && bench.readers[j].type == kSerial &&
                    bench.readers[j].port == r.port)
                    std::abort();
        }
    }

    Command cmd;
    if (ParseCommandText(text, size, &cmd, nullptr)) {
        const std::string again = WriteCommandText(cmd);
        Command back;
        if (!ParseCommandText(again.data(), again.size(), &back, nullptr) ||
            back.kind != cmd.kind || back.reader != cmd.reader || back.count != cmd.count)
            std::abort();
        for (int t = 0; t < 3; ++t)
            if (back.swipe.given[t] != cmd.swipe.given[t] ||
                back.swipe.text[t] != cmd.swipe.text[t])
                std::abort();
    }
    return 0;
}

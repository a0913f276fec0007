// Fuzz target: the vantorsim tool's command line. The input is the arguments after the program
// name, separated by NUL bytes. Whatever they are, the parser must not crash, and what it accepts
// must be a command the tool can carry out: a reader number on a bench, a count in its range,
// and tracks that can be on a card.
#include "readersim/ToolArgs.h"
#include "readersim/Track.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace readersim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (size > 0)
        args.push_back(arg);

    ToolRequest req;
    std::string error;
    const bool ok = ParseToolArgs(args, &req, &error);
    if (!ok) {
        if (error.empty()) // a refusal always says why
            std::abort();
        return 0;
    }
    if (req.action != ToolRequest::kCommand)
        return 0;
    const Command& cmd = req.command;
    if (cmd.reader < 1 || cmd.reader > kMaxReaders)
        std::abort();
    if (HasCount(cmd.kind) && (cmd.count < 0 || cmd.count > MaxCount(cmd.kind)))
        std::abort();
    for (int t = 0; cmd.kind == Command::kSwipe && t < 3; ++t) {
        TrackRead read;
        if (cmd.swipe.given[t] && !ReadTrack(t + 1, cmd.swipe.text[t], cmd.swipe.damaged[t],
                                             cmd.swipe.badLrc[t], &read, nullptr))
            std::abort();
    }
    return 0;
}

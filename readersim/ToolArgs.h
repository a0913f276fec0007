// The command line of the vantorsim tool, parsed without touching the bench or the state folder
// (so that it can be tested and fuzzed on its own).
#pragma once

#include "readersim/Bench.h"

#include <string>
#include <vector>

namespace readersim {

/// What a vantorsim command line asks for.
struct ToolRequest {
    enum Action { kHelp, kVersion, kList, kLog, kCommand } action = kHelp;
    /// kCommand: what to do to which reader (its number is checked against the bench later).
    Command command;
    /// swipe --no-type: a USB reader does not type the card into the X display.
    bool noType = false;
};

/// Parses the arguments after the program name. False, with *error, for a usage mistake
/// (unknown command or option, missing or bad value, a track that cannot be on a card).
bool ParseToolArgs(const std::vector<std::string>& args, ToolRequest* out, std::string* error);

} // namespace readersim

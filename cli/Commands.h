// zentrikctl's commands, run on a bound reader library.
#pragma once

#include "cli/CliArgs.h"

#include <cstdio>

class Device;

namespace cli {

/// Runs a parsed command (not --help or --version) and returns the exit status. Results go to
/// `out`, progress and messages to `err`.
int RunCommand(const Command& command, Device& device, std::FILE* out, std::FILE* err);

} // namespace cli

// Fuzz target: zentrikctl's command line. The input is split at NUL bytes into arguments. The
// parser must never crash, and what it accepts must be a command zentrikctl can run: a known
// command with the arguments and options it takes, in their ranges.
#include "cli/CliArgs.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

static void Require(bool ok) {
    if (!ok)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    cli::Command cmd;
    std::string error;
    if (!cli::ParseCommandLine(args, &cmd, &error)) {
        // One line, for the terminal.
        Require(!error.empty() && error.find('\n') == std::string::npos);
        return 0;
    }
    Require(!cli::HelpText(cmd.verb).empty());
    if (cmd.help || cmd.version)
        return 0;
    Require(cmd.verb != cli::Verb::None);
    Require(cmd.serialFirst >= 1 && cmd.serialFirst <= cmd.serialLast && cmd.serialLast <= 256);
    Require(cmd.luid >= -1 && cmd.luid <= 0xFFFF);
    Require(!(cmd.all && cmd.luid >= 0));
    switch (cmd.verb) {
    case cli::Verb::Show:
    case cli::Verb::Save:
    case cli::Verb::FactoryReset:
        Require(cmd.reader.kind != cli::ReaderSelector::None);
        Require(cmd.verb != cli::Verb::FactoryReset || cmd.yes);
        break;
    case cli::Verb::Apply:
        Require((cmd.reader.kind != cli::ReaderSelector::None) != cmd.all);
        break;
    case cli::Verb::Diff:
        Require(!cmd.diffB.text.empty() || cmd.diffB.isReader);
        break;
    default:
        break;
    }
    if (cmd.verb == cli::Verb::Save || cmd.verb == cli::Verb::Apply)
        Require(!cmd.file.empty());
    for (const cli::ReaderSelector* s : {&cmd.reader, &cmd.diffA.reader, &cmd.diffB.reader})
        Require(s->kind == cli::ReaderSelector::None || (s->number >= 0 && s->number <= 0xFFFF));
    return 0;
}

// zentrikctl's command line: the commands, their options and the reader selectors, parsed into
// one plain value. No library and no window here, so every bad argument is caught before a
// reader is touched.
#pragma once

#include "cli/OutputCommand.h"

#include <string>
#include <vector>

namespace cli {

/// Exit statuses of zentrikctl.
enum ExitStatus {
    kExitOk = 0,     ///< done; diff: no difference
    kExitFailed = 1, ///< a reader failed (the others were still done); diff: differences found
    kExitUsage = 2,  ///< bad arguments or input, no library: nothing was changed
};

enum class Verb { None, List, Show, Save, Apply, Diff, FactoryReset, Digest, Output };

/// How a reader is named on the command line.
struct ReaderSelector {
    enum Kind { None, Position, Usb, Port, Luid } kind = None;
    int number = 0;
    std::string text; ///< as typed, for messages
};

/// One side of a diff: a template file or a reader.
struct DiffSide {
    bool isReader = false;
    std::string file;
    ReaderSelector reader;
    std::string text; ///< as typed
};

struct Command {
    Verb verb = Verb::None;
    std::string verbName;
    bool help = false;    ///< --help: print the command's (or the program's) help
    bool version = false; ///< --version
    std::string library;  ///< --library PATH
    int serialFirst = 1;  ///< --serial A-B
    int serialLast = 8;
    ReaderSelector reader; ///< --reader SEL
    bool all = false;      ///< --all
    bool json = false;     ///< --json: machine-readable results (list, show, apply, diff, digest)
    bool otherType = false;
    bool dryRun = false;
    bool yes = false;
    bool withLuid = false; ///< diff --with-luid
    int luid = -1;         ///< apply --luid N; -1 = each reader keeps its own
    std::string file;      ///< save/apply: the template
    DiffSide diffA, diffB; ///< diff: the two sides; digest and output: diffA only
    OutputArgs output;     ///< output: the card, --expect, --unmasked
};

/// Parses the arguments after the program name. On a usage error returns false with a one-line
/// message in *error (without the program's name).
bool ParseCommandLine(const std::vector<std::string>& args, Command* command, std::string* error);

/// "N", "usb:N", "port:N" or "luid:N" (luid also 0x hexadecimal). False for anything else.
bool ParseReaderSelector(const std::string& text, ReaderSelector* selector);

/// A name or value as a message or a line of text output shows it: control characters written
/// as escapes (\n, \t, \x1b, \u009b), so it stays on its line and cannot steer the terminal.
std::string Shown(const std::string& text);

/// The help text: the program's when verb is None, else the command's.
std::string HelpText(Verb verb);

} // namespace cli

// zentrikctl output: what a configuration sends for a card.
#pragma once

#include <cstdio>
#include <string>

struct DeviceConfig;

namespace cli {

/// The options of `output`.
struct OutputArgs {
    std::string card;         ///< --card SAMPLE
    bool trackGiven[3] = {};  ///< --track1..3 given
    std::string track[3];     ///< their texts
    bool expectGiven = false; ///< --expect TEXT
    std::string expect;
    bool unmasked = false; ///< --unmasked: card numbers and names shown whole
    bool any = false;      ///< any of these options was given
};

/// Whether `arg` is an option of `output` that takes a value (--card, --track1..3, --expect).
bool IsOutputValueOption(const std::string& arg);

/// Stores an option of `output` (a value option with its value, or --unmasked). False with
/// *error when it is given twice.
bool SetOutputOption(const std::string& arg, const std::string& value, OutputArgs* args,
                     std::string* error);

/// The checks once the command is known: `output` needs a card (--card or --trackN, not
/// both); no other command takes these options.
bool CheckOutputArgs(bool isOutput, const OutputArgs& args, std::string* error);

/// Prints what `config` (of a serial or USB reader, from `source`) sends for the card of
/// `args`: the token text, or with `json` the parts. Exit status 0, 1 when --expect differs,
/// 2 for a card that cannot be read.
int RunOutput(const OutputArgs& args, const std::string& source, const DeviceConfig& config,
              bool serial, bool json, std::FILE* out, std::FILE* err);

} // namespace cli

// zentrikctl output: a configuration and a card through the program's reading of the reader's
// output (output/ReaderOutput.h), printed as token text or as JSON parts.
#include "cli/OutputCommand.h"

#include "cli/CliArgs.h"
#include "cli/ConfigText.h"

#include <nlohmann/json.hpp>
#include "output/ReaderOutput.h"
#include "preview/MaskRules.h"

#include <cstdio>

namespace cli {
namespace {

// Index t is track t+1. The array is shared by IsOutputValueOption and SetOutputOption, so both
// accept the same spellings.
const char* const kTrackOptions[3] = {"--track1", "--track2", "--track3"};

// Two uppercase digits for each byte: the bytes 0x1B 0x0D become "1B0D".
std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (unsigned char c : bytes) {
        s += digits[c >> 4];
        s += digits[c & 15];
    }
    return s;
}

// Every kind other than Keys and Data is written as "end".
const char* KindName(OutputPart::Kind kind) {
    switch (kind) {
    case OutputPart::Keys:
        return "keys";
    case OutputPart::Data:
        return "data";
    default:
        return "end";
    }
}

} // namespace

// --unmasked is not listed because it takes no value.
bool IsOutputValueOption(const std::string& arg) {
    return arg == "--card" || arg == "--expect" || arg == kTrackOptions[0] ||
           arg == kTrackOptions[1] || arg == kTrackOptions[2];
}

// `any` is set for every option passed in, so CheckOutputArgs can refuse them on other commands. A
// repeated option still stores its new value before the error is reported. An option that matches
// none of the names changes nothing else and returns true.
bool SetOutputOption(const std::string& arg, const std::string& value, OutputArgs* args,
                     std::string* error) {
    args->any = true;
    bool twice = false;
    if (arg == "--unmasked") {
        twice = args->unmasked;
        args->unmasked = true;
    } else if (arg == "--card") {
        twice = !args->card.empty();
        args->card = value;
        if (value.empty()) {
            *error = "--card needs a sample card name";
            return false;
        }
    } else if (arg == "--expect") {
        twice = args->expectGiven;
        args->expectGiven = true;
        args->expect = value;
    } else {
        for (int t = 0; t < 3; ++t) {
            if (arg == kTrackOptions[t]) {
                twice = args->trackGiven[t];
                args->trackGiven[t] = true;
                args->track[t] = value;
            }
        }
    }
    if (twice)
        *error = arg + " given twice";
    return !twice;
}

// The test fails in two cases: when there is no card and no tracks (true == true), and when there
// are both a card and tracks (false == false).
bool CheckOutputArgs(bool isOutput, const OutputArgs& args, std::string* error) {
    const bool tracks = args.trackGiven[0] || args.trackGiven[1] || args.trackGiven[2];
    if (!isOutput) {
        if (args.any)
            *error = "only output takes --card, --track1..3, --expect and --unmasked";
        return !args.any;
    }
    if (args.card.empty() == !tracks) {
        *error = "output needs a card: --card SAMPLE or --track1/--track2/--track3 TEXT (not both)";
        return false;
    }
    return true;
}

// Failing to build the card, from a sample name or from the given tracks, is a usage error
// (kExitUsage). After that, only an --expect mismatch changes the exit status.
int RunOutput(const OutputArgs& args, const std::string& source, const DeviceConfig& config,
              bool serial, bool json, std::FILE* out, std::FILE* err) {
    CardTracks card;
    if (!args.card.empty()) {
        if (!SampleCardTracks(args.card, &card)) {
            std::string names;
            for (const std::string& n : SampleCardNames())
                names += (names.empty() ? "" : ", ") + n;
            std::fprintf(err, "zentrikctl: no sample card '%s' (the cards: %s)\n",
                         Shown(args.card).c_str(), names.c_str());
            return kExitUsage;
        }
    } else {
        std::string error;
        if (!EncodeCard(args.trackGiven, args.track, 0, 0, &card, &error)) {
            std::fprintf(err, "zentrikctl: %s\n", Shown(error).c_str());
            return kExitUsage;
        }
    }
    // Card numbers and names are masked as on the window's screens, unless asked for whole.
    // The reader's decisions (which fields, bad read) are taken on the card itself.
    const ReaderOutputResult result = ReaderOutput(config, card, serial, !args.unmasked);
    const std::string tokens = result.Tokens();

    if (json) {
        Json parts = Json::array();
        for (const OutputPart& p : result.parts) {
            Json part{{"field", p.field}, {"kind", KindName(p.kind)}, {"tokens", p.tokens}};
            // Serial parts carry their bytes as hex. USB parts carry each word as "0x%04X", so
            // 0x1E is written "0x001E"; the 16-byte buffer holds any uint16_t written that way.
            if (serial) {
                part["bytes"] = Hex(p.bytes);
            } else {
                Json words = Json::array();
                for (uint16_t w : p.usbWords) {
                    char buf[16];
                    std::snprintf(buf, sizeof buf, "0x%04X", w);
                    words.push_back(buf);
                }
                part["words"] = words;
            }
            part["typed"] = p.typed;
            parts.push_back(part);
        }
        Json doc{{"source", source},
                 {"kind", serial ? "serial" : "usb"},
                 {"card", args.card.empty() ? "tracks" : args.card},
                 {"masked", !args.unmasked},
                 {"quiet", result.quiet},
                 {"badRead", result.badRead},
                 {"tokens", tokens},
                 {"typed", result.Typed()},
                 {"parts", parts}};
        // "expected" is written only when --expect was given, so JSON readers can tell "not asked"
        // apart from a mismatch.
        if (args.expectGiven)
            doc["expected"] = tokens == args.expect;
        std::fprintf(out, "%s\n", JsonText(doc, true).c_str());
    } else if (result.quiet) {
        std::fprintf(err, "zentrikctl: %s: quiet mode is on: the reader types nothing\n",
                     Shown(source).c_str());
    } else if (result.parts.empty()) {
        std::fprintf(err,
                     "zentrikctl: %s: the reader reads none of the card's tracks: it sends "
                     "nothing\n",
                     Shown(source).c_str());
    } else {
        std::fprintf(out, "%s\n", Shown(tokens).c_str());
        if (result.badRead)
            std::fprintf(err, "zentrikctl: a bad read: the reader sends its skip fields\n");
    }
    // The comparison runs in every mode, JSON and quiet included, on the raw token text rather
    // than the Shown form. A mismatch returns kExitFailed even after the JSON has been printed.
    if (args.expectGiven && tokens != args.expect) {
        std::fprintf(
            err, "zentrikctl: the output differs from --expect:\n  expected: %s\n  sent:     %s\n",
            Shown(args.expect).c_str(), Shown(tokens).c_str());
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace cli

// The vantorsim tool's command line.
#include "readersim/ToolArgs.h"

#include "readersim/Text.h"
#include "readersim/Track.h"

namespace readersim {

namespace {

// Options shared by the commands that act on one reader.
struct Options {
    // Stays 1 when no --reader is given; ParseNumber bounds an explicit value to 1..kMaxReaders.
    int reader = 1;
    std::string sample;
    // Bit t-1 is set for each "--damaged t"; naming a track twice sets the same bit again.
    int damagedMask = 0;
    int badLrcMask = 0;
    bool noType = false;
    // Positional arguments in order, including a lone "-" and every argument after "--".
    std::vector<std::string> rest;
};

// Walks args from index 1, since args[0] is the command name. With swipe false, the swipe-only
// options fall through to the unknown-option branch. It stops at the first mistake with *error
// set, and opts may then be partly filled.
bool ParseOptions(const std::vector<std::string>& args, bool swipe, Options* opts,
                  std::string* error) {
    bool options = true;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances i so that the loop skips the value it takes; when no argument is left it
        // reports, for example, "--reader needs a reader number".
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                *error = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        int track = 0;
        // After "--", even an argument such as "--reader" is kept in rest as text.
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--reader") {
            const std::string* v = value("a reader number");
            if (!v)
                return false;
            if (!ParseNumber(*v, 1, kMaxReaders, &opts->reader)) {
                *error = "bad reader number \"" + *v + "\"";
                return false;
            }
        } else if (options && swipe && a == "--sample") {
            const std::string* v = value("a sample name");
            if (!v)
                return false;
            opts->sample = *v;
        } else if (options && swipe && a == "--no-type") {
            opts->noType = true;
        } else if (options && swipe && (a == "--damaged" || a == "--bad-lrc")) {
            const std::string* v = value("a track number");
            if (!v)
                return false;
            if (!ParseNumber(*v, 1, 3, &track)) {
                *error = "bad track number \"" + *v + "\"";
                return false;
            }
            (a == "--damaged" ? opts->damagedMask : opts->badLrcMask) |= 1 << (track - 1);
        } else if (options && a.size() > 1 && a[0] == '-' && a != "-") {
            *error = "unknown option " + a;
            return false;
        } else {
            opts->rest.push_back(a);
        }
    }
    return true;
}

// A swipe comes either from a named sample card or from one to three positional track texts, never
// from both.
bool ParseSwipe(const Options& opts, Swipe* swipe, std::string* error) {
    if (!opts.sample.empty()) {
        const SampleCard* card = FindSampleCard(opts.sample);
        if (!card) {
            *error = "no sample card \"" + opts.sample + "\"";
            return false;
        }
        if (!opts.rest.empty()) {
            *error = "give either --sample or track texts, not both";
            return false;
        }
        *swipe = SwipeOf(*card);
    } else {
        // With fewer than three texts, the remaining tracks keep given false, so they are absent
        // from the card.
        if (opts.rest.empty() || opts.rest.size() > 3) {
            *error = "swipe needs one to three track texts (or --sample NAME)";
            return false;
        }
        for (size_t t = 0; t < opts.rest.size(); ++t) {
            // "-" leaves a track off while a later one is given; for example "- ;123?" swipes
            // track 2 only.
            swipe->given[t] = opts.rest[t] != "-";
            swipe->text[t] = swipe->given[t] ? opts.rest[t] : "";
        }
        // The masks mark tracks even when those tracks are absent; with --sample this branch is
        // skipped, so --damaged and --bad-lrc have no effect.
        for (int t = 0; t < 3; ++t) {
            swipe->damaged[t] = (opts.damagedMask >> t) & 1;
            swipe->badLrc[t] = (opts.badLrcMask >> t) & 1;
        }
    }
    // Check the tracks here, so that a mistake is reported to the person who made it.
    for (int t = 0; t < 3; ++t) {
        // Passing false, false to ReadTrack only checks the characters, sentinels and length; the
        // result read is thrown away.
        TrackRead read;
        if (swipe->given[t] && !ReadTrack(t + 1, swipe->text[t], false, false, &read, error))
            return false;
    }
    return true;
}

} // namespace

// The help forms accept trailing arguments, because their argument count is never checked.
bool ParseToolArgs(const std::vector<std::string>& args, ToolRequest* out, std::string* error) {
    if (args.empty()) {
        *error = "no command given";
        return false;
    }
    const std::string& name = args[0];
    ToolRequest req;
    if (name == "--help" || name == "-h" || name == "help") {
        req.action = ToolRequest::kHelp;
        *out = req;
        return true;
    }
    if (name == "--version") {
        if (args.size() != 1) {
            *error = "--version takes no arguments";
            return false;
        }
        req.action = ToolRequest::kVersion;
        *out = req;
        return true;
    }
    if (name == "list" || name == "log") {
        if (args.size() != 1) {
            *error = name + " takes no arguments";
            return false;
        }
        req.action = name == "list" ? ToolRequest::kList : ToolRequest::kLog;
        *out = req;
        return true;
    }
    bool known = false;
    // The name is matched against CommandName for each of the seven kinds.
    for (Command::Kind kind :
         {Command::kSwipe, Command::kFailFlash, Command::kUnplug, Command::kPlug,
          Command::kFailRead, Command::kFailReset, Command::kDelay})
        if (name == CommandName(kind)) {
            req.command.kind = kind;
            known = true;
        }
    if (!known) {
        *error = "unknown command \"" + name + "\"";
        return false;
    }
    req.action = ToolRequest::kCommand;
    Command& cmd = req.command;
    Options opts;
    // Only swipe accepts --sample, --no-type, --damaged and --bad-lrc; every command accepts
    // --reader.
    if (!ParseOptions(args, cmd.kind == Command::kSwipe, &opts, error))
        return false;
    cmd.reader = opts.reader;
    req.noType = opts.noType;
    if (cmd.kind == Command::kSwipe) {
        if (!ParseSwipe(opts, &cmd.swipe, error))
            return false;
    } else if (HasCount(cmd.kind)) {
        const std::string unit = cmd.kind == Command::kDelay ? "MS" : "COUNT";
        // A counted command needs exactly one positional number in 0..MaxCount(kind); the message
        // names MS for the delay command and COUNT otherwise.
        if (opts.rest.size() != 1 ||
            !ParseNumber(opts.rest[0], 0, MaxCount(cmd.kind), &cmd.count)) {
            *error = name + " needs a " + unit + " from 0 to " + std::to_string(MaxCount(cmd.kind));
            return false;
        }
    } else if (!opts.rest.empty()) {
        *error = name + " takes no arguments besides --reader N";
        return false;
    }
    *out = req;
    return true;
}

} // namespace readersim

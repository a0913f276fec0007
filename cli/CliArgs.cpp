// Parsing zentrikctl's command line, and its help texts.
#include "cli/CliArgs.h"

#include "vantor/VantorApi.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <set>

namespace cli {
namespace {

constexpr int kMaxPort = 256;
constexpr int kMaxLuid = 0xFFFF;

struct VerbInfo {
    Verb verb;
    const char* name;
    const char* help;
};

const char kProgramHelp[] =
    "Usage: zentrikctl [OPTIONS] COMMAND [ARGUMENTS]\n"
    "Configure magnetic-stripe card readers without a window, through the same reader library\n"
    "and configuration code as ZentrikConfig.\n"
    "\n"
    "Commands:\n"
    "  list [--json]                list the readers found: USB readers, then serial ones\n"
    "  show --reader SEL [--json]   print a reader's configuration\n"
    "  save --reader SEL FILE       save a reader's configuration as a .mag template\n"
    "  apply FILE (--reader SEL | --all) [--luid N] [--other-type] [--dry-run] [--json]\n"
    "                               flash a template into readers, read back and verify\n"
    "  diff A B [--with-luid] [--json]\n"
    "                               compare two configurations, each a FILE or reader:SEL\n"
    "  digest (FILE | reader:SEL) [--json]\n"
    "                               the SHA-256 digest of a configuration\n"
    "  output (FILE | reader:SEL) (--card SAMPLE | --track1 T [--track2 T] [--track3 T])\n"
    "         [--expect TEXT] [--unmasked] [--json]\n"
    "                               what that configuration sends for a card\n"
    "  factory-reset --reader SEL --yes\n"
    "                               restore a reader's factory configuration\n"
    "  help [COMMAND]               print this help, or a command's\n"
    "\n"
    "Readers (SEL):\n"
    "  N          the reader at position N in the list that 'list' prints\n"
    "  usb:N      the N-th USB reader\n"
    "  port:N     the serial reader on port N (COMN), searched whatever --serial says\n"
    "  luid:N     the reader with logical unit id N (decimal, or 0x hexadecimal)\n"
    "\n"
    "Options (before or after the command):\n"
    "  --library PATH  load the reader library from PATH (also VANTORAPI_LIBRARY); by default\n"
    "                  " VANTOR_LIBRARY_FILE " beside the program, then in PREFIX/lib of its\n"
    "                  installation, then on the system's library path (never the working\n"
    "                  directory)\n"
    "  --serial A-B    the serial ports searched, 1 to 256 (default 1-8)\n"
    "  --help, -h      print this help; after a command, that command's help\n"
    "  --version       print the version\n"
    "  --json          list, show, apply, diff, digest, output: the results as one JSON object on\n"
    "                  standard output (ASCII: other characters as \\u escapes); messages\n"
    "                  still go to standard error\n"
    "\n"
    "Before touching a reader, zentrikctl makes it active again and checks that it is still\n"
    "the reader it found (kind, logical unit id, port name); a reader unplugged or replaced\n"
    "meanwhile is refused and counts as failed. Template values a reader of the kind does not\n"
    "take are refused by name.\n"
    "\n"
    "Exit status:\n"
    "  0  done; diff: the configurations are the same\n"
    "  1  a reader failed or was not the one found (apply still did the others), or the\n"
    "     output could not be written; diff: differences found\n"
    "  2  bad arguments or input (unknown reader, unreadable, damaged or out-of-range\n"
    "     template, unusable save target, no reader library, a library without an entry the\n"
    "     command needs): nothing was changed\n";

const VerbInfo kVerbs[] = {
    {Verb::List, "list",
     "Usage: zentrikctl list [--json] [--serial A-B]\n"
     "List the readers found: the USB readers, then the serial readers on the ports searched.\n"
     "One line each: position, kind, port name, logical unit id (decimal and hexadecimal),\n"
     "firmware version and model. The position is what --reader N means.\n"
     "  --json   {\"readers\": [...]}, each with position, kind, name, luid, firmware, model\n"
     "           and the digest of its configuration (as 'digest' gives it; null, with\n"
     "           \"error\", when the reader's configuration could not be read)\n"},
    {Verb::Show, "show",
     "Usage: zentrikctl show --reader SEL [--json] [--serial A-B]\n"
     "Print a reader's configuration, one item a line: logical unit id, track enables, quiet\n"
     "mode, numeric keypad, key press and release times, the LED colour of each state, the\n"
     "good-read and bad-read beeps, then each field's settings and its keystrokes as token\n"
     "text (<ENTER>, <F1>, ...).\n"
     "  --json   the same values as one JSON object\n"},
    {Verb::Save, "save",
     "Usage: zentrikctl save --reader SEL FILE [--serial A-B]\n"
     "Save a reader's configuration as a .mag template file (replacing FILE if it exists).\n"},
    {Verb::Apply, "apply",
     "Usage: zentrikctl apply FILE (--reader SEL | --all) [OPTIONS]\n"
     "Flash the configuration of a .mag template into readers. For each reader: load the\n"
     "template, flash it (up to 3 attempts), read it back and verify it; one line a reader as\n"
     "it goes, a summary at the end. A reader whose flash fails keeps its old configuration\n"
     "and is named in the summary; the others are still done.\n"
     "  --reader SEL    one reader\n"
     "  --all           every reader of the template's kind (USB or serial) that is found\n"
     "  --luid N        give the readers logical unit id N (0..65535, or 0x hexadecimal);\n"
     "                  without it every reader keeps its own\n"
     "  --other-type    allow a template made by a reader of the other kind (USB keystrokes\n"
     "                  and serial characters are not compatible; the other settings are)\n"
     "  --dry-run       show what would change on each reader, item by item; flash nothing\n"
     "  --json          one JSON object: per reader its position, kind, name, luid, status\n"
     "                  (changed, unchanged, would-change or failed), changes and error\n"
     "A reader whose configuration already equals the template (its own logical unit id\n"
     "kept, or --luid) is not flashed: 'already configured; not flashed'. Running apply twice\n"
     "flashes nothing the second time.\n"
     "Exit status 0 when every reader was verified or already configured, 1 when any failed.\n"},
    {Verb::Diff, "diff",
     "Usage: zentrikctl diff A B [--with-luid] [--serial A-B]\n"
     "Compare two configurations, each a .mag template FILE or reader:SEL (reader:2,\n"
     "reader:usb:1, reader:port:3, reader:luid:7). One line for each item that differs:\n"
     "  ITEM: VALUE-IN-A -> VALUE-IN-B\n"
     "in the words of 'show'. The logical unit id names a reader rather than configures it\n"
     "(apply keeps it), so it is compared only with --with-luid. A template or reader of\n"
     "the other kind (USB against serial) differs in the item 'kind'.\n"
     "  --json   {\"identical\", \"a\", \"b\", \"differences\"}: each side with its source,\n"
     "           kind and full item list, each difference with both values\n"
     "Exit status 0 when nothing differs, 1 when something does.\n"},
    {Verb::FactoryReset, "factory-reset",
     "Usage: zentrikctl factory-reset --reader SEL --yes [--serial A-B]\n"
     "Restore the reader's factory configuration in its flash. --yes confirms it; without it\n"
     "nothing is done. The reset and the read-back after it are checked: a reset the reader\n"
     "reports as failed is exit status 1.\n"},
    {Verb::Digest, "digest",
     "Usage: zentrikctl digest (FILE | reader:SEL) [--json] [--serial A-B]\n"
     "Print the SHA-256 digest of a configuration, a .mag template or a reader's, and what\n"
     "it was made of. A template and a reader holding the same configuration have the same\n"
     "digest: the logical unit id is left out. The digest is taken over the lines\n"
     "'kind: usb' (or serial) and 'ITEM: VALUE' for every other item of 'show', keystrokes as\n"
     "their bytes in hexadecimal, each line ended by a line feed.\n"
     "  --json   {\"source\", \"kind\", \"digest\"}\n"},
    {Verb::Output, "output",
     "Usage: zentrikctl output (FILE | reader:SEL) (--card SAMPLE | --track1 T [--track2 T]\n"
     "                         [--track3 T]) [--expect TEXT] [--unmasked] [--json]\n"
     "Print what a configuration, a .mag template or a reader's, sends for a card: one line\n"
     "of token text, each field's keystrokes then its data, then <ENTER> (USB) or <CR>\n"
     "(serial); for example <F1>%B4111...^DOE/J^...?<ENTER>. A blank is written <SPACE>,\n"
     "\"<\" <LESSTHAN> and \">\" <GREATERTHAN>. A USB reader in quiet mode types nothing,\n"
     "and a reader reads only the tracks its configuration enables. On a bad read (a track a\n"
     "field uses read with an error) the reader sends its skip fields' data instead.\n"
     "  --card SAMPLE   a sample card: iso, track2, badlrc, emptytrack1, damaged, three\n"
     "  --trackN T      the card's track N as text, encoded as the reader reads it: the\n"
     "                  start sentinel (% on track 1, ; on tracks 2 and 3) and the end\n"
     "                  sentinel ? added when missing, lower case read as capitals, the LRC\n"
     "                  character computed; \"\" is a blank track; a track not given is not\n"
     "                  on the card\n"
     "  --expect TEXT   compare the token text with TEXT: exit status 1 when it differs\n"
     "  --unmasked      show card numbers and names whole; by default all digits of a card\n"
     "                  number but the first six and the last four, and the holder's name,\n"
     "                  are shown as *, as on the window's screens (--expect compares with\n"
     "                  what is shown)\n"
     "  --json          {\"source\", \"kind\", \"card\", \"masked\", \"quiet\", \"badRead\",\n"
     "                  \"tokens\", \"typed\", \"parts\"}: each part with its field (0 for the\n"
     "                  line end), kind (keys, data, end), tokens, USB \"words\" or serial\n"
     "                  \"bytes\" (hexadecimal) and the characters it types on a US layout\n"
     "Exit status 0, or 1 when the output differs from --expect.\n"},
};

const VerbInfo* FindVerb(const std::string& name) {
    for (const VerbInfo& v : kVerbs)
        if (name == v.name)
            return &v;
    return nullptr;
}

/// A whole decimal number (or 0x hexadecimal when allowHex) in [low, high].
bool ParseNumber(const std::string& text, int low, int high, bool allowHex, int* value) {
    // Empty text is refused here rather than by strtol, which would give 0 for it. Text longer
    // than twelve characters is refused before any parsing, even when leading zeros would put its
    // value in range.
    if (text.empty() || text.size() > 12)
        return false;
    int base = 10;
    std::string digits = text;
    // The 0x prefix is taken only when at least one character follows it. "0x" alone stays decimal
    // and then fails the digit loop on the 'x'. Example: "0x1F" with allowHex becomes base 16 over
    // "1F", which gives 31.
    if (allowHex && digits.size() > 2 && digits[0] == '0' &&
        (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits = digits.substr(2);
    }
    // Every character must be a digit of the chosen base. So "12a", "-1" and " 5" are refused
    // here, although strtol alone would accept a leading sign or blank and stop silently at
    // trailing junk.
    for (char c : digits) {
        // The cast to unsigned char keeps bytes above 0x7F from reaching isdigit and isxdigit as
        // negative values, which the C library does not accept.
        const bool ok = base == 16 ? std::isxdigit(static_cast<unsigned char>(c))
                                   : std::isdigit(static_cast<unsigned char>(c));
        if (!ok)
            return false;
    }
    // errno is cleared so that ERANGE from this strtol call, and not a value left from earlier,
    // decides the result.
    errno = 0;
    const long v = std::strtol(digits.c_str(), nullptr, base);
    // The bounds are inclusive at both ends. *value is written only on success, so on failure the
    // caller's earlier value stays.
    if (errno || v < low || v > high)
        return false;
    *value = static_cast<int>(v);
    return true;
}

// Parses A-B for --serial, splitting at the first dash. Both ends must be decimal within 1..256,
// and A no greater than B. "3-5" gives 3 and 5, and "4-4" is one port. "5-3", "-3", "3-" and
// "1-2-3" are refused; the last fails because "2-3" is not all digits.
bool ParseSerialRange(const std::string& text, int* first, int* last) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos)
        return false;
    return ParseNumber(text.substr(0, dash), 1, kMaxPort, false, first) &&
           ParseNumber(text.substr(dash + 1), 1, kMaxPort, false, last) && *first <= *last;
}

// Text starting with "reader:" is always a reader selector; anything else is a file name, and
// empty text is neither. A path such as ./reader:x reaches the file branch. side->text keeps the
// spelling as given, for messages and output.
bool ParseDiffSide(const std::string& text, DiffSide* side) {
    side->text = text;
    static const std::string kReader = "reader:";
    if (text.compare(0, kReader.size(), kReader) == 0) {
        side->isReader = true;
        return ParseReaderSelector(text.substr(kReader.size()), &side->reader);
    }
    side->file = text;
    return !text.empty();
}

/// The options that belong to some commands only: what each sets and the commands that take
/// it. (--library, --serial, --help and --version go with every command; output's own options
/// are checked by CheckOutputArgs.)
struct CommandOption {
    // The option as typed, compared whole once any "=value" has been split off.
    const char* name;
    bool Command::*flag; ///< the flag it sets; null for an option with a value
    // The commands that accept the option. They are checked only after the command word is known,
    // since options may come before it.
    std::initializer_list<Verb> verbs;
};

// Only rows with a non-null flag are set through this table. --reader and --luid get their values
// in their own branches of ParseCommandLine and appear here only for the per-command check. The
// row order decides which disallowed option is reported first.
const CommandOption kCommandOptions[] = {
    {"--reader", nullptr, {Verb::Show, Verb::Save, Verb::Apply, Verb::FactoryReset}},
    {"--all", &Command::all, {Verb::Apply}},
    {"--json",
     &Command::json,
     {Verb::List, Verb::Show, Verb::Apply, Verb::Diff, Verb::Digest, Verb::Output}},
    {"--other-type", &Command::otherType, {Verb::Apply}},
    {"--luid", nullptr, {Verb::Apply}},
    {"--dry-run", &Command::dryRun, {Verb::Apply}},
    {"--yes", &Command::yes, {Verb::FactoryReset}},
    {"--with-luid", &Command::withLuid, {Verb::Diff}},
};

// A linear search by exact name. It returns null for options outside this table, such as
// --library, --serial and the output options.
const CommandOption* FindCommandOption(const std::string& name) {
    for (const CommandOption& o : kCommandOptions)
        if (name == o.name)
            return &o;
    return nullptr;
}

// True when verb is among the option's commands.
bool Takes(const CommandOption& option, Verb verb) {
    for (const Verb v : option.verbs)
        if (v == verb)
            return true;
    return false;
}

} // namespace

std::string Shown(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        // The byte after ch, or 0 past the end, so a lone 0xC2 as the last byte is copied
        // unchanged.
        const unsigned char next =
            i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (ch < 0x20 || ch == 0x7F) {
            // The high and low nibbles index kHex, so 0x7F gives \x7f.
            out += std::string("\\x") + kHex[ch >> 4] + kHex[ch & 0xF];
        } else if (ch == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // U+0080..U+009F: the 8-bit controls (a terminal may take U+009B as CSI).
            out += std::string("\\u00") + kHex[next >> 4] + kHex[next & 0xF];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Fills selector->kind and selector->number from N, usb:N, port:N or luid:N. kind is set as soon
// as a prefix matches, even when the number after it then fails. Prefixes are case-sensitive, so
// "USB:1" is parsed as a position and refused.
bool ParseReaderSelector(const std::string& text, ReaderSelector* selector) {
    selector->text = text;
    struct Prefix {
        const char* text;
        ReaderSelector::Kind kind;
        int low, high;
        bool hex;
    };
    // The range for each kind. usb and position count from 1 up to 65535, and ports from 1 to 256.
    // Logical unit ids run from 0 to 65535, and only they take 0x hexadecimal, so "luid:0x10" is
    // 16.
    static const Prefix kPrefixes[] = {
        {"usb:", ReaderSelector::Usb, 1, 0xFFFF, false},
        {"port:", ReaderSelector::Port, 1, kMaxPort, false},
        {"luid:", ReaderSelector::Luid, 0, kMaxLuid, true},
    };
    for (const Prefix& p : kPrefixes) {
        const std::string prefix = p.text;
        if (text.compare(0, prefix.size(), prefix) == 0) {
            selector->kind = p.kind;
            return ParseNumber(text.substr(prefix.size()), p.low, p.high, p.hex, &selector->number);
        }
    }
    // With no prefix the text is a position in the list, decimal only. "0" is refused because
    // positions start at 1.
    selector->kind = ReaderSelector::Position;
    return ParseNumber(text, 1, 0xFFFF, false, &selector->number);
}

// Walks args once, handling options wherever they stand and collecting the other words as
// positionals. The first positional is then taken as the command, and the options and argument
// count are checked against it. On the first problem it returns false with *error set, and fields
// of *cmd already set stay set. --version, or help, returns true before the later checks.
bool ParseCommandLine(const std::vector<std::string>& args, Command* cmd, std::string* error) {
    std::vector<std::string> positional;
    std::set<std::string> seen; ///< the command options given

    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        // --name=value is the same as --name value.
        if (arg.compare(0, 2, "--") == 0) {
            // The split is at the first '=', so "--library=/a=b" gives the path "/a=b".
            // "--library=" gives an empty value, which the --library branch then refuses.
            const size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasValue = true;
            }
        }
        // Uses the inline value when there is one. Otherwise it takes the next argument whatever
        // it looks like, so "--library --json" makes "--json" the path.
        auto takeValue = [&](const char* what) {
            if (hasValue)
                return true;
            if (i + 1 >= args.size()) {
                *error = arg + " needs " + what;
                return false;
            }
            value = args[++i];
            return true;
        };
        // For options without a value, so "--json=1" is an error and not a true flag.
        auto flagOnly = [&]() {
            if (hasValue)
                *error = arg + " takes no value";
            return !hasValue;
        };

        // --help may stand anywhere. It is only recorded here, and it decides the outcome after
        // the loop.
        if (arg == "--help" || arg == "-h") {
            if (!flagOnly())
                return false;
            cmd->help = true;
        } else if (arg == "--version") {
            if (!flagOnly())
                return false;
            cmd->version = true;
        } else if (arg == "--library") {
            if (!takeValue("a PATH"))
                return false;
            if (value.empty()) {
                *error = "--library needs a PATH";
                return false;
            }
            cmd->library = value;
        } else if (arg == "--serial") {
            if (!takeValue("a port range A-B"))
                return false;
            if (!ParseSerialRange(value, &cmd->serialFirst, &cmd->serialLast)) {
                *error = "--serial: '" + Shown(value) + "' is not a port range A-B within 1-256";
                return false;
            }
        } else if (arg == "--reader") {
            if (!takeValue("a reader (N, usb:N, port:N or luid:N)"))
                return false;
            // set::insert gives false when the option is already present, which catches a repeat
            // before the selector is parsed.
            if (!seen.insert(arg).second) {
                *error = "--reader given twice";
                return false;
            }
            if (!ParseReaderSelector(value, &cmd->reader)) {
                *error =
                    "--reader: '" + Shown(value) + "' is not a reader (N, usb:N, port:N or luid:N)";
                return false;
            }
        } else if (arg == "--luid") {
            if (!takeValue("a logical unit id"))
                return false;
            if (!seen.insert(arg).second) {
                *error = "--luid given twice";
                return false;
            }
            if (!ParseNumber(value, 0, kMaxLuid, true, &cmd->luid)) {
                *error = "--luid: '" + Shown(value) + "' is not a logical unit id 0..65535";
                return false;
            }
        } else if (const CommandOption* option = FindCommandOption(arg); option && option->flag) {
            if (!flagOnly())
                return false;
            // Sets the Command member that the row points to, so --dry-run sets cmd->dryRun. A
            // repeated flag just sets it again.
            cmd->*option->flag = true;
            seen.insert(arg);
        } else if (IsOutputValueOption(arg) || arg == "--unmasked") {
            if (arg == "--unmasked" ? !flagOnly() : !takeValue("a value"))
                return false;
            if (!SetOutputOption(arg, value, &cmd->output, error))
                return false;
        } else if (arg == "--") {
            positional.insert(positional.end(), args.begin() + i + 1, args.end());
            break;
        } else if (arg.size() > 1 && arg[0] == '-') {
            *error = "unknown option " + Shown(arg);
            return false;
        } else {
            positional.push_back(args[i]);
        }
    }

    // --version wins over any command and over missing or extra arguments; only errors found in
    // the loop come before it.
    if (cmd->version)
        return true;
    if (positional.empty()) {
        if (cmd->help)
            return true;
        *error = "no command given (try zentrikctl --help)";
        return false;
    }

    // "help COMMAND" is "COMMAND --help".
    if (positional[0] == "help") {
        // "help" with nothing after it prints the general help. "help apply" goes on to look up
        // apply with help set, the same as "apply --help".
        cmd->help = true;
        positional.erase(positional.begin());
        if (positional.empty())
            return true;
    }
    const VerbInfo* info = FindVerb(positional[0]);
    if (!info) {
        *error = "unknown command '" + Shown(positional[0]) + "' (try zentrikctl --help)";
        return false;
    }
    cmd->verb = info->verb;
    cmd->verbName = info->name;
    positional.erase(positional.begin());
    // Help for a known command returns before any option or argument check, so "apply --help
    // --yes" still shows apply's help.
    if (cmd->help)
        return true;

    // In the table's order, so the first option named is always the same one.
    for (const CommandOption& option : kCommandOptions) {
        // Example: "show --all" fails with "show does not take --all".
        if (seen.count(option.name) && !Takes(option, cmd->verb)) {
            *error = cmd->verbName + " does not take " + option.name;
            return false;
        }
    }
    // Called for every command, with a flag telling whether it is output, so output's own options
    // given to another command are reported there.
    if (!CheckOutputArgs(cmd->verb == Verb::Output, cmd->output, error))
        return false;

    // The positional words the command needs after its name. diff needs two sides; save, apply,
    // digest and output need one; the rest need none.
    const size_t wanted = cmd->verb == Verb::Diff ? 2
                          : cmd->verb == Verb::Save || cmd->verb == Verb::Apply ||
                                  cmd->verb == Verb::Digest || cmd->verb == Verb::Output
                              ? 1
                              : 0;
    if (positional.size() != wanted) {
        // Indexed by wanted, which the expression above keeps between 0 and 2.
        static const char* const kWhat[] = {"no argument",
                                            cmd->verb == Verb::Digest || cmd->verb == Verb::Output
                                                ? "one FILE or reader:SEL"
                                                : "one FILE",
                                            "two configurations A B"};
        *error = cmd->verbName + " takes " + kWhat[wanted] + " (try zentrikctl " + cmd->verbName +
                 " --help)";
        return false;
    }

    switch (cmd->verb) {
    case Verb::Show:
    case Verb::Save:
    case Verb::FactoryReset:
        if (!seen.count("--reader")) {
            *error = cmd->verbName + " needs --reader SEL";
            return false;
        }
        break;
    case Verb::Apply:
        // With both options or with neither the counts are equal (1 and 1, or 0 and 0). So "apply
        // f --reader 1 --all" is refused, and so is "apply f".
        if (seen.count("--reader") == seen.count("--all")) {
            *error = "apply needs either --reader SEL or --all";
            return false;
        }
        // One logical unit id for a whole fleet would make luid:N name no reader at all.
        if (seen.count("--all") && seen.count("--luid")) {
            *error = "apply --all does not take --luid: every reader keeps its own logical "
                     "unit id (give --luid with --reader)";
            return false;
        }
        break;
    default:
        break;
    }
    // Checked after the switch, so a missing --reader is reported before a missing --yes.
    if (cmd->verb == Verb::FactoryReset && !cmd->yes) {
        *error = "factory-reset changes the reader's flash: confirm it with --yes";
        return false;
    }

    if (cmd->verb == Verb::Save || cmd->verb == Verb::Apply) {
        // positional holds exactly one word here, by the count check above. An empty word can only
        // come from an argument "" given on the command line.
        cmd->file = positional[0];
        if (cmd->file.empty()) {
            *error = cmd->verbName + ": the FILE name is empty";
            return false;
        }
    }
    // Digest and output have one positional and fill only diffA; diff fills diffA and diffB.
    if (cmd->verb == Verb::Diff || cmd->verb == Verb::Digest || cmd->verb == Verb::Output) {
        DiffSide* sides[] = {&cmd->diffA, &cmd->diffB};
        for (size_t s = 0; s < positional.size(); ++s) {
            if (!ParseDiffSide(positional[s], sides[s])) {
                *error = cmd->verbName + ": '" + Shown(positional[s]) +
                         "' is neither a FILE nor reader:SEL";
                return false;
            }
        }
    }
    return true;
}

// Falls back to the general help for a verb that has no row in kVerbs.
std::string HelpText(Verb verb) {
    for (const VerbInfo& v : kVerbs)
        if (v.verb == verb)
            return v.help;
    return kProgramHelp;
}

} // namespace cli

// zentrikctl's commands: list, show, save, apply, diff, factory-reset.
#include "cli/Commands.h"

#include "cli/ConfigText.h"
#include "cli/Fleet.h"
#include "config/ConfigImage.h"
#include "config/ConfigRanges.h"
#include "reader/ConnectionRules.h"
#include "reader/Device.h"
#include "reader/ReaderSequences.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

using N = readerseq::Needs;

// --- files ------------------------------------------------------------------------------------

/// What a file that is not a regular file is, in words.
const char* FileKind(mode_t mode) {
    // Only called for a path whose stat showed something other than a regular file, so the last
    // return covers any remaining type (a symbolic link cannot reach here, since stat follows
    // links).
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

/// A template is saved into an existing, writable folder, under a name the file system takes,
/// and only over a regular file: a device, FIFO or folder of that name is left alone.
bool CheckSaveTarget(const std::string& path, std::string* error) {
    // The path is split at its last slash, and the folder keeps that slash: "out/t.cfg" gives
    // folder "out/" and name "t.cfg", "/t.cfg" gives "/" and "t.cfg", and a bare "t.cfg" gives "."
    // and "t.cfg".
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto refuse = [&](const std::string& why) {
        *error = "cannot write " + path + ": " + why;
        return false;
    };
    // An empty name means the path ends in a slash, e.g. "out/".
    if (name.empty())
        return refuse("it names a folder, not a file");
    // NAME_MAX bounds the last component in bytes, not the whole path.
    if (name.size() > NAME_MAX)
        return refuse("the name is longer than " + std::to_string(NAME_MAX) + " bytes");
    struct stat st;
    // stat follows links, so a folder reached through a symbolic link is accepted.
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return refuse("no folder " + folder);
    // An existing name must resolve to a regular file; a link to a regular file passes, because
    // stat follows it.
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return refuse(std::string("it is ") + FileKind(st.st_mode) +
                          ", not a regular file; it is left as it is");
    } else if (errno != ENOENT) {
        // Any stat error other than ENOENT (for example EACCES) is reported with the system's own
        // wording.
        return refuse(std::strerror(errno));
    } else if (lstat(path.c_str(), &st) == 0) {
        // stat said ENOENT but lstat found the entry, so the name is a link whose target does not
        // exist; it is refused instead of being written through.
        return refuse("it is a symbolic link to nothing");
    }
    // Creating or replacing an entry needs write permission on the folder, and reaching it needs
    // search permission; access sets errno on failure, and that errno is what the message shows.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return refuse("folder " + folder + ": " + std::strerror(errno));
    return true;
}

const char* KindName(int type) {
    // Any type other than VANTOR_DEVICE_SERIAL is called "USB".
    return type == VANTOR_DEVICE_SERIAL ? "serial" : "USB";
}

/// " (the library's reason)", or nothing when it gave none.
std::string Because(const std::string& reason) {
    // For example, "timeout" becomes " (timeout)", so it can be appended straight after a
    // sentence.
    return reason.empty() ? std::string() : " (" + reason + ")";
}

std::string Plural(size_t n, const char* word) {
    // For example, 1 gives "1 attempt", while 0 and 3 give "0 attempts" and "3 attempts".
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

/// What apply did with one reader.
enum class ApplyStatus { Changed, Unchanged, WouldChange, Failed };
// Counts walks this list to give every status a zero entry, so it must hold each enumerator.
constexpr ApplyStatus kApplyStatuses[] = {ApplyStatus::Changed, ApplyStatus::Unchanged,
                                          ApplyStatus::WouldChange, ApplyStatus::Failed};

/// The status as --json names it.
const char* StatusKey(ApplyStatus status) {
    // Failed leaves the switch and reaches the final return, as would any value outside the
    // enumeration.
    switch (status) {
    case ApplyStatus::Changed:
        return "changed";
    case ApplyStatus::Unchanged:
        return "unchanged";
    case ApplyStatus::WouldChange:
        return "would-change";
    case ApplyStatus::Failed:
        break;
    }
    return "failed";
}

struct ApplyResult {
    ReaderInfo reader;
    // Failed is the default, so a result that gets only an error string counts as failed; ApplyTo
    // sets every other status explicitly.
    ApplyStatus status = ApplyStatus::Failed;
    std::vector<ConfigDifference> changes;
    std::string error;
};

/// null for an empty text.
Json NullOr(const std::string& text) {
    return text.empty() ? Json() : Json(text);
}

/// A result on standard output: the JSON text and a line end.
void PrintJson(std::FILE* out, const Json& value, bool expandTop) {
    std::fprintf(out, "%s\n", JsonText(value, expandTop).c_str());
}

// One Runner serves one command: it holds the parsed command, the library, a Fleet searching USB
// and the --serial port range, and a cache of template files read during the run.
class Runner {
public:
    Runner(const Command& cmd, Device& device, std::FILE* out, std::FILE* err)
        : cmd_(cmd), dev_(device), fleet_(device, cmd.serialFirst, cmd.serialLast), out_(out),
          err_(err) {}

    int Run() {
        // The search check comes after the verb, so a failed search turns any verb status, even a
        // usage error, into kExitFailed.
        const int status = RunVerb();
        // A search that could not ask the readers leaves any answer incomplete.
        if (!fleet_.SearchFailure().empty()) {
            std::fprintf(err_, "zentrikctl: the readers could not be searched: %s\n",
                         fleet_.SearchFailure().c_str());
            return kExitFailed;
        }
        return status;
    }

private:
    int RunVerb() {
        // Made before every verb, including Verb::None, which then ends in kExitUsage.
        Device::Call(dev_.dllSetConnectProduct, 2);
        switch (cmd_.verb) {
        case Verb::List:
            return List();
        case Verb::Show:
            return Show();
        case Verb::Save:
            return Save();
        case Verb::Apply:
            return Apply();
        case Verb::Diff:
            return Diff();
        case Verb::Digest:
            return Digest();
        case Verb::Output:
            return Output();
        case Verb::FactoryReset:
            return FactoryReset();
        case Verb::None:
            break;
        }
        return kExitUsage;
    }

    int Fail(const std::string& message) {
        // The message goes through Shown, so a path or name with control characters stays on one
        // line; the usage status is returned so callers can write `return Fail(...)`.
        std::fprintf(err_, "zentrikctl: %s\n", Shown(message).c_str());
        return kExitUsage;
    }

    /// A reader that failed: one line on standard error, exit status 1.
    int ReaderFailed(const ReaderInfo& r, const std::string& why) {
        std::fprintf(err_, "zentrikctl: %s: FAILED: %s\n", Shown(r.Label()).c_str(),
                     Shown(why).c_str());
        return kExitFailed;
    }

    static std::string NotTheReaderFound(const std::string& why) {
        // Prefixes an Activate failure, which means the reader was not touched.
        return "not touched: it is not the reader found: " + why;
    }

    /// False (after the message) when the library lacks an entry the command needs.
    bool Needs(const std::vector<readerseq::Needs>& groups) {
        // An empty name means every entry of the groups is present; otherwise only the first
        // missing entry is named.
        const std::string missing = readerseq::FirstMissingEntry(dev_, groups);
        if (missing.empty())
            return true;
        Fail("the reader library has no entry " + missing + ", which " + cmd_.verbName + " needs");
        return false;
    }

    /// Finds the reader of a selector and makes it active, checked to be the one found.
    /// kExitOk, or the exit status after the message.
    int Select(const ReaderSelector& sel, ReaderInfo* reader) {
        std::string error;
        // A selector that names no reader is a usage error (status 2), while a reader that is
        // found but cannot be activated is a reader failure (status 1); kExitOk is 0, so callers
        // test the result as a condition.
        if (!fleet_.Resolve(sel, reader, &error))
            return Fail(error);
        if (!fleet_.Activate(*reader, &error))
            return ReaderFailed(*reader, NotTheReaderFound(error));
        return kExitOk;
    }

    DeviceConfig ReadActive(bool serial) {
        // Reads whatever reader is active in the library, so it is only meaningful after a
        // successful Activate; serial picks the kind under which the image is read.
        DeviceConfig config;
        ReadConfigImage(dev_, serial, config);
        return config;
    }

    /// The template at `path`, read once: every later check and load of that path uses the
    /// same bytes. Null (after the message) when it cannot be read.
    const readerseq::TemplateFile* Template(const std::string& path) {
        // Lookup is by exact string, so "t.cfg" and "./t.cfg" are read separately; a failed read
        // is not cached, so asking again retries it and prints the message again.
        for (const auto& t : templates_)
            if (t.first == path)
                return t.second.get();
        auto file = std::make_unique<readerseq::TemplateFile>();
        std::string error;
        if (!file->Read(path, &error)) {
            Fail("cannot read " + path + ": " + error);
            return nullptr;
        }
        // Each file sits behind a unique_ptr, so the pointers already handed out stay valid when
        // the vector reallocates.
        templates_.emplace_back(path, std::move(file));
        return templates_.back().second.get();
    }

    /// Loads a template into the library's image and reads it, its keystrokes taken as the
    /// given kind's. False (after the message) for an unreadable or damaged file, or one with
    /// a value a reader of that kind does not take.
    bool LoadTemplate(const std::string& path, bool serial, DeviceConfig* config) {
        const readerseq::TemplateFile* file = Template(path);
        if (!file)
            return false;
        // There are two separate refusals: the library cannot load the bytes at all, or it loads
        // them but a value lies outside what a reader of this kind takes.
        if (!readerseq::LoadTemplate(dev_, *file, serial, config, nullptr)) {
            Fail(path + ": not a reader configuration, or damaged");
            return false;
        }
        // The image still holds the template: its values as the library took them.
        const std::string outside = ImageOutOfRange(dev_, serial);
        if (!outside.empty()) {
            Fail(path + ": " + outside);
            return false;
        }
        return true;
    }

    /// The reader kind a template was made for; -1 (after the message) when it is not one.
    int TemplateType(const std::string& path) {
        const readerseq::TemplateFile* file = Template(path);
        if (!file)
            return -1;
        const int type = readerseq::TemplateKind(dev_, *file);
        // A negative kind is returned unchanged after the message, so callers only need to test
        // for a value below 0.
        if (type < 0)
            Fail(path + ": not a reader configuration, or damaged");
        return type;
    }

    /// A reader as --json shows it: one that stopped answering while listed has no id,
    /// firmware or model known.
    static Json ReaderJson(const ReaderInfo& r) {
        // A position of 0 or less becomes null, so a reader named only by a selector shows none;
        // the name is always given, even for a reader that stopped answering.
        return Json{
            {"position", r.position > 0 ? Json(r.position) : Json()},
            {"selector", NullOr(r.Selector())},
            {"kind", KindKey(r.serial())},
            {"name", r.name},
            {"luid", r.answered ? Json(r.luid) : Json()},
            {"firmware", r.answered ? Json(FirmwareText(r.firmware).ToStdString()) : Json()},
            {"model", r.answered ? Json(r.model) : Json()}};
    }

    std::string ReaderLine(const ReaderInfo& r) {
        // For example, position 3, serial reader "Z1", LUID 12, with no model, gives "3, serial
        // Z1, LUID 12, firmware …"; the model is added only when it is known, and the position
        // only when it is above 0.
        std::string line = std::string(KindName(r.type)) + " " + Shown(r.name) + ", LUID " +
                           std::to_string(r.luid) + ", firmware " +
                           FirmwareText(r.firmware).ToStdString();
        if (!r.model.empty())
            line += ", model " + Shown(r.model);
        return r.position > 0 ? std::to_string(r.position) + ", " + line : line;
    }

    // --- list -------------------------------------------------------------------------------

    int List() {
        // JSON output also needs ReadImage because it adds a digest for each reader; when Search
        // itself is missing, only that entry is reported.
        if (!Needs({N::Search}) || (cmd_.json && !Needs({N::ReadImage})))
            return kExitUsage;
        const std::vector<ReaderInfo> all = fleet_.All();
        if (cmd_.json) {
            Json readers = Json::array();
            for (const ReaderInfo& r : all) {
                std::string why, digest;
                // Each reader is activated and read in turn; one that does not match what was
                // found gets a null digest and the reason, and the loop goes on to the next.
                if (fleet_.Activate(r, &why))
                    digest =
                        ConfigDigest(ConfigItems(ReadActive(r.serial()), r.serial()), r.serial());
                else
                    why = "not the reader found: " + why;
                Json reader = ReaderJson(r);
                reader["digest"] = NullOr(digest);
                reader["error"] = NullOr(why);
                readers.push_back(reader);
            }
            PrintJson(out_, Json{{"readers", readers}}, false);
        } else {
            for (const ReaderInfo& r : all) {
                // In text output, a reader that stopped answering gets a placeholder line instead
                // of an id and firmware that are not known.
                if (!r.answered) {
                    std::fprintf(out_, "%2d  %-6s  not answering (unplugged while listed)\n",
                                 r.position, KindName(r.type));
                    continue;
                }
                // The LUID is printed twice, in decimal and as four hex digits: 300 gives "LUID
                // 300/0x012C".
                std::fprintf(out_, "%2d  %-6s  %-8s  LUID %5d/0x%04X  firmware %-7s  %s\n",
                             r.position, KindName(r.type), Shown(r.name).c_str(), r.luid, r.luid,
                             FirmwareText(r.firmware).ToStdString().c_str(),
                             Shown(r.model).c_str());
            }
        }
        // Finding no readers is only a note on standard error; the status stays kExitOk unless Run
        // finds that the search itself failed.
        if (all.empty())
            std::fprintf(err_, "zentrikctl: no readers found (USB, serial ports %d-%d)\n",
                         cmd_.serialFirst, cmd_.serialLast);
        // A reader that vanished while it was listed is named, never shown as another.
        int status = kExitOk;
        // This runs in both modes, so each reader that stopped answering is reported on standard
        // error and makes the exit status 1.
        for (const ReaderInfo& r : all) {
            if (!r.answered) {
                std::fprintf(err_,
                             "zentrikctl: %s: FAILED: it stopped answering while the "
                             "readers were listed\n",
                             Shown(r.Label()).c_str());
                status = kExitFailed;
            }
        }
        return status;
    }

    // --- show -------------------------------------------------------------------------------

    int Show() {
        if (!Needs({N::Search, N::ReadImage}))
            return kExitUsage;
        ReaderInfo r;
        // A nonzero status means Select has already printed its message.
        if (const int status = Select(cmd_.reader, &r))
            return status;
        const DeviceConfig config = ReadActive(r.serial());
        if (cmd_.json) {
            // JSON output places the reader's own object inside the configuration's JSON; text
            // output prints the reader line followed by the configuration lines.
            PrintJson(out_, ConfigJson(config, r.serial(), ReaderJson(r)), true);
        } else {
            std::fprintf(out_, "reader: %s\n%s", ReaderLine(r).c_str(),
                         ConfigLines(ConfigItems(config, r.serial())).c_str());
        }
        return kExitOk;
    }

    // --- save -------------------------------------------------------------------------------

    int Save() {
        if (!Needs({N::Search, N::TemplateOut}))
            return kExitUsage;
        std::string error;
        // The target is checked before any reader is resolved, so a bad path ends as a usage error
        // with no reader activated.
        if (!CheckSaveTarget(cmd_.file, &error))
            return Fail(error);
        ReaderInfo r;
        if (const int status = Select(cmd_.reader, &r))
            return status;
        // The save works on the reader that Select left active; RetryResult reports success, the
        // number of tries and the last error from the library.
        const readerseq::RetryResult saved = readerseq::SaveTemplate(dev_, cmd_.file);
        if (saved.ok) {
            std::fprintf(out_, "%s: saved to %s\n", Shown(r.Label()).c_str(),
                         Shown(cmd_.file).c_str());
            return kExitOk;
        }
        // The library says little; what the file system says about the target says more.
        std::string why = saved.lastError;
        // The check is repeated after the failure: if the target has become unwritable since the
        // first check (for example, its folder was removed), that explanation replaces the
        // library's.
        if (!CheckSaveTarget(cmd_.file, &error))
            why = error;
        // For example: "could not write t.cfg: timeout (3 attempts)".
        return ReaderFailed(r, "could not write " + cmd_.file + (why.empty() ? "" : ": " + why) +
                                   " (" + Plural(static_cast<size_t>(saved.tries), "attempt") +
                                   ")");
    }

    // --- apply ------------------------------------------------------------------------------

    /// Brings one reader to the wanted configuration, keeping its LUID unless --luid.
    ApplyResult ApplyTo(const ReaderInfo& r, const DeviceConfig& wanted, bool serial) {
        ApplyResult res;
        res.reader = r;
        std::string why;
        // Each reader is activated again here, because the library acts on the active reader and
        // the template was loaded under another one.
        if (!fleet_.Activate(r, &why)) {
            res.error = NotTheReaderFound(why);
            return res;
        }
        const DeviceConfig before = ReadActive(serial);
        DeviceConfig target = wanted;
        // A fleet must not end up with one logical unit id.
        target.luid = cmd_.luid >= 0 ? cmd_.luid : before.luid;
        // The last argument includes the LUID, so a --luid that differs from the reader's current
        // one counts as a change by itself.
        res.changes =
            ConfigDifferenceItems(ConfigItems(before, serial), ConfigItems(target, serial), true);
        // A reader already matching the target is never flashed, with or without --dry-run.
        if (res.changes.empty()) {
            res.status = ApplyStatus::Unchanged;
            return res;
        }
        // A dry run stops after the comparison, so nothing is written to the reader.
        if (cmd_.dryRun) {
            res.status = ApplyStatus::WouldChange;
            return res;
        }

        const readerseq::FlashResult flash =
            readerseq::FlashAndVerify(dev_, serial, target, nullptr);
        // Failures are checked in the order they can happen: the flash, then the read-back, then
        // the comparison of what was read back; only the first failure is reported.
        if (!flash.flash.ok) {
            res.error = "the flash failed " +
                        Plural(static_cast<size_t>(flash.flash.tries), "time") +
                        Because(flash.flash.lastError) + "; the reader keeps its old configuration";
            return res;
        }
        if (!flash.readBack) {
            res.error = "flashed, but reading it back failed" + Because(flash.readError.text) +
                        ": not verified";
            return res;
        }
        if (!flash.differences.empty()) {
            res.error = "read back differs (flashed -> read back): ";
            // Differences are joined with "; ", e.g. "a; b", to keep the error on one line.
            for (size_t i = 0; i < flash.differences.size(); ++i)
                res.error += (i ? "; " : "") + flash.differences[i];
            return res;
        }
        res.status = ApplyStatus::Changed;
        return res;
    }

    void PrintApplyLine(const ApplyResult& res) {
        const std::string label = Shown(res.reader.Label());
        // Changed never occurs in a dry run, and WouldChange occurs only in one; only WouldChange
        // lists each item as "before -> after".
        switch (res.status) {
        case ApplyStatus::Failed:
            std::fprintf(out_, "%s: FAILED: %s\n", label.c_str(), Shown(res.error).c_str());
            break;
        case ApplyStatus::Unchanged:
            std::fprintf(out_, "%s: %s\n", label.c_str(),
                         cmd_.dryRun ? "no change" : "already configured; not flashed");
            break;
        case ApplyStatus::WouldChange:
            std::fprintf(out_, "%s: %s\n", label.c_str(),
                         Plural(res.changes.size(), "change").c_str());
            for (const ConfigDifference& c : res.changes)
                std::fprintf(out_, "  %s: %s -> %s\n", Shown(c.item).c_str(), Shown(c.a).c_str(),
                             Shown(c.b).c_str());
            break;
        case ApplyStatus::Changed:
            std::fprintf(out_, "%s: flashed and verified\n", label.c_str());
            break;
        }
    }

    /// How many results have each status.
    static std::map<ApplyStatus, size_t> Counts(const std::vector<ApplyResult>& results) {
        std::map<ApplyStatus, size_t> counts;
        // Every status is set to 0 first, so later lookups such as counts[ApplyStatus::Failed]
        // read 0 instead of depending on the insertion that operator[] would do.
        for (const ApplyStatus status : kApplyStatuses)
            counts[status] = 0;
        for (const ApplyResult& res : results)
            ++counts[res.status];
        return counts;
    }

    Json ApplyJson(const std::vector<ApplyResult>& results) {
        Json readers = Json::array();
        for (const ApplyResult& res : results) {
            Json changes = Json::array();
            for (const ConfigDifference& c : res.changes)
                changes.push_back(Json{{"item", c.item}, {"before", c.a}, {"after", c.b}});
            const ReaderInfo& r = res.reader;
            // These are the same reader fields as ReaderJson, without firmware and model, plus the
            // status, changes and error of this apply.
            readers.push_back(Json{{"position", r.position > 0 ? Json(r.position) : Json()},
                                   {"selector", NullOr(r.Selector())},
                                   {"kind", KindKey(r.serial())},
                                   {"name", r.name},
                                   {"luid", r.answered ? Json(r.luid) : Json()},
                                   {"status", StatusKey(res.status)},
                                   {"changes", changes},
                                   {"error", NullOr(res.error)}});
        }
        std::map<ApplyStatus, size_t> counts = Counts(results);
        // The summary always has all four counts, including those that are zero.
        return Json{{"template", cmd_.file},
                    {"dryRun", cmd_.dryRun},
                    {"readers", readers},
                    {"summary", Json{{"readers", results.size()},
                                     {"changed", counts[ApplyStatus::Changed]},
                                     {"unchanged", counts[ApplyStatus::Unchanged]},
                                     {"wouldChange", counts[ApplyStatus::WouldChange]},
                                     {"failed", counts[ApplyStatus::Failed]}}}};
    }

    int Apply() {
        if (!Needs({N::Search, N::ReadImage, N::Flash, N::TemplateIn}))
            return kExitUsage;
        // The template is read and its kind known before any reader is resolved; a bad file ends
        // as a usage error with no reader touched.
        const int type = TemplateType(cmd_.file);
        if (type < 0)
            return kExitUsage;

        std::vector<ReaderInfo> targets;
        // With --all, readers of the other kind are skipped silently; only an empty result is an
        // error, and for serial templates the message adds the port range that was searched.
        if (cmd_.all) {
            // Numbered as `list` numbers them, so "reader 3" means the same in both.
            for (const ReaderInfo& r : fleet_.All())
                if (r.type == type)
                    targets.push_back(r);
            if (targets.empty()) {
                return Fail(std::string("no ") + KindName(type) + " reader found for " + cmd_.file +
                            (type == VANTOR_DEVICE_SERIAL
                                 ? " (serial ports " + std::to_string(cmd_.serialFirst) + "-" +
                                       std::to_string(cmd_.serialLast) + ")"
                                 : ""));
            }
        } else {
            ReaderInfo r;
            std::string error;
            // Only Resolve is done here; activation happens later, when the template is loaded and
            // again in ApplyTo.
            if (!fleet_.Resolve(cmd_.reader, &r, &error))
                return Fail(error);
            // A kind mismatch is refused before any reader is activated, unless --other-type is
            // given.
            if (r.type != type && !cmd_.otherType) {
                return Fail(cmd_.file + " was made by a " + KindName(type) + " reader and " +
                            r.Label() + " is a " + KindName(r.type) +
                            " reader; their keystrokes differ: --other-type applies it anyway");
            }
            targets.push_back(r);
        }

        // The template as the targets will hold it: all of them are of one kind. The library
        // answers for its image only with a reader active: the first that still answers.
        const bool serial = targets[0].serial();
        std::vector<ApplyResult> results;
        DeviceConfig wanted;
        bool loaded = false;
        std::vector<std::string> refused; // why each reader tried did not answer as found
        // Targets are tried in order until one activates, and the template is loaded under that
        // reader; a template that fails to load then ends apply with kExitUsage before any reader
        // is flashed.
        for (const ReaderInfo& r : targets) {
            std::string why;
            if (!fleet_.Activate(r, &why)) {
                refused.push_back(why);
            } else {
                if (!LoadTemplate(cmd_.file, serial, &wanted))
                    return kExitUsage;
                loaded = true;
                break;
            }
        }

        // When nothing loaded, the loop above ran through every target without breaking, so
        // refused has exactly one reason per target and refused[i] belongs to targets[i]; when it
        // did load, ApplyTo tries again even the readers that were refused before.
        for (size_t i = 0; i < targets.size(); ++i) {
            const ReaderInfo& r = targets[i];
            ApplyResult res;
            if (loaded) {
                res = ApplyTo(r, wanted, serial);
            } else {
                res.reader = r;
                res.error = NotTheReaderFound(refused[i]);
            }
            // In JSON mode, results are only collected here and printed once, after the loop.
            if (!cmd_.json)
                PrintApplyLine(res);
            results.push_back(res);
        }

        std::map<ApplyStatus, size_t> counts = Counts(results);
        const size_t failed = counts[ApplyStatus::Failed];
        const size_t unchanged = counts[ApplyStatus::Unchanged];
        const size_t changing = counts[ApplyStatus::WouldChange];
        std::string names;
        for (const ApplyResult& res : results)
            if (res.status == ApplyStatus::Failed)
                names += (names.empty() ? "" : ", ") + res.reader.Label();
        const size_t total = results.size();
        if (cmd_.json) {
            PrintJson(out_, ApplyJson(results), true);
        } else if (cmd_.dryRun) {
            std::fprintf(out_, "dry run: %zu of %s would change; nothing was flashed\n", changing,
                         Plural(total, "reader").c_str());
        } else {
            // total - failed counts both the flashed readers and the unchanged ones: 5 readers
            // with 1 failed and 2 unchanged give "4 of 5 readers configured and verified (2
            // already configured, not flashed)".
            std::fprintf(out_, "%zu of %s configured and verified", total - failed,
                         Plural(total, "reader").c_str());
            if (unchanged > 0)
                std::fprintf(out_, " (%zu already configured, not flashed)", unchanged);
            std::fprintf(out_, "\n");
        }
        if (failed > 0 && !cmd_.json)
            std::fprintf(out_, "failed: %s\n", Shown(names).c_str());
        // Any failed reader makes the status 1, in a dry run as well.
        return failed == 0 ? kExitOk : kExitFailed;
    }

    // --- diff and digest --------------------------------------------------------------------

    /// One side of a diff read into a configuration value. kExitOk, or the exit status after
    /// the message.
    int ReadSide(const DiffSide& side, DeviceConfig* config, bool* serial) {
        // A reader side is selected and its image read under its own kind; a file side is loaded
        // under the kind it was made for.
        if (side.isReader) {
            ReaderInfo r;
            if (const int status = Select(side.reader, &r))
                return status;
            *serial = r.serial();
            *config = ReadActive(*serial);
            return kExitOk;
        }
        const int type = TemplateType(side.file);
        if (type < 0)
            return kExitUsage;
        *serial = type == VANTOR_DEVICE_SERIAL;
        // Both failure cases of a file side end as usage errors.
        return LoadTemplate(side.file, *serial, config) ? kExitOk : kExitUsage;
    }

    /// Needs the entries for the sides, and puts a reader under the library's image when
    /// only files are read: the library answers for its image only with a reader active (the
    /// LUID reads 0 otherwise), so reader sides go first.
    bool PrepareSides(std::initializer_list<const DiffSide*> sides) {
        // Search is needed only when a side is a reader, and TemplateIn only when a side is a
        // file; ReadImage is always needed.
        bool anyReader = false, anyFile = false;
        for (const DiffSide* s : sides)
            (s->isReader ? anyReader : anyFile) = true;
        std::vector<N> groups;
        if (anyReader)
            groups.push_back(N::Search);
        groups.push_back(N::ReadImage);
        if (anyFile)
            groups.push_back(N::TemplateIn);
        if (!Needs(groups))
            return false;
        // The first reader that activates is left active; if none does, the sides are still read.
        if (!anyReader) {
            const std::vector<ReaderInfo> all = fleet_.All();
            std::string why;
            for (const ReaderInfo& r : all)
                if (fleet_.Activate(r, &why))
                    break;
        }
        return true;
    }

    static Json ItemsJson(const std::vector<ConfigItem>& items, bool withLuid) {
        Json out = Json::array();
        for (const ConfigItem& item : items)
            if (!item.isLuid || withLuid)
                out.push_back(Json{{"item", item.name}, {"value", item.text}});
        return out;
    }

    int Diff() {
        if (!PrepareSides({&cmd_.diffA, &cmd_.diffB}))
            return kExitUsage;
        DeviceConfig a, b;
        bool serialA = false, serialB = false;
        // Only when A is a file and B is a reader are the sides read in reverse order, so that B
        // becomes active first: "diff t.cfg 2" reads reader 2 into b, then t.cfg into a; the a/b
        // roles and the output order stay as given.
        const bool fileFirst = !cmd_.diffA.isReader && cmd_.diffB.isReader;
        if (const int status = ReadSide(fileFirst ? cmd_.diffB : cmd_.diffA, fileFirst ? &b : &a,
                                        fileFirst ? &serialB : &serialA))
            return status;
        if (const int status = ReadSide(fileFirst ? cmd_.diffA : cmd_.diffB, fileFirst ? &a : &b,
                                        fileFirst ? &serialA : &serialB))
            return status;
        const std::vector<ConfigItem> itemsA = ConfigItems(a, serialA);
        const std::vector<ConfigItem> itemsB = ConfigItems(b, serialB);
        std::vector<ConfigDifference> diffs;
        // A USB configuration and a serial one are never the same: their keystrokes differ.
        if (serialA != serialB)
            diffs.push_back({"kind", KindKey(serialA), KindKey(serialB)});
        for (const ConfigDifference& d : ConfigDifferenceItems(itemsA, itemsB, cmd_.withLuid))
            diffs.push_back(d);

        if (cmd_.json) {
            Json list = Json::array();
            for (const ConfigDifference& d : diffs)
                list.push_back(Json{{"item", d.item}, {"a", d.a}, {"b", d.b}});
            auto side = [&](const DiffSide& s, bool serial, const std::vector<ConfigItem>& items) {
                return Json{{"source", s.text},
                            {"kind", KindKey(serial)},
                            {"items", ItemsJson(items, cmd_.withLuid)}};
            };
            PrintJson(out_,
                      Json{{"identical", diffs.empty()},
                           {"withLuid", cmd_.withLuid},
                           {"a", side(cmd_.diffA, serialA, itemsA)},
                           {"b", side(cmd_.diffB, serialB, itemsB)},
                           {"differences", list}},
                      true);
        } else {
            for (const ConfigDifference& d : diffs)
                std::fprintf(out_, "%s: %s -> %s\n", Shown(d.item).c_str(), Shown(d.a).c_str(),
                             Shown(d.b).c_str());
        }
        // Reaching this point means both sides were read, so 1 here means only that differences
        // were found.
        return diffs.empty() ? kExitOk : kExitFailed;
    }

    /// Reads the one configuration digest and output are about (a template or a reader).
    int ReadOneSide(DeviceConfig* config, bool* serial) {
        // Only diffA is read; digest and output keep their one source there.
        if (!PrepareSides({&cmd_.diffA}))
            return kExitUsage;
        return ReadSide(cmd_.diffA, config, serial);
    }

    int Digest() {
        DeviceConfig config;
        bool serial = false;
        if (const int status = ReadOneSide(&config, &serial))
            return status;
        // Text output has the digest, two spaces, then the source as typed.
        const std::string digest = ConfigDigest(ConfigItems(config, serial), serial);
        if (cmd_.json)
            PrintJson(
                out_,
                Json{{"source", cmd_.diffA.text}, {"kind", KindKey(serial)}, {"digest", digest}},
                false);
        else
            std::fprintf(out_, "%s  %s\n", digest.c_str(), Shown(cmd_.diffA.text).c_str());
        return kExitOk;
    }

    /// What the configuration sends for a card (cli/OutputCommand.cpp).
    int Output() {
        DeviceConfig config;
        bool serial = false;
        if (const int status = ReadOneSide(&config, &serial))
            return status;
        // The source text is passed on for RunOutput's own messages.
        return RunOutput(cmd_.output, cmd_.diffA.text, config, serial, cmd_.json, out_, err_);
    }

    // --- factory-reset ----------------------------------------------------------------------

    int FactoryReset() {
        // ReadImage is needed for the read-back that follows the reset.
        if (!Needs({N::Search, N::Reset, N::ReadImage}))
            return kExitUsage;
        ReaderInfo r;
        if (const int status = Select(cmd_.reader, &r))
            return status;
        // The reset is judged in two stages, the reset itself and then the read-back; no
        // comparison of the values read back is made here.
        const readerseq::ResetResult reset = readerseq::FactoryReset(dev_, r.serial());
        if (!reset.reset)
            return ReaderFailed(r, "the factory reset failed" + Because(reset.error.text) +
                                       "; the reader keeps its configuration");
        if (!reset.readBack)
            return ReaderFailed(r, "reset, but reading its configuration back failed" +
                                       Because(reset.readError.text) + ": not verified");
        std::fprintf(out_, "%s: factory configuration restored\n", Shown(r.Label()).c_str());
        return kExitOk;
    }

    // cmd_ and dev_ are references, so a Runner must not outlive the Command and Device passed in;
    // RunCommand keeps it as a temporary.
    const Command& cmd_;
    Device& dev_;
    Fleet fleet_;
    // The cache holds templates in the order they were first read; see Template.
    std::vector<std::pair<std::string, std::unique_ptr<readerseq::TemplateFile>>> templates_;
    std::FILE* out_;
    std::FILE* err_;
};

} // namespace

int RunCommand(const Command& command, Device& device, std::FILE* out, std::FILE* err) {
    // The Runner is a temporary, so it and its template cache are gone before the connections are
    // closed.
    int status = Runner(command, device, out, err).Run();
    // Leave no reader connection open behind us, as the window does when it closes.
    readerseq::CloseUsb(device);
    readerseq::CloseSerial(device);
    // A result nobody received (a full disk, a closed pipe) is no result.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "zentrikctl: cannot write the output: %s\n", std::strerror(errno));
        if (status == kExitOk)
            status = kExitFailed;
    }
    return status;
}

} // namespace cli

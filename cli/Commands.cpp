// zentrikctl's commands: list, show, save, apply, diff, factory-reset.
#include "cli/Commands.h"

#include "cli/ConfigText.h"
#include "cli/Fleet.h"
#include "config/ConfigImage.h"
#include "config/ConfigRanges.h"
#include "reader/ConnectionRules.h"
#include "reader/Device.h"
#include "reader/ReaderSequences.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

// --- the entries each command needs ----------------------------------------------------------

// Named from the entry list, so a misspelt entry does not compile.
using E = VantorEntry;
using EntryList = std::initializer_list<VantorEntry>;

const EntryList kSearchEntries = {E::SetDevTypeSrch,  E::USBConnect, E::ComConnect,
                                  E::SetComSrchRange, E::GetDevCnt,  E::SetActDev,
                                  E::GetDevType,      E::GetLUID};
const EntryList kReadEntries = {E::ZentrikGetFieldKeyCount,
                                E::ZentrikGetFieldKeydata,
                                E::ZentrikGetFieldEnable,
                                E::ZentrikGetFieldSkip,
                                E::ZentrikGetFieldTrack,
                                E::ZentrikGetFieldMagField,
                                E::ZentrikGetFieldOffset,
                                E::ZentrikGetFieldLength,
                                E::ZentrikGetFieldTerm,
                                E::ZentrikGetFieldShowLRC,
                                E::ZentrikGetFieldShowSepSen,
                                E::ZentrikGetFieldIgnoreLRC,
                                E::getCfgFlags_bHaltKBSnd,
                                E::getCfgFlags3_bUseNumKP,
                                E::getTimeParms_iUSBKeyPrsTm,
                                E::getTimeParms_iUSBKeyRlsTm,
                                E::ZentrikGetLED,
                                E::ZentrikGetTrackEnables,
                                E::ZentrikGetBeeper};
const EntryList kWriteEntries = {E::setCfgFlags_bHaltKBSnd,
                                 E::setCfgFlags3_bUseNumKP,
                                 E::setTimeParms_iUSBKeyPrsTm,
                                 E::setTimeParms_iUSBKeyRlsTm,
                                 E::SetLUID,
                                 E::ZentrikSetFieldEnable,
                                 E::ZentrikSetFieldSkip,
                                 E::ZentrikSetFieldLength,
                                 E::ZentrikSetFieldMagField,
                                 E::ZentrikSetFieldOffset,
                                 E::ZentrikSetFieldShowSepSen,
                                 E::ZentrikSetFieldShowLRC,
                                 E::ZentrikSetFieldIgnoreLRC,
                                 E::ZentrikSetFieldTerm,
                                 E::ZentrikSetFieldTrack,
                                 E::ZentrikSetFieldKeyCount,
                                 E::ZentrikSetFieldKeydata,
                                 E::ZentrikSetLED,
                                 E::ZentrikSetBeeper,
                                 E::ZentrikSetTrackEnables,
                                 E::WriteCfg,
                                 E::ReadCfg};
const EntryList kTemplateInEntries = {E::ReadDevTypeFromFile, E::ReadDevCfgFmFile};
const EntryList kTemplateOutEntries = {E::WriteDevCfgToFile};
const EntryList kResetEntries = {E::ResetFactoryDflts, E::ReadCfg};

/// The first entry of the lists that the library lacks; empty when it has them all.
std::string FirstMissing(const Device& d, std::initializer_list<const EntryList*> lists) {
    for (const EntryList* list : lists)
        for (const VantorEntry entry : *list)
            if (!d.Bound(entry))
                return Device::EntryName(entry);
    return {};
}

// --- files ------------------------------------------------------------------------------------

/// A template the user names must be a readable regular file; opened without blocking so that
/// a FIFO cannot hang us.
bool CheckReadable(const std::string& path, std::string* error) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st;
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    if (!regular)
        *error = "cannot read " + path + ": not a regular file";
    return regular;
}

/// What a file that is not a regular file is, in words.
const char* FileKind(mode_t mode) {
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
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto refuse = [&](const std::string& why) {
        *error = "cannot write " + path + ": " + why;
        return false;
    };
    if (name.empty())
        return refuse("it names a folder, not a file");
    if (name.size() > NAME_MAX)
        return refuse("the name is longer than " + std::to_string(NAME_MAX) + " bytes");
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return refuse("no folder " + folder);
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return refuse(std::string("it is ") + FileKind(st.st_mode) +
                          ", not a regular file; it is left as it is");
    } else if (errno != ENOENT) {
        return refuse(std::strerror(errno));
    } else if (lstat(path.c_str(), &st) == 0) {
        return refuse("it is a symbolic link to nothing");
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return refuse("folder " + folder + ": " + std::strerror(errno));
    return true;
}

const char* KindName(int type) {
    return type == VANTOR_DEVICE_SERIAL ? "serial" : "USB";
}

std::string Plural(size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

/// What apply did with one reader.
struct ApplyResult {
    ReaderInfo reader;
    const char* status = "failed"; ///< changed, unchanged, would-change, failed
    std::vector<ConfigDifference> changes;
    std::string error;
};

class Runner {
public:
    Runner(const Command& cmd, Device& device, std::FILE* out, std::FILE* err)
        : cmd_(cmd), dev_(device), fleet_(device, cmd.serialFirst, cmd.serialLast), out_(out),
          err_(err) {}

    int Run() {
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
        std::fprintf(err_, "zentrikctl: %s\n", message.c_str());
        return kExitUsage;
    }

    /// A reader that failed: one line on standard error, exit status 1.
    int ReaderFailed(const ReaderInfo& r, const std::string& why) {
        std::fprintf(err_, "zentrikctl: %s: FAILED: %s\n", r.Label().c_str(), why.c_str());
        return kExitFailed;
    }

    static std::string NotTheReaderFound(const std::string& why) {
        return "not touched: it is not the reader found: " + why;
    }

    /// False (after the message) when the library lacks an entry the command needs.
    bool Needs(std::initializer_list<const EntryList*> lists) {
        const std::string missing = FirstMissing(dev_, lists);
        if (missing.empty())
            return true;
        Fail("the reader library has no entry " + missing + ", which " + cmd_.verbName + " needs");
        return false;
    }

    /// Finds the reader of a selector and makes it active, checked to be the one found.
    /// kExitOk, or the exit status after the message.
    int Select(const ReaderSelector& sel, ReaderInfo* reader) {
        std::string error;
        if (!fleet_.Resolve(sel, reader, &error))
            return Fail(error);
        if (!fleet_.Activate(*reader, &error))
            return ReaderFailed(*reader, NotTheReaderFound(error));
        return kExitOk;
    }

    DeviceConfig ReadActive(bool serial) {
        DeviceConfig config;
        ReadConfigImage(dev_, serial, config);
        return config;
    }

    /// Loads a template into the library's image and reads it, its keystrokes taken as the
    /// given kind's. False (after the message) for an unreadable or damaged file, or one with
    /// a value a reader of that kind does not take.
    bool LoadTemplate(const std::string& path, bool serial, DeviceConfig* config) {
        std::string error;
        if (!CheckReadable(path, &error)) {
            Fail(error);
            return false;
        }
        if (!Device::Call(dev_.dllReadDevCfgFmFile, path.c_str())) {
            Fail(path + ": not a reader configuration, or damaged");
            return false;
        }
        const std::string outside = ImageOutOfRange(dev_, serial);
        if (!outside.empty()) {
            Fail(path + ": " + outside);
            return false;
        }
        ReadConfigImage(dev_, serial, *config);
        return true;
    }

    /// The reader kind a template was made for; -1 (after the message) when it is not one.
    int TemplateType(const std::string& path) {
        std::string error;
        if (!CheckReadable(path, &error)) {
            Fail(error);
            return -1;
        }
        const unsigned type = Device::Call(dev_.dllReadDevTypeFromFile, path.c_str());
        if (type != VANTOR_DEVICE_USB && type != VANTOR_DEVICE_SERIAL) {
            Fail(path + ": not a reader configuration, or damaged");
            return -1;
        }
        return static_cast<int>(type);
    }

    std::string ReaderJson(const ReaderInfo& r, const std::string& extra = {}) {
        return "{\"position\": " + (r.position > 0 ? std::to_string(r.position) : "null") +
               ", \"kind\": " + JsonString(KindKey(r.serial())) +
               ", \"name\": " + JsonString(r.name) + ", \"luid\": " + std::to_string(r.luid) +
               ", \"firmware\": " + JsonString(FirmwareText(r.firmware).ToStdString()) +
               ", \"model\": " + JsonString(r.model) + extra + "}";
    }

    std::string ReaderLine(const ReaderInfo& r) {
        std::string line = std::string(KindName(r.type)) + " " + r.name + ", LUID " +
                           std::to_string(r.luid) + ", firmware " +
                           FirmwareText(r.firmware).ToStdString();
        if (!r.model.empty())
            line += ", model " + r.model;
        return r.position > 0 ? std::to_string(r.position) + ", " + line : line;
    }

    static std::string NullOr(const std::string& text) {
        return text.empty() ? "null" : JsonString(text);
    }

    // --- list -------------------------------------------------------------------------------

    int List() {
        if (!Needs({&kSearchEntries}) || (cmd_.json && !Needs({&kReadEntries})))
            return kExitUsage;
        const std::vector<ReaderInfo> all = fleet_.All();
        if (cmd_.json) {
            std::string json = "{\"readers\": [";
            for (size_t i = 0; i < all.size(); ++i) {
                const ReaderInfo& r = all[i];
                std::string why, digest;
                if (fleet_.Activate(r, &why))
                    digest =
                        ConfigDigest(ConfigItems(ReadActive(r.serial()), r.serial()), r.serial());
                else
                    why = "not the reader found: " + why;
                json += std::string(i ? "," : "") + "\n  " +
                        ReaderJson(r, ", \"digest\": " + NullOr(digest) +
                                          ", \"error\": " + NullOr(why));
            }
            std::fprintf(out_, "%s\n", (json + (all.empty() ? "]}" : "\n]}")).c_str());
        } else {
            for (const ReaderInfo& r : all) {
                std::fprintf(out_, "%2d  %-6s  %-8s  LUID %5d/0x%04X  firmware %-7s  %s\n",
                             r.position, KindName(r.type), r.name.c_str(), r.luid, r.luid,
                             FirmwareText(r.firmware).ToStdString().c_str(), r.model.c_str());
            }
        }
        if (all.empty())
            std::fprintf(err_, "zentrikctl: no readers found (USB, serial ports %d-%d)\n",
                         cmd_.serialFirst, cmd_.serialLast);
        return kExitOk;
    }

    // --- show -------------------------------------------------------------------------------

    int Show() {
        if (!Needs({&kSearchEntries, &kReadEntries}))
            return kExitUsage;
        ReaderInfo r;
        if (const int status = Select(cmd_.reader, &r))
            return status;
        const DeviceConfig config = ReadActive(r.serial());
        if (cmd_.json) {
            std::fprintf(out_, "%s\n", ConfigJson(config, r.serial(), ReaderJson(r)).c_str());
        } else {
            std::fprintf(out_, "reader: %s\n%s", ReaderLine(r).c_str(),
                         ConfigLines(ConfigItems(config, r.serial())).c_str());
        }
        return kExitOk;
    }

    // --- save -------------------------------------------------------------------------------

    int Save() {
        if (!Needs({&kSearchEntries, &kTemplateOutEntries}))
            return kExitUsage;
        std::string error;
        if (!CheckSaveTarget(cmd_.file, &error))
            return Fail(error);
        ReaderInfo r;
        if (const int status = Select(cmd_.reader, &r))
            return status;
        if (readerseq::SaveTemplateWithRetries(dev_, cmd_.file.c_str()).ok) {
            std::fprintf(out_, "%s: saved to %s\n", r.Label().c_str(), cmd_.file.c_str());
            return kExitOk;
        }
        // The library says little; what the file system says about the target says more.
        std::string why = readerseq::LastLibraryError(dev_);
        if (!CheckSaveTarget(cmd_.file, &error))
            why = error;
        return ReaderFailed(r, "could not write " + cmd_.file + (why.empty() ? "" : ": " + why) +
                                   " (3 attempts)");
    }

    // --- apply ------------------------------------------------------------------------------

    /// Brings one reader to the wanted configuration, keeping its LUID unless --luid.
    ApplyResult ApplyTo(const ReaderInfo& r, const DeviceConfig& wanted, bool serial) {
        ApplyResult res;
        res.reader = r;
        std::string why;
        if (!fleet_.Activate(r, &why)) {
            res.error = NotTheReaderFound(why);
            return res;
        }
        const DeviceConfig before = ReadActive(serial);
        DeviceConfig target = wanted;
        // A fleet must not end up with one logical unit id.
        target.luid = cmd_.luid >= 0 ? cmd_.luid : before.luid;
        res.changes =
            ConfigDifferenceItems(ConfigItems(before, serial), ConfigItems(target, serial), true);
        if (res.changes.empty()) {
            res.status = "unchanged";
            return res;
        }
        if (cmd_.dryRun) {
            res.status = "would-change";
            return res;
        }

        WriteConfigImage(dev_, serial, target);
        if (!readerseq::FlashWithRetries(dev_, false, nullptr).ok) {
            const std::string lib = readerseq::LastLibraryError(dev_);
            res.error = "the flash failed 3 times" + (lib.empty() ? "" : " (" + lib + ")") +
                        "; the reader keeps its old configuration";
            return res;
        }
        // What the reader holds now, not what was just put into the library's image.
        if (!readerseq::ReadBack(dev_)) {
            const std::string lib = readerseq::LastLibraryError(dev_);
            res.error = "flashed, but reading it back failed" +
                        (lib.empty() ? "" : " (" + lib + ")") + ": not verified";
            return res;
        }
        const std::vector<std::string> wrong = ConfigDifferences(
            ConfigItems(target, serial), ConfigItems(ReadActive(serial), serial), true);
        if (!wrong.empty()) {
            res.error = "read back differs (flashed -> read back): ";
            for (size_t i = 0; i < wrong.size(); ++i)
                res.error += (i ? "; " : "") + wrong[i];
            return res;
        }
        res.status = "changed";
        return res;
    }

    void PrintApplyLine(const ApplyResult& res) {
        const std::string label = res.reader.Label();
        const std::string status = res.status;
        if (status == "failed") {
            std::fprintf(out_, "%s: FAILED: %s\n", label.c_str(), res.error.c_str());
        } else if (status == "unchanged") {
            std::fprintf(out_, "%s: %s\n", label.c_str(),
                         cmd_.dryRun ? "no change" : "already configured; not flashed");
        } else if (status == "would-change") {
            std::fprintf(out_, "%s: %s\n", label.c_str(),
                         Plural(res.changes.size(), "change").c_str());
            for (const ConfigDifference& c : res.changes)
                std::fprintf(out_, "  %s: %s -> %s\n", c.item.c_str(), c.a.c_str(), c.b.c_str());
        } else {
            std::fprintf(out_, "%s: flashed and verified\n", label.c_str());
        }
    }

    std::string ApplyJson(const std::vector<ApplyResult>& results) {
        size_t counts[4] = {};
        const char* const names[] = {"changed", "unchanged", "would-change", "failed"};
        std::string readers;
        for (size_t i = 0; i < results.size(); ++i) {
            const ApplyResult& res = results[i];
            for (int n = 0; n < 4; ++n)
                counts[n] += std::string(res.status) == names[n];
            std::string changes;
            for (size_t c = 0; c < res.changes.size(); ++c)
                changes += std::string(c ? ", " : "") +
                           "{\"item\": " + JsonString(res.changes[c].item) +
                           ", \"before\": " + JsonString(res.changes[c].a) +
                           ", \"after\": " + JsonString(res.changes[c].b) + "}";
            const ReaderInfo& r = res.reader;
            readers +=
                std::string(i ? "," : "") +
                "\n    {\"position\": " + (r.position > 0 ? std::to_string(r.position) : "null") +
                ", \"kind\": " + JsonString(KindKey(r.serial())) +
                ", \"name\": " + JsonString(r.name) + ", \"luid\": " + std::to_string(r.luid) +
                ", \"status\": " + JsonString(res.status) + ", \"changes\": [" + changes +
                "], \"error\": " + NullOr(res.error) + "}";
        }
        return "{\n  \"template\": " + JsonString(cmd_.file) +
               ",\n  \"dryRun\": " + (cmd_.dryRun ? "true" : "false") + ",\n  \"readers\": [" +
               readers + (results.empty() ? "]" : "\n  ]") +
               ",\n  \"summary\": {\"readers\": " + std::to_string(results.size()) +
               ", \"changed\": " + std::to_string(counts[0]) +
               ", \"unchanged\": " + std::to_string(counts[1]) +
               ", \"wouldChange\": " + std::to_string(counts[2]) +
               ", \"failed\": " + std::to_string(counts[3]) + "}\n}";
    }

    int Apply() {
        if (!Needs({&kSearchEntries, &kReadEntries, &kWriteEntries, &kTemplateInEntries}))
            return kExitUsage;
        const int type = TemplateType(cmd_.file);
        if (type < 0)
            return kExitUsage;

        std::vector<ReaderInfo> targets;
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
            if (!fleet_.Resolve(cmd_.reader, &r, &error))
                return Fail(error);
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

        for (size_t i = 0; i < targets.size(); ++i) {
            const ReaderInfo& r = targets[i];
            ApplyResult res;
            if (loaded) {
                res = ApplyTo(r, wanted, serial);
            } else {
                res.reader = r;
                res.error = NotTheReaderFound(refused[i]);
            }
            if (!cmd_.json)
                PrintApplyLine(res);
            results.push_back(res);
        }

        size_t failed = 0, unchanged = 0, changing = 0;
        std::string names;
        for (const ApplyResult& res : results) {
            const std::string status = res.status;
            if (status == "failed") {
                ++failed;
                names += (names.empty() ? "" : ", ") + res.reader.Label();
            }
            unchanged += status == "unchanged";
            changing += status == "would-change";
        }
        const size_t total = results.size();
        if (cmd_.json) {
            std::fprintf(out_, "%s\n", ApplyJson(results).c_str());
        } else if (cmd_.dryRun) {
            std::fprintf(out_, "dry run: %zu of %s would change; nothing was flashed\n", changing,
                         Plural(total, "reader").c_str());
        } else {
            std::fprintf(out_, "%zu of %s configured and verified", total - failed,
                         Plural(total, "reader").c_str());
            if (unchanged > 0)
                std::fprintf(out_, " (%zu already configured, not flashed)", unchanged);
            std::fprintf(out_, "\n");
        }
        if (failed > 0 && !cmd_.json)
            std::fprintf(out_, "failed: %s\n", names.c_str());
        return failed == 0 ? kExitOk : kExitFailed;
    }

    // --- diff and digest --------------------------------------------------------------------

    /// One side of a diff read into a configuration value. kExitOk, or the exit status after
    /// the message.
    int ReadSide(const DiffSide& side, DeviceConfig* config, bool* serial) {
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
        return LoadTemplate(side.file, *serial, config) ? kExitOk : kExitUsage;
    }

    /// Needs the entries for the sides, and puts a reader under the library's image when
    /// only files are read: the library answers for its image only with a reader active (the
    /// LUID reads 0 otherwise), so reader sides go first.
    bool PrepareSides(std::initializer_list<const DiffSide*> sides) {
        bool anyReader = false, anyFile = false;
        for (const DiffSide* s : sides)
            (s->isReader ? anyReader : anyFile) = true;
        const EntryList none = {};
        if (!Needs({anyReader ? &kSearchEntries : &none, &kReadEntries,
                    anyFile ? &kTemplateInEntries : &none}))
            return false;
        if (!anyReader) {
            const std::vector<ReaderInfo> all = fleet_.All();
            std::string why;
            for (const ReaderInfo& r : all)
                if (fleet_.Activate(r, &why))
                    break;
        }
        return true;
    }

    static std::string ItemsJson(const std::vector<ConfigItem>& items, bool withLuid) {
        std::string out;
        for (const ConfigItem& item : items) {
            if (item.isLuid && !withLuid)
                continue;
            out += std::string(out.empty() ? "" : ", ") + "{\"item\": " + JsonString(item.name) +
                   ", \"value\": " + JsonString(item.text) + "}";
        }
        return "[" + out + "]";
    }

    int Diff() {
        if (!PrepareSides({&cmd_.diffA, &cmd_.diffB}))
            return kExitUsage;
        DeviceConfig a, b;
        bool serialA = false, serialB = false;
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
            std::string list;
            for (size_t i = 0; i < diffs.size(); ++i)
                list += std::string(i ? "," : "") +
                        "\n    {\"item\": " + JsonString(diffs[i].item) +
                        ", \"a\": " + JsonString(diffs[i].a) +
                        ", \"b\": " + JsonString(diffs[i].b) + "}";
            auto side = [&](const DiffSide& s, bool serial, const std::vector<ConfigItem>& items) {
                return "{\"source\": " + JsonString(s.text) +
                       ", \"kind\": " + JsonString(KindKey(serial)) +
                       ", \"items\": " + ItemsJson(items, cmd_.withLuid) + "}";
            };
            std::fprintf(out_,
                         "{\n  \"identical\": %s,\n  \"withLuid\": %s,\n  \"a\": %s,\n  \"b\": "
                         "%s,\n  \"differences\": [%s%s]\n}\n",
                         diffs.empty() ? "true" : "false", cmd_.withLuid ? "true" : "false",
                         side(cmd_.diffA, serialA, itemsA).c_str(),
                         side(cmd_.diffB, serialB, itemsB).c_str(), list.c_str(),
                         diffs.empty() ? "" : "\n  ");
        } else {
            for (const ConfigDifference& d : diffs)
                std::fprintf(out_, "%s: %s -> %s\n", d.item.c_str(), d.a.c_str(), d.b.c_str());
        }
        return diffs.empty() ? kExitOk : kExitFailed;
    }

    /// Reads the one configuration digest and output are about (a template or a reader).
    int ReadOneSide(DeviceConfig* config, bool* serial) {
        if (!PrepareSides({&cmd_.diffA}))
            return kExitUsage;
        return ReadSide(cmd_.diffA, config, serial);
    }

    int Digest() {
        DeviceConfig config;
        bool serial = false;
        if (const int status = ReadOneSide(&config, &serial))
            return status;
        const std::string digest = ConfigDigest(ConfigItems(config, serial), serial);
        if (cmd_.json)
            std::fprintf(out_, "{\"source\": %s, \"kind\": %s, \"digest\": %s}\n",
                         JsonString(cmd_.diffA.text).c_str(), JsonString(KindKey(serial)).c_str(),
                         JsonString(digest).c_str());
        else
            std::fprintf(out_, "%s  %s\n", digest.c_str(), cmd_.diffA.text.c_str());
        return kExitOk;
    }

    /// What the configuration sends for a card (cli/OutputCommand.cpp).
    int Output() {
        DeviceConfig config;
        bool serial = false;
        if (const int status = ReadOneSide(&config, &serial))
            return status;
        return RunOutput(cmd_.output, cmd_.diffA.text, config, serial, cmd_.json, out_, err_);
    }

    // --- factory-reset ----------------------------------------------------------------------

    int FactoryReset() {
        if (!Needs({&kSearchEntries, &kResetEntries}))
            return kExitUsage;
        ReaderInfo r;
        if (const int status = Select(cmd_.reader, &r))
            return status;
        if (!readerseq::ResetToFactory(dev_)) {
            const std::string lib = readerseq::LastLibraryError(dev_);
            return ReaderFailed(r, "the factory reset failed" +
                                       (lib.empty() ? "" : " (" + lib + ")") +
                                       "; the reader keeps its configuration");
        }
        if (!readerseq::ReadBack(dev_)) {
            const std::string lib = readerseq::LastLibraryError(dev_);
            return ReaderFailed(r, "reset, but reading its configuration back failed" +
                                       (lib.empty() ? "" : " (" + lib + ")") + ": not verified");
        }
        std::fprintf(out_, "%s: factory configuration restored\n", r.Label().c_str());
        return kExitOk;
    }

    const Command& cmd_;
    Device& dev_;
    Fleet fleet_;
    std::FILE* out_;
    std::FILE* err_;
};

} // namespace

int RunCommand(const Command& command, Device& device, std::FILE* out, std::FILE* err) {
    int status = Runner(command, device, out, err).Run();
    // Leave no reader connection open behind us, as the window does when it closes.
    Device::Call(device.dllUSBDisconnect);
    Device::Call(device.dllComDisconnect);
    // A result nobody received (a full disk, a closed pipe) is no result.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fprintf(err, "zentrikctl: cannot write the output: %s\n", std::strerror(errno));
        if (status == kExitOk)
            status = kExitFailed;
    }
    return status;
}

} // namespace cli

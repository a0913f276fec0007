// zentrikctl's commands: list, show, save, apply, diff, factory-reset.
#include "cli/Commands.h"

#include "cli/ConfigText.h"
#include "cli/Fleet.h"
#include "config/ConfigImage.h"
#include "reader/ConnectionRules.h"
#include "reader/Device.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <thread>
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
const EntryList kResetEntries = {E::ResetFactoryDflts};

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

/// The folder a new file goes into must exist.
bool CheckWritableFolder(const std::string& path, std::string* error) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *error = "cannot write " + path + ": no folder " + folder;
        return false;
    }
    return true;
}

const char* KindName(int type) {
    return type == VANTOR_DEVICE_SERIAL ? "serial" : "USB";
}

class Runner {
public:
    Runner(const Command& cmd, Device& device, std::FILE* out, std::FILE* err)
        : cmd_(cmd), dev_(device), fleet_(device, cmd.serialFirst, cmd.serialLast), out_(out),
          err_(err) {}

    int Run() {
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
        case Verb::FactoryReset:
            return FactoryReset();
        case Verb::None:
            break;
        }
        return kExitUsage;
    }

private:
    int Fail(const std::string& message) {
        std::fprintf(err_, "zentrikctl: %s\n", message.c_str());
        return kExitUsage;
    }

    /// False (after the message) when the library lacks an entry the command needs.
    bool Needs(std::initializer_list<const EntryList*> lists) {
        const std::string missing = FirstMissing(dev_, lists);
        if (missing.empty())
            return true;
        Fail("the reader library has no entry " + missing + ", which " + cmd_.verbName + " needs");
        return false;
    }

    /// Finds and activates the reader of a selector.
    bool Select(const ReaderSelector& sel, ReaderInfo* reader) {
        std::string error;
        if (!fleet_.Resolve(sel, reader, &error)) {
            Fail(error);
            return false;
        }
        if (!fleet_.Activate(*reader)) {
            Fail(reader->Label() + " did not answer");
            return false;
        }
        return true;
    }

    DeviceConfig ReadActive(bool serial) {
        DeviceConfig config;
        ReadConfigImage(dev_, serial, config);
        return config;
    }

    /// Loads a template into the library's image and reads it, its keystrokes taken as the
    /// given kind's. False (after the message) for an unreadable or damaged file.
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

    std::string ReaderJson(const ReaderInfo& r) {
        return "{\"position\": " + std::to_string(r.position) +
               ", \"kind\": " + JsonString(r.serial() ? "serial" : "usb") +
               ", \"name\": " + JsonString(r.name) + ", \"luid\": " + std::to_string(r.luid) +
               ", \"firmware\": " + JsonString(FirmwareText(r.firmware).ToStdString()) +
               ", \"model\": " + JsonString(r.model) + "}";
    }

    std::string ReaderLine(const ReaderInfo& r) {
        std::string line = std::string(KindName(r.type)) + " " + r.name + ", LUID " +
                           std::to_string(r.luid) + ", firmware " +
                           FirmwareText(r.firmware).ToStdString();
        if (!r.model.empty())
            line += ", model " + r.model;
        return r.position > 0 ? std::to_string(r.position) + ", " + line : line;
    }

    // --- list -------------------------------------------------------------------------------

    int List() {
        if (!Needs({&kSearchEntries}))
            return kExitUsage;
        const std::vector<ReaderInfo> all = fleet_.All();
        for (const ReaderInfo& r : all) {
            std::fprintf(out_, "%2d  %-6s  %-8s  LUID %5d/0x%04X  firmware %-7s  %s\n", r.position,
                         KindName(r.type), r.name.c_str(), r.luid, r.luid,
                         FirmwareText(r.firmware).ToStdString().c_str(), r.model.c_str());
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
        if (!Select(cmd_.reader, &r))
            return kExitUsage;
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
        if (!CheckWritableFolder(cmd_.file, &error))
            return Fail(error);
        ReaderInfo r;
        if (!Select(cmd_.reader, &r))
            return kExitUsage;
        // The library's write can fail for a moment; the window tries three times too.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (Device::Call(dev_.dllWriteDevCfgToFile, cmd_.file.c_str())) {
                std::fprintf(out_, "%s: saved to %s\n", r.Label().c_str(), cmd_.file.c_str());
                return kExitOk;
            }
        }
        std::fprintf(err_, "zentrikctl: %s: could not write %s\n", r.Label().c_str(),
                     cmd_.file.c_str());
        return kExitFailed;
    }

    // --- apply ------------------------------------------------------------------------------

    /// Up to three attempts a second apart, as the window flashes.
    bool Flash() {
        for (int attempt = 1; attempt <= 3; ++attempt) {
            if (static_cast<short>(Device::Call(dev_.dllWriteCfg)) != 0)
                return true;
            if (attempt < 3)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        return false;
    }

    int Apply() {
        if (!Needs({&kSearchEntries, &kReadEntries, &kWriteEntries, &kTemplateInEntries}))
            return kExitUsage;
        const int type = TemplateType(cmd_.file);
        if (type < 0)
            return kExitUsage;

        std::vector<ReaderInfo> targets;
        if (cmd_.all) {
            targets = fleet_.OfType(type);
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

        // The template as the targets will hold it: all of them are of one kind.
        const bool serial = targets[0].serial();
        if (!fleet_.Activate(targets[0]))
            return Fail(targets[0].Label() + " did not answer");
        DeviceConfig wanted;
        if (!LoadTemplate(cmd_.file, serial, &wanted))
            return kExitUsage;

        std::vector<std::string> failed;
        int changing = 0;
        for (const ReaderInfo& r : targets) {
            const std::string label = r.Label();
            if (!fleet_.Activate(r)) {
                std::fprintf(out_, "%s: FAILED: it did not answer\n", label.c_str());
                failed.push_back(label);
                continue;
            }
            const DeviceConfig before = ReadActive(serial);
            DeviceConfig target = wanted;
            // A fleet must not end up with one logical unit id.
            target.luid = cmd_.luid >= 0 ? cmd_.luid : before.luid;
            const std::vector<std::string> changes =
                ConfigDifferences(ConfigItems(before, serial), ConfigItems(target, serial), true);

            if (cmd_.dryRun) {
                if (!changes.empty())
                    ++changing;
                std::fprintf(out_, "%s: %s\n", label.c_str(),
                             changes.empty() ? "no change"
                                             : (std::to_string(changes.size()) +
                                                (changes.size() == 1 ? " change" : " changes"))
                                                   .c_str());
                for (const std::string& c : changes)
                    std::fprintf(out_, "  %s\n", c.c_str());
                continue;
            }

            WriteConfigImage(dev_, serial, target);
            if (!Flash()) {
                std::fprintf(out_,
                             "%s: FAILED: the flash failed 3 times; the reader keeps its "
                             "old configuration\n",
                             label.c_str());
                failed.push_back(label);
                continue;
            }
            Device::Call(dev_.dllReadCfg);
            const DeviceConfig after = ReadActive(serial);
            const std::vector<std::string> wrong =
                ConfigDifferences(ConfigItems(target, serial), ConfigItems(after, serial), true);
            if (!wrong.empty()) {
                std::fprintf(out_, "%s: FAILED: read back differs (flashed -> read back)\n",
                             label.c_str());
                for (const std::string& w : wrong)
                    std::fprintf(out_, "  %s\n", w.c_str());
                failed.push_back(label);
                continue;
            }
            std::fprintf(out_, "%s: flashed and verified\n", label.c_str());
        }

        const size_t total = targets.size();
        if (cmd_.dryRun) {
            std::fprintf(out_, "dry run: %d of %zu reader%s would change; nothing was flashed\n",
                         changing, total, total == 1 ? "" : "s");
            return failed.empty() ? kExitOk : kExitFailed;
        }
        std::fprintf(out_, "%zu of %zu reader%s configured and verified\n", total - failed.size(),
                     total, total == 1 ? "" : "s");
        if (!failed.empty()) {
            std::string names;
            for (const std::string& f : failed)
                names += (names.empty() ? "" : ", ") + f;
            std::fprintf(out_, "failed: %s\n", names.c_str());
        }
        return failed.empty() ? kExitOk : kExitFailed;
    }

    // --- diff -------------------------------------------------------------------------------

    /// One side of a diff read into a configuration value.
    bool ReadSide(const DiffSide& side, DeviceConfig* config, bool* serial) {
        if (side.isReader) {
            ReaderInfo r;
            if (!Select(side.reader, &r))
                return false;
            *serial = r.serial();
            *config = ReadActive(*serial);
            return true;
        }
        const int type = TemplateType(side.file);
        if (type < 0)
            return false;
        *serial = type == VANTOR_DEVICE_SERIAL;
        return LoadTemplate(side.file, *serial, config);
    }

    int Diff() {
        const bool anyReader = cmd_.diffA.isReader || cmd_.diffB.isReader;
        const bool anyFile = !cmd_.diffA.isReader || !cmd_.diffB.isReader;
        const EntryList none = {};
        if (!Needs({anyReader ? &kSearchEntries : &none, &kReadEntries,
                    anyFile ? &kTemplateInEntries : &none}))
            return kExitUsage;
        // The library answers for its image only with a reader active (the LUID reads 0
        // otherwise), so the reader sides go first and two files get any reader there is.
        if (!anyReader) {
            const std::vector<ReaderInfo> all = fleet_.All();
            if (!all.empty())
                fleet_.Activate(all[0]);
        }
        DeviceConfig a, b;
        bool serialA = false, serialB = false;
        const bool fileFirst = !cmd_.diffA.isReader && cmd_.diffB.isReader;
        if (!ReadSide(fileFirst ? cmd_.diffB : cmd_.diffA, fileFirst ? &b : &a,
                      fileFirst ? &serialB : &serialA) ||
            !ReadSide(fileFirst ? cmd_.diffA : cmd_.diffB, fileFirst ? &a : &b,
                      fileFirst ? &serialA : &serialB))
            return kExitUsage;
        const std::vector<std::string> lines =
            ConfigDifferences(ConfigItems(a, serialA), ConfigItems(b, serialB), cmd_.withLuid);
        for (const std::string& line : lines)
            std::fprintf(out_, "%s\n", line.c_str());
        return lines.empty() ? kExitOk : kExitFailed;
    }

    // --- factory-reset ----------------------------------------------------------------------

    int FactoryReset() {
        if (!Needs({&kSearchEntries, &kResetEntries}))
            return kExitUsage;
        ReaderInfo r;
        if (!Select(cmd_.reader, &r))
            return kExitUsage;
        Device::Call(dev_.dllResetFactoryDflts);
        Device::Call(dev_.dllReadCfg);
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
    const int status = Runner(command, device, out, err).Run();
    // Leave no reader connection open behind us, as the window does when it closes.
    Device::Call(device.dllUSBDisconnect);
    Device::Call(device.dllComDisconnect);
    return status;
}

} // namespace cli

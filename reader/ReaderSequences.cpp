// The reader sequences the window and zentrikctl share.
#include "reader/ReaderSequences.h"

#include "vantor/VantorConstants.h"

#include "config/ConfigImage.h"
#include "config/ConfigItems.h"
#include "platform/Process.h"
#include "reader/Device.h"

#include <wx/translation.h>

#include <cstring>
#include <initializer_list>

namespace readerseq {

// --- searching ---------------------------------------------------------------------------------

std::string ActiveReaderName(Device& device) {
    // The buffer starts zeroed, and strnlen stops at the first NUL or at 128 bytes. A reader named
    // COM3 gives 4 bytes; a name left unterminated gives its first 128.
    char name[256] = {};
    Device::Call(device.dllGetDevName, name);
    return std::string(name, strnlen(name, 128));
}

int ActiveReaderType(Device& device) {
    return Device::Call(device.dllGetDevType);
}

std::vector<FoundReader> ListReaders(Device& device, int type, const ListOptions& options,
                                     const std::function<void(const FoundReader&)>& afterEach) {
    std::vector<FoundReader> found;
    // A count of zero or less leaves the loop unrun and the result empty.
    const int count = Device::Call(device.dllGetDevCnt);
    for (int i = 0; i < count; ++i) {
        FoundReader r;
        r.index = i;
        r.type = type;
        // A reader unplugged since the search cannot be selected, and the library would then
        // answer the questions below for the reader selected before it.
        if (!Device::Call(device.dllSetActDev, i)) {
            // Such a reader keeps only its index and the search's type. `afterEach` is not called
            // for it, and none of its other fields are asked.
            r.answered = false;
            found.push_back(r);
            continue;
        }
        // A library may list readers of the other kind too; they belong to the other search.
        if (Device::Call(device.dllGetDevType) != type)
            continue;
        // The firmware version is kept unsigned, exactly as the library returns it.
        r.firmware = Device::Call(device.dllGetFirmwareVersion, 0, 0);
        // Only the low 16 bits are kept, so the value lies in 0..65535. A return of -1 becomes
        // 65535. ActivateSame casts the same way, so the two values compare equal.
        r.luid = static_cast<unsigned short>(Device::Call(device.dllGetLUID));
        // `named` records that the name was asked for. ActivateSame compares names only for such
        // readers, so a USB reader listed without names never fails on an empty name.
        if (type == VANTOR_DEVICE_SERIAL || options.usbNames) {
            r.name = ActiveReaderName(device);
            r.named = true;
        }
        if (options.models) {
            // A null model text leaves `model` empty, and no more than 256 bytes of it are read.
            if (const char* model = Device::Call(device.dllGetPartNumberString))
                r.model = std::string(model, strnlen(model, 256));
        }
        found.push_back(r);
        // `afterEach` gets the stored copy while this reader is still the library's active one.
        // The callback can therefore ask the library more about it.
        if (afterEach)
            afterEach(found.back());
    }
    return found;
}

PortRange OrderedPortRange(int a, int b) {
    // OrderedPortRange(9, 3) gives {3, 9}; equal bounds give a range of one port.
    return a <= b ? PortRange{a, b} : PortRange{b, a};
}

std::vector<FoundReader> SearchUsb(Device& device, const ListOptions& options,
                                   const std::function<void(const FoundReader&)>& afterEach) {
    // `scratch` only receives what USBConnect writes back; it is not read.
    int scratch = 0;
    // The search kind is set before the connection is dropped and made again, so USBConnect
    // searches for USB readers.
    Device::Call(device.dllSetDevTypeSrch, VANTOR_DEVICE_USB);
    Device::Call(device.dllUSBDisconnect);
    Device::Call(device.dllUSBConnect, &scratch);
    return ListReaders(device, VANTOR_DEVICE_USB, options, afterEach);
}

std::vector<FoundReader> SearchSerial(Device& device, PortRange range, const ListOptions& options,
                                      const std::function<void(SearchStep)>& progress,
                                      const std::function<void(const FoundReader&)>& afterEach) {
    // Any USB connection and the previous serial ports are closed before the new range is
    // connected. The pause then falls between ComDisconnect and ComConnect.
    Device::Call(device.dllUSBDisconnect);
    Device::Call(device.dllSetComSrchRange, range.first, range.last);
    Device::Call(device.dllComDisconnect);
    platform::SleepMs(kPortsClosePauseMs);
    Device::Call(device.dllSetDevTypeSrch, VANTOR_DEVICE_SERIAL);
    if (progress)
        progress(SearchStep::Connecting);
    // As in SearchUsb, `scratch` only receives what ComConnect writes back.
    int scratch = 0;
    // A search that found nothing reports 0 and leaves no list worth asking about.
    if ((Device::Call(device.dllComConnect, &scratch) & 0xFFFF) == 0)
        return {};
    // Listing is reported only after ComConnect found readers. An empty search tells the watcher
    // Connecting and nothing more.
    if (progress)
        progress(SearchStep::Listing);
    return ListReaders(device, VANTOR_DEVICE_SERIAL, options, afterEach);
}

void CloseUsb(Device& device) {
    Device::Call(device.dllUSBDisconnect);
}

void CloseSerial(Device& device) {
    Device::Call(device.dllComDisconnect);
}

// --- selecting ---------------------------------------------------------------------------------

bool SelectReader(Device& device, int index) {
    // A negative index is refused without calling the library, so the active reader stays as it
    // was.
    return index >= 0 && Device::Call(device.dllSetActDev, index) != 0;
}

bool ActivateSame(Device& device, const FoundReader& reader, std::string* why) {
    // `refuse` writes the reason only when `why` was given and always yields false, so each check
    // below is a single return.
    auto refuse = [&](const std::string& text) {
        if (why)
            *why = text;
        return false;
    };
    // This check comes first, so an unanswered reader is refused before the library's active
    // reader is changed.
    if (!reader.answered)
        return refuse("it stopped answering while the readers were listed (unplugged?)");
    // The index is checked against the current count. With two readers listed now, a reader found
    // at index 2 is gone.
    if (reader.index < 0 || reader.index >= Device::Call(device.dllGetDevCnt))
        return refuse("it is no longer connected");
    if (!Device::Call(device.dllSetActDev, reader.index))
        return refuse("it is no longer connected");
    const int type = Device::Call(device.dllGetDevType);
    // A negative type means no reader is active, which is reported as a disconnection rather than
    // a different kind of reader.
    if (type != reader.type)
        return refuse(type < 0 ? "it is no longer connected"
                               : "another kind of reader answers in its place");
    const int luid = static_cast<unsigned short>(Device::Call(device.dllGetLUID));
    if (luid != reader.luid)
        return refuse("the reader in its place has logical unit id " + std::to_string(luid) +
                      ", not " + std::to_string(reader.luid) +
                      " (unplugged or replaced since it was found)");
    // The name is asked a second time only to word the refusal.
    if (reader.named && ActiveReaderName(device) != reader.name)
        return refuse("the reader in its place is named " + ActiveReaderName(device) +
                      " (unplugged or replaced since it was found)");
    return true;
}

// --- reading -----------------------------------------------------------------------------------

std::string LastLibraryError(Device& device) {
    // The code is dropped here, and each call asks the library once.
    return LastError(device).text;
}

LibraryError LastError(Device& device) {
    LibraryError e;
    // Codes not listed below leave `text` empty.
    e.code = Device::Call(device.dllGetLastLibErr);
    // Marked for the catalog: the window shows them in its language (wxGetTranslation).
    switch (e.code) {
    case VANTOR_ERROR_NO_READER:
        // wxTRANSLATE leaves the English text unchanged; translation happens where the text is
        // shown.
        e.text = wxTRANSLATE("no reader answers");
        break;
    case VANTOR_ERROR_ARGUMENT:
        e.text = wxTRANSLATE("the library refused an argument");
        break;
    case VANTOR_ERROR_FLASH:
        e.text = wxTRANSLATE("the reader's flash failed");
        break;
    case VANTOR_ERROR_FILE:
        e.text = wxTRANSLATE("the file could not be read or written");
        break;
    case VANTOR_ERROR_FILE_DAMAGED:
        e.text = wxTRANSLATE("the file is damaged (its checksum does not match)");
        break;
    case VANTOR_ERROR_FILE_VERSION:
        e.text = wxTRANSLATE("the file was made by a version the library does not know");
        break;
    case VANTOR_ERROR_FILE_RANGE:
        e.text = wxTRANSLATE("the file holds a value out of range");
        break;
    case VANTOR_ERROR_FILE_FORMAT:
        e.text =
            wxTRANSLATE("the file is not a reader configuration, or it is cut short or garbled");
        break;
    case VANTOR_ERROR_BUSY:
        e.text = wxTRANSLATE("another program holds the readers and does not let go of them");
        break;
    default:
        break;
    }
    return e;
}

bool ReadBack(Device& device, bool serial, DeviceConfig* config, LibraryError* error) {
    // A zero result is a failure. `error` is optional, and *config stays untouched. On success,
    // `config` must point to a configuration.
    if (Device::Call(device.dllReadCfg) == 0) {
        if (error)
            *error = LastError(device);
        return false;
    }
    ReadConfigImage(device, serial, *config);
    return true;
}

bool ReadAfterPause(Device& device, bool serial, DeviceConfig* config, LibraryError* error) {
    // The pause is taken every time, even when the reader would already answer.
    platform::SleepMs(kReadPauseMs);
    return ReadBack(device, serial, config, error);
}

// --- retries -----------------------------------------------------------------------------------

RetryResult Retry(int attempts, int delayMs,
                  const std::function<bool(int attempt, std::string* error)>& attempt) {
    RetryResult result;
    // An `attempts` of zero or less runs no try and gives ok false with 0 tries. For example, with
    // 3 attempts and 1000 ms, two failures then a success give tries 3, two pauses, and ok true,
    // while lastError still holds the second try's text.
    for (int n = 1; n <= attempts; ++n) {
        result.tries = n;
        // Each try gets a fresh string. A try that fails without writing one leaves lastError
        // empty, not the text of the try before.
        std::string error;
        if (attempt(n, &error)) {
            result.ok = true;
            return result;
        }
        result.lastError = error;
        // The pause is for the next try: none after the last.
        if (delayMs > 0 && n < attempts)
            platform::SleepMs(delayMs);
    }
    return result;
}

// --- flashing ----------------------------------------------------------------------------------

FlashResult FlashAndVerify(Device& device, bool serial, const DeviceConfig& wanted,
                           const std::function<void(FlashStep)>& progress) {
    auto tell = [&](FlashStep step) {
        if (progress)
            progress(step);
    };
    FlashResult result;
    // The image is filled once, and every try flashes the same image.
    WriteConfigImage(device, serial, wanted);
    result.flash = Retry(kFlashAttempts, kFlashRetryMs, [&](int, std::string* error) {
        tell(FlashStep::Trying);
        // Only the low 16 bits of the result count, so a return of 0x10000 is taken as a failure.
        const bool ok = static_cast<short>(Device::Call(device.dllWriteCfg)) != 0;
        // Only the words are kept; the library's code is not kept for a failed flash.
        if (!ok)
            *error = LastLibraryError(device);
        // Each try reports Trying, then Done or Failed, before Retry decides on a pause.
        tell(ok ? FlashStep::Done : FlashStep::Failed);
        return ok;
    });
    // A failed flash returns with readBack false and no differences, so Verified() is false.
    if (!result.flash.ok)
        return result;
    tell(FlashStep::Verifying);
    // What the reader holds now, not what was just put into the library's image.
    result.readBack = ReadBack(device, serial, &result.held, &result.readError);
    if (result.readBack)
        result.differences =
            ConfigDifferences(ConfigItems(wanted, serial), ConfigItems(result.held, serial), true);
    return result;
}

// --- factory reset -----------------------------------------------------------------------------

ResetResult FactoryReset(Device& device, bool serial) {
    ResetResult result;
    platform::SleepMs(kResetPauseMs);
    // `error` is filled only when the reset failed; on success it stays at code 0 with no text.
    result.reset = Device::Call(device.dllResetFactoryDflts) != 0;
    if (!result.reset)
        result.error = LastError(device);
    // Read either way: what is shown is then what the reader holds.
    result.readBack = ReadAfterPause(device, serial, &result.held, &result.readError);
    return result;
}

// --- templates ---------------------------------------------------------------------------------

bool TemplateFile::Read(const std::string& path, std::string* error) {
    // ReadSmallFile enforces the size limit and fills the reason when it fails.
    if (!platform::ReadSmallFile(path, kTemplateMaxBytes, &bytes_, error))
        return false;
    // The copy is named after the last path component: a/b/t.cfg gives t.cfg, and a path without a
    // slash is used whole.
    const size_t slash = path.find_last_of('/');
    return copy_.Make(bytes_, slash == std::string::npos ? path : path.substr(slash + 1), error);
}

int TemplateKind(Device& device, const TemplateFile& file) {
    // Only the low 16 bits are looked at. Any kind other than the two reader kinds, including a
    // failure, gives -1.
    const unsigned type = static_cast<unsigned short>(
        Device::Call(device.dllReadDevTypeFromFile, file.LibraryPath().c_str()));
    return type == VANTOR_DEVICE_USB || type == VANTOR_DEVICE_SERIAL ? static_cast<int>(type) : -1;
}

bool LoadTemplate(Device& device, const TemplateFile& file, bool serial, DeviceConfig* config,
                  LibraryError* error) {
    // The library reads the private copy, so the bytes loaded are those held in `file`.
    if (Device::Call(device.dllReadDevCfgFmFile, file.LibraryPath().c_str()) == 0) {
        if (error)
            *error = LastError(device);
        return false;
    }
    ReadConfigImage(device, serial, *config);
    return true;
}

RetryResult SaveTemplate(Device& device, const std::string& path) {
    // A delay of 0 makes Retry run the tries back to back.
    return Retry(kTemplateSaveAttempts, 0, [&](int, std::string* error) {
        const bool ok = Device::Call(device.dllWriteDevCfgToFile, path.c_str()) != 0;
        if (!ok)
            *error = LastLibraryError(device);
        return ok;
    });
}

// --- what a program needs ----------------------------------------------------------------------

namespace {

using E = VantorEntry;
using EntryList = std::initializer_list<VantorEntry>;

// FirstMissingEntry checks only the entries listed in these lists. A sequence that calls an entry
// not listed is not covered by the check.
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
// ReadCfg is included because FlashAndVerify reads the reader back after the flash.
const EntryList kFlashEntries = {E::setCfgFlags_bHaltKBSnd,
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
// ReadCfg is included for the read-back that FactoryReset makes after the reset.
const EntryList kResetEntries = {E::ResetFactoryDflts, E::ReadCfg};

// Reset, like any value not matched above, leaves the switch and gets the reset list.
const EntryList& EntriesOf(Needs group) {
    switch (group) {
    case Needs::Search:
        return kSearchEntries;
    case Needs::ReadImage:
        return kReadEntries;
    case Needs::Flash:
        return kFlashEntries;
    case Needs::TemplateIn:
        return kTemplateInEntries;
    case Needs::TemplateOut:
        return kTemplateOutEntries;
    case Needs::Reset:
        break;
    }
    return kResetEntries;
}

} // namespace

// Groups are checked in the order given, and entries in list order, so the name returned is the
// first gap met. An empty `groups` gives an empty string.
std::string FirstMissingEntry(const Device& device, const std::vector<Needs>& groups) {
    for (const Needs group : groups)
        for (const VantorEntry entry : EntriesOf(group))
            if (!device.Bound(entry))
                return Device::EntryName(entry);
    return {};
}

} // namespace readerseq

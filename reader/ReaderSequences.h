// The reader library's call sequences, written once and without a window; the window and
// zentrikctl both go through them and name none of the entries they call: searching for USB
// readers and over a serial port range, selecting a reader found and checking it is still that
// reader, reading a reader, flashing with retries and verifying by reading back, a factory
// reset with its read-back, and saving and loading templates. Every library result is checked
// and handed back (the attempts, the library's last error, what differs); waits go through
// platform::SleepMs, the one sleep seam both programs share (tests replace it).
#pragma once

#include "config/ConfigModel.h"
#include "platform/Files.h"

#include <functional>
#include <string>
#include <vector>

class Device;

namespace readerseq {

// --- searching ---------------------------------------------------------------------------------

/// A reader as one search of the library found it.
struct FoundReader {
    int index = -1; ///< the library's reader index in that search's list
    int type = 0;   ///< VANTOR_DEVICE_USB or VANTOR_DEVICE_SERIAL
    unsigned firmware = 0;
    int luid = 0;       ///< 0..65535
    std::string name;   ///< the port name the library reports (ISO-8859-1 bytes); may be empty
    bool named = false; ///< whether the name was asked for (USB readers only when wanted)
    std::string model;  ///< the model text (ISO-8859-1 bytes), when asked for
    /// False for a reader the search listed that could not be selected when it was asked
    /// about (unplugged meanwhile): only its index and the search's type are known.
    bool answered = true;
};

/// What a listing asks about each reader beyond its type, firmware and logical unit id.
struct ListOptions {
    bool usbNames = false; ///< the port name of USB readers too (serial ones always)
    bool models = false;   ///< the model text
};

/// The active reader's port name: the library writes it into a buffer of 256 bytes and may
/// leave it unterminated, so no more than 128 bytes are read.
std::string ActiveReaderName(Device& device);

/// The active reader's kind (VANTOR_DEVICE_USB or VANTOR_DEVICE_SERIAL; negative for none).
int ActiveReaderType(Device& device);

/// The readers of `type` in the library's current list (from its last search), in list order.
/// For each index: SetActDev, then (only when it succeeded) GetDevType (another type is
/// skipped), GetFirmwareVersion(0, 0), GetLUID, GetDevName for a serial reader (for a USB one
/// too with usbNames) and GetPartNumberString with models. A reader that cannot be selected is
/// returned with answered false, never as a copy of the reader selected before. `afterEach`
/// runs for each reader that answered, while it is still the active one.
std::vector<FoundReader> ListReaders(Device& device, int type, const ListOptions& options,
                                     const std::function<void(const FoundReader&)>& afterEach);

/// The port range of a serial search, first <= last: a range given the wrong way round is
/// searched the right way round.
struct PortRange {
    int first = 1;
    int last = 8;
};
PortRange OrderedPortRange(int a, int b);

/// The USB search: SetDevTypeSrch(USB), USBDisconnect (a search starts from no connection),
/// USBConnect, then the listing.
std::vector<FoundReader> SearchUsb(Device& device, const ListOptions& options,
                                   const std::function<void(const FoundReader&)>& afterEach);

/// What a serial search tells the one watching, before each slow step.
enum class SearchStep {
    Connecting, ///< the ports are about to be opened (ComConnect)
    Listing,    ///< readers answered; they are about to be asked one by one
};

constexpr int kPortsClosePauseMs = 500;

/// The serial search over `range`: USBDisconnect, SetComSrchRange, ComDisconnect, a pause of
/// half a second (the ports need it after closing before they are opened again),
/// SetDevTypeSrch(SERIAL), ComConnect; when that found readers, the listing.
std::vector<FoundReader> SearchSerial(Device& device, PortRange range, const ListOptions& options,
                                      const std::function<void(SearchStep)>& progress,
                                      const std::function<void(const FoundReader&)>& afterEach);

/// Closes the USB connection (USBDisconnect) or the serial ports (ComDisconnect).
void CloseUsb(Device& device);
void CloseSerial(Device& device);

// --- selecting ---------------------------------------------------------------------------------

/// Makes the reader at `index` of the last search's list the active one (SetActDev, which
/// also brings its configuration into the library's image). False when the library refuses:
/// the reader is gone.
bool SelectReader(Device& device, int index);

/// Makes `reader` the library's active reader again (SetActDev with its index, in the list of
/// the same search) and checks that it is still the reader that was found: same type, logical
/// unit id and port name. A reader unplugged since, or another reader now at that index, gives
/// false with the reason in *why; nothing is written then.
bool ActivateSame(Device& device, const FoundReader& reader, std::string* why);

// --- reading -----------------------------------------------------------------------------------

/// The library's last error: its code (GetLastLibErr) and the code in words (empty when the
/// library gives none).
struct LibraryError {
    int code = 0;
    std::string text;
};

/// The reader library's last error, read once.
LibraryError LastError(Device& device);

/// The library's last error code (GetLastLibErr) in words, for a failure message: "no reader
/// answers", "the reader's flash failed", ...; empty when the library gives none. The texts
/// are marked for the catalog (the window shows them translated).
std::string LastLibraryError(Device& device);

/// ReadCfg, checked: the reader's flash into the library's image, and the image into *config
/// (keystrokes read as a serial or a USB reader's). False (with the library's last error)
/// when the read failed; *config is left alone then, as the image still holds what it held.
bool ReadBack(Device& device, bool serial, DeviceConfig* config, LibraryError* error = nullptr);

constexpr int kReadPauseMs = 1000;

/// A read of a reader that was just spoken to: the pause it needs before it answers a full
/// read, then ReadBack.
bool ReadAfterPause(Device& device, bool serial, DeviceConfig* config,
                    LibraryError* error = nullptr);

// --- retries -----------------------------------------------------------------------------------

/// One bounded retry: up to `attempts` tries of `attempt` (given the try's number from 1), with
/// `delayMs` through the sleep seam between two tries. The error the last failed try left is
/// kept.
struct RetryResult {
    bool ok = false;
    int tries = 0;
    std::string lastError;
};
RetryResult Retry(int attempts, int delayMs,
                  const std::function<bool(int attempt, std::string* error)>& attempt);

constexpr int kFlashAttempts = 3;
constexpr int kFlashRetryMs = 1000;
constexpr int kTemplateSaveAttempts = 3;

// --- flashing ----------------------------------------------------------------------------------

/// What a flash tells the one watching: before each try, after it, and (Verifying) once the
/// flash took, before the reader is read back. The library may be called from the callback.
enum class FlashStep { Trying, Done, Failed, Verifying };

/// What a flash did.
struct FlashResult {
    RetryResult flash;      ///< the tries of WriteCfg; lastError: the library's, in words
    bool readBack = false;  ///< the reader was read back after the flash
    LibraryError readError; ///< why the read-back failed
    DeviceConfig held;      ///< what the reader gave back (when readBack)
    /// "item: flashed -> read back", logical unit id included; empty when the reader holds
    /// what was flashed.
    std::vector<std::string> differences;

    bool Verified() const { return flash.ok && readBack && differences.empty(); }
};

/// Puts `wanted` into the library's image, flashes it (WriteCfg, up to three tries a second
/// apart: the reader needs the pause before it takes the next one), and when the flash took,
/// reads the reader back (ReadCfg) and compares what it holds with what was flashed.
FlashResult FlashAndVerify(Device& device, bool serial, const DeviceConfig& wanted,
                           const std::function<void(FlashStep)>& progress);

// --- factory reset -----------------------------------------------------------------------------

constexpr int kResetPauseMs = 1000;

struct ResetResult {
    bool reset = false;     ///< the reader reported the reset done
    LibraryError error;     ///< why the reset failed
    bool readBack = false;  ///< the reader was read back after it
    LibraryError readError; ///< why the read-back failed
    DeviceConfig held;      ///< what the reader holds now (when readBack)
};

/// The factory configuration into the reader's flash: a pause, ResetFactoryDflts (checked),
/// and, whether the reset took or not, a read of the reader after its pause, so what is shown
/// is what the reader holds.
ResetResult FactoryReset(Device& device, bool serial);

// --- templates ---------------------------------------------------------------------------------

/// Templates are files of at most this size.
constexpr size_t kTemplateMaxBytes = 1 << 20;

/// A template file read once: its bytes in memory and a private copy of them that the library
/// is given, so every check and the load see the same bytes, whatever happens to the file.
class TemplateFile {
public:
    /// Reads the file (a regular file, at most kTemplateMaxBytes). False with the reason.
    bool Read(const std::string& path, std::string* error);
    const std::string& Bytes() const { return bytes_; }
    /// The path the library reads.
    const std::string& LibraryPath() const { return copy_.Path(); }

private:
    std::string bytes_;
    platform::PrivateCopy copy_;
};

/// The reader kind a template was made by (ReadDevTypeFromFile): VANTOR_DEVICE_USB or
/// VANTOR_DEVICE_SERIAL, or -1 when it holds no configuration the library takes.
int TemplateKind(Device& device, const TemplateFile& file);

/// Loads the template into the library's image (ReadDevCfgFmFile) and reads the image into
/// *config, its keystrokes taken as the given kind's. False with the library's last error.
bool LoadTemplate(Device& device, const TemplateFile& file, bool serial, DeviceConfig* config,
                  LibraryError* error);

/// WriteDevCfgToFile(path) up to three times, without waiting: the library's file write can
/// fail for a moment. lastError: the library's, in words.
RetryResult SaveTemplate(Device& device, const std::string& path);

// --- what a program needs ----------------------------------------------------------------------

/// The groups of library entries the sequences above call.
enum class Needs {
    Search,      ///< the searches, selecting and checking a reader
    ReadImage,   ///< the library's image read into a configuration
    Flash,       ///< the image filled, flashed and read back
    TemplateIn,  ///< a template's kind and its load
    TemplateOut, ///< a template saved
    Reset,       ///< the factory reset and its read-back
};

/// The first entry of the groups that the bound library lacks; empty when it has them all.
std::string FirstMissingEntry(const Device& device, const std::vector<Needs>& groups);

} // namespace readerseq

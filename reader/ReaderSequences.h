// The reader library's call sequences that the window and zentrikctl both need, written once and
// without a window: listing the readers a search found, making a found reader active again and
// checking it is still that reader, flashing with retries, saving a template with retries, and
// a factory reset with its read-back. Every library result is checked and handed back; waits go
// through platform::SleepMs, the one sleep seam both programs share (tests replace it).
#pragma once

#include <functional>
#include <string>
#include <vector>

class Device;

namespace readerseq {

/// A reader as one search of the library found it.
struct FoundReader {
    int index = -1; ///< the library's reader index in that search's list
    int type = 0;   ///< VANTOR_DEVICE_USB or VANTOR_DEVICE_SERIAL
    unsigned firmware = 0;
    int luid = 0;       ///< 0..65535
    std::string name;   ///< the port name the library reports (ISO-8859-1 bytes); may be empty
    bool named = false; ///< whether the name was asked for (USB readers only when wanted)
};

/// The active reader's port name: the library writes it into a buffer of 256 bytes and may
/// leave it unterminated, so no more than 128 bytes are read.
std::string ActiveReaderName(Device& device);

/// The readers of `type` in the library's current list (from its last search), in list order.
/// For each index: SetActDev, GetDevType (another type is skipped), GetFirmwareVersion(0, 0),
/// GetLUID, and GetDevName for a serial reader (for a USB one too when usbNames). `afterEach`
/// runs while that reader is still the active one.
std::vector<FoundReader> ListReaders(Device& device, int type, bool usbNames,
                                     const std::function<void(const FoundReader&)>& afterEach);

/// The port range of a serial search, first <= last: a range given the wrong way round is
/// searched the right way round.
struct PortRange {
    int first = 1;
    int last = 8;
};
PortRange OrderedPortRange(int a, int b);

/// Makes `reader` the library's active reader again (SetActDev with its index, in the list of
/// the same search) and checks that it is still the reader that was found: same type, logical
/// unit id and port name. A reader unplugged since, or another reader now at that index, gives
/// false with the reason in *why; nothing is written then.
bool ActivateSame(Device& device, const FoundReader& reader, std::string* why);

/// One bounded retry: up to `attempts` tries of `attempt` (given the try's number from 1), with
/// `delayMs` through the sleep seam after each failed try (after the last one too when
/// waitAfterLast). The error text the last failed try left is kept.
struct RetryResult {
    bool ok = false;
    int tries = 0;
    std::string lastError;
};
RetryResult Retry(int attempts, int delayMs, bool waitAfterLast,
                  const std::function<bool(int attempt, std::string* error)>& attempt);

constexpr int kFlashAttempts = 3;
constexpr int kFlashRetryMs = 1000;
constexpr int kTemplateSaveAttempts = 3;

/// What a flash tells the one watching, before and after each try.
enum class FlashStep { Trying, Done, Failed };

/// WriteCfg, up to three tries a second apart (the reader needs the pause before it takes the
/// next one). `progress` hears each step. waitAfterLast: the window waits after the third
/// failure too, before it tells the person.
RetryResult FlashWithRetries(Device& device, bool waitAfterLast,
                             const std::function<void(FlashStep)>& progress);

/// WriteDevCfgToFile(path) up to three times, without waiting: the library's file write can
/// fail for a moment.
RetryResult SaveTemplateWithRetries(Device& device, const char* path);

/// ReadCfg: the reader's flash into the library's image. False when the read failed; the
/// image then still holds what it held before, which is not the reader's configuration.
bool ReadBack(Device& device);

/// ResetFactoryDflts, checked: false when the reader reports that the reset failed.
bool ResetToFactory(Device& device);

/// The library's last error code (GetLastLibErr) in words, for a failure message: "no reader",
/// "bad argument", "the reader's flash failed", "file not read or written"; empty when the
/// library gives none.
std::string LastLibraryError(Device& device);

} // namespace readerseq

// The reader sequences the window and zentrikctl share.
#include "reader/ReaderSequences.h"

#include "vantor/VantorConstants.h"

#include "platform/Process.h"
#include "reader/Device.h"

#include <wx/translation.h>

#include <cstring>

namespace readerseq {

std::string ActiveReaderName(Device& device) {
    char name[256] = {};
    Device::Call(device.dllGetDevName, name);
    return std::string(name, strnlen(name, 128));
}

std::vector<FoundReader> ListReaders(Device& device, int type, bool usbNames,
                                     const std::function<void(const FoundReader&)>& afterEach) {
    std::vector<FoundReader> found;
    const int count = Device::Call(device.dllGetDevCnt);
    for (int i = 0; i < count; ++i) {
        Device::Call(device.dllSetActDev, i);
        // A library may list readers of the other kind too; they belong to the other search.
        if (Device::Call(device.dllGetDevType) != type)
            continue;
        FoundReader r;
        r.index = i;
        r.type = type;
        r.firmware = Device::Call(device.dllGetFirmwareVersion, 0, 0);
        r.luid = static_cast<unsigned short>(Device::Call(device.dllGetLUID));
        if (type == VANTOR_DEVICE_SERIAL || usbNames) {
            r.name = ActiveReaderName(device);
            r.named = true;
        }
        found.push_back(r);
        if (afterEach)
            afterEach(found.back());
    }
    return found;
}

PortRange OrderedPortRange(int a, int b) {
    return a <= b ? PortRange{a, b} : PortRange{b, a};
}

bool ActivateSame(Device& device, const FoundReader& reader, std::string* why) {
    auto refuse = [&](const std::string& text) {
        if (why)
            *why = text;
        return false;
    };
    if (reader.index < 0 || reader.index >= Device::Call(device.dllGetDevCnt))
        return refuse("it is no longer connected");
    Device::Call(device.dllSetActDev, reader.index);
    const int type = Device::Call(device.dllGetDevType);
    if (type != reader.type)
        return refuse(type < 0 ? "it is no longer connected"
                               : "another kind of reader answers in its place");
    const int luid = static_cast<unsigned short>(Device::Call(device.dllGetLUID));
    if (luid != reader.luid)
        return refuse("the reader in its place has logical unit id " + std::to_string(luid) +
                      ", not " + std::to_string(reader.luid) +
                      " (unplugged or replaced since it was found)");
    if (reader.named && ActiveReaderName(device) != reader.name)
        return refuse("the reader in its place is named " + ActiveReaderName(device) +
                      " (unplugged or replaced since it was found)");
    return true;
}

RetryResult Retry(int attempts, int delayMs, bool waitAfterLast,
                  const std::function<bool(int attempt, std::string* error)>& attempt) {
    RetryResult result;
    for (int n = 1; n <= attempts; ++n) {
        result.tries = n;
        std::string error;
        if (attempt(n, &error)) {
            result.ok = true;
            return result;
        }
        result.lastError = error;
        if (delayMs > 0 && (n < attempts || waitAfterLast))
            platform::SleepMs(delayMs);
    }
    return result;
}

RetryResult FlashWithRetries(Device& device, bool waitAfterLast,
                             const std::function<void(FlashStep)>& progress) {
    auto tell = [&](FlashStep step) {
        if (progress)
            progress(step);
    };
    return Retry(kFlashAttempts, kFlashRetryMs, waitAfterLast, [&](int, std::string*) {
        tell(FlashStep::Trying);
        const bool ok = static_cast<short>(Device::Call(device.dllWriteCfg)) != 0;
        tell(ok ? FlashStep::Done : FlashStep::Failed);
        return ok;
    });
}

RetryResult SaveTemplateWithRetries(Device& device, const char* path) {
    return Retry(kTemplateSaveAttempts, 0, false, [&](int, std::string*) {
        return Device::Call(device.dllWriteDevCfgToFile, path) != 0;
    });
}

bool ReadBack(Device& device) {
    return Device::Call(device.dllReadCfg) != 0;
}

bool ResetToFactory(Device& device) {
    return Device::Call(device.dllResetFactoryDflts) != 0;
}

std::string LastLibraryError(Device& device) {
    // Marked for the catalog: the window shows them in its language (wxGetTranslation).
    switch (Device::Call(device.dllGetLastLibErr)) {
    case VANTOR_ERROR_NO_READER:
        return wxTRANSLATE("no reader answers");
    case VANTOR_ERROR_ARGUMENT:
        return wxTRANSLATE("the library refused an argument");
    case VANTOR_ERROR_FLASH:
        return wxTRANSLATE("the reader's flash failed");
    case VANTOR_ERROR_FILE:
        return wxTRANSLATE("the file could not be read or written");
    case VANTOR_ERROR_FILE_DAMAGED:
        return wxTRANSLATE("the file is damaged (its checksum does not match)");
    case VANTOR_ERROR_FILE_VERSION:
        return wxTRANSLATE("the file was made by a version the library does not know");
    case VANTOR_ERROR_FILE_RANGE:
        return wxTRANSLATE("the file holds a value out of range");
    case VANTOR_ERROR_FILE_FORMAT:
        return wxTRANSLATE("the file is not a reader configuration, or it is cut short or garbled");
    case VANTOR_ERROR_BUSY:
        return wxTRANSLATE("another program holds the readers and does not let go of them");
    default:
        return {};
    }
}

} // namespace readerseq

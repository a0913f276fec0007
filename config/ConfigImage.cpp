// The library call sequences of a configuration read and write, and the key bytes <-> token
// text conversions they need.
#include "config/ConfigImage.h"

#include "keys/AsciiTokens.h"
#include "keys/ScancodeTokens.h"
#include "reader/Device.h"

#include <algorithm>
#include <cstring>

int KeyBytesInUse(int keyCount, bool serial) {
    const int count = std::clamp(keyCount, 0, FieldKeyCapacity(serial));
    return serial ? count : 2 * count;
}

// USB keystroke k sits in bytes 2k (low) and 2k+1 (high), so bytes 0x1E, 0x00 give 0x00*256 + 0x1E
// = 30. The cast to short makes a high byte of 0x80 or more give a negative value.
wxString KeyBytesToTokenText(const unsigned char bytes[kFieldKeyBytes], int keyCount, bool serial) {
    const int count = std::clamp(keyCount, 0, FieldKeyCapacity(serial));
    wxString text;
    for (int k = 0; k < count; ++k) {
        wxString token;
        bool ok;
        if (serial)
            ok = AsciiToTokenString(bytes[k], token);
        else
            ok = ScancodeToTokenString(static_cast<short>(bytes[2 * k + 1] * 256 + bytes[2 * k]),
                                       token);
        // A keystroke with no text adds nothing, so the text can hold fewer tokens than keyCount.
        // This is why item comparisons go by the bytes.
        if (ok)
            text += token;
    }
    return text;
}

void TokenTextToKeyBytes(const wxString& text, bool serial, unsigned char bytes[kFieldKeyBytes],
                         int& keyCount) {
    // Cleared first, so every byte the tokenizer does not write is 0.
    std::memset(bytes, 0, kFieldKeyBytes);
    if (serial)
        TokenizeStringToAscii(text, bytes, keyCount, kSerialKeyCapacity);
    else
        TokenizeStringToScancode(text, bytes, keyCount, kUsbKeyCapacity);
}

void ReadConfigImage(Device& device, bool serial, DeviceConfig& config) {
    for (int i = 1; i <= kUserFieldCount; ++i) {
        UserField& r = config.Field[i];
        // The count is cut to the capacity before it decides how many bytes to fetch, so a larger
        // count from the library never indexes past the key bytes.
        const int count = std::clamp<int>(Device::Call(device.dllGetFieldKeyCount, i), 0,
                                          FieldKeyCapacity(serial));
        // Clears bytes left over from whatever config held before, so the bytes past those in use
        // are 0.
        std::memset(r.keydata, 0, sizeof r.keydata);
        const int bytesInUse = KeyBytesInUse(count, serial);
        for (int b = 0; b < bytesInUse; ++b)
            r.keydata[b] =
                static_cast<unsigned char>(Device::Call(device.dllGetFieldKeydata, i, b));
        r.keyCount = count;
        // The text comes from the same cut count as the bytes, so both describe the same
        // keystrokes.
        r.keyText = KeyBytesToTokenText(r.keydata, count, serial);

        r.enable = Device::Call(device.dllGetFieldEnable, i) != 0;
        r.skip = Device::Call(device.dllGetFieldSkip, i) != 0;
        r.track = Device::Call(device.dllGetFieldTrack, i);
        r.magField = Device::Call(device.dllGetFieldMagField, i);
        r.offset = Device::Call(device.dllGetFieldOffset, i);
        r.length = Device::Call(device.dllGetFieldLength, i);
        r.term = Device::Call(device.dllGetFieldTerm, i);
        r.showLRC = Device::Call(device.dllGetFieldShowLRC, i) != 0;
        r.showSepSen = Device::Call(device.dllGetFieldShowSepSen, i) != 0;
        r.ignoreLRC = Device::Call(device.dllGetFieldIgnoreLRC, i) != 0;
    }

    config.quietMode = Device::Call(device.dllgetHaltKBSnd) != 0;
    config.numericKeypad = Device::Call(device.dllgetUseNumKP) != 0;
    config.keyPressMs = Device::Call(device.dllgetUSBKeyPressTime);
    config.keyReleaseMs = Device::Call(device.dllgetUSBKeyReleaseTime);
    for (int state = VANTOR_LED_READY; state < VANTOR_LED_STATES; ++state)
        config.led[state] = Device::Call(device.dllGetLED, state);
    config.TrackEnables = Device::Call(device.dllGetTrackEnables);
    // Each beeper is kept as one value, with the count and the long flag together; WriteBeeper
    // splits it again.
    config.goodReadBeeper = Device::Call(device.dllGetBeeper, VANTOR_BEEPER_GOOD_READ);
    config.badReadBeeper = Device::Call(device.dllGetBeeper, VANTOR_BEEPER_BAD_READ);
    config.luid = Device::Call(device.dllGetLUID);
}

namespace {

// The value is split into its masked count and a 0/1 long flag. A count of 2 with VANTOR_BEEP_LONG
// set goes out as 2 and 1.
void WriteBeeper(Device& device, short which, unsigned int value) {
    Device::Call(device.dllSetBeeper, which, value & VANTOR_BEEP_COUNT_MASK,
                 (value & VANTOR_BEEP_LONG) ? 1 : 0);
}

} // namespace

void WriteConfigImage(Device& device, bool serial, const DeviceConfig& config) {
    Device::Call(device.dllsetHaltKBSnd, config.quietMode ? 1 : 0);
    Device::Call(device.dllsetUseNumKP, config.numericKeypad ? 1 : 0);
    Device::Call(device.dllsetUSBKeyPressTime, config.keyPressMs);
    Device::Call(device.dllsetUSBKeyReleaseTime, config.keyReleaseMs);
    // Only the low 16 bits go out: a luid of 65537 is written as 1.
    Device::Call(device.dllSetLUID, config.luid & 0xFFFF);

    for (int i = 1; i <= kUserFieldCount; ++i) {
        const UserField& r = config.Field[i];
        Device::Call(device.dllSetFieldEnable, i, r.enable ? 1 : 0);
        Device::Call(device.dllSetFieldSkip, i, r.skip ? 1 : 0);
        Device::Call(device.dllSetFieldLength, i, r.length);
        Device::Call(device.dllSetFieldMagField, i, r.magField);
        Device::Call(device.dllSetFieldOffset, i, r.offset);
        Device::Call(device.dllSetFieldShowSepSen, i, r.showSepSen ? 1 : 0);
        Device::Call(device.dllSetFieldShowLRC, i, r.showLRC ? 1 : 0);
        Device::Call(device.dllSetFieldIgnoreLRC, i, r.ignoreLRC ? 1 : 0);
        Device::Call(device.dllSetFieldTerm, i, r.term);
        Device::Call(device.dllSetFieldTrack, i, r.track);
        // keyCount goes out as stored, while the bytes in use below are worked out from it cut to
        // the capacity.
        Device::Call(device.dllSetFieldKeyCount, i, r.keyCount);
        // All 16 bytes always go out, so bytes left over from longer keystrokes are cleared.
        const int bytesInUse = KeyBytesInUse(r.keyCount, serial);
        // With a USB count of 3, bytes 0..5 carry keydata and bytes 6..15 are sent as 0.
        for (int k = 0; k < kFieldKeyBytes; ++k)
            Device::Call(device.dllSetFieldKeydata, i, k, k < bytesInUse ? r.keydata[k] : 0);
    }

    for (int state = VANTOR_LED_READY; state < VANTOR_LED_STATES; ++state)
        Device::Call(device.dllSetLED, state, config.led[state]);
    WriteBeeper(device, VANTOR_BEEPER_GOOD_READ, config.goodReadBeeper);
    WriteBeeper(device, VANTOR_BEEPER_BAD_READ, config.badReadBeeper);
    Device::Call(device.dllSetTrackEnables, config.TrackEnables);
}

// The ranges a reader kind takes, checked on the library's image.
#include "config/ConfigRanges.h"

#include "config/FieldKeyRules.h"
#include "config/FieldRules.h"
#include "reader/Device.h"

namespace {

/// "NAME VALUE: a KIND reader holds LOW..HIGH" when value lies outside; empty otherwise.
std::string Outside(const std::string& name, int value, int low, int high, bool serial) {
    // Both bounds are inclusive. Value 4 with 0..3 on a serial reader gives "... 4: a serial
    // reader holds 0..3".
    if (value >= low && value <= high)
        return {};
    return name + " " + std::to_string(value) + ": a " + (serial ? "serial" : "USB") +
           " reader holds " + std::to_string(low) + ".." + std::to_string(high);
}

} // namespace

std::string ImageOutOfRange(Device& device, bool serial) {
    std::string why;
    auto check = [&](const std::string& name, int value, int low, int high) {
        // Only the first failure is kept. Later checks still call their getters, but their results
        // are dropped.
        if (why.empty())
            why = Outside(name, value, low, high, serial);
    };
    for (int i = 1; i <= kUserFieldCount; ++i) {
        const std::string f = "field " + std::to_string(i) + " ";
        // Cast to short, a getter result's low 16 bits count as signed, so 0xFFFF becomes -1 and
        // fails the lower bound of 0.
        check(f + "key-count", static_cast<short>(Device::Call(device.dllGetFieldKeyCount, i)), 0,
              FieldKeyCapacity(serial));
        check(f + "track", static_cast<short>(Device::Call(device.dllGetFieldTrack, i)), 0, 3);
        check(f + "term", static_cast<short>(Device::Call(device.dllGetFieldTerm, i)), 0, 0xFF);
    }
    // The key times are cast to unsigned short instead, so 0xFFFF is checked as 65535.
    check("key-press-ms", static_cast<unsigned short>(Device::Call(device.dllgetUSBKeyPressTime)),
          kKeyTimeMin, kKeyTimeMax);
    check("key-release-ms",
          static_cast<unsigned short>(Device::Call(device.dllgetUSBKeyReleaseTime)), kKeyTimeMin,
          kKeyTimeMax);
    const char* const leds[] = {"led ready", "led start-swipe", "led good-read", "led bad-read",
                                "led sending"};
    for (int s = VANTOR_LED_READY; s < VANTOR_LED_STATES; ++s)
        check(leds[s], static_cast<short>(Device::Call(device.dllGetLED, s)), VANTOR_COLOUR_OFF,
              VANTOR_COLOUR_AMBER);
    // The enables are checked against VANTOR_TRACK_ALL as an upper bound, not as a bit mask.
    check("track-enables", static_cast<short>(Device::Call(device.dllGetTrackEnables)), 0,
          VANTOR_TRACK_ALL);
    const int beepers[] = {VANTOR_BEEPER_GOOD_READ, VANTOR_BEEPER_BAD_READ};
    const char* const beeperNames[] = {"beeper good-read count", "beeper bad-read count"};
    // Only the count bits of each beeper are checked; the long flag is masked off.
    for (int b = 0; b < 2; ++b)
        check(beeperNames[b],
              static_cast<int>(Device::Call(device.dllGetBeeper, beepers[b]) &
                               VANTOR_BEEP_COUNT_MASK),
              0, VANTOR_BEEP_MAX_COUNT);
    return why;
}

// Which differences between the window and the reader's flash count as edits.
#include "config/EditRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each case compares a fresh Sample() with a changed copy, so both sides start equal and "nothing"
// must report false; the baseline sets field 1 with key text, two tracks, a good-read LED colour,
// a beeper and a unit id so that changes to these have a set value to differ from.
DeviceConfig Sample() {
    DeviceConfig c;
    c.Field[1].enable = true;
    c.Field[1].track = 1;
    c.Field[1].keyText = "a<TAB>";
    c.TrackEnables = VANTOR_TRACK1 | VANTOR_TRACK2;
    c.led[VANTOR_LED_GOOD_READ] = VANTOR_COLOUR_GREEN;
    c.goodReadBeeper = 1;
    c.luid = 7;
    return c;
}

} // namespace

// The key text is what counts, not the stored bytes: a new keyText is an edit, while a changed
// keydata[0] under the same text is not. Every case passes false as the third argument.
TEST(HasUnwrittenEdits, EverySettingAWriteSendsCountsAndNothingElse) {
    const struct {
        const char* what;
        std::function<void(DeviceConfig&)> change;
        bool edit;
    } cases[] = {
        {"nothing", [](DeviceConfig&) {}, false},
        {"field 4 enabled", [](DeviceConfig& c) { c.Field[4].enable = true; }, true},
        {"field 11 offset", [](DeviceConfig& c) { c.Field[11].offset = 3; }, true},
        {"field 1 termination", [](DeviceConfig& c) { c.Field[1].term = ';'; }, true},
        {"field 1 keystroke", [](DeviceConfig& c) { c.Field[1].keyText = "a<ENTER>"; }, true},
        {"stale key bytes only", [](DeviceConfig& c) { c.Field[1].keydata[0] = 0x55; }, false},
        {"track enables", [](DeviceConfig& c) { c.TrackEnables = VANTOR_TRACK3; }, true},
        {"quiet mode", [](DeviceConfig& c) { c.quietMode = true; }, true},
        {"key release time", [](DeviceConfig& c) { c.keyReleaseMs = 40; }, true},
        {"sending LED", [](DeviceConfig& c) { c.led[VANTOR_LED_SENDING] = 2; }, true},
        {"bad-read beeper", [](DeviceConfig& c) { c.badReadBeeper = 2; }, true},
        {"unit id", [](DeviceConfig& c) { c.luid = 8; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceConfig now = Sample();
        c.change(now);
        EXPECT_EQ(c.edit, HasUnwrittenEdits(Sample(), now, false));
    }
}

// Whether the window holds edits the reader does not have (no window).
#include "config/EditRules.h"

#include <algorithm>
#include <cstring>

namespace {

// Two fields match only when every setting below agrees and both keystroke texts convert, for this
// reader kind, to the same keystroke count and the same key bytes. A text that spells the same
// keystrokes differently therefore counts as no edit.
bool SameField(const UserField& a, const UserField& b, bool serial) {
    if (a.enable != b.enable || a.skip != b.skip || a.showSepSen != b.showSepSen ||
        a.ignoreLRC != b.ignoreLRC || a.showLRC != b.showLRC || a.track != b.track ||
        a.magField != b.magField || a.offset != b.offset || a.length != b.length ||
        a.term != b.term)
        return false;
    // Each text is converted into its own fixed-size buffer so the two results can be compared
    // byte for byte.
    unsigned char bytesA[kFieldKeyBytes], bytesB[kFieldKeyBytes];
    int countA = 0, countB = 0;
    TokenTextToKeyBytes(a.keyText, serial, bytesA, countA);
    TokenTextToKeyBytes(b.keyText, serial, bytesB, countB);
    return countA == countB && std::memcmp(bytesA, bytesB, sizeof bytesA) == 0;
}

} // namespace

// Only user fields 1..kUserFieldCount are compared, and the first field that differs returns at
// once. The reader-wide settings are checked only after every field matched.
bool HasUnwrittenEdits(const DeviceConfig& flash, const DeviceConfig& now, bool serial) {
    for (int i = 1; i <= kUserFieldCount; ++i)
        if (!SameField(flash.Field[i], now.Field[i], serial))
            return true;
    // The LED entries are compared one by one with std::equal, so a change in any single LED
    // counts as an edit.
    return flash.TrackEnables != now.TrackEnables || flash.quietMode != now.quietMode ||
           flash.numericKeypad != now.numericKeypad || flash.keyPressMs != now.keyPressMs ||
           flash.keyReleaseMs != now.keyReleaseMs ||
           !std::equal(std::begin(flash.led), std::end(flash.led), std::begin(now.led)) ||
           flash.goodReadBeeper != now.goodReadBeeper || flash.badReadBeeper != now.badReadBeeper ||
           flash.luid != now.luid;
}

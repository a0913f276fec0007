// Fuzz target: the reader state file of the state folder (what a simulated reader holds besides
// its flash). Whatever it reads, the parser must not crash, and what it accepts must stay within
// the reader's ranges and write back to itself.
#include "readersim/DeviceState.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace readersim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    DeviceState s;
    uint32_t identity = 0;
    if (!ParseDeviceText(text, size, &s, &identity, nullptr))
        return 0;
    if (s.failFlash < 0 || s.failFlash > 1000 || s.failRead < 0 || s.failRead > 1000 ||
        s.failReset < 0 || s.failReset > 1000 || s.delayMs < 0 || s.delayMs > 10000 ||
        s.readyLed < 0 || s.readyLed > 3 || s.dataMask > 7 ||
        s.serialPending.size() > kMaxSerialPending)
        std::abort();
    for (const TrackRead& t : s.tracks)
        if (t.decoded.size() > 127 || t.raw.size() > 127)
            std::abort();
    const std::string again = WriteDeviceText(s, identity);
    DeviceState back;
    uint32_t backIdentity = 0;
    if (!ParseDeviceText(again.data(), again.size(), &back, &backIdentity, nullptr) ||
        backIdentity != identity || WriteDeviceText(back, backIdentity) != again)
        std::abort();
    return 0;
}

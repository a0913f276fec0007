// Fuzz target: the settings file's parser. Whatever the file holds, the ports come out in
// order and in the text's numbers, and what the program writes reads back as the same values.
#include "ui/SettingsRules.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SettingsValues v = ParseSettings(text);
    if (v.havePorts && v.firstPort > v.lastPort)
        std::abort();
    if (!v.havePorts)
        return 0;
    const SettingsValues back =
        ParseSettings(FormatSettings(v.firstPort, v.lastPort, v.x, v.y));
    if (!back.havePorts || back.firstPort != v.firstPort || back.lastPort != v.lastPort)
        std::abort();
    if (v.havePosition && (!back.havePosition || back.x != v.x || back.y != v.y))
        std::abort();
    return 0;
}

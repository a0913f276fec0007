// Fuzz target: the configuration file parser (template files and the flash images of the
// state folder). Anything it accepts must write back to text that reads as the same
// configuration. Random bytes rarely pass the checksum, so each input is also tried with a
// correct checksum line added, which lets the fuzzer reach the line parser.
#include "readersim/Config.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace readersim;

static void Check(const std::string& text) {
    ReaderConfig cfg;
    int type = -1;
    if (!ParseConfigText(text.data(), text.size(), &cfg, &type, nullptr))
        return;
    if (type != kUsb && type != kSerial)
        std::abort();
    const std::string again = WriteConfigText(cfg, type);
    ReaderConfig back;
    int backType = -1;
    if (!ParseConfigText(again.data(), again.size(), &back, &backType, nullptr) || back != cfg ||
        backType != type)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check(text);

    std::string sealed = text;
    if (!sealed.empty() && sealed.back() != '\n')
        sealed += '\n';
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08X\n", Crc32(sealed.data(), sealed.size()));
    Check(sealed + line);

    // Value names as tests and the tool give them.
    ReaderConfig cfg = FactoryDefaults(1);
    const std::string name = text.substr(0, text.find('\n'));
    int value = 0;
    if (GetConfigValue(cfg, name, &value) != SetConfigValue(cfg, name, value))
        std::abort();
    return 0;
}

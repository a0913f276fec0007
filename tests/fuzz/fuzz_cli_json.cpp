// Fuzz target: zentrikctl's JSON writer. Whatever bytes the reader library hands over (a port
// name, a model) or a configuration holds, the output must parse as JSON: each input is used
// as library text, as our own text, and as a configuration image, and every result is checked
// with the JSON library's own parser.
#include "cli/ConfigText.h"
#include "cli/Fleet.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

/// zentrikctl writes ASCII only (anything else escaped), and what it writes parses as JSON.
void RequireJson(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            std::abort();
    if (!nlohmann::json::accept(text))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    RequireJson(cli::JsonString(bytes));
    RequireJson(cli::JsonString(cli::Latin1ToUtf8(bytes)));
    RequireJson("{\"name\": " + cli::JsonString(cli::Latin1ToUtf8(bytes)) + "}");

    // The same bytes as a configuration image: every value, key bytes and counts included.
    DeviceConfig config;
    size_t at = 0;
    auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    const bool serial = next() & 1;
    for (int i = 1; i <= kUserFieldCount; ++i) {
        UserField& f = config.Field[i];
        f.enable = next() & 1;
        f.track = next() - 64;
        f.magField = next();
        f.offset = next() * 300;
        f.length = next();
        f.term = next();
        f.keyCount = next() - 8;
        for (unsigned char& b : f.keydata)
            b = static_cast<unsigned char>(next());
    }
    config.TrackEnables = next();
    config.keyPressMs = next() * 5;
    config.luid = next() * 300;
    for (int& led : config.led)
        led = next() - 2;
    config.goodReadBeeper = static_cast<unsigned>(next());
    config.badReadBeeper = static_cast<unsigned>(next());
    RequireJson(cli::JsonText(cli::ConfigJson(config, serial, cli::Json{{"name", bytes}}), true));
    for (const cli::ConfigItem& item : cli::ConfigItems(config, serial))
        RequireJson(cli::JsonString(item.text));
    return 0;
}

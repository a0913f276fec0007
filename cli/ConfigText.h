// A reader configuration in words: the items `zentrikctl show` prints, the JSON object of
// `show --json`, and the item-by-item comparison behind `diff`, `apply --dry-run` and the
// verification after a flash. All three come from one list of items, so they cannot disagree.
#pragma once

#include "config/ConfigImage.h"

#include <string>
#include <vector>

namespace cli {

/// One configuration item: its name ("field 3 offset"), the value in words ("5") and the value
/// that decides equality (the keystroke bytes rather than their token text, which may leave
/// a keystroke out).
struct ConfigItem {
    std::string name;
    std::string text;
    std::string compare;
    bool isLuid = false;
};

/// The items of a configuration, in the order `show` prints them. `serial` says how the key
/// bytes are read (USB keystroke words or serial characters).
std::vector<ConfigItem> ConfigItems(const DeviceConfig& config, bool serial);

/// "name: value" lines, one per item.
std::string ConfigLines(const std::vector<ConfigItem>& items);

/// The configuration as a JSON object (no trailing line end). `readerJson`, when not empty, is
/// added as the member "reader".
std::string ConfigJson(const DeviceConfig& config, bool serial, const std::string& readerJson);

/// One line "name: valueA -> valueB" for each item that differs (the logical unit id only
/// when withLuid).
std::vector<std::string> ConfigDifferences(const std::vector<ConfigItem>& a,
                                           const std::vector<ConfigItem>& b, bool withLuid);

/// A text as a JSON string, quotes included.
std::string JsonString(const std::string& text);

} // namespace cli

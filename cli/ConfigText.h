// zentrikctl's texts of a configuration beyond its items (config/ConfigItems.h): the JSON
// object of `show --json` and the digest.
#pragma once

#include "config/ConfigItems.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace cli {

using ::ConfigDifference;
using ::ConfigItem;
using ::ConfigItems;

/// zentrikctl's JSON values: members in the order they are set.
using Json = nlohmann::ordered_json;

/// The configuration as a JSON object; `reader`, when not null, comes first as the member
/// "reader".
Json ConfigJson(const DeviceConfig& config, bool serial, const Json& reader);

/// A JSON value as zentrikctl writes it (no trailing line end): ASCII only (every other
/// character a \u escape), "key": value and ", " between members; the whole object on lines of
/// its own with expandTop, and an array of objects directly in it one object a line.
std::string JsonText(const Json& value, bool expandTop);

/// The lowercase SHA-256 of DigestText.
std::string ConfigDigest(const std::vector<ConfigItem>& items, bool serial);

/// A UTF-8 text as a JSON string, quotes included. Every character beyond ASCII is written as
/// a \u escape (a surrogate pair above U+FFFF), so the output is ASCII; a byte that is not
/// part of valid UTF-8 becomes \ufffd. Whatever the bytes, the result is valid JSON.
std::string JsonString(const std::string& text);

} // namespace cli

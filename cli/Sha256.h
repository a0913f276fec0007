// SHA-256 of a text, as lowercase hexadecimal: the configuration digest of `list --json` and
// `digest`. Small and self-contained, so zentrikctl needs no crypto library.
#pragma once

#include <string>

namespace cli {

/// The SHA-256 of `data` as 64 lowercase hexadecimal digits.
std::string Sha256Hex(const std::string& data);

} // namespace cli

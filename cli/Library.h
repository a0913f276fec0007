// Loading the reader library for zentrikctl: the window's search order (--library,
// VANTORAPI_LIBRARY, the program's folder, the system's library path) and its checks, with
// problems returned as text instead of shown in boxes.
#pragma once

#include <memory>
#include <string>

class Device;

namespace cli {

/// Loads and binds the library; null with the reason in *error when it cannot be used (one
/// line, or, when it is nowhere, the places searched, one a line).
/// Entries the library lacks stay unbound: the commands check the ones they need.
std::unique_ptr<Device> OpenLibrary(const std::string& option, std::string* error);

} // namespace cli

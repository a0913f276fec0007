// The seams of the process, which need no display: loading the reader library, sleeping, and
// where the library is looked for. The window and zentrikctl both use them (zk_logic); tests
// replace the function pointers in Seams(). The desktop's seams are in platform/Desktop.h.
#pragma once

#include <string>

namespace platform {

struct SeamTable {
    /// Load a shared library; null on failure (with the reason in *error).
    void* (*loadLibrary)(const std::string& path, std::string* error);
    /// Look up an exported symbol; null when absent.
    void* (*findSymbol)(void* handle, const char* name);
    /// Block the calling thread for ms milliseconds.
    void (*sleepMs)(int ms);
};

/// The live seams. Tests may overwrite members and restore them with ResetSeams().
SeamTable& Seams();
void ResetSeams();

inline void SleepMs(int ms) {
    Seams().sleepMs(ms);
}

/// --library PATH from the command line; empty when not given.
void SetLibraryOption(const std::string& path);
const std::string& LibraryOption();

/// The folder of the running program (from /proc/self/exe), empty if unknown.
std::string ExecutableDir();

/// Reads VANTORAPI_LIBRARY, ignored in a privileged (set-id) process.
std::string LibraryEnvironment();

} // namespace platform

// The program's seams to the outside world: loading the reader library, sleeping, and handing
// a document or a web address to the desktop. Tests replace the function pointers in Seams().
#pragma once

#include <string>

class wxString;

namespace platform {

struct SeamTable {
    /// Load a shared library; null on failure (with the reason in *error).
    void* (*loadLibrary)(const std::string& path, std::string* error);
    /// Look up an exported symbol; null when absent.
    void* (*findSymbol)(void* handle, const char* name);
    /// Block the calling thread for ms milliseconds.
    void (*sleepMs)(int ms);
    /// Open a document with the desktop's default viewer (null: the desktop's own handler).
    bool (*openDocument)(const wxString& path);
    /// Open an address in the default web browser (null: the desktop's own handler).
    bool (*openUrl)(const wxString& url);
};

/// The live seams. Tests may overwrite members and restore them with ResetSeams().
SeamTable& Seams();
void ResetSeams();

inline void SleepMs(int ms) {
    Seams().sleepMs(ms);
}
bool OpenDocument(const wxString& path);
bool OpenUrl(const wxString& url);

/// GTK 3 hides the images of menu items unless the desktop asks for them; ask for them.
void ShowMenuImages();

/// --library PATH from the command line; empty when not given.
void SetLibraryOption(const std::string& path);
const std::string& LibraryOption();

/// The folder of the running program (from /proc/self/exe), empty if unknown.
std::string ExecutableDir();

/// Reads VANTORAPI_LIBRARY, ignored in a privileged (set-id) process.
std::string LibraryEnvironment();

} // namespace platform

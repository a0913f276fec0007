// Loading and binding the reader library. Everything the user must hear goes to the caller's
// reporter; nothing here needs a display.
#include "reader/Device.h"

#include "platform/Process.h"
#include "reader/LibraryRules.h"

#include <wx/intl.h>
#include <wx/string.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace {

std::string Utf8(const wxString& s) {
    return std::string(s.utf8_str());
}

void ReportError(const BindingReporter& report, const wxString& text) {
    if (report)
        report({BindingMessage::kError, Utf8(_("Error")), Utf8(text)});
}

} // namespace

#ifndef ZK_INSTALL_LIBDIR
#define ZK_INSTALL_LIBDIR "lib"
#endif

std::vector<std::string> LibraryCandidatesHere(const std::string& option) {
    SystemLibraryPath system;
    // The loader ignores LD_LIBRARY_PATH in a privileged process; so do we.
    if (const char* path = secure_getenv("LD_LIBRARY_PATH"))
        system.ldLibraryPath = path;
    // The loader's cache is a few hundred KiB; more than 16 MiB is no cache. Read in pieces
    // as far as it goes, not into a 16 MiB buffer zeroed first (17 M instructions and a page
    // fault for every 4 KiB, at every start of both programs).
    std::ifstream cache("/etc/ld.so.cache", std::ios::binary);
    constexpr size_t kMaxCache = 16u << 20;
    char chunk[64 * 1024];
    while (cache && system.cache.size() < kMaxCache) {
        cache.read(chunk, static_cast<std::streamsize>(
                              std::min(sizeof chunk, kMaxCache - system.cache.size())));
        system.cache.append(chunk, static_cast<size_t>(cache.gcount()));
    }
    return LibraryCandidates(option, platform::LibraryEnvironment(), platform::ExecutableDir(),
                             ZK_INSTALL_LIBDIR, system);
}

Device::Device(const BindingReporter& report)
    : Device(LibraryCandidatesHere(platform::LibraryOption()), report) {}

Device::Device(const std::vector<std::string>& candidates, const BindingReporter& report) {
    Bind(candidates, report);
}

void Device::Bind(const std::vector<std::string>& candidates, const BindingReporter& report) {
    void* handle = nullptr;
    for (const std::string& candidate : candidates) {
        std::string error;
        // A bare name would be resolved by the loader, also against LD_LIBRARY_PATH's empty
        // or relative entries, that is the working directory: candidates are always paths.
        if (candidate.find('/') == std::string::npos)
            continue;
        // A library anyone else may replace would run their code inside this program; the
        // checked file is loaded through its open descriptor, so it cannot be swapped.
        LibraryFile file = OpenLibraryFileFollowingLinks(candidate);
        if (file.state() == LibraryFile::kMissing)
            continue;
        const wxString path = wxString::FromUTF8(candidate.c_str());
        if (file.state() == LibraryFile::kRefused) {
            ReportError(report, wxString::Format(_("Could Not Load File\n\n%s\n\n%s\nIt is not "
                                                   "loaded."),
                                                 path, wxString::FromUTF8(file.reason().c_str())));
            return;
        }
        handle = platform::Seams().loadLibrary(file.LoadPath(), &error);
        if (!handle) {
            // The file is there but is no library we can load: say why, rather than ask for
            // a file that already exists.
            const std::string why = NamedAsGiven(error, file.LoadPath(), candidate);
            ReportError(report, wxString::Format(_("Could Not Load File\n\n%s\n\n%s"), path,
                                                 wxString::FromUTF8(why.c_str())));
            return;
        }
        file.KeepOpen();
        break;
    }
    if (!handle) {
        ReportError(report, wxString::Format(_("Could Not Load File\n\n%s\n\nPut the DLL in the "
                                               "Same Directory\nas this Application."),
                                             VANTOR_LIBRARY_FILE));
        return;
    }
    loaded_ = true;

    // Look every entry up in table order; each missing one is reported at once, in order.
#define VANTOR_ENTRY(result, entry, member, reported, params, args)                                \
    member = reinterpret_cast<member##_fn>(platform::Seams().findSymbol(handle, #entry));          \
    if (!member && (reported) && report)                                                           \
        report({BindingMessage::kMissing, Utf8(_("Missing")), Utf8(wxGetTranslation(#member))});
#include "vantor/VantorEntries.h"
#undef VANTOR_ENTRY

    // Three entries tell a library of the right kind and version from something else.
    if ((!dllUSBDisconnect || !dllusbConnect || !dllReadDevTypeFromFile) && report) {
        report({BindingMessage::kError, Utf8(_("DLL Error")),
                Utf8(wxString::Format(_("File %s loaded but may be corrupted or wrong "
                                        "version\nValid entry points not found.\n"),
                                      VANTOR_LIBRARY_FILE))});
    }
    // The handle is kept by the loader for the rest of the run: the library is never unloaded.
}

bool Device::Bound(VantorEntry entry) const {
    switch (entry) {
#define VANTOR_ENTRY(result, name, member, reported, params, args)                                 \
    case VantorEntry::name:                                                                        \
        return member != nullptr;
#include "vantor/VantorEntries.h"
#undef VANTOR_ENTRY
    }
    return false;
}

const char* Device::EntryName(VantorEntry entry) {
    switch (entry) {
#define VANTOR_ENTRY(result, name, member, reported, params, args)                                 \
    case VantorEntry::name:                                                                        \
        return #name;
#include "vantor/VantorEntries.h"
#undef VANTOR_ENTRY
    }
    return "";
}

void Device::FlashLed() {
    const unsigned short old = Call(dllGetLED, VANTOR_LED_READY);
    Call(dllSetLED, VANTOR_LED_READY, VANTOR_COLOUR_OFF);
    platform::SleepMs(100);
    Call(dllSetLED, VANTOR_LED_READY, VANTOR_COLOUR_GREEN);
    platform::SleepMs(75);
    Call(dllBeepNow, 1, 0);
    Call(dllSetLED, VANTOR_LED_READY, VANTOR_COLOUR_OFF);
    platform::SleepMs(75);
    Call(dllSetLED, VANTOR_LED_READY, old);
}

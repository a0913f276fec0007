// Loading and binding the reader library. Everything the user must hear goes to the caller's
// reporter; nothing here needs a display.
#include "reader/Device.h"

#include "platform/Process.h"
#include "reader/LibraryRules.h"

#include <wx/intl.h>
#include <wx/string.h>

namespace {

std::string Utf8(const wxString& s) {
    return std::string(s.utf8_str());
}

void ReportError(const BindingReporter& report, const wxString& text) {
    if (report)
        report({BindingMessage::kError, Utf8(_("Error")), Utf8(text)});
}

} // namespace

Device::Device(const BindingReporter& report)
    : Device(LibraryCandidates(platform::LibraryOption(), platform::LibraryEnvironment(),
                               platform::ExecutableDir()),
             report) {}

Device::Device(const std::vector<std::string>& candidates, const BindingReporter& report) {
    Bind(candidates, report);
}

void Device::Bind(const std::vector<std::string>& candidates, const BindingReporter& report) {
    void* handle = nullptr;
    for (const std::string& candidate : candidates) {
        std::string error;
        if (candidate.find('/') == std::string::npos) {
            // The system's library path: the system decides what is trusted there.
            handle = platform::Seams().loadLibrary(candidate, &error);
            if (handle)
                break;
            continue;
        }
        // A library anyone else may replace would run their code inside this program; the
        // checked file is loaded through its open descriptor, so it cannot be swapped.
        LibraryFile file = OpenLibraryFile(candidate);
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

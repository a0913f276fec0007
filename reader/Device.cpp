// Loading and binding the reader library.
#include "reader/Device.h"

#include "platform/Platform.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/string.h>

#include <sys/stat.h>

namespace {

bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

void ReportCannotLoad() {
    wxMessageBox(wxString::Format(_("Could Not Load File\n\n%s\n\nPut the DLL in the Same "
                                    "Directory\nas this Application."),
                                  VANTOR_LIBRARY_FILE),
                 _("Error"), wxOK | wxICON_ERROR);
}

void ReportRefused(const std::string& path) {
    wxMessageBox(wxString::Format(_("Could Not Load File\n\n%s\n\nThe file can be changed by "
                                    "users other than its owner,\nso it is not loaded. Remove "
                                    "its group and other write permission."),
                                  wxString::FromUTF8(path.c_str())),
                 _("Error"), wxOK | wxICON_ERROR);
}

} // namespace

Device::Device()
    : Device(platform::LibraryCandidates(platform::LibraryOption(), platform::LibraryEnvironment(),
                                         platform::ExecutableDir())) {}

Device::Device(const std::vector<std::string>& candidates) {
    Bind(candidates);
}

void Device::Bind(const std::vector<std::string>& candidates) {
    void* handle = nullptr;
    for (const std::string& candidate : candidates) {
        const bool isPath = candidate.find('/') != std::string::npos;
        if (isPath && !FileExists(candidate))
            continue;
        // A library anyone may replace would run their code inside this program.
        if (isPath && platform::WritableByOthers(candidate)) {
            ReportRefused(candidate);
            return;
        }
        std::string error;
        handle = platform::Seams().loadLibrary(candidate, &error);
        if (handle)
            break;
    }
    if (!handle) {
        ReportCannotLoad();
        return;
    }
    loaded_ = true;

    // Look every entry up in table order; each missing one is reported at once, in order.
#define VANTOR_ENTRY(result, entry, member, reported, params, args)                                \
    member = reinterpret_cast<member##_fn>(platform::Seams().findSymbol(handle, #entry));          \
    if (!member && (reported))                                                                     \
        wxMessageBox(wxGetTranslation(#member), _("Missing"), wxOK | wxCENTRE | wxICON_INFORMATION);
#include "reader/VantorEntries.h"
#undef VANTOR_ENTRY

    // Three entries tell a library of the right kind and version from something else.
    if (!dllUSBDisconnect || !dllusbConnect || !dllReadDevTypeFromFile) {
        wxMessageBox(wxString::Format(_("File %s loaded but may be corrupted or wrong "
                                        "version\nValid entry points not found.\n"),
                                      VANTOR_LIBRARY_FILE),
                     _("DLL Error"), wxOK | wxICON_ERROR);
    }
    // The handle is kept by the loader for the rest of the run: the library is never unloaded.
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

// The Help menu: manual, web site, update check and the About box.
#include "ui/Frame1.h"

#include "platform/Platform.h"
#include "reader/ConnectionRules.h"

#include <wx/msgdlg.h>

namespace {
// The maker's site; HTTPS so the update query cannot be altered on the way.
constexpr const char* kWebsite = "https://www.halvren.com";
constexpr const char* kUpdatePath = "/api/getnew.php?p=U@%s@%s@.";
constexpr const char* kManual = "Manual_Zentrik.pdf";
} // namespace

void Frame1::MnuHelp(wxCommandEvent& WXUNUSED(event)) {
    platform::OpenDocument(kManual);
}

void Frame1::MnusubmenuitemWWWClick(wxCommandEvent& WXUNUSED(event)) {
    platform::OpenUrl(kWebsite);
}

void Frame1::Mnucheckforupdate1854Click(wxCommandEvent& WXUNUSED(event)) {
    platform::OpenUrl(wxString(kWebsite) + wxString::Format(kUpdatePath, kAppName, kAppVersion));
}

void Frame1::WxToolButtonAboutClick(wxCommandEvent& WXUNUSED(event)) {
    short major = 0, minor = 0, build = 0;
    Device::Call(Device.dllGetLibVersion, &major, &minor, &build);
    wxString text =
        wxString::Format("Zentrik Configuration Utility\n\nConfigure your mag stripe readers\n\n"
                         "ZentrikConfig Version %s\n\nLibrary Version %d.%d.%d\n\n"
                         "Copyright Halvren\n\nAll rights reserved.\n",
                         kAppVersion, major, minor, build);
    if (ActiveReader >= 0) {
        const unsigned s = Device::Call(Device.dllGetSystemUptime) / 250u;
        const wxString uptime =
            wxString::Format("%d days, %02d:%02d:%02d", int(s / 86400), int((s % 86400) / 3600),
                             int((s % 3600) / 60), int(s % 60));
        const unsigned long cards = Device::Call(Device.dllGetSystemCardsRead);
        long counter[4];
        for (int i = 0; i < 4; ++i)
            counter[i] = Device::Call(Device.dllGetSystemInternalCount, i);
        const unsigned app = Device::Call(Device.dllGetFirmwareVersion, 0, 0);
        const unsigned boot = Device::Call(Device.dllGetFirmwareVersion, 0, 1);
        text +=
            wxString::Format("\n\nSystem Information\nZentrik up time: %s\nTotal cards read: %lu\n"
                             "Diagnostics W%ld  U%ld V%ld C%ld\n\nApplication Firmware Version %s\n"
                             "Bootload Firmware Version %s",
                             uptime, cards, counter[0], counter[1], counter[2], counter[3],
                             FirmwareText(app), FirmwareText(boot));
    }
    wxMessageBox(text, _("About Zentrik"), wxOK | wxICON_INFORMATION | wxCENTRE, nullptr);
}

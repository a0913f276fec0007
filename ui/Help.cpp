// The Help menu: manual, web site, update check and the About box. The texts and the manual's
// search order are in ui/HelpRules; the desktop is reached through the platform seams.
#include "ui/Frame1.h"

#include "platform/Desktop.h"
#include "platform/Process.h"
#include "ui/HelpRules.h"

#include <wx/filefn.h>
#include <wx/msgdlg.h>

#ifndef ZK_INSTALL_DOCDIR
#define ZK_INSTALL_DOCDIR ""
#endif

void Frame1::MnuHelp(wxCommandEvent& WXUNUSED(event)) {
    const wxString manual =
        FindManual(ManualCandidates(wxGetCwd(), wxString::FromUTF8(platform::ExecutableDir()),
                                    wxString::FromUTF8(ZK_INSTALL_DOCDIR)),
                   [](const wxString& path) { return wxFileExists(path); });
    // The shell's open fails silently, and the toolbar's hover text would overwrite a status
    // line at once: a person pressing Help gets a box when nothing opens.
    wxString problem;
    if (manual.empty())
        problem = wxString::Format(_("Manual not found: %s"), kManualFile);
    else if (!platform::OpenDocument(manual))
        problem = _("Could not open the manual: is a PDF viewer installed?");
    if (problem.empty())
        return;
    StatusMsg(problem);
    wxMessageBox(problem, _("Help"), wxOK | wxICON_INFORMATION, this);
}

void Frame1::MnusubmenuitemWWWClick(wxCommandEvent& WXUNUSED(event)) {
    platform::OpenUrl(kWebsiteUrl);
}

void Frame1::Mnucheckforupdate1854Click(wxCommandEvent& WXUNUSED(event)) {
    platform::OpenUrl(UpdateAddress(kWebsiteUrl, kAppName, kAppVersion));
}

void Frame1::WxToolButtonAboutClick(wxCommandEvent& WXUNUSED(event)) {
    AboutInfo info;
    Device::Call(Device.dllGetLibVersion, &info.libMajor, &info.libMinor, &info.libBuild);
    if (ActiveReader >= 0) {
        info.connected = true;
        info.uptimeTicks = Device::Call(Device.dllGetSystemUptime);
        info.cardsRead = Device::Call(Device.dllGetSystemCardsRead);
        for (short i = 0; i < 4; ++i)
            info.counters[i] = Device::Call(Device.dllGetSystemInternalCount, i);
        info.appFirmware = Device::Call(Device.dllGetFirmwareVersion, 0, 0);
        info.bootFirmware = Device::Call(Device.dllGetFirmwareVersion, 0, 1);
    }
    wxMessageBox(AboutText(info, kAppVersion), _("About Zentrik"),
                 wxOK | wxICON_INFORMATION | wxCENTRE, nullptr);
}

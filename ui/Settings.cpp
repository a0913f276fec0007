// The settings file "Zentrik.txt" in the working directory: serial port range and window
// position, read at start-up and written on close and after a serial scan.
#include "ui/Frame1.h"
#include "ui/SettingsFile.h"
#include "ui/SettingsRules.h"

#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

void Frame1::ReadINIfile() {
    // A missing file is the normal first start; anything that is not a small regular file is
    // treated the same way.
    std::string text;
    if (!ReadSettingsFile(kSettingsFile, &text))
        return;

    const SettingsValues v = ParseSettings(text);
    if (v.havePorts) {
        WxSpinConSerialComFrom->SetValue(v.firstPort);
        WxSpinConSerialComThru->SetValue(v.lastPort);
    }
    if (v.havePosition) {
        const wxRect area = wxDisplay(0u).GetClientArea();
        const wxSize size = GetSize();
        if (PositionAccepted(v.x, v.y, size.x, size.y, area.x, area.y, area.width, area.height)) {
            WindowX = v.x;
            WindowY = v.y;
            PositionRestored = true;
            Move(v.x, v.y);
        }
    }
}

void Frame1::SaveINIfile() {
    std::string error;
    if (WriteSettingsFile(kSettingsFile,
                          FormatSettings(WxSpinConSerialComFrom->GetValue(),
                                         WxSpinConSerialComThru->GetValue(), WindowX, WindowY),
                          &error))
        return;
    // Said once a run: the scan saves too, and a full disk stays full.
    if (SettingsSaveFailReported)
        return;
    SettingsSaveFailReported = true;
    wxMessageBox(wxString::Format(_("The settings could not be saved; the previous ones are "
                                    "kept.\n\n%s"),
                                  wxString::FromUTF8(error.c_str())),
                 _("Error"), wxOK | wxICON_ERROR, this);
}

// The settings file "Zentrik.txt" in the working directory: serial port range and window
// position, read at start-up and written on close and after a serial scan.
#include "ui/Frame1.h"
#include "ui/SettingsRules.h"

#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/spinctrl.h>

void Frame1::ReadINIfile() {
    wxFFile file;
    {
        wxLogNull quiet; // a missing file is the normal first start, not an error
        if (!file.Open(kSettingsFile, "r"))
            return;
    }
    wxString text;
    file.ReadAll(&text, wxConvISO8859_1);
    file.Close();

    const SettingsValues v = ParseSettings(std::string(text.mb_str(wxConvISO8859_1)));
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
    wxFFile file;
    {
        wxLogNull quiet; // an unwritable folder is not reported; closing goes on
        if (!file.Open(kSettingsFile, "w"))
            return;
    }
    file.Write(FormatSettings(WxSpinConSerialComFrom->GetValue(),
                              WxSpinConSerialComThru->GetValue(), WindowX, WindowY));
    file.Close();
}

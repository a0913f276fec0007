// The window's way of telling the binding's messages: one message box each.
#include "reader/Device.h"

#include <wx/msgdlg.h>

BindingReporter MessageBoxReporter() {
    return [](const BindingMessage& m) {
        const long style = m.kind == BindingMessage::kMissing ? wxOK | wxCENTRE | wxICON_INFORMATION
                                                              : wxOK | wxICON_ERROR;
        wxMessageBox(wxString::FromUTF8(m.text.c_str()), wxString::FromUTF8(m.caption.c_str()),
                     style);
    };
}

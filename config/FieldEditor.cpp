// The field editor: the active field, its controls and the field buttons (placeholder).
#include "ui/Frame1.h"

#include <wx/spinctrl.h>

void Frame1::setActiveField(int n) {
    if (n < 1 || n > kUserFieldCount)
        return;
    activeField = n;
}
wxButton** Frame1::getFieldButtonArray() { return nullptr; }
void Frame1::xferFieldStructToControls() {}
void Frame1::xferFieldControlsToStruct() {}
void Frame1::HideShowUserFieldControls() {}
void Frame1::ShowMagTermChar(int, int) {}
int Frame1::ReadMagTermChar(int) { return kNoTermination; }
void Frame1::WxButtonField1Click(wxCommandEvent&) { setActiveField(1); }
void Frame1::WxButtonField2Click(wxCommandEvent&) { setActiveField(2); }
void Frame1::WxButtonField3Click(wxCommandEvent&) { setActiveField(3); }
void Frame1::WxButtonField4Click(wxCommandEvent&) { setActiveField(4); }
void Frame1::WxButtonField5Click(wxCommandEvent&) { setActiveField(5); }
void Frame1::WxButtonField6Click(wxCommandEvent&) { setActiveField(6); }
void Frame1::WxButtonField7Click(wxCommandEvent&) { setActiveField(7); }
void Frame1::WxButtonField8Click(wxCommandEvent&) { setActiveField(8); }
void Frame1::WxButtonField9Click(wxCommandEvent&) { setActiveField(9); }
void Frame1::WxButtonField10Click(wxCommandEvent&) { setActiveField(10); }
void Frame1::WxButtonField11Click(wxCommandEvent&) { setActiveField(11); }
void Frame1::WxCheckFieldEnableClick(wxCommandEvent&) {}
void Frame1::WxSpinTrackUpdated(wxSpinEvent&) {}
void Frame1::WxSpinMagFieldUpdated(wxSpinEvent&) {}
void Frame1::WxSpinMagOfsUpdated(wxSpinEvent&) {}
void Frame1::WxSpinMagLenUpdated1(wxSpinEvent&) {}
void Frame1::WxCheckTerminationClick(wxCommandEvent&) {}
void Frame1::WxEditMagTermUpdated(wxCommandEvent&) {}
void Frame1::WxCheckShowSepClick(wxCommandEvent&) {}
void Frame1::WxCheckShowLRCClick(wxCommandEvent&) {}
void Frame1::WxCheckIgnoreLRCErrorClick(wxCommandEvent&) {}

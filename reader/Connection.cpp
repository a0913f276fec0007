// Finding, connecting and disconnecting readers (handlers of the Connect page).
#include "ui/Frame1.h"

void Frame1::WxButtonConUsbScanClick(wxCommandEvent& WXUNUSED(event)) {}
void Frame1::WxChoiceConUsbAdrListSelected(wxCommandEvent& WXUNUSED(event)) {}
void Frame1::WxButtonConUsbDisconnectClick1(wxCommandEvent& WXUNUSED(event)) {}
void Frame1::WxButtonConSerialScanClick(wxCommandEvent& WXUNUSED(event)) {}
void Frame1::WxChoiceConSerialAdrListSelected(wxCommandEvent& WXUNUSED(event)) {}
void Frame1::WxButtonConSerialDisconnectClick(wxCommandEvent& WXUNUSED(event)) {}
void Frame1::EnableUsbSerialControls() {}
void Frame1::ShowPartNumberString() {}
void Frame1::NoDeviceWarning() {}

// Keyboard, LED and beeper options (placeholder).
#include "ui/Frame1.h"

#include <wx/spinctrl.h>

void Frame1::WxCheckKeysUseSDKClick(wxCommandEvent&) {}
void Frame1::WxSpinKeysPressTimeUpdated(wxSpinEvent&) {}
void Frame1::WxSpinKeysPressTimeSpinUp(wxSpinEvent&) {}
void Frame1::WxSpinKeysPressTimeSpinDown(wxSpinEvent&) {}
void Frame1::WxSpinKeysReleaseTimeUpdated(wxSpinEvent&) {}
void Frame1::OnWxspinskeyreleasetimeUp(wxSpinEvent&) {}
void Frame1::OnWxspinskeyreleasetimeDown(wxSpinEvent&) {}
void Frame1::WxChoiceLEDReadySelected(wxCommandEvent&) {}
void Frame1::WxCheckBeepLongClick(wxCommandEvent&) {}
void Frame1::WxButtonBeepNowClick(wxCommandEvent&) {}

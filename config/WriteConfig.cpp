// Writing the configuration to the reader, factory defaults and Auto Enable (not built yet).
#include "ui/Frame1.h"

void Frame1::WxToolButtonDeviceWriteClick(wxCommandEvent&) {}
bool Frame1::FlashDevice() {
    return false;
}
int Frame1::CheckUserTracksWarning() {
    return 0;
}
void Frame1::TooManyFieldKeysWarning() {}
void Frame1::WxToolButtonPresentsClick(wxCommandEvent&) {}
void Frame1::WxButtonTrackEnablesClick(wxCommandEvent&) {}

// Reading the configuration from the reader into the window (placeholder).
#include "ui/Frame1.h"

void Frame1::deviceDataToDialog(bool) {}
void Frame1::WxToolButtonDeviceReadClick(wxCommandEvent&) {}

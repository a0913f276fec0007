// Output preview and test area (not built yet).
#include "ui/Frame1.h"

void Frame1::VisualStringUpdate() {}
void Frame1::WxToggleFieldOutHexClick(wxCommandEvent&) {}
void Frame1::WxMemo1Updated(wxCommandEvent&) {}
void Frame1::WxCheckAutoFocusClick(wxCommandEvent&) {}
void Frame1::WxCheckAutoClearClick(wxCommandEvent&) {}
void Frame1::WxButtonClearClick(wxCommandEvent&) {}

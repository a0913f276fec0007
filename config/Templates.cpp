// Saving and loading .mag template files (not built yet).
#include "ui/Frame1.h"

void Frame1::WxToolButtonFileSaveClick(wxCommandEvent&) {}
void Frame1::WxToolButtonFileOpenClick(wxCommandEvent&) {}

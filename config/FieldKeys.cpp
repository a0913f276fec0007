// The active field's keystroke text (placeholder).
#include "ui/Frame1.h"

void Frame1::WxMemo2Updated1(wxCommandEvent&) {}
int Frame1::ParseFieldKeys() { return 0; }
void Frame1::PutKey(wxString) {}
void Frame1::WxBitmapButtonFieldInsertKeyClick1(wxCommandEvent&) {}
void Frame1::KeysDestroyed() {}
void Frame1::WxButtonFieldClearKeysClick1(wxCommandEvent&) {}

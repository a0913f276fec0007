// The Keys and LED/Beep pages and the test area (placeholder until their controls land).
#include "ui/Frame1.h"

#include <wx/notebook.h>
#include <wx/panel.h>

void Frame1::CreateKeysPage() {
    WxNoteBookPageKeys = new wxPanel(WxNotebook, ID_WXNOTEBOOKPAGEKEYS);
    WxNotebook->AddPage(WxNoteBookPageKeys, _("Keys"), false);
}

void Frame1::CreateLedBeepPage() {
    WxNoteBookPageLEDBeep = new wxPanel(WxNotebook, ID_WXNOTEBOOKPAGELEDBEEP);
    WxNotebook->AddPage(WxNoteBookPageLEDBeep, _("LED/Beep"), false);
}

void Frame1::CreateTestArea() {}

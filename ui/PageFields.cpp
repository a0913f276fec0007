// The Fields page (placeholder until its controls land).
#include "ui/Frame1.h"

#include <wx/notebook.h>
#include <wx/panel.h>

void Frame1::CreateFieldsPage() {
    WxNoteBookPageFields = new wxPanel(WxNotebook, ID_WXNOTEBOOKPAGEFIELDS);
    WxNotebook->AddPage(WxNoteBookPageFields, _("Fields"), false);
}

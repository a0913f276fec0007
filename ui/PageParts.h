// Small pieces the page builders share.
#pragma once

#include <wx/font.h>
#include <wx/notebook.h>
#include <wx/panel.h>

/// A page panel in its own font, made in `parent` (the notebook, or a window it moves from
/// into the notebook), not added to the notebook yet.
inline wxPanel* NewPagePanel(wxWindow* parent, int id, const wxFont& font,
                             const wxSize& size = wxDefaultSize) {
    auto* page = new wxPanel(parent, id, wxDefaultPosition, size, wxTAB_TRAVERSAL);
    page->SetFont(font);
    return page;
}

/// A new page at the end of the notebook, in its own font, not selected.
inline wxPanel* AddNotebookPage(wxNotebook* book, int id, const wxString& title, const wxFont& font,
                                const wxSize& size = wxDefaultSize) {
    wxPanel* page = NewPagePanel(book, id, font, size);
    book->AddPage(page, title, false);
    return page;
}

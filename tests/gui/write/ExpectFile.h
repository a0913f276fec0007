// Answering the template file dialogs in tests: the title and the file types they offer are
// checked, and the dialog is answered with a path (or cancelled).
#pragma once

#include "tests/gui/harness/Harness.h"

#include <wx/filedlg.h>

#include <string>

inline const char* const kWildcard = "Ascii .mag Files (*.mag)|*.mag|All Files (*.*)|*.*";

/// Expects a file dialog with this title, notes the folder and file name it offers, and
/// answers it with `path` (or cancels it when `path` is empty).
class ExpectFile : public wxExpectModalBase<wxFileDialog, ExpectFile> {
public:
    ExpectFile(const wxString& title, const wxString& path, wxString* offeredDir = nullptr,
               wxString* offeredName = nullptr)
        : title_(title), path_(path), dir_(offeredDir), name_(offeredName) {
        m_description = wxString::Format("file dialog \"%s\"", title);
    }

protected:
    int OnInvoked(wxFileDialog* dlg) const override {
        EXPECT_EQ(std::string(title_.utf8_str()), std::string(dlg->GetMessage().utf8_str()));
        EXPECT_EQ(kWildcard, dlg->GetWildcard());
        if (dir_)
            *dir_ = dlg->GetDirectory();
        if (name_)
            *name_ = dlg->wxFileDialogBase::GetFilename(); // what it was given, not typed yet
        if (path_.empty())
            return wxID_CANCEL;
        dlg->SetPath(path_);
        // GTK's chooser takes a folder asynchronously: until it has, it returns no path, and
        // the program asks it for the path chosen, as after a person's OK.
        WaitFor("the file chooser to take the path", [&] { return dlg->GetPath() == path_; });
        return wxID_OK;
    }

private:
    wxString title_, path_;
    wxString* dir_;
    wxString* name_;
};

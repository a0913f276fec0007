// Saving and loading .mag template files. The reader library writes and reads the files from
// and into its configuration image; the window chooses the file, checks that it was made by
// the same kind of reader, and shows what was loaded.
//
// The file dialogs do not change the working directory (the settings file and the manual are
// found there): the folder chosen last is remembered instead, and the library gets the whole
// path.
#include "ui/Frame1.h"

#include "config/TemplateRules.h"
#include "ui/GtkSupport.h"

#include "reader/ReaderSequences.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

const char* const kTemplateWildcard = "Ascii .mag Files (*.mag)|*.mag|All Files (*.*)|*.*";

/// The folder a file dialog starts in: the one chosen last, at first the working directory.
wxString StartFolder(const wxString& chosenLast) {
    return chosenLast.empty() ? wxGetCwd() : chosenLast;
}

/// Asks for a template file, starting at the folder and name chosen last. On OK the folder and
/// name chosen are remembered and the whole path returned; empty when the person cancels.
wxString AskTemplateFile(wxWindow* parent, const wxString& title, long style, wxString& folder,
                         wxString& name) {
    wxFileDialog dialog(parent, title, StartFolder(folder), name, _(kTemplateWildcard), style);
    const int answer = dialog.ShowModal();
    DropPendingFileChooserUpdate(&dialog);
    if (answer != wxID_OK)
        return wxString();
    // The path as the dialog returns it: a name typed with a folder of its own ("/tmp/x/t.mag",
    // "sub/t.mag") names that folder, not the one the dialog was showing.
    const wxFileName chosen(dialog.GetPath());
    folder = chosen.GetPath();
    name = chosen.GetFullName();
    return chosen.GetFullPath();
}

} // namespace

void Frame1::WxToolButtonFileSaveClick(wxCommandEvent& WXUNUSED(event)) {
    if (!ReadyToSend())
        return;
    if (TemplateSaveName.empty())
        TemplateSaveName = "noname.mag";

    const wxString path =
        AskTemplateFile(this, _("Save .mag File"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT,
                        TemplateFolder, TemplateSaveName);
    if (path.empty())
        return;

    // The library would replace a FIFO or a device node with a regular file.
    const wxString refusal = TemplateSaveRefusal(path);
    if (!refusal.empty()) {
        StatusMsg(_("Failed writing .mag file"));
        wxMessageBox(_("Failed to write .mag file: ") + TemplateSaveName + "\n\n" + refusal,
                     _("Failed"), wxOK | wxICON_INFORMATION, this);
        return;
    }

    bool written = false;
    {
        wxBusyCursor busy;
        written = readerseq::SaveTemplate(Device, std::string(path.fn_str())).ok;
    }
    if (!written) {
        StatusMsg(_("Failed writing .mag file"));
        wxMessageBox(_("Failed to write .mag file: ") + TemplateSaveName, _("Failed"),
                     wxOK | wxICON_INFORMATION, this);
        return;
    }
    StatusMsg(wxString::Format(_("Template saved: %s"), path));
}

void Frame1::WxToolButtonFileOpenClick(wxCommandEvent& WXUNUSED(event)) {
    if (ReaderCount <= 0) {
        NoDeviceWarning();
        return;
    }
    const wxString path =
        AskTemplateFile(this, _("Open .mag File"), wxFD_OPEN, TemplateFolder, TemplateOpenName);
    if (path.empty())
        return;
    // The file is read once: the kind asked about and the configuration loaded are those of
    // the same bytes, whatever happens to the file meanwhile.
    const wxString failed = _("Failed to open .mag file: ") + TemplateOpenName;
    auto refuse = [&](const wxString& reason) {
        StatusMsg(failed);
        wxMessageBox(reason.empty() ? failed
                                    : failed + "\n\n" + wxString::Format(_("Reason: %s."), reason),
                     _("Failed"), wxOK | wxICON_INFORMATION, this);
    };
    readerseq::TemplateFile file;
    std::string unreadable;
    if (!file.Read(std::string(path.fn_str()), &unreadable)) {
        refuse(wxString::FromUTF8(unreadable));
        return;
    }

    // A file that holds no valid configuration has no device type (the library says 0xFFFF):
    // it is not asked about, the load below refuses it.
    const int fileType = readerseq::TemplateKind(Device, file);
    const int readerType = readerseq::ActiveReaderType(Device);
    if (fileType >= 0 && fileType != readerType) {
        const int answer = wxMessageBox(
            _("This file contains delimters written by a different device type!\nDelimiters "
              "from SERIAL devices and USB devices are not compatible.\nUSB uses keyboard scan "
              "codes, SERIAL uses ASCII.\nYou may continue to load the file to get other "
              "settings.\n\nDo you want to continue?"),
            _("Confirm Loading different device type parameters"),
            wxYES_NO | wxNO_DEFAULT | wxICON_NONE, this);
        if (answer != wxYES)
            return;
    }

    DeviceConfig loaded;
    readerseq::LibraryError error;
    if (readerseq::LoadTemplate(Device, file, SerialMode, &loaded, &error)) {
        wxBusyCursor busy;
        // The template reaches the window, not the reader's flash.
        const DeviceConfig flash = ReaderFlash;
        const bool flashKnown = ReaderFlashKnown;
        ShowReaderConfig(loaded, false);
        ReaderFlash = flash;
        ReaderFlashKnown = flashKnown;
        setActiveField(1);
        StatusMsg(wxString::Format(_("Template loaded: %s"), path));
    } else {
        // The library says which way the file is wrong (damaged, another version, a value out
        // of range), as zentrikctl reports it.
        refuse(error.text.empty() ? wxString() : wxGetTranslation(wxString::FromUTF8(error.text)));
    }
}

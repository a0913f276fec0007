// The keystroke editor dialog. Only its type is needed by the main window until the editor
// itself is built; the main window never creates one before then.
#pragma once

#include <wx/dialog.h>

class KeysDlg : public wxDialog {
public:
    using wxDialog::wxDialog;
};

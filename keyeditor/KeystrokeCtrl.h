// Placeholder: the keystroke text box class comes with the pages.
#pragma once
#include <wx/textctrl.h>
class KeystrokeCtrl : public wxTextCtrl {
public:
    using wxTextCtrl::wxTextCtrl;
};

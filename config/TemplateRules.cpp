// Template file rules that need no window.
#include "config/TemplateRules.h"

#include <wx/translation.h>

#include <sys/stat.h>

wxString TemplateSaveRefusal(const wxString& path) {
    struct stat st;
    if (stat(path.fn_str(), &st) != 0 || S_ISREG(st.st_mode))
        return wxString();
    if (S_ISFIFO(st.st_mode))
        return _("It is a FIFO (named pipe), not a regular file.");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return _("It is a device, not a regular file.");
    if (S_ISDIR(st.st_mode))
        return _("It is a folder, not a regular file.");
    if (S_ISSOCK(st.st_mode))
        return _("It is a socket, not a regular file.");
    return _("It is not a regular file.");
}

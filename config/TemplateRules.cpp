// Template file rules that need no window: which save targets are refused, the name a save
// writes, and why a write failed.
#include "config/TemplateRules.h"

#include <wx/filename.h>
#include <wx/translation.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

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

wxString TemplateSavePath(const wxString& path, bool magFilter) {
    wxFileName name(path);
    if (magFilter && !name.HasExt() && !name.GetName().empty())
        name.SetExt("mag");
    return name.GetFullPath();
}

wxString TemplateWriteProblem(const wxString& path) {
    const wxFileName name(path);
    const wxString folder = name.GetPath().empty() ? wxString(".") : name.GetPath();
    // The library says only that the write failed; the system knows why.
    if (access(folder.fn_str(), W_OK | X_OK) != 0)
        return wxString(std::strerror(errno), wxConvLocal);
    if (access(path.fn_str(), F_OK) != 0)
        return errno == ENOENT ? wxString() : wxString(std::strerror(errno), wxConvLocal);
    if (access(path.fn_str(), W_OK) != 0)
        return wxString(std::strerror(errno), wxConvLocal);
    return wxString();
}

// The desktop seams (wx launches the viewer and the browser unless a test put its own in), and
// GTK's menu images. The seams that need no display are in Process.cpp.
#include "platform/Desktop.h"

#include <wx/mimetype.h>
#include <wx/utils.h>

#include <dlfcn.h>

namespace platform {

DesktopSeamTable& DesktopSeams() {
    static DesktopSeamTable table{nullptr, nullptr};
    return table;
}

void ResetDesktopSeams() {
    DesktopSeams() = DesktopSeamTable{nullptr, nullptr};
}

bool OpenDocument(const wxString& path) {
    const DesktopSeamTable& seams = DesktopSeams();
    return seams.openDocument ? seams.openDocument(path) : wxLaunchDefaultApplication(path);
}
bool OpenUrl(const wxString& url) {
    const DesktopSeamTable& seams = DesktopSeams();
    return seams.openUrl ? seams.openUrl(url) : wxLaunchDefaultBrowser(url);
}

void ShowMenuImages() {
    // GTK is already loaded by the toolkit; look its two functions up rather than build
    // against GTK's own headers.
    using SettingsFn = void* (*)();
    using SetFn = void (*)(void*, const char*, ...);
    auto settings = reinterpret_cast<SettingsFn>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    auto set = reinterpret_cast<SetFn>(dlsym(RTLD_DEFAULT, "g_object_set"));
    if (settings && set && settings())
        set(settings(), "gtk-menu-images", 1, static_cast<void*>(nullptr));
}

} // namespace platform

// The desktop seams' default handlers (wx launches the viewer and the browser), and GTK's menu
// images. The seams that need no display are in Process.cpp.
#include "platform/Platform.h"

#include <wx/mimetype.h>
#include <wx/utils.h>

#include <dlfcn.h>

namespace platform {

bool OpenDocument(const wxString& path) {
    return Seams().openDocument ? Seams().openDocument(path) : wxLaunchDefaultApplication(path);
}
bool OpenUrl(const wxString& url) {
    return Seams().openUrl ? Seams().openUrl(url) : wxLaunchDefaultBrowser(url);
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

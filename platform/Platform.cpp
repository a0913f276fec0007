// Default implementations of the platform seams (POSIX dynamic loading, wx for the desktop).
#include "platform/Platform.h"

#include <wx/mimetype.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

void* DefaultLoad(const std::string& path, std::string* error) {
    dlerror();
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h && error) {
        const char* e = dlerror();
        *error = e ? e : "unknown error";
    }
    return h;
}

void* DefaultFind(void* handle, const char* name) {
    return handle ? dlsym(handle, name) : nullptr;
}

void DefaultSleep(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool DefaultOpenDocument(const wxString& path) {
    return wxLaunchDefaultApplication(path);
}

bool DefaultOpenUrl(const wxString& url) {
    return wxLaunchDefaultBrowser(url);
}

SeamTable MakeDefaults() {
    return SeamTable{DefaultLoad, DefaultFind, DefaultSleep, DefaultOpenDocument, DefaultOpenUrl};
}

std::string& OptionStore() {
    static std::string s;
    return s;
}

} // namespace

SeamTable& Seams() {
    static SeamTable table = MakeDefaults();
    return table;
}

void ResetSeams() {
    Seams() = MakeDefaults();
}

bool OpenDocument(const wxString& path) {
    return Seams().openDocument(path);
}
bool OpenUrl(const wxString& url) {
    return Seams().openUrl(url);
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

void SetLibraryOption(const std::string& path) {
    OptionStore() = path;
}
const std::string& LibraryOption() {
    return OptionStore();
}

std::string ExecutableDir() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    std::string p(buf, static_cast<size_t>(n));
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

std::string LibraryEnvironment() {
    const char* v = secure_getenv("VANTORAPI_LIBRARY");
    return v ? std::string(v) : std::string();
}

} // namespace platform

// The seams that need no display: loading the reader library, sleeping, the library's place
// (--library, VANTORAPI_LIBRARY, the program's folder). Shared by the window and zentrikctl.
#include "platform/Process.h"

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

void* DefaultLoad(const std::string& path, std::string* error) {
    // Clearing any pending message first means the dlerror read after a failed dlopen describes
    // this call. RTLD_NOW makes unresolved symbols fail here rather than at first use.
    dlerror();
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h && error) {
        const char* e = dlerror();
        *error = e ? e : "unknown error";
    }
    return h;
}

// A null handle gives null without calling dlsym.
void* DefaultFind(void* handle, const char* name) {
    return handle ? dlsym(handle, name) : nullptr;
}

// Zero or a negative count returns at once.
void DefaultSleep(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

SeamTable MakeDefaults() {
    return SeamTable{DefaultLoad, DefaultFind, DefaultSleep};
}

std::string& OptionStore() {
    static std::string s;
    return s;
}

} // namespace

SeamTable& Seams() {
    // The table is built with the defaults on the first call, and ResetSeams puts those defaults
    // back after a test replaced members.
    static SeamTable table = MakeDefaults();
    return table;
}

void ResetSeams() {
    Seams() = MakeDefaults();
}

void SetLibraryOption(const std::string& path) {
    OptionStore() = path;
}
const std::string& LibraryOption() {
    return OptionStore();
}

std::string ExecutableDir() {
    char buf[PATH_MAX];
    // readlink does not add a terminator, so only its returned length is used. A failure gives an
    // empty result.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    std::string p(buf, static_cast<size_t>(n));
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash);
}

std::string LibraryEnvironment() {
    // This returns null in a set-id process, giving an empty result there.
    const char* v = secure_getenv("VANTORAPI_LIBRARY");
    return v ? std::string(v) : std::string();
}

} // namespace platform

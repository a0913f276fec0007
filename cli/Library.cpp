// Loading the reader library for zentrikctl.
//
// Stop-gap: the window's loader reports through message boxes and lives beside the desktop
// seams, so it cannot be linked without the GUI libraries yet. Until the binding takes a
// reporter and the search order sits in a window-free place, this file follows the same
// search order and checks; it goes away then.
#include "cli/Library.h"

#include "reader/Device.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace cli {
namespace {

std::vector<std::string> Candidates(const std::string& option) {
    // An explicit choice is the only candidate: falling back to another library behind the
    // user's back would hide a typo in the path.
    if (!option.empty())
        return {option};
    if (const char* env = secure_getenv("VANTORAPI_LIBRARY"); env && *env)
        return {env};
    std::vector<std::string> out;
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        std::string exe(buf, static_cast<size_t>(n));
        const size_t slash = exe.rfind('/');
        if (slash != std::string::npos)
            out.push_back(exe.substr(0, slash) + "/" VANTOR_LIBRARY_FILE);
    }
    out.push_back(VANTOR_LIBRARY_FILE);
    return out;
}

} // namespace

std::unique_ptr<Device> OpenLibrary(const std::string& option, std::string* error) {
    void* handle = nullptr;
    std::string lastError;
    for (const std::string& candidate : Candidates(option)) {
        const bool isPath = candidate.find('/') != std::string::npos;
        struct stat st;
        if (isPath && stat(candidate.c_str(), &st) != 0) {
            lastError = candidate + ": " + std::strerror(errno);
            continue;
        }
        // A library anyone may replace would run their code inside this program.
        if (isPath && (st.st_mode & (S_IWGRP | S_IWOTH))) {
            *error = "refusing the reader library " + candidate +
                     ": users other than its owner may change it";
            return nullptr;
        }
        dlerror();
        handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle)
            break;
        const char* why = dlerror();
        lastError = why ? why : candidate;
    }
    if (!handle) {
        *error = "cannot load the reader library " VANTOR_LIBRARY_FILE ": " + lastError;
        return nullptr;
    }
    auto device = std::make_unique<Device>(Device::Unbound{});
#define VANTOR_ENTRY(result, entry, member, reported, params, args)                                \
    device->member = reinterpret_cast<Device::member##_fn>(dlsym(handle, #entry));
#include "reader/VantorEntries.h"
#undef VANTOR_ENTRY
    return device;
}

} // namespace cli

// Loading the reader library for zentrikctl: the window's search order and checks
// (reader/LibraryRules), with its own binding loop so that nothing here needs a display.
#include "cli/Library.h"

#include "reader/Device.h"
#include "reader/LibraryRules.h"

#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>
#include <vector>

namespace cli {
namespace {

std::vector<std::string> Candidates(const std::string& option) {
    const char* env = secure_getenv("VANTORAPI_LIBRARY");
    std::string exeDir;
    char buf[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) {
        exeDir.assign(buf, static_cast<size_t>(n));
        const size_t slash = exeDir.rfind('/');
        exeDir = slash == std::string::npos ? std::string() : exeDir.substr(0, slash);
    }
    return LibraryCandidates(option, env ? env : "", exeDir);
}

} // namespace

std::unique_ptr<Device> OpenLibrary(const std::string& option, std::string* error) {
    void* handle = nullptr;
    std::string lastError;
    for (const std::string& candidate : Candidates(option)) {
        std::string loadPath = candidate;
        // A named file is checked and loaded through its open descriptor (see LibraryFile);
        // the bare name is left to the system's library path.
        LibraryFile file;
        if (candidate.find('/') != std::string::npos) {
            file = OpenLibraryFile(candidate);
            if (file.state() == LibraryFile::kMissing) {
                lastError = candidate + ": No such file or directory";
                continue;
            }
            if (file.state() == LibraryFile::kRefused) {
                *error = "refusing the reader library " + candidate + ": " + file.reason();
                return nullptr;
            }
            loadPath = file.LoadPath();
        }
        dlerror();
        handle = dlopen(loadPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) {
            file.KeepOpen();
            break;
        }
        const char* why = dlerror();
        lastError = why ? NamedAsGiven(why, loadPath, candidate) : candidate;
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

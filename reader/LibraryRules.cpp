// The library search order and the checks made before a library file is loaded.
#include "reader/LibraryRules.h"

#include "vantor/VantorApi.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where an installation keeps the simulated library, relative to the program's folder
// (cmake/Install.cmake). A folder of its own rather than the system's library path: the library
// is loaded by file name, nothing links against it.
constexpr char kPluginFromBinDir[] = "../lib/zentrikconfig/simulator";

/// dir joined with rel, each leading "../" of rel taking one folder off dir.
std::string Under(std::string dir, std::string rel) {
    while (rel.compare(0, 3, "../") == 0 && dir.size() > 1) {
        const size_t slash = dir.rfind('/');
        dir = slash == 0 || slash == std::string::npos ? "/" : dir.substr(0, slash);
        rel.erase(0, 3);
    }
    return (dir == "/" ? "" : dir) + "/" + rel;
}

} // namespace

std::vector<std::string> LibraryCandidates(const std::string& option, const std::string& env,
                                           const std::string& exeDir) {
    // An explicit choice is the only candidate: falling back to another library behind the
    // user's back would hide a typo in the path.
    if (!option.empty())
        return {option};
    if (!env.empty())
        return {env};
    std::vector<std::string> out;
    if (!exeDir.empty())
        out.push_back(exeDir + "/" VANTOR_LIBRARY_FILE);
    out.push_back(VANTOR_LIBRARY_FILE);
    // Last, the simulator as a package installs it: a maker's library anywhere above wins.
    if (!exeDir.empty())
        out.push_back(Under(exeDir, kPluginFromBinDir) + "/" VANTOR_LIBRARY_FILE);
    return out;
}

LibraryFile::LibraryFile(LibraryFile&& other) noexcept {
    *this = std::move(other);
}

LibraryFile& LibraryFile::operator=(LibraryFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            close(fd_);
        state_ = other.state_;
        fd_ = other.fd_;
        reason_ = std::move(other.reason_);
        other.fd_ = -1;
        other.state_ = kMissing;
    }
    return *this;
}

LibraryFile::~LibraryFile() {
    if (fd_ >= 0)
        close(fd_);
}

std::string LibraryFile::LoadPath() const {
    return fd_ >= 0 ? "/proc/self/fd/" + std::to_string(fd_) : std::string();
}

std::string NamedAsGiven(std::string message, const std::string& loadPath,
                         const std::string& path) {
    for (size_t at = 0; !loadPath.empty() && (at = message.find(loadPath, at)) != std::string::npos;
         at += path.size())
        message.replace(at, loadPath.size(), path);
    return message;
}

namespace {

// Why a file or folder with this status may not be trusted; empty when it may.
std::string Untrusted(const struct stat& st, const char* what) {
    if (st.st_uid != geteuid() && st.st_uid != 0)
        return std::string(what) + " belongs to another user.";
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return std::string(what) + " can be changed by users other than its owner.";
    return {};
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

LibraryFile OpenLibraryFile(const std::string& path) {
    LibraryFile f;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return f;
        f.state_ = LibraryFile::kRefused;
        f.reason_ = errno == ELOOP
                        ? "The file is a symbolic link; name the file it points to."
                        : std::string("The file cannot be opened: ") + std::strerror(errno) + ".";
        return f;
    }
    f.fd_ = fd;
    f.state_ = LibraryFile::kRefused;
    struct stat st, folder;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        f.reason_ = "The file is not a regular file.";
    else
        f.reason_ = Untrusted(st, "The file");
    // Whoever may write the folder may put another file under the same name.
    if (f.reason_.empty())
        f.reason_ = stat(FolderOf(path).c_str(), &folder) != 0 ? "Its folder cannot be examined."
                                                               : Untrusted(folder, "Its folder");
    if (f.reason_.empty())
        f.state_ = LibraryFile::kOpened;
    return f;
}

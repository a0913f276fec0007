// The library search order and the checks made before a library file is loaded.
#include "reader/LibraryRules.h"

#include "vantor/VantorApi.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void AddOnce(std::vector<std::string>& list, const std::string& path) {
    if (std::find(list.begin(), list.end(), path) == list.end())
        list.push_back(path);
}

uint32_t Word32(const std::string& bytes, size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    return v;
}

/// The zero-terminated text at `at`, or empty when it does not end inside the bytes.
std::string TextAt(const std::string& bytes, size_t at) {
    if (at >= bytes.size())
        return {};
    const size_t end = bytes.find('\0', at);
    return end == std::string::npos ? std::string() : bytes.substr(at, end - at);
}

// The loader cache's flags: bits 0-7 the kind of library (3: ELF for glibc), bits 8-15 the
// machine's variant; an x86-64 or AArch64 program can load only its own variant.
constexpr uint32_t kCacheElfLibc6 = 0x0003;
#if defined(__x86_64__)
constexpr uint32_t kCacheMachine = 0x0300;
#elif defined(__aarch64__)
constexpr uint32_t kCacheMachine = 0x0a00;
#else
constexpr uint32_t kCacheMachine = 0xFFFFFFFF; // unknown here: take any variant
#endif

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

std::vector<std::string> LoaderCacheFiles(const std::string& cache, const std::string& name) {
    static const std::string kOld = "ld.so-1.7.0", kNew = "glibc-ld.so.cache1.1";
    size_t base = 0;
    // The old format (12-byte entries) may come first; the new one follows it, 8-byte aligned.
    if (cache.compare(0, kOld.size(), kOld) == 0 && cache.size() >= 16) {
        const uint64_t entries = Word32(cache, 12);
        base = static_cast<size_t>(std::min<uint64_t>(16 + entries * 12, cache.size()));
        base = (base + 7) & ~size_t(7);
    }
    std::vector<std::string> out;
    constexpr size_t kHeader = 48, kEntry = 24;
    if (base + kHeader > cache.size() || cache.compare(base, kNew.size(), kNew) != 0)
        return out;
    const std::string table = cache.substr(base);
    const uint64_t count = Word32(table, 20);
    for (uint64_t i = 0; i < count && kHeader + (i + 1) * kEntry <= table.size(); ++i) {
        const size_t e = kHeader + static_cast<size_t>(i) * kEntry;
        const uint32_t flags = Word32(table, e);
        if ((flags & 0xFF) != kCacheElfLibc6 ||
            (kCacheMachine != 0xFFFFFFFF && (flags & 0xFF00) != kCacheMachine))
            continue;
        if (TextAt(table, Word32(table, e + 4)) != name)
            continue;
        const std::string path = TextAt(table, Word32(table, e + 8));
        if (!path.empty() && path[0] == '/')
            AddOnce(out, path);
    }
    return out;
}

std::vector<std::string> SystemLibraryFiles(const std::string& name,
                                            const SystemLibraryPath& system) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= system.ldLibraryPath.size()) {
        size_t end = system.ldLibraryPath.find_first_of(":;", start);
        if (end == std::string::npos)
            end = system.ldLibraryPath.size();
        const std::string folder = system.ldLibraryPath.substr(start, end - start);
        // An empty or relative entry means the working directory (or a folder in it).
        if (!folder.empty() && folder[0] == '/')
            AddOnce(out, folder + (folder.back() == '/' ? "" : "/") + name);
        start = end + 1;
    }
    for (const std::string& path : LoaderCacheFiles(system.cache, name))
        AddOnce(out, path);
    for (const char* folder : {
#if defined(__x86_64__)
             "/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu",
#elif defined(__aarch64__)
             "/lib/aarch64-linux-gnu", "/usr/lib/aarch64-linux-gnu",
#endif
                 "/lib64", "/usr/lib64", "/lib", "/usr/lib", "/usr/local/lib"
         })
        AddOnce(out, std::string(folder) + "/" + name);
    return out;
}

std::vector<std::string> LibraryCandidates(const std::string& option, const std::string& env,
                                           const std::string& exeDir,
                                           const std::string& installLibDir,
                                           const SystemLibraryPath& system) {
    // An explicit choice is the only candidate: falling back to another library behind the
    // user's back would hide a typo in the path.
    const std::string& chosen = !option.empty() ? option : env;
    if (!chosen.empty()) {
        if (chosen.find('/') != std::string::npos)
            return {chosen};
        return SystemLibraryFiles(chosen, system);
    }
    std::vector<std::string> out;
    if (!exeDir.empty()) {
        AddOnce(out, exeDir + "/" VANTOR_LIBRARY_FILE);
        // An installed program: PREFIX/bin beside PREFIX/lib (or the libdir it was built for).
        AddOnce(out, exeDir + "/../lib/" VANTOR_LIBRARY_FILE);
        if (!installLibDir.empty() && installLibDir[0] != '/')
            AddOnce(out, exeDir + "/../" + installLibDir + "/" VANTOR_LIBRARY_FILE);
    }
    for (const std::string& path : SystemLibraryFiles(VANTOR_LIBRARY_FILE, system))
        AddOnce(out, path);
    // Last, the simulator as a package installs it: a maker's library anywhere above wins.
    if (!exeDir.empty())
        AddOnce(out, Under(exeDir, kPluginFromBinDir) + "/" VANTOR_LIBRARY_FILE);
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

LibraryFile OpenLibraryFileFollowingLinks(const std::string& path) {
    LibraryFile f = OpenLibraryFile(path);
    struct stat link, folder;
    if (f.state() != LibraryFile::kRefused || lstat(path.c_str(), &link) != 0 ||
        !S_ISLNK(link.st_mode))
        return f;
    // Whoever may write the link's folder may point the link elsewhere (a link's own mode
    // says nothing: it is always 0777).
    std::string why =
        link.st_uid != geteuid() && link.st_uid != 0 ? "The link belongs to another user." : "";
    if (why.empty())
        why = stat(FolderOf(path).c_str(), &folder) != 0 ? "Its folder cannot be examined."
                                                         : Untrusted(folder, "Its folder");
    char* real = why.empty() ? realpath(path.c_str(), nullptr) : nullptr;
    if (!real) {
        f.reason_ = why.empty() ? "The link leads nowhere." : why;
        return f;
    }
    const std::string target = real;
    free(real);
    return OpenLibraryFile(target);
}

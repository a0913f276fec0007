// The library search order and the checks made before a library file is loaded.
#include "reader/LibraryRules.h"

#include "vantor/VantorApi.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string_view>
#include <fcntl.h>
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

// A library path is at most this long; a text in the cache that runs on further is damage.
constexpr size_t kMaxCacheText = PATH_MAX;

/// The zero-terminated text at `at` (looked for within kMaxCacheText bytes), or empty when it
/// does not end there: each look costs at most that much, whatever the cache holds.
std::string_view TextAt(std::string_view bytes, size_t at) {
    if (at >= bytes.size())
        return {};
    const size_t span = std::min(bytes.size() - at, kMaxCacheText + 1);
    const void* end = std::memchr(bytes.data() + at, '\0', span);
    return end ? bytes.substr(
                     at, static_cast<size_t>(static_cast<const char*>(end) - (bytes.data() + at)))
               : std::string_view();
}

/// Whether the zero-terminated text at `at` is `name`: no further than name's length looked at.
bool NameAt(std::string_view bytes, size_t at, std::string_view name) {
    return at < bytes.size() && bytes.size() - at > name.size() &&
           bytes.compare(at, name.size(), name) == 0 && bytes[at + name.size()] == '\0';
}

// A name is in a real cache once for each kind of library built for the machine; more are
// damage, and would only make every start open more files.
constexpr size_t kMaxCacheFiles = 16;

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
    // Offsets in the new format count from its header. Every entry costs at most the length of
    // the name and of one path: a crafted cache costs its size, never its size squared.
    const std::string_view table = std::string_view(cache).substr(base);
    const uint64_t count = Word32(cache, base + 20);
    for (uint64_t i = 0; i < count && kHeader + (i + 1) * kEntry <= table.size(); ++i) {
        const size_t e = base + kHeader + static_cast<size_t>(i) * kEntry;
        const uint32_t flags = Word32(cache, e);
        if ((flags & 0xFF) != kCacheElfLibc6 ||
            (kCacheMachine != 0xFFFFFFFF && (flags & 0xFF00) != kCacheMachine))
            continue;
        if (!NameAt(table, Word32(cache, e + 4), name))
            continue;
        const std::string_view path = TextAt(table, Word32(cache, e + 8));
        if (!path.empty() && path[0] == '/')
            AddOnce(out, std::string(path));
        if (out.size() >= kMaxCacheFiles)
            break;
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
std::string Untrusted(const struct stat& st, const std::string& what) {
    if (st.st_uid != geteuid() && st.st_uid != 0)
        return what + " belongs to another user.";
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return what + " can be changed by users other than its owner.";
    return {};
}

// A folder the path only passes through may be one that others may write when it is sticky
// (/tmp): they can add names there, but not take ours away or replace them.
std::string UntrustedOnTheWay(const struct stat& st, const std::string& name) {
    const std::string what = "The folder " + name + " on its path";
    if ((st.st_mode & S_ISVTX) && (st.st_uid == geteuid() || st.st_uid == 0))
        return {};
    return Untrusted(st, what);
}

constexpr int kMaxLinks = 40; // as the kernel allows in one path

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Reset(-1); }
    void Reset(int fd) {
        if (fd_ >= 0)
            close(fd_);
        fd_ = fd;
    }
    int get() const { return fd_; }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::deque<std::string> Components(const std::string& path) {
    std::deque<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string part = path.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

std::string OpenError(const char* what) {
    return std::string(what) + " cannot be opened: " + std::strerror(errno) + ".";
}

} // namespace

// Walks the path one name at a time from "/" (a relative path from the working folder, whose
// own path is walked too), never letting the system resolve a name on its own: every folder is
// opened (O_PATH, no link followed) and judged by what that descriptor shows, and the next name
// is looked up in that very folder. What is loaded therefore lies in the folders that were
// checked, whatever happens to their names meanwhile (a link on the path swapped between a
// trusted folder and one anybody may write). Links are followed only where allowed: a link on
// the way, and the file's own name when followFileLink, if it belongs to this user or root; the
// folder holding the file or its link must be one nobody else may write.
LibraryFile OpenLibraryFileWalking(const std::string& given, bool followFileLink) {
    LibraryFile f;
    std::string path = given;
    if (path.empty())
        return f;
    if (path[0] != '/') {
        char* cwd = getcwd(nullptr, 0);
        if (!cwd) {
            f.state_ = LibraryFile::kRefused;
            f.reason_ = OpenError("The working folder");
            return f;
        }
        path = std::string(cwd) + "/" + path;
        free(cwd);
    }
    std::deque<std::string> rest = Components(path);
    Descriptor dir(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::string dirName = "/";
    std::string problem; // the first reason to refuse; the walk goes on to tell a missing file
    bool followedFileLink = false;
    int links = 0;
    struct stat st;
    auto refuse = [&](const std::string& why) {
        f.state_ = LibraryFile::kRefused;
        f.reason_ = why;
        return std::move(f);
    };
    auto missing = [&]() {
        if (followedFileLink)
            return refuse("The link leads nowhere.");
        return std::move(f); // kMissing: the next candidate is tried
    };
    if (dir.get() < 0)
        return refuse(OpenError("The root folder"));
    // Each folder is judged where a name is looked up in it: the one that holds the file (or
    // the file's link) strictly, one the path only passes through as UntrustedOnTheWay says.
    auto judge = [&](bool holdsFile) {
        if (!problem.empty())
            return;
        if (fstat(dir.get(), &st) != 0)
            problem = "Its folder cannot be examined.";
        else
            problem = holdsFile ? Untrusted(st, "Its folder") : UntrustedOnTheWay(st, dirName);
    };
    while (!rest.empty()) {
        const std::string name = rest.front();
        rest.pop_front();
        const bool last = rest.empty();
        judge(last);
        struct stat entry;
        if (fstatat(dir.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return missing();
            return refuse(OpenError(last ? "The file" : ("The folder " + dirName).c_str()));
        }
        const std::string here = (dirName == "/" ? "" : dirName) + "/" + name;
        if (S_ISLNK(entry.st_mode)) {
            if (last && !followFileLink)
                return refuse("The file is a symbolic link; name the file it points to.");
            if (problem.empty() && entry.st_uid != geteuid() && entry.st_uid != 0)
                problem = last ? "The link belongs to another user."
                               : "The link " + here + " on its path belongs to another user.";
            // Whoever may write the folder of the file's link may point it elsewhere (a link's
            // own mode says nothing: it is always 0777): judged above as the file's folder.
            if (++links > kMaxLinks)
                return refuse("Too many symbolic links on its path.");
            std::vector<char> target(static_cast<size_t>(PATH_MAX) + 1);
            const ssize_t n = readlinkat(dir.get(), name.c_str(), target.data(), PATH_MAX);
            if (n <= 0)
                return refuse(OpenError(("The link " + here).c_str()));
            const std::string to(target.data(), static_cast<size_t>(n));
            followedFileLink = followedFileLink || last;
            std::deque<std::string> parts = Components(to);
            rest.insert(rest.begin(), parts.begin(), parts.end());
            if (to[0] == '/') {
                dir.Reset(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                dirName = "/";
            }
            if (rest.empty()) // a link to "/" itself
                return refuse("The file is not a regular file.");
            continue;
        }
        if (last) {
            Descriptor file(openat(dir.get(), name.c_str(),
                                   O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
            if (file.get() < 0) {
                if (errno == ENOENT || errno == ENOTDIR)
                    return missing();
                return refuse(errno == ELOOP
                                  ? "The file is a symbolic link; name the file it points to."
                                  : OpenError("The file"));
            }
            // The file's own faults first: they are the ones its owner can mend at once.
            struct stat opened;
            const std::string own = fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)
                                        ? "The file is not a regular file."
                                        : Untrusted(opened, "The file");
            if (!own.empty())
                problem = own;
            f.fd_ = file.Release();
            if (!problem.empty())
                return refuse(problem);
            f.state_ = LibraryFile::kOpened;
            return f;
        }
        Descriptor next(
            openat(dir.get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return missing();
            // Swapped for a link since it was looked at: look again.
            if (errno == ELOOP) {
                rest.push_front(name);
                continue;
            }
            return refuse(OpenError(("The folder " + here).c_str()));
        }
        dir.Reset(next.Release());
        dirName = here;
    }
    return missing(); // a path of no names but "/" and "."
}

LibraryFile OpenLibraryFile(const std::string& path) {
    return OpenLibraryFileWalking(path, false);
}

LibraryFile OpenLibraryFileFollowingLinks(const std::string& path) {
    return OpenLibraryFileWalking(path, true);
}

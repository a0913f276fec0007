// State folder files.
#include "readersim/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace readersim {

namespace {

constexpr off_t kMaxLogBytes = 512 * 1024;
// Older versions handed commands over through this folder; what they left is still cleaned up.
const char kInbox[] = "/inbox";

bool Fail(std::string* error, const std::string& what) {
    if (error)
        *error = what;
    return false;
}

std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Environment variables are ignored in a privileged process, so that a set-id program using
// the library cannot be steered to other files.
const char* Env(const char* name) {
    return secure_getenv(name);
}

} // namespace

bool ReadFileLimited(const std::string& path, size_t maxBytes, std::string* out, std::string* error,
                     Links links) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check below then
    // refuses it.
    const int flags =
        O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (links == Links::kRefuse ? O_NOFOLLOW : 0);
    int fd = open(path.c_str(), flags);
    if (fd < 0)
        return Fail(error, Errno("cannot open", path));
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return Fail(error, path + " is not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        close(fd);
        return Fail(error, path + " is too large");
    }
    std::string data;
    char buf[8192];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            return Fail(error, Errno("cannot read", path));
        }
        if (n == 0)
            break;
        data.append(buf, static_cast<size_t>(n));
        if (data.size() > maxBytes) { // grew while we read it
            close(fd);
            return Fail(error, path + " is too large");
        }
    }
    close(fd);
    *out = std::move(data);
    return true;
}

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    return "not a regular file";
}

// Where a write lands: a user's symbolic link is resolved to its target, so the link stays
// and the file it names gets the new content. A user's file that is there and is not a regular
// file is refused: renaming over it would replace a device node or a FIFO with a plain file.
bool WriteTarget(const std::string& path, FileKind kind, std::string* target, std::string* error) {
    *target = path;
    struct stat st;
    if (kind != FileKind::kUserFile || lstat(path.c_str(), &st) != 0)
        return true;
    if (S_ISLNK(st.st_mode)) {
        char* resolved = realpath(path.c_str(), nullptr);
        if (!resolved)
            return Fail(error, Errno("cannot follow the link", path));
        *target = resolved;
        free(resolved);
        if (lstat(target->c_str(), &st) != 0)
            return true;
    }
    if (!S_ISREG(st.st_mode))
        return Fail(error, "cannot write " + path + ": it is " + KindOf(st.st_mode) +
                               ", not a regular file; it was left as it is");
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error,
                     FileKind kind) {
    static std::atomic<unsigned> counter{0};
    std::string target;
    if (!WriteTarget(path, kind, &target, error))
        return false;
    // An existing file keeps its mode; a new template gets the usual one through the umask.
    struct stat old;
    const bool keepMode =
        kind == FileKind::kUserFile && stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t createMode = kind == FileKind::kUserFile && !keepMode ? 0666 : 0600;
    // A short name of our own, whatever the target's name: the target's name plus a suffix
    // could pass the longest name the folder allows. The process id in it lets a later start
    // remove what a killed process left.
    const std::string folder = FolderOf(target);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = (folder == "/" ? "" : folder) + "/.tmp." + std::to_string(getpid()) + "." +
               std::to_string(counter++);
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return Fail(error, Errno("cannot create", temp));
    const bool durable = kind != FileKind::kPrivateVolatile;
    bool ok = WriteAll(fd, data) && (!keepMode || fchmod(fd, old.st_mode & 07777) == 0) &&
              (!durable || fsync(fd) == 0);
    std::string why = ok ? "" : Errno("cannot write", temp);
    if (close(fd) != 0 && ok) {
        why = Errno("cannot write", temp);
        ok = false;
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        why = Errno("cannot replace", target);
        ok = false;
    }
    if (!ok) {
        unlink(temp.c_str());
        return Fail(error, why);
    }
    // The rename itself reaches the disk with the folder.
    int dir = durable ? open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

bool MakeFolders(const std::string& path) {
    if (path.empty())
        return false;
    for (size_t pos = 1; pos <= path.size(); ++pos) {
        if (pos == path.size() || path[pos] == '/') {
            std::string part = path.substr(0, pos);
            if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return false;
        }
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CheckStateFolder(const std::string& path, std::string* error) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return Fail(error, Errno("cannot use state folder", path));
    if (!S_ISDIR(st.st_mode))
        return Fail(error, "state folder " + path + " is not a folder");
    if (st.st_uid != geteuid())
        return Fail(error, "state folder " + path +
                               " belongs to another user; use a folder of your own "
                               "(VANTORSIM_STATE)");
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return Fail(error, "state folder " + path +
                               " may be written by other users; remove their write "
                               "permission (chmod go-w)");
    return true;
}

namespace {

// The process id in a name "...<marker><pid>..." (0 when there is none).
long PidAfter(const std::string& name, const char* marker) {
    const size_t at = name.find(marker);
    if (at == std::string::npos)
        return 0;
    return std::strtol(name.c_str() + at + std::strlen(marker), nullptr, 10);
}

void RemoveStaleIn(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> stale;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        long pid = PidAfter(name, ".tmp.");
        if (pid == 0)
            pid = PidAfter(name, ".taken.");
        // Our own leftovers are stale too: nothing of ours is being written while we start.
        if (pid > 0 &&
            (pid == getpid() || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)))
            stale.push_back(folder + "/" + name);
    }
    closedir(dir);
    for (const std::string& path : stale)
        unlink(path.c_str());
}

} // namespace

void RemoveStaleFiles(const std::string& stateDir) {
    if (stateDir.empty())
        return;
    RemoveStaleIn(stateDir);
    RemoveStaleIn(stateDir + kInbox);
}

std::string StateFolderFromEnvironment() {
    const char* dir = Env("VANTORSIM_STATE");
    if (dir && *dir)
        return dir;
    const char* xdg = Env("XDG_STATE_HOME");
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/vantorsim";
    const char* home = Env("HOME");
    if (home && *home == '/')
        return std::string(home) + "/.local/state/vantorsim";
    return {};
}

std::string BenchFileFromEnvironment() {
    const char* file = Env("VANTORSIM_BENCH");
    return file && *file ? file : "";
}

bool LoadBenchFromEnvironment(Bench* bench, std::string* error) {
    const std::string file = BenchFileFromEnvironment();
    if (file.empty()) {
        *bench = DefaultBench();
        return true;
    }
    std::string text, why;
    if (!ReadFileLimited(file, kMaxBenchBytes, &text, &why))
        return Fail(error, "bench file: " + why);
    if (!ParseBench(text.data(), text.size(), bench, &why))
        return Fail(error, "bench file " + file + ", " + why);
    return true;
}

std::string FlashFile(const std::string& stateDir, int reader) {
    return stateDir + "/reader-" + std::to_string(reader) + ".flash";
}

std::string EventLogFile(const std::string& stateDir) {
    return stateDir + "/events.log";
}

std::string DeviceFile(const std::string& stateDir, int reader) {
    return stateDir + "/reader-" + std::to_string(reader) + ".state";
}

std::string LockFile(const std::string& stateDir) {
    return stateDir + "/lock";
}

FileStamp StampOf(const std::string& path) {
    FileStamp f;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return f;
    f.exists = true;
    f.dev = st.st_dev;
    f.ino = st.st_ino;
    f.size = st.st_size;
    f.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    f.ctimeNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return f;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0 && pid_ == getpid())
        close(fd_);
}

bool FolderLock::Lock(const std::string& stateDir, std::string* error) {
    if (fd_ >= 0 && (pid_ != getpid() || dir_ != stateDir)) {
        // After a fork the descriptor is the parent's too, and flock would not keep the two
        // apart.
        close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) {
        const std::string path = LockFile(stateDir);
        // Read-only: flock needs no more, and a read-only remount is not held up by it.
        fd_ = open(path.c_str(),
                   O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
        if (fd_ < 0)
            return Fail(error, Errno("cannot open the lock file", path));
        struct stat st;
        if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(fd_);
            fd_ = -1;
            return Fail(error, path + " is not a regular file");
        }
        pid_ = getpid();
        dir_ = stateDir;
    }
    while (flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR)
            return Fail(error, Errno("cannot lock", LockFile(stateDir)));
    }
    return true;
}

void FolderLock::Unlock() {
    if (fd_ >= 0)
        flock(fd_, LOCK_UN);
}

void AppendLogLine(const std::string& path, const std::string& line) {
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kMaxLogBytes)
        rename(path.c_str(), (path + ".old").c_str());
    int fd =
        open(path.c_str(),
             O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0)
        return;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return;
    }
    // One write per line: O_APPEND keeps lines of several processes whole.
    std::string text = line + "\n";
    ssize_t n = write(fd, text.data(), text.size());
    (void)n;
    close(fd);
}

} // namespace readersim

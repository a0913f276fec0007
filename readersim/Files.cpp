// State folder files.
#include "readersim/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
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

std::string UserName(uid_t uid) {
    char buf[1024];
    struct passwd pw, *found = nullptr;
    if (getpwuid_r(uid, &pw, buf, sizeof buf, &found) == 0 && found)
        return found->pw_name;
    return std::to_string(uid);
}

std::string GroupName(gid_t gid) {
    char buf[1024];
    struct group gr, *found = nullptr;
    if (getgrgid_r(gid, &gr, buf, sizeof buf, &found) == 0 && found)
        return found->gr_name;
    return std::to_string(gid);
}

// Gives the new file (fd) the owner and group of the file it replaces. A file someone else
// owns, which this user may not give away, is refused rather than taken from its owner.
bool KeepOwner(int fd, const struct stat& old, const std::string& path, std::string* error) {
    struct stat mine;
    if (fstat(fd, &mine) != 0)
        return Fail(error, Errno("cannot examine the new file for", path));
    if (mine.st_uid == old.st_uid && mine.st_gid == old.st_gid)
        return true;
    if (fchown(fd, old.st_uid, old.st_gid) == 0)
        return true;
    return Fail(error, "cannot save over " + path + ": it belongs to user " + UserName(old.st_uid) +
                           ", group " + GroupName(old.st_gid) +
                           ", and a new file could not be given to them (" + std::strerror(errno) +
                           "); it was left as it is");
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
    // An existing file keeps its mode, owner and group; a new template gets the usual mode
    // through the umask.
    struct stat old;
    const bool keepMode =
        kind == FileKind::kUserFile && stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    // Renaming over a file with other names would part them: the others would keep the old
    // content, and whoever reads the file by one of them would never see the new one.
    if (keepMode && old.st_nlink > 1)
        return Fail(error, "cannot save over " + path + ": it has " + std::to_string(old.st_nlink) +
                               " names (hard links), which would no longer be one file; it "
                               "was left as it is");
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
    std::string why;
    bool ok = !keepMode || KeepOwner(fd, old, path, &why);
    // The mode after the owner: a change of owner clears the set-id bits.
    ok = ok && WriteAll(fd, data) && (!keepMode || fchmod(fd, old.st_mode & 07777) == 0) &&
         (!durable || fsync(fd) == 0);
    if (!ok && why.empty())
        why = Errno("cannot write", temp);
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

LockWait LockWaitFromEnvironment() {
    LockWait wait;
    const char* text = Env("VANTORSIM_LOCK_WAIT_MS");
    if (text && *text) {
        char* end = nullptr;
        const long ms = std::strtol(text, &end, 10);
        if (*end == '\0' && ms >= 100 && ms <= 3600000) {
            wait.giveUpMs = static_cast<int>(ms);
            wait.noticeMs = std::min(wait.noticeMs, wait.giveUpMs / 2);
        }
    }
    return wait;
}

namespace {

// The holder's record at the start of the lock file: always this many bytes, blank-padded, so
// that a shorter record overwrites a longer one whole.
constexpr size_t kLockRecordBytes = 160;

// This process's command line, as far as it fits and with nothing a terminal would act on.
const std::string& OwnCommand() {
    static const std::string command = [] {
        std::string text, why;
        if (!ReadFileLimited("/proc/self/cmdline", 4096, &text, &why))
            return std::string("?");
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        for (char& c : text)
            c = c == '\0' ? ' ' : (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
        return text.size() > 100 ? text.substr(0, 97) + "..." : text;
    }();
    return command;
}

std::string ReadLockRecord(int fd) {
    char buf[kLockRecordBytes];
    const ssize_t n = pread(fd, buf, sizeof buf, 0);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// Whether a process is stopped (Ctrl-Z, a debugger): it then holds the lock until it is resumed.
bool Stopped(long pid) {
    std::string stat, why;
    if (!ReadFileLimited("/proc/" + std::to_string(pid) + "/stat", 4096, &stat, &why))
        return false;
    // "PID (COMM) STATE ...": the command may hold blanks and parentheses, the state follows
    // the last ')'.
    const size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() &&
           (stat[close + 2] == 'T' || stat[close + 2] == 't');
}

long long ElapsedMs(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 since)
        .count();
}

} // namespace

std::string LockHolderText(const std::string& record) {
    long pid = 0;
    unsigned long long seq = 0;
    int consumed = 0;
    if (std::sscanf(record.c_str(), "pid=%ld seq=%llu cmd=%n", &pid, &seq, &consumed) < 2 ||
        pid <= 0 || consumed == 0)
        return {};
    std::string command = record.substr(static_cast<size_t>(consumed));
    command = command.substr(0, command.find('\n'));
    // A record left by a process that has ended names nobody: whoever holds the lock now
    // wrote none (a read-only folder, another program).
    if (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return {};
    std::string text = "process " + std::to_string(pid) + " (" + command + ")";
    if (Stopped(pid))
        text += ", which is stopped ('kill -CONT " + std::to_string(pid) + "' resumes it)";
    return text;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0 && pid_ == getpid())
        close(fd_);
}

FolderLock::Result FolderLock::Lock(const std::string& stateDir, const LockWait& wait,
                                    const std::function<void(const std::string&)>& notice,
                                    std::string* error) {
    if (fd_ >= 0 && (pid_ != getpid() || dir_ != stateDir)) {
        // After a fork the descriptor is the parent's too, and flock would not keep the two
        // apart.
        close(fd_);
        fd_ = -1;
    }
    const std::string path = LockFile(stateDir);
    if (fd_ < 0) {
        // Read-only: flock needs no more, and a read-only remount is not held up by it.
        fd_ = open(path.c_str(),
                   O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
        if (fd_ < 0) {
            Fail(error, Errno("cannot open the lock file", path));
            return kUnusable;
        }
        struct stat st;
        if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            close(fd_);
            fd_ = -1;
            Fail(error, path + " is not a regular file");
            return kUnusable;
        }
        pid_ = getpid();
        dir_ = stateDir;
    }
    // Polled rather than waited for in flock, so that a holder that never lets go is noticed.
    // The wait runs from the last change of the holder's record: each holder writes a new one.
    std::string record = ReadLockRecord(fd_);
    auto since = std::chrono::steady_clock::now();
    bool noticed = false;
    int pauseMs = 1;
    while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            Fail(error, Errno("cannot lock", path));
            return kUnusable;
        }
        const std::string now = ReadLockRecord(fd_);
        if (now != record) {
            record = now;
            since = std::chrono::steady_clock::now();
        }
        // The holder this process already gave up on still holds it: no second wait.
        const bool again = gaveUp_ && record == gaveUpOn_;
        const long long heldMs = again ? wait.giveUpMs : ElapsedMs(since);
        std::string holder = LockHolderText(record);
        if (holder.empty())
            holder = "another process";
        if (!noticed && !again && heldMs >= wait.noticeMs) {
            noticed = true;
            if (notice)
                notice("waiting for the readers: " + holder + " holds the lock " + path);
        }
        if (heldMs >= wait.giveUpMs) {
            gaveUp_ = true;
            gaveUpOn_ = record;
            Fail(error, "gave up waiting for the readers after " +
                            std::to_string(wait.giveUpMs / 1000.0).substr(0, 4) + " s: " + holder +
                            " holds the lock " + path);
            return kBusy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        pauseMs = std::min(pauseMs * 2, 10);
    }
    gaveUp_ = false;
    WriteRecord(fd_, path);
    return kLocked;
}

// The holder's record, written through a descriptor of its own that is closed at once (one
// kept open for writing would hold up a read-only remount). Without a record a waiting process
// only cannot name us.
void FolderLock::WriteRecord(int lockFd, const std::string& path) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    struct stat locked, opened;
    if (fd < 0)
        return;
    // The very file we locked, not one put in its place.
    if (fstat(lockFd, &locked) == 0 && fstat(fd, &opened) == 0 && locked.st_ino == opened.st_ino &&
        locked.st_dev == opened.st_dev) {
        static std::atomic<unsigned long long> seq{0};
        char text[kLockRecordBytes];
        const int n = std::snprintf(text, sizeof text, "pid=%ld seq=%llu cmd=%s\n",
                                    static_cast<long>(getpid()), ++seq, OwnCommand().c_str());
        // snprintf cuts a long command short; the record still ends its line.
        std::string out(text, std::min(static_cast<size_t>(std::max(0, n)), sizeof text - 1));
        if (!out.empty() && out.back() != '\n')
            out.back() = '\n';
        out.resize(kLockRecordBytes, ' ');
        ssize_t written = pwrite(fd, out.data(), out.size(), 0);
        (void)written;
    }
    close(fd);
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

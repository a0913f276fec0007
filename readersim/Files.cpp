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
#include <sys/stat.h>
#include <unistd.h>

namespace readersim {

namespace {

constexpr off_t kMaxLogBytes = 512 * 1024;
const char kInbox[] = "/inbox";
const char kCommandSuffix[] = ".cmd";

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

bool HasSuffix(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

std::vector<std::string> InboxNames(const std::string& stateDir) {
    std::vector<std::string> names;
    DIR* dir = opendir((stateDir + kInbox).c_str());
    if (!dir)
        return names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name[0] != '.' && HasSuffix(name, kCommandSuffix))
            names.push_back(name);
    }
    closedir(dir);
    // Names start with a fixed-width time stamp, so name order is arrival order.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

bool ReadFileLimited(const std::string& path, size_t maxBytes, std::string* out,
                     std::string* error) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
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

bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error) {
    static std::atomic<unsigned> counter{0};
    const std::string temp =
        path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++);
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return Fail(error, Errno("cannot create", temp));
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            std::string why = Errno("cannot write", temp);
            close(fd);
            unlink(temp.c_str());
            return Fail(error, why);
        }
        done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0 || close(fd) != 0) {
        std::string why = Errno("cannot write", temp);
        unlink(temp.c_str());
        return Fail(error, why);
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = Errno("cannot replace", path);
        unlink(temp.c_str());
        return Fail(error, why);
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

bool PostCommand(const std::string& stateDir, const Command& cmd, std::string* error) {
    static std::atomic<unsigned> counter{0};
    const std::string inbox = stateDir + kInbox;
    if (!MakeFolders(inbox))
        return Fail(error, Errno("cannot create", inbox));
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    char name[96];
    std::snprintf(name, sizeof name, "/%020lld-%08d-%04u%s", ns, static_cast<int>(getpid()),
                  counter++ % 10000, kCommandSuffix);
    return WriteFileAtomic(inbox + name, WriteCommandText(cmd), error);
}

std::vector<Command> TakeCommands(const std::string& stateDir, std::vector<std::string>* problems) {
    std::vector<Command> commands;
    if (stateDir.empty())
        return commands;
    for (const std::string& name : InboxNames(stateDir)) {
        const std::string path = stateDir + kInbox + "/" + name;
        // Renaming claims the command: if another process got there first, the rename fails.
        const std::string claimed = path + ".taken." + std::to_string(getpid());
        if (rename(path.c_str(), claimed.c_str()) != 0)
            continue;
        std::string text, why;
        Command cmd;
        bool ok = ReadFileLimited(claimed, kMaxCommandBytes, &text, &why) &&
                  ParseCommandText(text.data(), text.size(), &cmd, &why);
        unlink(claimed.c_str());
        if (ok)
            commands.push_back(cmd);
        else if (problems)
            problems->push_back("dropped damaged command " + name + ": " + why);
    }
    return commands;
}

std::vector<Command> PeekCommands(const std::string& stateDir) {
    std::vector<Command> commands;
    for (const std::string& name : InboxNames(stateDir)) {
        std::string text;
        Command cmd;
        if (ReadFileLimited(stateDir + kInbox + "/" + name, kMaxCommandBytes, &text, nullptr) &&
            ParseCommandText(text.data(), text.size(), &cmd, nullptr))
            commands.push_back(cmd);
    }
    return commands;
}

void AppendLogLine(const std::string& path, const std::string& line) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && st.st_size > kMaxLogBytes)
        rename(path.c_str(), (path + ".old").c_str());
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // One write per line: O_APPEND keeps lines of several processes whole.
    std::string text = line + "\n";
    ssize_t n = write(fd, text.data(), text.size());
    (void)n;
    close(fd);
}

} // namespace readersim

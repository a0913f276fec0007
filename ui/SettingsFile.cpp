// The settings file on disk.
#include "ui/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes a descriptor at the end of a scope.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0)
            close(fd);
    }
};

std::string Folder(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool Failed(std::string* error, const char* step, const std::string& path) {
    if (error)
        *error = std::string(step) + " " + path + ": " + std::strerror(errno);
    return false;
}

} // namespace

bool ReadSettingsFile(const std::string& path, std::string* text) {
    Fd f{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY)};
    struct stat st;
    if (f.fd < 0 || fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        static_cast<unsigned long long>(st.st_size) > kMaxSettingsBytes)
        return false;
    // One byte more than allowed tells a file that grew since fstat.
    char buf[kMaxSettingsBytes + 1];
    size_t got = 0;
    while (got < sizeof buf) {
        const ssize_t n = read(f.fd, buf + got, sizeof buf - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    if (got > kMaxSettingsBytes)
        return false;
    text->assign(buf, got);
    return true;
}

bool WriteSettingsFile(const std::string& path, const std::string& text, std::string* error) {
    // The temporary name is ours alone (O_EXCL); a link planted under it makes the open fail
    // rather than write elsewhere. One left by an earlier run of ours is removed (unlink
    // removes a link itself, never its target).
    const std::string temp = path + ".tmp-" + std::to_string(getpid());
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    Fd f{open(temp.c_str(), flags, 0644)};
    if (f.fd < 0 && errno == EEXIST && unlink(temp.c_str()) == 0)
        f.fd = open(temp.c_str(), flags, 0644);
    if (f.fd < 0)
        return Failed(error, "Cannot create", temp);
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t n = write(f.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = ENOSPC;
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    ok = ok && fsync(f.fd) == 0;
    const int fd = f.fd;
    f.fd = -1;
    ok = close(fd) == 0 && ok;
    const char* step = ok ? nullptr : "Cannot write";
    std::string where = temp;
    // rename() replaces a link of that name, never the file it points to.
    if (ok && rename(temp.c_str(), path.c_str()) != 0) {
        step = "Cannot replace";
        where = path;
    }
    if (step) {
        const int saved = errno;
        unlink(temp.c_str());
        errno = saved;
        return Failed(error, step, where);
    }
    // The rename reaches the disk with its folder (some file systems cannot sync a folder).
    Fd dir{open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd < 0 || (fsync(dir.fd) != 0 && errno != EINVAL))
        return Failed(error, "Cannot save the folder of", path);
    return true;
}

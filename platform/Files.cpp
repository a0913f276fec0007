// Small files read whole, and private copies (POSIX).
#include "platform/Files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

// `error` is written without a null check, so the caller must pass one. O_NONBLOCK keeps the open
// from waiting on a FIFO, and fstat checks the descriptor that was actually opened rather than the
// path.
bool ReadSmallFile(const std::string& path, size_t limit, std::string* bytes, std::string* error) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    if (!ok) {
        *error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        *error = "not a regular file";
        ok = false;
    }
    // `bytes` is cleared even when the earlier checks failed. After a failed read it may hold a
    // partial file.
    bytes->clear();
    char buf[16384];
    while (ok) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *error = std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (bytes->size() + static_cast<size_t>(n) > limit) {
            *error = "larger than " + std::to_string(limit) + " bytes";
            ok = false;
        } else {
            bytes->append(buf, static_cast<size_t>(n));
        }
    }
    close(fd);
    return ok;
}

PrivateCopy::~PrivateCopy() {
    Remove();
}

// The file is unlinked first because rmdir only removes an empty folder. Clearing both paths makes
// a second call do nothing.
void PrivateCopy::Remove() {
    if (!path_.empty())
        unlink(path_.c_str());
    if (!folder_.empty())
        rmdir(folder_.c_str());
    path_.clear();
    folder_.clear();
}

bool PrivateCopy::Make(const std::string& bytes, const std::string& name, std::string* error) {
    Remove();
    // TMPDIR is used only when it is an absolute path. secure_getenv returns null in a set-id
    // process, which falls back to /tmp.
    const char* tmp = secure_getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/zentrik-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp makes the folder 0700: nobody else can put or swap a file in it.
    if (!mkdtemp(buf.data())) {
        *error = "cannot make a private folder for a copy: " + std::string(std::strerror(errno));
        return false;
    }
    folder_ = buf.data();
    // An empty name, or one with a slash, becomes "copy" so that the file always lands directly
    // inside the private folder.
    const std::string base = name.empty() || name.find('/') != std::string::npos ? "copy" : name;
    path_ = folder_ + "/" + base;
    // O_EXCL makes open fail rather than reuse any file already at that path.
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write returning 0 counts as a failure, so the loop cannot spin without progress.
        ok = n > 0;
        if (ok)
            done += static_cast<size_t>(n);
    }
    if (!ok)
        *error = "cannot write a private copy: " + std::string(std::strerror(errno));
    // A close error is reported only when the writes succeeded, so it does not hide an earlier
    // reason.
    if (fd >= 0 && close(fd) != 0 && ok) {
        *error = "cannot write a private copy: " + std::string(std::strerror(errno));
        ok = false;
    }
    if (!ok) {
        // The folder may hold a partial file, or none.
        if (fd < 0)
            path_.clear();
        Remove();
    }
    return ok;
}

} // namespace platform

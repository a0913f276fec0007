// Files a hostile or careless user can put where the program and the simulated library read
// and write, shared by the tests of both: special files in place of a regular one, and disks
// that are full or read-only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace hostile {

/// One kind of file that is not what a reader expects.
struct SpecialFile {
    const char* name; // also usable as a file name
    /// Puts such a file at path; false when the machine cannot make it.
    bool (*make)(const std::string& path);
};

inline bool MakeFifo(const std::string& p) {
    return mkfifo(p.c_str(), 0600) == 0;
}
inline bool MakeFolder(const std::string& p) {
    return mkdir(p.c_str(), 0700) == 0;
}
inline bool MakeLinkToZero(const std::string& p) {
    return symlink("/dev/zero", p.c_str()) == 0;
}
inline bool MakeDanglingLink(const std::string& p) {
    return symlink((p + ".nowhere").c_str(), p.c_str()) == 0;
}
// Unreadable for anyone but root; as root it is read and must be refused for its content.
inline bool MakeModeZero(const std::string& p) {
    FILE* f = std::fopen(p.c_str(), "w");
    if (!f)
        return false;
    std::fputs("not what was expected\n", f);
    std::fclose(f);
    return chmod(p.c_str(), 0) == 0;
}
// 10 GB of nothing: reading it whole would take the memory and the time of a real one.
inline bool MakeSparseHuge(const std::string& p) {
    int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ftruncate(fd, 10LL * 1000 * 1000 * 1000) == 0;
    close(fd);
    return ok;
}

inline const std::vector<SpecialFile>& SpecialFiles() {
    static const std::vector<SpecialFile> kFiles = {
        {"fifo", MakeFifo},
        {"folder", MakeFolder},
        {"link-to-dev-zero", MakeLinkToZero},
        {"dangling-link", MakeDanglingLink},
        {"mode-000", MakeModeZero},
        {"sparse-10GB", MakeSparseHuge},
    };
    return kFiles;
}

/// Runs one case under a short alarm: a read that blocks kills the test binary with SIGALRM
/// instead of hanging the suite.
template <typename F> void WithinSeconds(unsigned seconds, F f) {
    alarm(seconds);
    f();
    alarm(0);
}

/// A small disk of its own (a tmpfs mounted on a fresh folder) that a test can fill or make
/// read-only. Mounting needs root; Available() is false elsewhere and the test is skipped.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& folder, const char* size = "256k") : path_(folder) {
        mkdir(path_.c_str(), 0700);
        const std::string options = std::string("size=") + size + ",mode=0700";
        mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_)
            umount2(path_.c_str(), MNT_DETACH);
        rmdir(path_.c_str());
    }
    bool Available() const { return mounted_; }
    const std::string& path() const { return path_; }
    /// Takes every free block, so that the next write fails with ENOSPC.
    void Fill() {
        const std::string filler = path_ + "/.filler";
        int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        char block[4096] = {};
        while (fd >= 0 && write(fd, block, sizeof block) > 0) {
        }
        while (fd >= 0 && write(fd, block, 1) > 0) {
        }
        if (fd >= 0)
            close(fd);
    }
    /// Makes the whole disk read-only.
    bool ReadOnly() {
        return mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string path_;
    bool mounted_ = false;
};

/// The ways a write can fail, for the write-failure tables.
enum class WriteFault { kFullDisk, kReadOnly };
inline const char* Name(WriteFault f) {
    return f == WriteFault::kFullDisk ? "full disk" : "read-only folder";
}
inline bool Apply(SmallDisk& disk, WriteFault f) {
    if (f == WriteFault::kFullDisk) {
        disk.Fill();
        return true;
    }
    return disk.ReadOnly();
}

/// Names in a folder (no . and ..), to show that a failed write left nothing behind.
inline std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace hostile

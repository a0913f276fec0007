// Files of the state folder: atomic writes, bounded reads, the lock every process takes before
// it looks at or changes a simulated reader, and how a file's change is noticed.
#pragma once

#include "readersim/Bench.h"

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace readersim {

/// How a file is reached: the user's own files (templates, the bench) may be symbolic links;
/// the files of the state folder never are, so a link planted there is not followed.
enum class Links { kFollow, kRefuse };

/// Reads a whole regular file of at most maxBytes; false (with *error) if it is missing,
/// unreadable, not a regular file or larger. The file is opened without blocking, so a FIFO
/// or a device is refused rather than waited on.
bool ReadFileLimited(const std::string& path, size_t maxBytes, std::string* out, std::string* error,
                     Links links = Links::kFollow);

/// Who a written file is for.
enum class FileKind {
    /// A file of the state folder: a new one gets mode 0600; a symbolic link in its place is
    /// replaced, never followed.
    kPrivate,
    /// A file the user named (a template): an existing file keeps its mode, a new one gets the
    /// usual mode (0666 less the umask); a symbolic link is written through, to its target.
    /// Something other than a regular file there (a device, FIFO, socket or folder) is
    /// refused and left as it is.
    kUserFile,
    /// Like kPrivate, for what may be lost in a crash (a reader's state besides its flash):
    /// still atomic, but not synced to the disk.
    kPrivateVolatile,
};

/// Writes a file so that readers see either the old or the new content, never a mix: a
/// temporary file beside it (a short name of its own, so that any name the folder accepts for
/// the file works) is created exclusively, written, synced and renamed over it, and the folder
/// is synced. On failure nothing is left behind and the old file is intact.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error,
                     FileKind kind = FileKind::kPrivate);

/// Creates a folder and its parents (mode 0700 for new ones).
bool MakeFolders(const std::string& path);

/// True when a state folder may be used: a folder owned by this user and writable by nobody
/// else (another user could otherwise plant flash images, commands or links in it).
bool CheckStateFolder(const std::string& path, std::string* error);

/// Removes what an interrupted process left in the state folder: temporary files of atomic
/// writes and claimed commands, of processes that no longer run.
void RemoveStaleFiles(const std::string& stateDir);

/// The state folder: $VANTORSIM_STATE, else $XDG_STATE_HOME/vantorsim, else
/// ~/.local/state/vantorsim; empty when none can be found.
std::string StateFolderFromEnvironment();
/// The bench file named by $VANTORSIM_BENCH, or empty.
std::string BenchFileFromEnvironment();

/// Loads the bench the way the library does: the file named by $VANTORSIM_BENCH, or the
/// built-in bench when the variable is unset. False (with *error) for a damaged file.
bool LoadBenchFromEnvironment(Bench* bench, std::string* error);

/// Path of a reader's flash image in the state folder (reader = bench number, 1-based).
std::string FlashFile(const std::string& stateDir, int reader);
/// Path of the event log in the state folder.
std::string EventLogFile(const std::string& stateDir);

/// Path of a reader's state besides its flash (see DeviceState.h).
std::string DeviceFile(const std::string& stateDir, int reader);
/// Path of the lock file of the state folder.
std::string LockFile(const std::string& stateDir);

/// What identifies one version of a file: a write (always a new file renamed into place)
/// changes it. Taken without following a link.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    long long mtimeNs = 0;
    long long ctimeNs = 0;
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size &&
               mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs;
    }
    bool operator!=(const FileStamp& o) const { return !(*this == o); }
};
FileStamp StampOf(const std::string& path);

/// How long a process waits for the state folder's lock while one other process holds it all
/// the time: a process stopped (Ctrl-Z) or hung inside a call would otherwise hold every other
/// program up for good. A holder that lets go and takes it again is making progress, and the
/// wait starts over. $VANTORSIM_LOCK_WAIT_MS sets the limit (100 to 3600000 ms).
struct LockWait {
    int noticeMs = 1000;  // after this long, one message naming the holder
    int giveUpMs = 10000; // after this long, the call fails
};
LockWait LockWaitFromEnvironment();

/// The exclusive lock (flock) on a state folder's lock file, which every process holds while it
/// reads or changes a simulated reader there. The holder records its process id and command
/// in the lock file, so that a process waiting for it can say who holds it. Not reentrant: the
/// caller counts its own nesting.
class FolderLock {
public:
    enum Result {
        kLocked,
        /// The lock file cannot be used (a link or a special file in its place, no permission).
        kUnusable,
        /// Another process held the lock for longer than the wait allows.
        kBusy,
    };
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();
    /// Waits for the lock as `wait` allows; `notice` hears once, after a moment, who holds it.
    /// Anything but kLocked comes with *error.
    Result Lock(const std::string& stateDir, const LockWait& wait,
                const std::function<void(const std::string&)>& notice, std::string* error);
    void Unlock();

private:
    static void WriteRecord(int lockFd, const std::string& path);
    int fd_ = -1;
    bool gaveUp_ = false;  // this process gave up waiting on the holder of gaveUpOn_
    std::string gaveUpOn_; // that holder's record
    pid_t pid_ = 0;        // a child made by fork shares the parent's lock: it opens its own
    std::string dir_;
};

/// The holder's record as the lock file holds it: "process PID (COMMAND)", and whether that
/// process is stopped; empty when the file names no process.
std::string LockHolderText(const std::string& record);

/// Appends one line to a log file; the file is started afresh (the old one kept as .old) once
/// it passes a size limit, so the log cannot fill the disk. A link or special file in its
/// place is not written to.
void AppendLogLine(const std::string& path, const std::string& line);

} // namespace readersim

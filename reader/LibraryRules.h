// Where the reader library is looked for, and whether a library file may be loaded: the
// library runs inside our process, so a file someone else could have replaced is refused.
// No window here: the window, the command line and the tests share it.
#pragma once

#include <string>
#include <vector>

/// Where to look for the reader library, in order. A candidate containing '/' is a file path;
/// the bare file name means "the system's library path". The last is the folder an installation
/// keeps the simulated library in. The working directory is never searched on its own.
std::vector<std::string> LibraryCandidates(const std::string& option, const std::string& env,
                                           const std::string& exeDir);

/// A library candidate opened for loading. It holds the open file, so that what is loaded is
/// the very file that was checked (through LoadPath()), whatever happens to its name meanwhile.
class LibraryFile {
public:
    enum State { kOpened, kMissing, kRefused };

    LibraryFile() = default;
    LibraryFile(LibraryFile&& other) noexcept;
    LibraryFile& operator=(LibraryFile&& other) noexcept;
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;
    ~LibraryFile();

    State state() const { return state_; }
    /// kRefused: why, as a sentence for the user.
    const std::string& reason() const { return reason_; }
    /// kOpened: a path naming the open file ("/proc/self/fd/N").
    std::string LoadPath() const;
    /// Leaves the file open for the rest of the run, once the library is loaded from it. The
    /// loader knows a library by the name it was loaded under: were the descriptor closed, the
    /// next library opened under the same number would be taken for this one.
    void KeepOpen() { fd_ = -1; }

private:
    friend LibraryFile OpenLibraryFile(const std::string& path);
    State state_ = kMissing;
    int fd_ = -1;
    std::string reason_;
};

/// The loader's message about loadPath (a LoadPath()) with the file named as the user named it.
std::string NamedAsGiven(std::string message, const std::string& loadPath, const std::string& path);

/// Opens a library file without following a symbolic link and without blocking. It is
/// refused unless it is a regular file owned by this user or by root that nobody else may
/// write, in a folder of which the same holds. A file that is not there is kMissing.
LibraryFile OpenLibraryFile(const std::string& path);

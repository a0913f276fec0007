// Where the reader library is looked for, and whether a library file may be loaded: the
// library runs inside our process, so a file someone else could have replaced is refused.
// No window here: the window, the command line and the tests share it.
#pragma once

#include <string>
#include <vector>

/// What the system's library path is made of, as read from this process's surroundings.
struct SystemLibraryPath {
    /// LD_LIBRARY_PATH (empty in a privileged process, as the loader ignores it there too).
    std::string ldLibraryPath;
    /// The loader's cache file (/etc/ld.so.cache), its bytes.
    std::string cache;
};

/// Where to look for the reader library, in order; every candidate is an absolute or relative
/// file path, never a bare name for the loader to resolve. The path given with --library or
/// VANTORAPI_LIBRARY stands alone (a bare file name there is looked up on the system's library
/// path). Otherwise: the program's folder, its ../lib and ../installLibDir (an installed
/// program finds the library installed beside it), then the system's library path
/// (SystemLibraryFiles), and last the folder an installation keeps the simulated library in
/// (PREFIX/lib/zentrikconfig/simulator). The working directory is never searched.
std::vector<std::string> LibraryCandidates(const std::string& option, const std::string& env,
                                           const std::string& exeDir,
                                           const std::string& installLibDir,
                                           const SystemLibraryPath& system);

/// The files named `name` the loader would consider, as absolute paths in its order: the
/// absolute entries of LD_LIBRARY_PATH (an empty or relative entry, which the loader resolves
/// against the working directory, is left out), the loader's cache entries for that name built
/// for this machine, then the standard folders (/lib, /usr/lib and their 64-bit and multiarch
/// forms, /usr/local/lib). Whether a file is there is not looked at here.
std::vector<std::string> SystemLibraryFiles(const std::string& name,
                                            const SystemLibraryPath& system);

/// The paths the loader's cache file (the bytes of /etc/ld.so.cache, either format) gives for
/// a library name, for this machine's kind of library. A damaged cache gives what could be read
/// of it safely, possibly nothing.
std::vector<std::string> LoaderCacheFiles(const std::string& cache, const std::string& name);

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
    friend LibraryFile OpenLibraryFileWalking(const std::string& path, bool followFileLink);
    State state_ = kMissing;
    int fd_ = -1;
    std::string reason_;
};

/// The loader's message about loadPath (a LoadPath()) with the file named as the user named it.
std::string NamedAsGiven(std::string message, const std::string& loadPath, const std::string& path);

LibraryFile OpenLibraryFileWalking(const std::string& path, bool followFileLink);

/// Opens a library file without following a symbolic link and without blocking. It is
/// refused unless it is a regular file owned by this user or by root that nobody else may
/// write, in a folder of which the same holds, reached through folders of which the same holds
/// (or that are sticky, as /tmp). The folders are judged by the descriptors the file is opened
/// through, never by their names. A file that is not there is kMissing.
LibraryFile OpenLibraryFile(const std::string& path);

/// As OpenLibraryFile, but a symbolic link in a folder that passes the same checks is followed
/// to the file it names, which is then checked (with its folder) itself: a library on the
/// system's path is often reached through a link.
LibraryFile OpenLibraryFileFollowingLinks(const std::string& path);

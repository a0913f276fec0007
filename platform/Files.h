// Files the program reads whole and the private copies it hands the reader library: a template
// is read once into memory, and the library is given a copy of those bytes in a folder only
// this process's user can enter, so a file replaced while it is being used cannot change what
// is checked or flashed. The window and zentrikctl both use them.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

/// Reads a regular file of at most `limit` bytes. It is opened without waiting (a FIFO cannot
/// hang us) and judged by what was opened. False with the reason in *error (no file name in it):
/// "No such file or directory", "not a regular file", "larger than N bytes".
bool ReadSmallFile(const std::string& path, size_t limit, std::string* bytes, std::string* error);

/// A private copy of some bytes, named `name` (a bare file name) in a new folder that only this
/// user may enter (in $TMPDIR or /tmp); removed with its folder when the object goes.
class PrivateCopy {
public:
    PrivateCopy() = default;
    ~PrivateCopy();
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;

    /// Writes the copy (replacing one this object made before). False with the reason.
    bool Make(const std::string& bytes, const std::string& name, std::string* error);
    /// The copy's whole path; empty before Make succeeded.
    const std::string& Path() const { return path_; }

private:
    void Remove();
    std::string folder_, path_;
};

} // namespace platform

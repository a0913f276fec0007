// Files of the state folder: atomic writes, bounded reads, and the inbox through which the
// vantorsim tool hands swipes and faults to a running library.
#pragma once

#include "readersim/Bench.h"

#include <string>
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
    kUserFile,
};

/// Writes a file so that readers see either the old or the new content, never a mix: a
/// temporary file beside it is created exclusively, written, synced and renamed over it, and
/// the folder is synced. On failure nothing is left behind and the old file is intact.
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

/// Leaves a command in the inbox of the state folder.
bool PostCommand(const std::string& stateDir, const Command& cmd, std::string* error);
/// Takes every waiting command, oldest first. Each command is taken by one process only;
/// damaged ones are dropped with a note in *problems.
std::vector<Command> TakeCommands(const std::string& stateDir, std::vector<std::string>* problems);
/// The waiting commands, left in place.
std::vector<Command> PeekCommands(const std::string& stateDir);

/// Appends one line to a log file; the file is started afresh (the old one kept as .old) once
/// it passes a size limit, so the log cannot fill the disk. A link or special file in its
/// place is not written to.
void AppendLogLine(const std::string& path, const std::string& line);

} // namespace readersim

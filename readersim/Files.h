// Files of the state folder: atomic writes, bounded reads, and the inbox through which the
// vantorsim tool hands swipes and faults to a running library.
#pragma once

#include "readersim/Bench.h"

#include <string>
#include <vector>

namespace readersim {

/// Reads a whole regular file of at most maxBytes; false (with *error) if it is missing,
/// unreadable, not a regular file or larger.
bool ReadFileLimited(const std::string& path, size_t maxBytes, std::string* out,
                     std::string* error);

/// Writes a file so that readers see either the old or the new content, never a mix: a
/// temporary file beside it is written, synced and renamed over it.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error);

/// Creates a folder and its parents (mode 0700 for new ones).
bool MakeFolders(const std::string& path);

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
/// it passes a size limit, so the log cannot fill the disk.
void AppendLogLine(const std::string& path, const std::string& line);

} // namespace readersim

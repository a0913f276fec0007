// Reading and writing the settings file without a window: a bounded read that never waits on
// a special file, and a write that never leaves a half-written or redirected file behind.
#pragma once

#include <cstddef>
#include <string>

/// The most the settings file is read of: four numbers need a few dozen bytes.
constexpr size_t kMaxSettingsBytes = 4096;

/// The text of the settings file, or false when there is none to use: missing, not a regular
/// file (FIFO, device, folder), a symbolic link, larger than kMaxSettingsBytes, or unreadable.
/// The file is opened without blocking, so nothing can make start-up wait.
bool ReadSettingsFile(const std::string& path, std::string* text);

/// Replaces the settings file with text: a temporary file in the same folder (created
/// exclusively, never through a symbolic link) is written, synced and renamed over the old
/// one, and the folder is synced. Every step is checked; on failure *error says what failed,
/// no temporary file is left and the old file is intact.
bool WriteSettingsFile(const std::string& path, const std::string& text, std::string* error);

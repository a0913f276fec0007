// Template file rules that need no window: which save targets are refused, the name a save
// writes, and why a write failed.
#pragma once

#include <wx/string.h>

/// Why a template must not be saved to `path`, or empty when it may be: a target that exists
/// and is not a regular file (a FIFO, a device, a folder, a socket; a link is judged by what
/// it points to) is refused, so the library's write never replaces such a node with a file.
/// A path that does not exist yet is fine.
wxString TemplateSaveRefusal(const wxString& path);

/// The path a save writes: with the ".mag" file type chosen in the dialog (`magFilter`), a
/// name typed without an extension gets ".mag", so the Open dialog's ".mag" filter shows it.
wxString TemplateSavePath(const wxString& path, bool magFilter);

/// The system's reason a template cannot be written to `path` (the folder not writable, a
/// name too long, a file that may not be replaced), or empty when none is seen.
wxString TemplateWriteProblem(const wxString& path);

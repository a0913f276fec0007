// Template file rules that need no window: which save targets are refused.
#pragma once

#include <wx/string.h>

/// Why a template must not be saved to `path`, or empty when it may be: a target that exists
/// and is not a regular file (a FIFO, a device, a folder, a socket; a link is judged by what
/// it points to) is refused, so the library's write never replaces such a node with a file.
/// A path that does not exist yet is fine.
wxString TemplateSaveRefusal(const wxString& path);

// The seams of the desktop, which only the window has: handing a document or a web address to
// the desktop, and GTK's menu images. Defined with the window's code (zk_gui); tests replace
// the function pointers in DesktopSeams(). The process's seams are in platform/Process.h.
#pragma once

class wxString;

namespace platform {

struct DesktopSeamTable {
    /// Open a document with the desktop's default viewer (null: the desktop's own handler).
    bool (*openDocument)(const wxString& path);
    /// Open an address in the default web browser (null: the desktop's own handler).
    bool (*openUrl)(const wxString& url);
};

/// The live seams, empty at start. Tests may overwrite members and restore them with
/// ResetDesktopSeams().
DesktopSeamTable& DesktopSeams();
void ResetDesktopSeams();

bool OpenDocument(const wxString& path);
bool OpenUrl(const wxString& url);

/// GTK 3 hides the images of menu items unless the desktop asks for them; ask for them.
void ShowMenuImages();

} // namespace platform

// What wxWidgets does not reach on GTK 3, in one place: the names a screen reader says for
// controls and toolbar tools, toolbar tooltips switched off and on, a spin control's arrows
// told apart from typing, greyed notebook tab labels, and the file chooser's late update
// dropped, and the desktop's keyboard layout. On other toolkits these do nothing (or what
// wxWidgets already does there).
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstddef>
#include <string>

class wxNotebook;
class wxSpinCtrl;
class wxToolBar;
class wxWindow;

/// Gives a control the name a screen reader (and any accessibility client) says for it.
void SetAccessibleName(wxWindow* window, const wxString& name);

/// The name a screen reader says for a control (empty off GTK).
wxString GetAccessibleName(wxWindow* window);
/// The longer text a screen reader reads after a control's name (the whole of a verdict the
/// status bar can only summarise), and back.
void SetAccessibleDescription(wxWindow* window, const wxString& text);
wxString GetAccessibleDescription(wxWindow* window);

/// Names each tool of a toolbar after its short help, so a screen reader says more than
/// "push button" for a tool that shows only an image. Call after Realize().
void NameToolbarTools(wxToolBar* bar);

/// Shows or hides the tooltips of a toolbar's tools, keeping their texts.
void ShowToolbarTooltips(wxToolBar* bar, bool show);

/// GTK's spin button raises only "value changed" for its arrows, its Up/Down keys and the
/// mouse wheel, just as for a typed value. After this call those three commit any typed text
/// first (as GTK does) and then send wxEVT_SPIN_UP / wxEVT_SPIN_DOWN to the control instead of
/// stepping by one themselves, so the program's own arrow handlers decide the step.
void SendSpinArrowEvents(wxSpinCtrl* spin);

/// GTK's file chooser updates its selection 150 ms after its file name box last changed, even
/// when the dialog has been closed and destroyed by then, and then complains about its own
/// destroyed file list. Call after ShowModal(), while the dialog still exists: the pending
/// update (of no use once the dialog is answered) never comes.
void DropPendingFileChooserUpdate(wxWindow* fileDialog);

/// Draws a notebook tab's label greyed (a page that cannot be selected) or normally.
void SetTabGreyed(wxNotebook* book, size_t page, bool greyed);

/// From now on every message box is made at least as wide as its title needs in a title bar
/// (GTK sizes a box by its text alone, and the window manager cuts a longer title). Once per
/// process; later calls do nothing.
void WidenMessageBoxesForTheirTitles();

/// The width a message box needs for `title` by the rule above (0 off GTK or before the box
/// has its GTK widget).
int MessageBoxTitleWidth(wxWindow* box, const wxString& title);

/// Where a top-level window is on the screen, its window manager's frame included: the point
/// Move() takes to put it back there. wxWidgets' GetPosition() may give the offset inside the
/// frame instead.
wxPoint FramePosition(wxWindow* topLevel);

/// What the desktop's current keyboard layout types for a hardware key (X11 keycode: Linux
/// evdev code + 8), with or without Shift, Num Lock on: UTF-8 text, empty for a key that gives
/// no character at once (a dead key, a key the layout leaves empty). Asks GDK's keymap, which
/// follows layout changes (X11 and Wayland alike). Off GTK: empty.
std::string DesktopKeyText(int xKeycode, bool shift);

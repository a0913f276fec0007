// Tidying of hand-edited keystroke text, run after every change of the keystroke text box.
#pragma once

#include <wx/string.h>

/// Cleans the whole text of the keystroke box and moves the caret with it: white space is
/// removed, a token whose first or last character was deleted goes as a whole, stray "<" and ">"
/// are dropped, and so is a bracketed item that converts to no keystroke (`ascii`: serial
/// reader rules, otherwise USB scancode rules), so what the box shows is what the reader types.
///
/// `caret`: in, the caret in `text`; out, where to put it in the result, always within
/// 0..length of the result. `changed`: true when the caller must show the result. Cleaning the
/// result again with the returned caret gives the same text.
wxString CleanupTokenString(wxString text, int& caret, bool& changed, bool ascii);

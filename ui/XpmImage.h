// Reading the built-in XPM drawings quickly.
#pragma once

#include <wx/image.h>

/// The image of an XPM drawing, the same as wxImage(xpm) makes it (the same colours, the same
/// mask colour for "None"). Drawings with one character per pixel are filled from a table, which
/// takes a small part of the time wxWidgets' reader takes (it looks every pixel up by string);
/// anything else goes to wxWidgets' reader.
wxImage ReadXpm(const char* const* xpm);

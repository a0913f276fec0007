// The window's fonts. The faces may be missing on this desktop; the family makes the toolkit
// fall back to a sans (swiss) or monospace (teletype) face that looks the part.
#pragma once

#include <wx/font.h>

inline wxFont Verdana(int points) {
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  "Verdana");
}

inline wxFont SegoeUI(int points) {
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  "Segoe UI");
}

inline wxFont CourierNew(int points) {
    return wxFont(points, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  "Courier New");
}

inline wxFont Tahoma(int points) {
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  "Tahoma");
}

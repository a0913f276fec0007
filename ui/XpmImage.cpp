// Reading the built-in XPM drawings quickly (the toolbar's and the menus' images are read at
// start-up, before the window is shown).
#include "ui/XpmImage.h"

#include <wx/xpmdecod.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

wxImage ReadXpm(const char* const* xpm) {
    unsigned width = 0, height = 0, colours = 0, charsPerPixel = 0;
    if (!xpm || !xpm[0] ||
        std::sscanf(xpm[0], "%u %u %u %u", &width, &height, &colours, &charsPerPixel) != 4 ||
        charsPerPixel != 1 || width == 0 || height == 0 || colours == 0 || colours > 256)
        return wxImage(xpm);

    // wxWidgets' reader is asked for the colour table alone, as a one-row drawing that uses
    // each colour once: its pixels are then each key's colour, and its mask colour is the one
    // it picks for "None", both exactly as it reads them for the whole drawing.
    std::vector<const char*> table;
    const std::string head = std::to_string(colours) + " 1 " + std::to_string(colours) + " 1";
    table.push_back(head.c_str());
    std::string keys;
    for (unsigned i = 0; i < colours; ++i) {
        const char* line = xpm[1 + i];
        if (!line || !line[0])
            return wxImage(xpm);
        table.push_back(line);
        keys += line[0];
    }
    table.push_back(keys.c_str());
    wxXPMDecoder decoder;
    const wxImage key = decoder.ReadData(table.data());
    if (!key.IsOk() || key.GetWidth() != int(colours) || key.HasAlpha())
        return wxImage(xpm);

    unsigned char rgb[256][3] = {};
    bool known[256] = {};
    for (unsigned i = 0; i < colours; ++i) {
        const unsigned char k = static_cast<unsigned char>(keys[i]);
        known[k] = true;
        std::memcpy(rgb[k], key.GetData() + 3 * i, 3);
    }

    wxImage image(int(width), int(height), false);
    unsigned char* out = image.GetData();
    for (unsigned y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        if (!row || std::strlen(row) < width)
            return wxImage(xpm);
        for (unsigned x = 0; x < width; ++x, out += 3) {
            const unsigned char k = static_cast<unsigned char>(row[x]);
            if (!known[k])
                return wxImage(xpm); // a pixel of no colour: wxWidgets says what it makes of it
            std::memcpy(out, rgb[k], 3);
        }
    }
    if (key.HasMask())
        image.SetMaskColour(key.GetMaskRed(), key.GetMaskGreen(), key.GetMaskBlue());
    return image;
}

// The quick XPM reader must give exactly the image wxWidgets' own reader gives: the same pixels,
// the same mask colour, for every built-in drawing and for the cases that steer the mask colour.
#include <gtest/gtest.h>

#include "ui/XpmImage.h"

#include "images-src/about16x16.xpm"
#include "images-src/about32x32.xpm"
#include "images-src/appicon48x48.xpm"
#include "images-src/exit16x16.xpm"
#include "images-src/fileopen16x16.xpm"
#include "images-src/fileopen32x32.xpm"
#include "images-src/gears-text.xpm"
#include "images-src/gears16x6.xpm"
#include "images-src/keysbutton.xpm"
#include "images-src/read16x16.xpm"
#include "images-src/read32x32.xpm"
#include "images-src/saveas16x16.xpm"
#include "images-src/saveas32x32.xpm"
#include "images-src/write16x16.xpm"
#include "images-src/write32x32.xpm"

#include <string>

namespace {

// The mask colour wxWidgets picks depends on the colours in use; named colours and two
// characters per pixel go to its reader.
const char* kBlackUsed[] = {"3 2 3 1", "  c None", "x c #000000", "y c #000001", " xy", "yx "};
const char* kNoMask[] = {"2 2 2 1", "a c #FF0000", "b c #00ff00", "ab", "ba"};
const char* kNamed[] = {"2 1 2 1", "a c red", "  c none", "a "};
const char* kTwoChars[] = {"2 1 2 2", "aa c #102030", "   c None", "aa  "};

std::string Describe(const wxImage& image) {
    std::string out = std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight());
    if (image.HasMask())
        out += " mask " + std::to_string(image.GetMaskRed()) + "," +
               std::to_string(image.GetMaskGreen()) + "," + std::to_string(image.GetMaskBlue());
    if (image.HasAlpha())
        out += " alpha";
    if (image.IsOk())
        out.append(reinterpret_cast<const char*>(image.GetData()),
                   size_t(image.GetWidth()) * image.GetHeight() * 3);
    return out;
}

TEST(XpmImage, SameImageAsTheToolkitsReader) {
    const struct {
        const char* name;
        const char* const* xpm;
    } drawings[] = {
        {"about16x16", about16x16_xpm},
        {"about32x32", about32x32_xpm},
        {"appicon48x48", appicon48x48_xpm},
        {"exit16x16", exit16x16_xpm},
        {"fileopen16x16", fileopen16x16_xpm},
        {"fileopen32x32", fileopen32x32_xpm},
        {"gears-text", gears_text_xpm},
        {"gears16x6", gears16x6_xpm},
        {"keysbutton", keysbutton_xpm},
        {"read16x16", read16x16_xpm},
        {"read32x32", read32x32_xpm},
        {"saveas16x16", saveas16x16_xpm},
        {"saveas32x32", saveas32x32_xpm},
        {"write16x16", write16x16_xpm},
        {"write32x32", write32x32_xpm},
        {"black in use", kBlackUsed},
        {"no mask", kNoMask},
        {"named colours", kNamed},
        {"two characters a pixel", kTwoChars},
    };
    for (const auto& d : drawings) {
        const wxImage expected(d.xpm);
        ASSERT_TRUE(expected.IsOk()) << d.name;
        EXPECT_TRUE(Describe(expected) == Describe(ReadXpm(d.xpm))) << d.name;
    }
}

} // namespace

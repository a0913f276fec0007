// The built-in images (our own XPM drawings, see images-src/make_icons.py), the splash and the
// window icon.
#include "ui/Frame1.h"
#include "ui/Palette.h"
#include "ui/XpmImage.h"

#include <wx/bmpbndl.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>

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

#include "images-src/about64x64.xpm"
#include "images-src/exit32x32.xpm"
#include "images-src/fileopen16x16-2x.xpm"
#include "images-src/fileopen64x64.xpm"
#include "images-src/gears-text64x64.xpm"
#include "images-src/gears32x32.xpm"
#include "images-src/keysbutton64x64.xpm"
#include "images-src/read64x64.xpm"
#include "images-src/saveas64x64.xpm"
#include "images-src/write64x64.xpm"

namespace {

// Pairs a lookup name with a picture and its double-size drawing; GetBitmapResource and
// GetBitmapBundle compare the requested name exactly against name, so callers must pass the same
// path text.
struct NamedImage {
    const char* name;
    const char* const* xpm;
    /// The same picture drawn at twice the size, for a desktop scaled by 2.
    const char* const* xpm2x;
};

// Searched front to back, and the first exact match wins. One drawing can serve two rows:
// read32x32_xpm is the 2x picture of the read16x16 row and the 1x picture of the read32x32 row.
const NamedImage kImages[] = {
    {"images-src/keysbutton.xpm", keysbutton_xpm, keysbutton64x64_xpm},
    {"images-src/fileopen16x16.xpm", fileopen16x16_xpm, fileopen16x16_2x_xpm},
    {"images-src/read16x16.xpm", read16x16_xpm, read32x32_xpm},
    {"images-src/gears16x6.xpm", gears16x6_xpm, gears32x32_xpm},
    {"images-src/saveas16x16.xpm", saveas16x16_xpm, saveas32x32_xpm},
    {"images-src/write16x16.xpm", write16x16_xpm, write32x32_xpm},
    {"images-src/exit16x16.xpm", exit16x16_xpm, exit32x32_xpm},
    {"images-src/about16x16.xpm", about16x16_xpm, about32x32_xpm},
    {"images-src/fileopen32x32.xpm", fileopen32x32_xpm, fileopen64x64_xpm},
    {"images-src/read32x32.xpm", read32x32_xpm, read64x64_xpm},
    {"images-src/gears-text.xpm", gears_text_xpm, gears_text64x64_xpm},
    {"images-src/saveas32x32.xpm", saveas32x32_xpm, saveas64x64_xpm},
    {"images-src/write32x32.xpm", write32x32_xpm, write64x64_xpm},
    {"images-src/about32x32.xpm", about32x32_xpm, about64x64_xpm},
};

/// The splash: the program's name on a card-stripe background, drawn rather than stored.
wxBitmap DrawSplash() {
    // A fixed 383 by 202 card, and the y positions below depend on that height: the name at 36,
    // the subtitle at 84, the stripe from 132 to 162, and the version at 174, just under the
    // stripe.
    const int w = 383, h = 202;
    wxBitmap bmp(w, h);
    wxMemoryDC dc(bmp);
    // wxSOUTH runs the gradient from SplashTop at the top edge to SplashBottom at the bottom edge.
    dc.GradientFillLinear(wxRect(0, 0, w, h), palette::SplashTop(), palette::SplashBottom(),
                          wxSOUTH);
    dc.SetBrush(wxBrush(palette::SplashStripe()));
    // Without a pen the stripe is filled but gets no outline.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 132, w, 30); // the magnetic stripe
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(wxFont(22, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    dc.DrawText(kAppName, 24, 36);
    dc.SetFont(wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    dc.DrawText(_("Mag Stripe Reader Configuration"), 26, 84);
    dc.DrawText(wxString::Format(_("Version %s"), kAppVersion), 26, 174);
    // Deselecting the bitmap releases it from the memory DC, so the returned bitmap holds the
    // finished drawing.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

} // namespace

// Table names are tried first, then "SPLASH", which is drawn anew on each call. Any other name
// gives wxNullBitmap, which callers can test with IsOk.
wxBitmap Frame1::GetBitmapResource(const wxString& name) {
    for (const NamedImage& img : kImages)
        if (name == img.name)
            return wxBitmap(ReadXpm(img.xpm));
    if (name == "SPLASH")
        return DrawSplash();
    return wxNullBitmap;
}

// A table entry gives both sizes, so the toolkit can pick the sharper one on a scaled desktop.
// Anything else falls back to a one-size bundle from GetBitmapResource: the splash for "SPLASH",
// and a bundle around wxNullBitmap for an unknown name.
wxBitmapBundle Frame1::GetBitmapBundle(const wxString& name) {
    for (const NamedImage& img : kImages)
        if (name == img.name)
            return wxBitmapBundle::FromBitmaps(wxBitmap(ReadXpm(img.xpm)),
                                               wxBitmap(ReadXpm(img.xpm2x)));
    return wxBitmapBundle(GetBitmapResource(name));
}

wxIcon Frame1::GetIconResource(const wxString& name) {
    // Only this exact name loads from disk, and the name is a relative path, so it is looked for
    // in the current working directory.
    if (name == "Project2b.ico" && wxFileName::FileExists(name)) {
        wxIcon icon;
        icon.LoadFile(name, wxBITMAP_TYPE_ICO);
        return icon;
    }
    // Without the file, the desktop icon's own drawing: the window and the task switcher then
    // show the same picture as the application menu.
    wxIcon icon;
    // Any other name, or a missing file, gets the built-in 48 by 48 drawing.
    icon.CopyFromBitmap(wxBitmap(ReadXpm(appicon48x48_xpm)));
    return icon;
}

// The menu bar, the toolbar, the status bar and the tooltip switch.
#include "ui/Frame1.h"
#include "ui/Fonts.h"
#include "ui/GtkSupport.h"

#include <wx/bmpbndl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/tooltip.h>

namespace {

// Used only to build the Help menu's web address label.
constexpr const char* kWebsiteHost = "www.halvren.com";

// Attaches the picture before the item is appended, so it is there when the menu first shows. A
// name that has no picture yields a bundle that fails IsOk, and the item then stays text-only.
wxMenuItem* ItemWithImage(wxMenu* menu, int id, const wxString& label, const wxString& help,
                          const char* image) {
    auto* item = new wxMenuItem(menu, id, label, help, wxITEM_NORMAL);
    const wxBitmapBundle bmp = Frame1::GetBitmapBundle(image);
    if (bmp.IsOk())
        item->SetBitmap(bmp);
    // Returns the pointer the menu hands back; the callers here ignore it.
    return menu->Append(item);
}

} // namespace

// The item IDs tie each entry to its handler. ShowFullCardNumbers and ShowTooltipsFlag must
// already hold their start values, because their check marks are copied from them only here.
void Frame1::CreateMenuBar() {
    // Kept in a member so a handler can change a tick later, as MnushowtooltipbaloonhelpClick
    // does.
    WxMenuBar1 = new wxMenuBar();

    auto* file = new wxMenu();
    ItemWithImage(file, ID_MNU_FILEOPEN, _("&Open template file..."),
                  _("Open ASCII  .mag file from disk "), "images-src/fileopen16x16.xpm");
    ItemWithImage(file, ID_MNU_DEVICEREAD, _("&Read configuration from device"),
                  _("Read device flash memory setting into dialog controls"),
                  "images-src/read16x16.xpm");
    file->AppendSeparator();
    ItemWithImage(file, ID_MNU_FACTORYDEFAULTS, _("&Factory defaults"),
                  _("Reset device flash memory to factory default values"),
                  "images-src/gears16x6.xpm");
    file->AppendSeparator();
    ItemWithImage(file, ID_MNU_FILESAVE, _("&Save to template file..."),
                  _("Write device configuration into an ASCII .mag file"),
                  "images-src/saveas16x16.xpm");
    ItemWithImage(file, ID_MNU_DEVICEWRITE, _("&Write/Flash configuration to device"),
                  _("Write configuration to device flash memory"), "images-src/write16x16.xpm");
    file->AppendSeparator();
    ItemWithImage(file, ID_MNU_EXIT, _("E&xit"), _("Exit application"), "images-src/exit16x16.xpm");
    WxMenuBar1->Append(file, _("&File"));

    // Views of the card data. A menu of its own keeps the File and Help menus and every page
    // of the window as they are.
    auto* view = new wxMenu();
    view->Append(ID_MNU_READEROUTPUT, _("Reader &Output..."),
                 _("Show what the reader sends for the last card, field by field"), wxITEM_NORMAL);
    view->Append(ID_MNU_SHOWFULLCARDNUMBERS, _("Show full card &numbers"),
                 _("Show card numbers and holders' names in the clear until this window closes"),
                 wxITEM_CHECK);
    // The starting tick copies ShowFullCardNumbers; nothing in this method ties the two together
    // afterwards.
    view->Check(ID_MNU_SHOWFULLCARDNUMBERS, ShowFullCardNumbers);
    WxMenuBar1->Append(view, _("&View"));

    auto* help = new wxMenu();
    help->Append(ID_MNU_HELP, _("&Help  (open Zentrik.pdf)"), _("Open PDF manual"), wxITEM_NORMAL);
    help->Append(ID_MNU_SHOWTOOLTIPS, _("Show &Tooltip balloon help"),
                 _("Show fly over help text on controls"), wxITEM_CHECK);
    // The starting tick copies ShowTooltipsFlag, which MnushowtooltipbaloonhelpClick later flips
    // and writes back.
    help->Check(ID_MNU_SHOWTOOLTIPS, ShowTooltipsFlag);
    help->AppendSeparator();
    // The web address with its first letter as the mnemonic, padded with ten blanks.
    help->Append(ID_MNU_WEBSITE, wxString("&") + kWebsiteHost + "          ",
                 _("Visit our website"), wxITEM_NORMAL);
    help->Append(ID_MNU_CHECKUPDATE, _("Check website for &updates"),
                 _("Check website for a more recent version of this software"), wxITEM_NORMAL);
    help->AppendSeparator();
    ItemWithImage(help, ID_MNU_ABOUT, _("&About..."),
                  _("About dialog - show versions of App and Library"),
                  "images-src/about16x16.xpm");
    WxMenuBar1->Append(help, _("&Help"));

    // Hands the bar to the frame, which then owns it and the three menus appended to it.
    SetMenuBar(WxMenuBar1);
}

// The status bar is built first, then the toolbar. Each tool takes a bundle from GetBitmapBundle,
// so the 32-pixel drawings come with their 64-pixel versions.
void Frame1::CreateStatusAndToolBar() {
    WxStatusBar =
        new wxStatusBar(this, ID_WXSTATUSBAR, wxSTB_SIZEGRIP | wxBORDER_NONE, "statusBar");
    WxStatusBar->SetFont(SegoeUI(9));
    // Fixed pixel widths. Field 0 (480) carries general text and field 1 (300) the connection
    // state, as the start texts set below show.
    const int widths[2] = {480, 300};
    WxStatusBar->SetFieldsCount(2, widths);
    WxStatusBar->SetStatusText(_("Configuration Utility"), 0);
    WxStatusBar->SetStatusText(_("No device connected"), 1);
    SetStatusBar(WxStatusBar);

    WxToolBar = new wxToolBar(this, ID_WXTOOLBAR, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_FLAT, "toolbar");
    // The strings are only marked with wxTRANSLATE for extraction. They are translated in add, so
    // the tables hold the untranslated text.
    struct Tool {
        int id;
        const char* image;
        const char* shortHelp;
        const char* longHelp;
    };
    // The tools are split into groups so that separators fall between open/read, factory defaults,
    // save/write and about.
    const Tool before[] = {
        {ID_TOOL_FILEOPEN, "images-src/fileopen32x32.xpm",
         wxTRANSLATE("Load ASCII .mag file into application"),
         wxTRANSLATE("Load .mag file into application")},
        {ID_TOOL_DEVICEREAD, "images-src/read32x32.xpm",
         wxTRANSLATE("Read configuration from device into application"),
         wxTRANSLATE("Read configuration from device into application")},
    };
    const Tool defaults = {ID_TOOL_FACTORYDEFAULTS, "images-src/gears-text.xpm",
                           wxTRANSLATE("Set the device to factory default settings"),
                           wxTRANSLATE("Set device to default factory settings")};
    const Tool saveWrite[] = {
        {ID_TOOL_FILESAVE, "images-src/saveas32x32.xpm",
         wxTRANSLATE("Save device data to an ASCII .mag file"),
         wxTRANSLATE("Save device data to disk .mag file")},
        {ID_TOOL_DEVICEWRITE, "images-src/write32x32.xpm",
         wxTRANSLATE("Write configuration into device's flash memory"),
         wxTRANSLATE("Write configuration into device's memory")},
    };
    const Tool about = {ID_TOOL_ABOUT, "images-src/about32x32.xpm",
                        wxTRANSLATE("About and Version Numbers"),
                        wxTRANSLATE("About and Version numbers")};
    // The tools have no label, only a picture and the two help strings. Passing wxNullBitmap
    // leaves the disabled look to the toolkit.
    auto add = [this](const Tool& t) {
        WxToolBar->AddTool(t.id, wxEmptyString, GetBitmapBundle(t.image), wxNullBitmap,
                           wxITEM_NORMAL, wxGetTranslation(t.shortHelp),
                           wxGetTranslation(t.longHelp));
    };
    // Set before any tool is added, so the tools are laid out for 32 by 32 pictures.
    WxToolBar->SetToolBitmapSize(wxSize(32, 32));
    for (const Tool& t : before)
        add(t);
    WxToolBar->AddSeparator();
    add(defaults);
    WxToolBar->AddSeparator();
    for (const Tool& t : saveWrite)
        add(t);
    WxToolBar->AddSeparator();
    add(about);
    // Must follow the last AddTool or AddSeparator; tools added after it are not laid out until
    // Realize runs again.
    WxToolBar->Realize();
    SetToolBar(WxToolBar);
}

// Flips the field rather than reading the menu's tick, then sets the tick to match.
void Frame1::MnushowtooltipbaloonhelpClick(wxCommandEvent& WXUNUSED(event)) {
    ShowTooltipsFlag = !ShowTooltipsFlag;
    // Tested for null because the handler does not rely on the menu bar existing.
    if (WxMenuBar1)
        WxMenuBar1->Check(ID_MNU_SHOWTOOLTIPS, ShowTooltipsFlag);
    ApplyTooltipSwitch();
}

// Switches tips for the frame and every window beneath it. HiddenTooltips keeps each removed tip's
// text, keyed by its window, until the switch turns on again.
void Frame1::ApplyTooltipSwitch() {
    wxToolTip::Enable(ShowTooltipsFlag);
    // The global switch does nothing on GTK 3: each control's tip is taken away and kept, and
    // given back when the switch is on again.
    std::vector<wxWindow*> pending{this};
    // Walks the window tree with an explicit stack instead of recursion. The order does not
    // matter, because each window is handled on its own.
    while (!pending.empty()) {
        wxWindow* w = pending.back();
        pending.pop_back();
        for (wxWindow* child : w->GetChildren())
            pending.push_back(child);
        // When turning off, a window that has a tip has its text saved and the tip removed. A
        // window whose tip is already gone has nothing to save, so its earlier entry stays.
        if (!ShowTooltipsFlag) {
            if (wxToolTip* tip = w->GetToolTip()) {
                HiddenTooltips[w] = tip->GetTip();
                w->UnsetToolTip();
            }
        } else if (auto kept = HiddenTooltips.find(w); kept != HiddenTooltips.end()) {
            // Only windows that still exist are looked up, never a kept pointer.
            w->SetToolTip(kept->second);
        }
    }
    // Once every window found has its text back, the remaining entries belong to windows not in
    // the tree and are dropped.
    if (ShowTooltipsFlag)
        HiddenTooltips.clear();
    // The toolbar's tools get the same setting through ShowToolbarTooltips.
    ShowToolbarTooltips(WxToolBar, ShowTooltipsFlag);
}

// GTK CSS for the window's compact controls.
#include "ui/GtkStyle.h"
#include "ui/Fonts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/spinctrl.h>

#include <cstring>

namespace {

#ifdef __WXGTK3__
// wxWidgets styles its GTK widgets with CSS through wxWindow::GTKApplyCssStyle, which is
// protected; a derived class may still hand out a pointer to it. This depends on that member
// keeping its name and signature: on a wxWidgets upgrade, check wx/gtk/window.h still declares
// `void GTKApplyCssStyle(const char* style)` (it exists from 3.1 on, GTK 3 builds only).
struct GtkCss : wxWindow {
    static void Apply(wxWindow* window, const char* css) {
        void (wxWindow::*apply)(const char*) = &GtkCss::GTKApplyCssStyle;
        (window->*apply)(css);
    }
};
#endif

} // namespace

void ApplyGtkCss(wxWindow* window, const char* css) {
#ifdef __WXGTK3__
    GtkCss::Apply(window, css);
#else
    wxUnusedVar(window);
    wxUnusedVar(css);
#endif
}

void CompactSpin(wxSpinCtrl* spin) {
#ifdef __WXGTK3__
    // What is left must still be usable: a line between the two buttons and their glyphs drawn
    // smaller, so "-" and "+" do not run together, and the number more than half the width,
    // so a click in the middle of the control lands on the number rather than on "-".
    ApplyGtkCss(spin, "spinbutton { min-height: 0; padding: 0; }"
                      "spinbutton entry { min-height: 0; min-width: 40px; padding: 0 2px 0 4px; }"
                      "spinbutton button { min-height: 0; min-width: 0; padding: 0 1px; "
                      "border-width: 0 0 0 1px; -gtk-icon-transform: scale(0.75); }");
    // The page font would make the number box wider than the line can afford.
    spin->SetFont(Verdana(8));
    spin->InvalidateBestSize();
    spin->SetInitialSize(wxDefaultSize);
#else
    wxUnusedVar(spin);
#endif
}

void CompactCheck(wxCheckBox* check) {
#ifdef __WXGTK3__
    ApplyGtkCss(check, "checkbutton { padding: 0; min-height: 0; }"
                       "checkbutton check { margin: 0 3px 0 0; }");
    check->InvalidateBestSize();
    check->SetMinSize(check->GetBestSize());
#else
    wxUnusedVar(check);
#endif
}

void CompactButton(wxButton* button) {
    ApplyGtkCss(button, "button { min-height: 0; min-width: 0; padding: 0 2px; }");
}

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

void UsePrerenderedCheckMarks() {
#ifdef __WXGTK3__
    // GTK's built-in theme draws the mark of a checked check box from an SVG, with the same
    // mark prerendered as PNG as its fallback: the SVG alone loads librsvg, libxml2 and ICU
    // (8 MB). Only for that theme: another theme's marks are its own.
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings)
        return;
    gchar* theme = nullptr;
    g_object_get(settings, "gtk-theme-name", &theme, nullptr);
    const bool adwaita = theme && std::strcmp(theme, "Adwaita") == 0;
    g_free(theme);
    if (!adwaita)
        return;
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(
        css,
        "check:checked { -gtk-icon-source: -gtk-recolor(url("
        "\"resource:///org/gtk/libgtk/theme/Adwaita/assets/check-symbolic.symbolic.png\")); }",
        -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
#endif
}

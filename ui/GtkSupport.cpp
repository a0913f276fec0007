// What wxWidgets does not reach on GTK 3 (see GtkSupport.h). Everything here works on the GTK
// widgets wxWidgets creates, through GTK's public interface only.
#include "ui/GtkSupport.h"

#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>

#include <cstring>
#endif

#ifdef __WXGTK3__

namespace {

/// The GTK widget that takes the keyboard focus (a multi-line text control's text view rather
/// than its scrolled window): the one a screen reader lands on.
GtkWidget* FocusWidget(wxWindow* window) {
    if (window->m_focusWidget)
        return window->m_focusWidget;
    return static_cast<GtkWidget*>(window->GetHandle());
}

/// The toolbar's GTK items in tool order (separators included, as in wxWidgets' list). The
/// GtkToolbar sits inside an event box of wxWidgets'.
GtkToolItem* ToolItem(wxToolBar* bar, size_t pos) {
    GtkWidget* outer = static_cast<GtkWidget*>(bar->GetHandle());
    GtkWidget* inner = GTK_IS_BIN(outer) ? gtk_bin_get_child(GTK_BIN(outer)) : outer;
    if (!GTK_IS_TOOLBAR(inner))
        return nullptr;
    GtkToolbar* toolbar = GTK_TOOLBAR(inner);
    if (static_cast<int>(pos) >= gtk_toolbar_get_n_items(toolbar))
        return nullptr;
    return gtk_toolbar_get_nth_item(toolbar, static_cast<int>(pos));
}

void SendArrow(wxSpinCtrl* spin, bool up) {
    wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, spin->GetId());
    event.SetEventObject(spin);
    event.SetPosition(spin->GetValue());
    spin->HandleWindowEvent(event);
}

/// +1 when screen position x lies on the up arrow, -1 on the down arrow, 0 elsewhere (the text).
int ArrowAt(GtkWidget* widget, double xRoot) {
    GtkAllocation all;
    gtk_widget_get_allocation(widget, &all);
    int originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &originX, &originY);
    const double x = xRoot - originX - all.x;
    GdkRectangle text;
    gtk_entry_get_text_area(GTK_ENTRY(widget), &text);
    // The two buttons sit after the text, "-" before "+" (mirrored right to left).
    const bool rtl = gtk_widget_get_direction(widget) == GTK_TEXT_DIR_RTL;
    const double buttonsFrom = rtl ? 0 : text.x + text.width;
    const double buttonsTo = rtl ? text.x : all.width;
    if (x < buttonsFrom || x >= buttonsTo)
        return 0;
    const bool secondHalf = x >= (buttonsFrom + buttonsTo) / 2;
    return secondHalf != rtl ? 1 : -1;
}

gboolean OnSpinPress(GtkWidget* widget, GdkEventButton* event, gpointer data) {
    const int arrow = ArrowAt(widget, event->x_root);
    if (arrow == 0 || event->button != GDK_BUTTON_PRIMARY)
        return FALSE; // the text, or GTK's own middle/right-button behaviour
    if (event->type == GDK_BUTTON_PRESS) {
        if (!gtk_widget_has_focus(widget))
            gtk_widget_grab_focus(widget);
        gtk_spin_button_update(GTK_SPIN_BUTTON(widget)); // a typed value counts first
        SendArrow(static_cast<wxSpinCtrl*>(data), arrow > 0);
    }
    return TRUE; // no step of one by GTK (double clicks included)
}

void OnSpinChangeValue(GtkSpinButton* button, GtkScrollType scroll, gpointer data) {
    bool up;
    switch (scroll) {
    case GTK_SCROLL_STEP_UP:
    case GTK_SCROLL_STEP_FORWARD:
    case GTK_SCROLL_STEP_RIGHT:
    case GTK_SCROLL_PAGE_UP:
    case GTK_SCROLL_PAGE_FORWARD:
    case GTK_SCROLL_PAGE_RIGHT:
        up = true;
        break;
    case GTK_SCROLL_STEP_DOWN:
    case GTK_SCROLL_STEP_BACKWARD:
    case GTK_SCROLL_STEP_LEFT:
    case GTK_SCROLL_PAGE_DOWN:
    case GTK_SCROLL_PAGE_BACKWARD:
    case GTK_SCROLL_PAGE_LEFT:
        up = false;
        break;
    default:
        return; // Home and End go to the ends of the range, as GTK does it
    }
    gtk_spin_button_update(button);
    SendArrow(static_cast<wxSpinCtrl*>(data), up);
    g_signal_stop_emission_by_name(button, "change-value");
}

gboolean OnSpinScroll(GtkWidget* widget, GdkEventScroll* event, gpointer data) {
    int arrow = 0;
    if (event->direction == GDK_SCROLL_UP)
        arrow = 1;
    else if (event->direction == GDK_SCROLL_DOWN)
        arrow = -1;
    else if (event->direction == GDK_SCROLL_SMOOTH && event->delta_y != 0)
        arrow = event->delta_y < 0 ? 1 : -1;
    if (arrow != 0) {
        if (!gtk_widget_has_focus(widget))
            gtk_widget_grab_focus(widget);
        gtk_spin_button_update(GTK_SPIN_BUTTON(widget));
        SendArrow(static_cast<wxSpinCtrl*>(data), arrow > 0);
    }
    return TRUE;
}

/// The file chooser widget inside a file dialog.
GtkWidget* FileChooserWidget(GtkWidget* widget) {
    if (GTK_IS_FILE_CHOOSER_WIDGET(widget))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* c = children; c && !found; c = c->next)
        found = FileChooserWidget(static_cast<GtkWidget*>(c->data));
    g_list_free(children);
    return found;
}

/// Room the window manager takes in a title bar besides the title: its buttons (close,
/// maximise, minimise), the window's icon and the gaps between them.
constexpr int kTitleBarButtonsRoom = 140;

/// The width a window's title needs to be read whole in a title bar: the title set in the
/// desktop's font made bold (title bars use bold or a smaller size), plus the buttons' room.
int TitleWidth(GtkWidget* window, const char* title) {
    PangoLayout* layout = gtk_widget_create_pango_layout(window, title);
    PangoFontDescription* font = pango_font_description_copy(
        pango_context_get_font_description(pango_layout_get_context(layout)));
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    pango_font_description_free(font);
    g_object_unref(layout);
    return width + kTitleBarButtonsRoom;
}

/// Emission hook of "show": a message box about to be shown is made at least as wide as its
/// title needs. GTK sizes it by its text alone, and the window manager then cuts a long
/// caption ("Confirm Fac...ry Defaults").
gboolean WidenMessageBox(GSignalInvocationHint*, guint count, const GValue* params, gpointer) {
    if (count < 1)
        return TRUE;
    GObject* object = static_cast<GObject*>(g_value_get_object(&params[0]));
    if (!object || !GTK_IS_MESSAGE_DIALOG(object))
        return TRUE;
    GtkWidget* window = GTK_WIDGET(object);
    const char* title = gtk_window_get_title(GTK_WINDOW(window));
    if (!title || !*title)
        return TRUE;
    int width = -1, height = -1;
    gtk_widget_get_size_request(window, &width, &height);
    const int needed = TitleWidth(window, title);
    if (width < needed)
        gtk_widget_set_size_request(window, needed, height);
    return TRUE; // stay connected for the next box
}

} // namespace

void WidenMessageBoxesForTheirTitles() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    g_type_class_unref(g_type_class_ref(GTK_TYPE_MESSAGE_DIALOG)); // "show" exists once GTK is up
    g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, WidenMessageBox,
                               nullptr, nullptr);
}

int MessageBoxTitleWidth(wxWindow* box, const wxString& title) {
    return box && box->GetHandle()
               ? TitleWidth(static_cast<GtkWidget*>(box->GetHandle()), title.utf8_str())
               : 0;
}

wxPoint FramePosition(wxWindow* topLevel) {
    GtkWidget* widget = topLevel ? static_cast<GtkWidget*>(topLevel->GetHandle()) : nullptr;
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window || !gtk_widget_get_mapped(widget))
        return topLevel ? topLevel->GetPosition() : wxDefaultPosition;
    // From the X server, frame included: wxWidgets' own idea of a top-level window's place
    // can be the offset inside the window manager's frame, not a screen position.
    GdkRectangle frame;
    gdk_window_get_frame_extents(window, &frame);
    return wxPoint(frame.x, frame.y);
}

namespace {

/// The accessibility object a screen reader sees for a control (on the widget that takes the
/// focus), or null.
AtkObject* Accessible(wxWindow* window) {
    return window ? gtk_widget_get_accessible(FocusWidget(window)) : nullptr;
}

wxString AccessibleText(const char* text) {
    return text ? wxString::FromUTF8(text) : wxString();
}

} // namespace

void SetAccessibleName(wxWindow* window, const wxString& name) {
    if (AtkObject* acc = Accessible(window))
        atk_object_set_name(acc, name.utf8_str());
}

wxString GetAccessibleName(wxWindow* window) {
    AtkObject* acc = Accessible(window);
    return AccessibleText(acc ? atk_object_get_name(acc) : nullptr);
}

void SetAccessibleDescription(wxWindow* window, const wxString& text) {
    if (AtkObject* acc = Accessible(window))
        atk_object_set_description(acc, text.utf8_str());
}

wxString GetAccessibleDescription(wxWindow* window) {
    AtkObject* acc = Accessible(window);
    return AccessibleText(acc ? atk_object_get_description(acc) : nullptr);
}

/// Calls `use` with each tool of the toolbar that is no separator, its GTK item and its short
/// help in UTF-8.
template <typename Use> void ForEachTool(wxToolBar* bar, Use use) {
    if (!bar)
        return;
    for (size_t pos = 0; pos < bar->GetToolsCount(); ++pos) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(pos));
        GtkToolItem* item = ToolItem(bar, pos);
        if (tool && !tool->IsSeparator() && item)
            use(item, tool->GetShortHelp().utf8_str());
    }
}

void NameToolbarTools(wxToolBar* bar) {
    ForEachTool(bar, [](GtkToolItem* item, const wxScopedCharBuffer& name) {
        atk_object_set_name(gtk_widget_get_accessible(GTK_WIDGET(item)), name);
        // The button inside the tool item is what takes the click and the focus.
        if (GtkWidget* button = gtk_bin_get_child(GTK_BIN(item)))
            atk_object_set_name(gtk_widget_get_accessible(button), name);
    });
}

void ShowToolbarTooltips(wxToolBar* bar, bool show) {
    ForEachTool(bar, [show](GtkToolItem* item, const wxScopedCharBuffer& tip) {
        gtk_tool_item_set_tooltip_text(item, show ? tip.data() : nullptr);
    });
}

void SendSpinArrowEvents(wxSpinCtrl* spin) {
    if (!spin)
        return;
    GtkWidget* widget = static_cast<GtkWidget*>(spin->GetHandle());
    g_signal_connect(widget, "button-press-event", G_CALLBACK(OnSpinPress), spin);
    g_signal_connect(widget, "change-value", G_CALLBACK(OnSpinChangeValue), spin);
    g_signal_connect(widget, "scroll-event", G_CALLBACK(OnSpinScroll), spin);
}

void SetTabGreyed(wxNotebook* book, size_t page, bool greyed) {
    if (!book || page >= book->GetPageCount())
        return;
    GtkWidget* pageWidget = static_cast<GtkWidget*>(book->GetPage(page)->GetHandle());
    GtkWidget* tab = gtk_notebook_get_tab_label(GTK_NOTEBOOK(book->GetHandle()), pageWidget);
    // An insensitive label is drawn in the theme's greyed colour; the notebook still takes
    // the click on the tab, and the program refuses it there.
    if (tab)
        gtk_widget_set_sensitive(tab, !greyed);
}

void DropPendingFileChooserUpdate(wxWindow* fileDialog) {
    GtkWidget* chooser = FileChooserWidget(static_cast<GtkWidget*>(fileDialog->GetHandle()));
    if (!chooser)
        return;
    // The update is a plain GLib timeout whose data is the chooser itself, known by its name.
    // It is put off for ever rather than removed: the chooser removes it by its number when it
    // is finalized, and GLib complains about a number that is gone.
    GSource* update =
        g_main_context_find_source_by_funcs_user_data(nullptr, &g_timeout_funcs, chooser);
    const char* name = update ? g_source_get_name(update) : nullptr;
    if (name && std::strstr(name, "location_changed"))
        g_source_set_ready_time(update, -1);
}

std::string DesktopKeyText(int xKeycode, bool shift) {
    GdkDisplay* display = gdk_display_get_default();
    GdkKeymap* keymap = display ? gdk_keymap_get_for_display(display) : nullptr;
    if (!keymap || xKeycode <= 0)
        return {};
    // Mod2 is Num Lock on X11 and in GDK's Wayland keymap: keypad keys type digits only while
    // it is on, so the desktop's own state is taken (a reader that types its digits on the
    // keypad loses them all while it is off). Group 0 is the layout in use when the desktop has
    // one (a desktop that switches between several layouts is read in its first).
    const bool numLock = gdk_keymap_get_num_lock_state(keymap);
    const auto state =
        static_cast<GdkModifierType>((shift ? GDK_SHIFT_MASK : 0) | (numLock ? GDK_MOD2_MASK : 0));
    guint keyval = 0;
    if (!gdk_keymap_translate_keyboard_state(keymap, static_cast<guint>(xKeycode), state, 0,
                                             &keyval, nullptr, nullptr, nullptr))
        return {};
    // A dead key has no character of its own; Return and Tab type a line break and a Tab.
    if (keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter)
        return "\n";
    const gunichar c = gdk_keyval_to_unicode(keyval);
    if (c == 0)
        return {};
    char utf8[8] = {};
    const int n = g_unichar_to_utf8(c, utf8);
    return std::string(utf8, static_cast<size_t>(n));
}

#else // not GTK 3

void SetAccessibleName(wxWindow*, const wxString&) {}
wxString GetAccessibleName(wxWindow*) {
    return wxString();
}
void SetAccessibleDescription(wxWindow*, const wxString&) {}
wxString GetAccessibleDescription(wxWindow*) {
    return wxString();
}
void NameToolbarTools(wxToolBar*) {}
void ShowToolbarTooltips(wxToolBar*, bool) {}
void SendSpinArrowEvents(wxSpinCtrl*) {}
void SetTabGreyed(wxNotebook*, size_t, bool) {}
void DropPendingFileChooserUpdate(wxWindow*) {}
void WidenMessageBoxesForTheirTitles() {}
int MessageBoxTitleWidth(wxWindow*, const wxString&) {
    return 0;
}
wxPoint FramePosition(wxWindow* topLevel) {
    return topLevel ? topLevel->GetPosition() : wxDefaultPosition;
}
std::string DesktopKeyText(int, bool) {
    return {};
}

#endif

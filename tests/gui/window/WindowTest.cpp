// The main window used as a person uses it, under a window manager: real key presses, clicks
// and pastes reach GTK and come back as the events GTK really raises, in its order. Checked by
// what a person sees (the value a spin shows, the count line, tooltips, greyed tabs, where
// headings sit) and what a screen reader is told.
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/Sim.h"

#include "keyeditor/KeystrokeCtrl.h"
#include "ui/Frame1.h"
#include "ui/GtkSupport.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/checkbox.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

std::string S(const wxString& s) {
    return std::string(s.utf8_str());
}

/// The GtkToolbar inside wxWidgets' event box.
GtkToolbar* GtkBar(wxToolBar* bar) {
    GtkWidget* outer = static_cast<GtkWidget*>(bar->GetHandle());
    return GTK_TOOLBAR(GTK_IS_BIN(outer) ? gtk_bin_get_child(GTK_BIN(outer)) : outer);
}

/// Keyboard focus and window stacking as on a desktop need a window manager: the test runs
/// under tests/gui/with-window-manager.sh.
class WindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (!std::getenv("ZK_WINDOW_MANAGER"))
            GTEST_SKIP() << "real input needs a window manager (tests/gui/with-window-manager.sh)";
    }

    /// A running window (the poll timer has ticked) on the default bench, not connected.
    Frame1* Start() {
        Frame1* f = MakeFrame();
        wxTimerEvent tick(*f->WxTimer);
        f->Timer(tick);
        f->Timer(tick);
        f->Raise();
        WaitFor("the window to be active", [f] { return f->IsActive(); });
        return f;
    }

    /// Started and connected to the USB reader, whose field 1 is enabled and holds no keys.
    Frame1* ConnectUsb() {
        SimSetFlash(1, "field1.enable", 1);
        SimSetFlash(1, "field1.key-count", 0);
        Frame1* f = Start();
        wxCommandEvent e;
        f->WxButtonConUsbScanClick(e);
        EXPECT_EQ(1, f->ReaderCount);
        f->setActiveField(1);
        return f;
    }

    void ShowPage(int page) {
        frame_->WxNotebook->SetSelection(page);
        frame_->Update();
        wxYield();
    }

    /// Clicks with the real mouse at a point of a control (control coordinates).
    void ClickAt(wxWindow* w, wxPoint at) {
        sim_.MouseMove(w->ClientToScreen(at));
        wxYield();
        sim_.MouseClick();
        wxYield();
    }

    /// Where the text of a spin control ends and its two buttons begin (control coordinates).
    static int SpinTextEnd(wxSpinCtrl* spin) {
        GdkRectangle text;
        gtk_entry_get_text_area(GTK_ENTRY(spin->GetHandle()), &text);
        return text.x + text.width;
    }

    /// The text a spin control shows.
    static std::string SpinText(wxSpinCtrl* spin) {
        return gtk_entry_get_text(GTK_ENTRY(spin->GetHandle()));
    }

    /// Waits until the program has handled all that an input caused. The simulator has had the
    /// X server take the input before it returns, so once the server has answered a round trip
    /// every event the input raised has reached this program; then GTK has nothing left to
    /// dispatch (events, redraws, relayouts, focus changes) and wx no event pending.
    static void Settle() {
        GdkDisplay* display = gdk_display_get_default();
        WaitFor("the input handled", [display] {
            gdk_display_sync(display);
            return XPending(GDK_DISPLAY_XDISPLAY(display)) == 0 && !gtk_events_pending() &&
                   !wxTheApp->HasPendingEvents();
        });
    }

    wxUIActionSimulator sim_;
};

// --- opening -------------------------------------------------------------------------------

// First in this file on purpose: only the first window of a program is shown before the window
// manager has told its border widths, and that is where it went wrong (laid out two pixels
// wide, with GTK's complaint about the toolbar, then shrunk and left in the corner).
TEST_F(WindowTest, TheFirstWindowOpensWholeCentredAndWithoutGtkComplaints) {
    Frame1* f = Start();
    GtkWidget* inside = static_cast<GtkWidget*>(f->GetHandle());
    WaitFor("the window at its full size inside the borders", [&] {
        return gtk_widget_get_allocated_width(inside) == kFrameWidth &&
               gtk_widget_get_allocated_height(inside) == kFrameHeight;
    });
    // The window manager has put its frame around the window (a size it imposes comes with
    // that), and the program has handled what followed.
    WaitFor("the window manager's frame", [&] {
        GdkRectangle frame;
        gdk_window_get_frame_extents(gtk_widget_get_window(inside), &frame);
        return frame.height > gdk_window_get_height(gtk_widget_get_window(inside));
    });
    Settle();
    EXPECT_EQ(kFrameWidth, gtk_widget_get_allocated_width(inside));
    EXPECT_EQ(kFrameHeight, gtk_widget_get_allocated_height(inside));
    // Where the window manager really put it, borders included (centred before their widths
    // were known, so off by up to half the title bar).
    GdkRectangle outer;
    gdk_window_get_frame_extents(gtk_widget_get_window(inside), &outer);
    const wxSize screen = wxGetDisplaySize();
    const int offX = outer.x + outer.width / 2 - screen.x / 2;
    const int offY = outer.y + outer.height / 2 - screen.y / 2;
    EXPECT_LE(std::abs(offX), 15) << "frame at " << outer.x << "," << outer.y;
    EXPECT_LE(std::abs(offY), 15) << "frame at " << outer.x << "," << outer.y;
    // Any GTK warning on the way has already failed the test through the harness.
}

/// Whether a mapped, viewable top-level window under `w` belongs to process `pid` (the window
/// manager puts each one inside its own frame window).
bool ViewableWindowOf(Display* x, Window w, Atom pidAtom, long pid) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (pidAtom != None &&
        XGetWindowProperty(x, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        const long owner = count == 1 ? *reinterpret_cast<long*>(data) : -1;
        XFree(data);
        XWindowAttributes a;
        if (owner == pid && XGetWindowAttributes(x, w, &a) && a.map_state == IsViewable)
            return true;
    }
    Window root, parent, *children = nullptr;
    unsigned int n = 0;
    bool found = false;
    if (XQueryTree(x, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n && !found; ++i)
            found = ViewableWindowOf(x, children[i], pidAtom, pid);
        if (children)
            XFree(children);
    }
    return found;
}

/// Whether process `pid` is asleep (waiting for input) and how much CPU time it has used so
/// far, in clock ticks, from /proc/PID/stat.
bool Asleep(pid_t pid, long long& cpuTicks) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line) || line.rfind(')') == std::string::npos)
        return false;
    // After the command's name: state, then 10 fields up to utime and stime.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string state, skip;
    long long utime = 0, stime = 0;
    rest >> state;
    for (int i = 0; i < 10; ++i)
        rest >> skip;
    rest >> utime >> stime;
    cpuTicks = utime + stime;
    return state == "S";
}

// The program itself, started as a person starts it: until its window is on the screen it
// prints nothing (no GTK warning or critical) on standard error.
TEST_F(WindowTest, TheProgramStartsWithoutAWordOnStandardError) {
    const std::string err = "stderr.txt";
    char program[] = ZK_TEST_PROGRAM;
    char noSplash[] = "--no-splash";
    char* argv[] = {program, noSplash, nullptr};
    posix_spawn_file_actions_t out;
    posix_spawn_file_actions_init(&out);
    posix_spawn_file_actions_addopen(&out, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(0, posix_spawn(&pid, program, &out, nullptr, argv, environ));
    posix_spawn_file_actions_destroy(&out);
    Display* x = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    const bool shown = WaitFor(
        "the program's window on the screen",
        [&] {
            const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", True);
            return ViewableWindowOf(x, DefaultRootWindow(x), pidAtom, pid);
        },
        10000);
    // Then until its start-up is over: it waits for input and has used no CPU time over 20
    // looks in a row.
    long long lastTicks = -1;
    int quietLooks = 0;
    WaitFor(
        "the program to wait for input",
        [&] {
            long long ticks = 0;
            const bool quiet = Asleep(pid, ticks) && ticks == lastTicks;
            lastTicks = ticks;
            quietLooks = quiet ? quietLooks + 1 : 0;
            return quietLooks >= 20;
        },
        10000);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    EXPECT_TRUE(shown);
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("", said);
}

TEST_F(WindowTest, TheWindowOpensAgainWhereItWasClosed) {
    {
        std::ofstream settings(dir_ + "/Zentrik.txt");
        settings << "1\n8\n200\n150\n";
    }
    Frame1* f = Start();
    ASSERT_TRUE(WaitFor("the window manager's frame where the settings put it",
                        [&] { return FramePosition(f) == wxPoint(200, 150); }))
        << FramePosition(f).x << "," << FramePosition(f).y;
    wxTEST_DIALOG(f->Close(), ExpectBox("Confirm Exit", "", wxID_YES));
    frame_ = nullptr; // it has destroyed itself
    wxTheApp->ProcessIdle();
    std::ifstream in(dir_ + "/Zentrik.txt");
    std::string first, last, x, y;
    in >> first >> last >> x >> y;
    EXPECT_EQ("200", x) << "not moved by the frame's border";
    EXPECT_EQ("150", y) << "not moved by the frame's title bar";
}

// --- key times ----------------------------------------------------------------------------

TEST_F(WindowTest, KeyTimesTypedAndSteppedAsAPersonDoesIt) {
    Frame1* f = ConnectUsb();
    ShowPage(2);
    wxSpinCtrl* spins[] = {f->WxSpinKeysPressTime, f->WxSpinKeysReleaseTime};
    for (wxSpinCtrl* spin : spins) {
        SCOPED_TRACE(S(spin->GetName()));
        const wxSize size = spin->GetSize();
        const int textEnd = SpinTextEnd(spin);
        const int buttonWidth = (size.x - textEnd) / 2;
        const wxPoint text(textEnd / 2, size.y / 2);
        const wxPoint minus(textEnd + buttonWidth / 2, size.y / 2);
        const wxPoint plus(textEnd + buttonWidth + buttonWidth / 2, size.y / 2);

        // Typed: click into the box, select all, type, Tab away (GTK then updates the value,
        // raising "value changed" twice).
        struct Typed {
            int before;
            const char* typed;
            int after;
        };
        const Typed typed[] = {{4, "9", 8},    {4, "10", 12},     {4, "49", 48}, {12, "13", 12},
                               {12, "11", 12}, {8, "1019", 1020}, {8, "2", 4}};
        for (const Typed& t : typed) {
            SCOPED_TRACE(t.typed);
            spin->SetValue(t.before);
            ClickAt(spin, text);
            WaitFor("focus in the spin", [&] { return wxWindow::FindFocus() == spin; });
            sim_.Char('A', wxMOD_CONTROL);
            sim_.Text(t.typed);
            Settle();
            ASSERT_EQ(t.typed, SpinText(spin));
            sim_.Char(WXK_TAB);
            WaitFor("focus to leave the spin", [&] { return wxWindow::FindFocus() != spin; });
            Settle();
            EXPECT_EQ(t.after, spin->GetValue());
            EXPECT_EQ(std::to_string(t.after), SpinText(spin));
        }

        // The arrow buttons, clicked: a step of 4 from the value's own multiple.
        struct Arrow {
            int before;
            wxPoint at;
            int after;
        };
        const Arrow arrows[] = {{8, plus, 12}, {8, minus, 4}, {9, plus, 12},
                                {9, minus, 4}, {4, minus, 4}, {1020, plus, 1020}};
        for (const Arrow& a : arrows) {
            SCOPED_TRACE(testing::Message() << a.before << (a.at == plus ? " +" : " -"));
            spin->SetValue(a.before);
            ClickAt(spin, a.at);
            Settle();
            EXPECT_EQ(a.after, spin->GetValue());
            EXPECT_EQ(std::to_string(a.after), SpinText(spin));
        }

        // The Up and Down keys in the box, also right after typing (the typed value counts).
        spin->SetValue(8);
        ClickAt(spin, text);
        WaitFor("focus in the spin", [&] { return wxWindow::FindFocus() == spin; });
        sim_.Char(WXK_UP);
        Settle();
        EXPECT_EQ(12, spin->GetValue());
        sim_.Char(WXK_DOWN);
        sim_.Char(WXK_DOWN);
        Settle();
        EXPECT_EQ(4, spin->GetValue());
        sim_.Char('A', wxMOD_CONTROL);
        sim_.Text("17");
        sim_.Char(WXK_UP);
        Settle();
        EXPECT_EQ(20, spin->GetValue());
        EXPECT_EQ("20", SpinText(spin));
        sim_.Char(WXK_TAB);
        Settle();
        EXPECT_EQ(20, spin->GetValue());
    }
}

// --- tooltip switch -----------------------------------------------------------------------

/// Every control of the window (and every toolbar tool) whose tooltip a person could see.
std::vector<std::string> VisibleTooltips(Frame1* f) {
    std::vector<std::string> tips;
    std::vector<wxWindow*> pending{f};
    while (!pending.empty()) {
        wxWindow* w = pending.back();
        pending.pop_back();
        for (wxWindow* child : w->GetChildren())
            pending.push_back(child);
        gchar* gtkTip = gtk_widget_get_tooltip_text(static_cast<GtkWidget*>(w->GetHandle()));
        if (w->GetToolTip() || (gtkTip && *gtkTip))
            tips.push_back(S(w->GetName()) + ": " + (gtkTip ? gtkTip : ""));
        g_free(gtkTip);
    }
    GtkToolbar* bar = GtkBar(f->WxToolBar);
    for (int i = 0; i < gtk_toolbar_get_n_items(bar); ++i) {
        // A tool button shows its tooltip on the button inside it.
        GtkWidget* item = GTK_WIDGET(gtk_toolbar_get_nth_item(bar, i));
        for (GtkWidget* w : {item, gtk_bin_get_child(GTK_BIN(item))}) {
            if (!w)
                continue;
            gchar* tip = gtk_widget_get_tooltip_text(w);
            if (tip && *tip && gtk_widget_get_has_tooltip(w))
                tips.push_back(std::string("tool: ") + tip);
            g_free(tip);
        }
    }
    return tips;
}

TEST_F(WindowTest, TooltipSwitchOffLeavesNoControlWithATooltip) {
    Frame1* f = Start();
    const std::vector<std::string> before = VisibleTooltips(f);
    ASSERT_GE(before.size(), 20u) << ::testing::PrintToString(before);
    EXPECT_NE(before.end(), std::find(before.begin(), before.end(),
                                      "tool: Load ASCII .mag file into application"))
        << ::testing::PrintToString(before);

    wxCommandEvent e(wxEVT_MENU, ID_MNU_SHOWTOOLTIPS);
    f->MnushowtooltipbaloonhelpClick(e);
    EXPECT_FALSE(f->WxMenuBar1->IsChecked(ID_MNU_SHOWTOOLTIPS));
    EXPECT_EQ(std::vector<std::string>(), VisibleTooltips(f));

    // A window made while the switch is off starts without tooltips, its menu item clear.
    DestroyFrame();
    Frame1* second = Start();
    EXPECT_EQ(std::vector<std::string>(), VisibleTooltips(second));
    EXPECT_FALSE(second->WxMenuBar1->IsChecked(ID_MNU_SHOWTOOLTIPS));

    // On again: every tip is back, word for word.
    second->MnushowtooltipbaloonhelpClick(e);
    EXPECT_TRUE(second->WxMenuBar1->IsChecked(ID_MNU_SHOWTOOLTIPS));
    EXPECT_EQ(before, VisibleTooltips(second));
}

// --- pasted keystrokes --------------------------------------------------------------------

TEST_F(WindowTest, PastedKeystrokesBeyondTheFieldAreCountedAndMustBeDeleted) {
    Frame1* f = ConnectUsb();
    ShowPage(1);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject("<ENTER><F1>hello world<TAB>"));
    wxTheClipboard->Close();

    ClickAt(f->WxMemo2, wxPoint(20, 20));
    WaitFor("focus in the keystroke box", [&] { return wxWindow::FindFocus() == f->WxMemo2; });
    sim_.Char('V', wxMOD_CONTROL);
    WaitFor("the paste", [&] { return !f->WxMemo2->GetValue().empty(); });
    Settle();

    // All of it stays in the box (the blank is tidied away), and the line says what to do.
    EXPECT_EQ("<ENTER><F1>helloworld<TAB>", S(f->WxMemo2->GetValue()));
    EXPECT_EQ("Keystrokes: delete 5 of 13 keystrokes used.", S(f->WxStaticMemory->GetLabel()));
    EXPECT_EQ(wxColour(128, 0, 0), f->WxStaticMemory->GetForegroundColour());
    EXPECT_EQ(-5, f->Model.DelimiterRoom);
    // What a write would send: the first eight keystrokes, nothing beyond the 16 bytes.
    EXPECT_EQ(8, f->Model.Field[1].keyCount);
    EXPECT_EQ(0x28, f->Model.Field[1].keydata[0]);  // Enter
    EXPECT_EQ(0x1A, f->Model.Field[1].keydata[14]); // w

    // More typing is refused; deleting works and the line follows.
    sim_.Char('x');
    Settle();
    EXPECT_EQ("<ENTER><F1>helloworld<TAB>", S(f->WxMemo2->GetValue()));
    f->WxMemo2->SetInsertionPoint(11); // after "<F1>"
    for (int i = 0; i < 5; ++i)
        sim_.Char(WXK_DELETE);
    WaitFor("five deletions", [&] { return f->WxMemo2->GetValue() == "<ENTER><F1>world<TAB>"; });
    EXPECT_EQ("Keystrokes: 8 of 8 keystrokes used.", S(f->WxStaticMemory->GetLabel()));
    EXPECT_EQ(0, f->Model.DelimiterRoom);
}

// --- page looks ---------------------------------------------------------------------------

TEST_F(WindowTest, FieldsSpinsLeaveRoomAndAClickInTheMiddleChangesNothing) {
    Frame1* f = ConnectUsb();
    f->WxSpinTrack->SetValue(1);
    f->WxSpinMagField->SetValue(2); // a single field: offset and length are shown
    wxSpinEvent e;
    f->WxSpinMagFieldUpdated(e);
    ShowPage(1);
    Shoot("fields-spins");
    ASSERT_TRUE(f->WxSpinMagOfs->IsShown());

    wxSpinCtrl* spins[] = {f->WxSpinTrack, f->WxSpinMagField, f->WxSpinMagOfs, f->WxSpinMagLen};
    for (wxSpinCtrl* spin : spins) {
        SCOPED_TRACE(S(spin->GetName()));
        const wxSize size = spin->GetSize();
        // The middle of the control is its number, not one of its buttons.
        EXPECT_GT(SpinTextEnd(spin), size.x / 2);
        const int before = spin->GetValue();
        ClickAt(spin, wxPoint(size.x / 2, size.y / 2));
        Settle();
        EXPECT_EQ(before, spin->GetValue());
    }
    // Offset and Length keep apart.
    const wxRect ofs = f->WxSpinMagOfs->GetRect();
    const wxRect len = f->WxSpinMagLen->GetRect();
    EXPECT_GE(len.x - (ofs.x + ofs.width), 4);
}

TEST_F(WindowTest, EachLedHeadingSitsOverItsList) {
    Frame1* f = ConnectUsb();
    ShowPage(3);
    Shoot("ledbeep-headings");
    const struct {
        const char* heading;
        wxChoice* list;
    } columns[] = {{"Ready", f->WxChoiceLEDReady},
                   {"Start Swipe", f->WxChoiceLEDStartSwipe},
                   {"Good Read", f->WxChoiceLEDGoodRead},
                   {"Bad Read", f->WxChoiceLEDBadRead},
                   {"Sending Data", f->WxChoiceLEDSending}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.heading);
        wxWindow* heading = nullptr;
        for (wxWindow* w : f->WxNoteBookPageLEDBeep->GetChildren())
            if (w->IsShown() && wxDynamicCast(w, wxStaticText) && w->GetLabel() == c.heading)
                heading = w;
        ASSERT_NE(nullptr, heading);
        const wxRect h = heading->GetScreenRect();
        const wxRect l = c.list->GetScreenRect();
        EXPECT_NEAR(h.x + h.width / 2, l.x + l.width / 2, 2);
        EXPECT_LT(h.y + h.height, l.y + 8); // above its list
        EXPECT_GT(h.y + h.height, l.y - 12);
    }
}

/// The colour GTK draws a notebook tab's label in.
GdkRGBA TabLabelColour(wxNotebook* book, int page) {
    GtkWidget* tab = gtk_notebook_get_tab_label(
        GTK_NOTEBOOK(book->GetHandle()), static_cast<GtkWidget*>(book->GetPage(page)->GetHandle()));
    GtkWidget* label = tab;
    if (GTK_IS_CONTAINER(tab)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(tab));
        for (GList* c = children; c; c = c->next)
            if (GTK_IS_LABEL(c->data))
                label = GTK_WIDGET(c->data);
        g_list_free(children);
    }
    GdkRGBA colour;
    GtkStyleContext* style = gtk_widget_get_style_context(label);
    gtk_style_context_get_color(style, gtk_style_context_get_state(style), &colour);
    return colour;
}

bool SameColour(const GdkRGBA& a, const GdkRGBA& b) {
    return gdk_rgba_equal(&a, &b);
}

TEST_F(WindowTest, TabsOfPagesThatNeedAReaderAreGreyUntilConnected) {
    Frame1* f = Start();
    ShowPage(0);
    Shoot("not-connected");
    const GdkRGBA connect = TabLabelColour(f->WxNotebook, 0);
    for (int page = 1; page <= 3; ++page)
        EXPECT_FALSE(SameColour(connect, TabLabelColour(f->WxNotebook, page))) << page;
    // A click on a grey tab leaves the Connect page on view.
    f->WxNotebook->SetSelection(2);
    EXPECT_EQ(0, f->WxNotebook->GetSelection());

    wxCommandEvent e;
    f->WxButtonConUsbScanClick(e);
    ASSERT_EQ(1, f->ReaderCount);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(SameColour(connect, TabLabelColour(f->WxNotebook, page))) << page;

    f->WxButtonConUsbDisconnectClick1(e);
    EXPECT_FALSE(SameColour(connect, TabLabelColour(f->WxNotebook, 1)));
}

// --- keyboard -----------------------------------------------------------------------------

namespace {

/// A control's name for a failure message.
std::string Named(wxWindow* w) {
    if (!w)
        return "(none)";
    const wxString label = w->GetLabel();
    return S(w->GetClassInfo()->GetClassName()) + " '" +
           S(label.empty() ? GetAccessibleName(w) : label) + "' " + std::to_string(w->GetId());
}

/// The control that has GTK's keyboard focus: the deepest window of `top` whose widget is the
/// focused one or holds it (a choice's focus sits on a button inside it, which wxWidgets does
/// not always report).
wxWindow* GtkFocus(wxWindow* top) {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->m_widget));
    wxWindow* found = nullptr;
    std::function<void(wxWindow*)> visit = [&](wxWindow* w) {
        if (w->m_widget && focus &&
            (focus == w->m_widget || gtk_widget_is_ancestor(focus, w->m_widget)))
            found = w;
        for (wxWindow* child : w->GetChildren())
            visit(child);
    };
    visit(top);
    return found;
}

} // namespace

TEST_F(WindowTest, EveryControlOfThePagesIsReachedByTabInReadingOrder) {
    Frame1* f = ConnectUsb();
    // Boxes that take Tab as typing are left with Ctrl+Tab, as GTK does for them.
    auto takesTab = [f](wxWindow* w) { return w == f->WxMemo2 || w == f->WxMemo1; };
    const struct {
        int page;
        std::vector<wxWindow*> order;
    } pages[] = {
        {1,
         {f->WxButtonField1,
          f->WxButtonField2,
          f->WxButtonField11,
          f->WxCheckFieldEnable,
          f->WxMemo2,
          f->WxBitmapButtonFieldInsertKey,
          f->WxButtonFieldClearKeys,
          f->WxSpinTrack,
          f->WxSpinMagField,
          f->WxSpinMagOfs,
          f->WxSpinMagLen,
          f->WxCheckTermination,
          f->WxCheckShowSep,
          f->WxCheckShowLRC,
          f->WxCheckIgnoreLRCError,
          f->WxCheckTrack1Enable,
          f->WxCheckTrack2Enable,
          f->WxCheckTrack3Enable,
          f->WxButtonTrackEnables,
          f->WxRichTextFieldOut,
          f->WxToggleFieldOutHex,
          f->WxCheckAutoFocus,
          f->WxCheckAutoClear,
          f->WxButtonClear,
          f->WxMemo1}},
        {2,
         {f->WxCheckKeysUseSDK, f->WxCheckKeysEuroKeypad, f->WxSpinKeysPressTime,
          f->WxSpinKeysReleaseTime, f->WxCheckAutoFocus}},
        // State by state, each state's beep under its LED.
        {3,
         {f->WxChoiceLEDReady, f->WxChoiceLEDStartSwipe, f->WxChoiceLEDGoodRead,
          f->WxChoiceBeepGoodRead, f->WxChoiceLEDBadRead, f->WxChoiceBeepBadRead,
          f->WxChoiceLEDSending, f->WxSpinBeepCount, f->WxCheckBeepLong, f->WxButtonBeepNow,
          f->WxCheckAutoFocus}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        ShowPage(page.page);
        // What the active field shows (a whole track hides offset and length).
        std::vector<wxWindow*> order;
        for (wxWindow* w : page.order)
            if (w->IsShownOnScreen() && w->IsEnabled())
                order.push_back(w);
        const auto& p = order;
        p.front()->SetFocus();
        Settle();
        ASSERT_EQ(p.front(), GtkFocus(f)) << Named(GtkFocus(f));
        // Forward with real key presses: each control in its turn, none skipped.
        std::vector<wxWindow*> seen{p.front()};
        for (int step = 0; step < 60 && seen.back() != p.back(); ++step) {
            sim_.Char(WXK_TAB, takesTab(seen.back()) ? wxMOD_CONTROL : wxMOD_NONE);
            Settle();
            seen.push_back(GtkFocus(f));
        }
        std::string walk;
        for (wxWindow* w : seen)
            walk += Named(w) + "\n";
        SCOPED_TRACE(walk);
        size_t at = 0;
        for (wxWindow* w : p) {
            const auto it = std::find(seen.begin() + at, seen.end(), w);
            EXPECT_TRUE(it != seen.end()) << Named(w) << " not reached forward in its turn";
            if (it != seen.end())
                at = it - seen.begin();
        }
        EXPECT_EQ(p.back(), seen.back()) << "the walk ends where the page's order ends";
    }
    // The keystroke box tells how to leave it, in its tooltip and, while it has the focus, in
    // the status bar.
    ShowPage(1);
    f->WxMemo2->SetFocus();
    Settle();
    EXPECT_NE(wxNOT_FOUND, f->WxMemo2->GetToolTipText().Find("Ctrl+Tab"));
    EXPECT_NE(wxNOT_FOUND, f->WxStatusBar->GetStatusText(0).Find("Ctrl+Tab"));
    // F1 there types its token; F10 stays a keystroke too.
    f->WxMemo2->Clear();
    sim_.Char(WXK_F1);
    Settle();
    EXPECT_EQ("<F1>", f->WxMemo2->GetValue());
    // The test area takes a reader's Tab.
    f->WxMemo1->Clear();
    f->WxMemo1->SetFocus();
    Settle();
    sim_.Char(WXK_TAB);
    Settle();
    EXPECT_EQ("\t", f->WxMemo1->GetValue());
    EXPECT_EQ(f->WxMemo1, wxWindow::FindFocus());
}

TEST_F(WindowTest, F10OpensTheMenuBarOutsideTheKeystrokeBox) {
    Frame1* f = ConnectUsb();
    ShowPage(1);
    f->WxSpinTrack->SetFocus();
    Settle();
    GtkMenuShell* bar = GTK_MENU_SHELL(f->WxMenuBar1->GetHandle());
    sim_.Char(WXK_F10);
    Settle();
    EXPECT_TRUE(WaitFor("the menu bar active", [&] {
        return gtk_menu_shell_get_selected_item(bar) != nullptr;
    })) << "F10 from the Track box";
    sim_.Char(WXK_ESCAPE);
    Settle();
    sim_.Char(WXK_ESCAPE);
    Settle();
    f->WxMemo2->SetFocus();
    Settle();
    f->WxMemo2->Clear();
    sim_.Char(WXK_F10);
    Settle();
    EXPECT_EQ("<F10>", f->WxMemo2->GetValue()) << "a keystroke in the keystroke box";
}

// --- screen reader names ------------------------------------------------------------------

TEST_F(WindowTest, ControlsWithoutTextHaveTheNameAPersonWouldUse) {
    Frame1* f = Start();
    const struct {
        wxWindow* control;
        const char* name;
    } expected[] = {
        {f->WxBitmapButtonFieldInsertKey, "Insert a key"},
        {f->WxSpinTrack, "Track"},
        {f->WxSpinMagField, "Field"},
        {f->WxSpinMagOfs, "Offset"},
        {f->WxSpinMagLen, "Length"},
        {f->WxSpinKeysPressTime, "Inter-key Press Time"},
        {f->WxSpinKeysReleaseTime, "Inter-key Release Time"},
        {f->WxSpinBeepCount, "Number of beeps"},
        {f->WxSpinConSerialComFrom, "From COM"},
        {f->WxSpinConSerialComThru, "Thru COM"},
        {f->WxEditLuid, "Logical Unit ID"},
        {f->WxEditMagTerm, "Termination character"},
        {f->WxMemo2, "Keystrokes before the card data"},
        {f->WxMemo1, "Test area"},
        {f->WxChoiceLEDGoodRead, "Good Read LED"},
        {f->WxChoiceBeepBadRead, "Bad Read beep"},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.name, S(GetAccessibleName(e.control)));
        // The text controls: on the widget that takes the focus (the text view of a box).
        EXPECT_EQ(e.name, std::string(atk_object_get_name(gtk_widget_get_accessible(
                              e.control->m_focusWidget
                                  ? e.control->m_focusWidget
                                  : static_cast<GtkWidget*>(e.control->GetHandle())))));
    }

    // Each tool, and the button inside it that a screen reader lands on, by its tooltip text.
    std::vector<std::string> tools;
    GtkToolbar* bar = GtkBar(f->WxToolBar);
    for (int i = 0; i < gtk_toolbar_get_n_items(bar); ++i) {
        GtkToolItem* item = gtk_toolbar_get_nth_item(bar, i);
        if (GTK_IS_SEPARATOR_TOOL_ITEM(item))
            continue;
        GtkWidget* button = gtk_bin_get_child(GTK_BIN(item));
        ASSERT_NE(nullptr, button);
        tools.push_back(atk_object_get_name(gtk_widget_get_accessible(button)));
    }
    const std::vector<std::string> expectedTools = {
        "Load ASCII .mag file into application",
        "Read configuration from device into application",
        "Set the device to factory default settings",
        "Save device data to an ASCII .mag file",
        "Write configuration into device's flash memory",
        "About and Version Numbers"};
    EXPECT_EQ(expectedTools, tools);
}

// --- serial range -------------------------------------------------------------------------

TEST_F(WindowTest, AReversedSerialRangeIsSearchedTheRightWayRound) {
    SimReset("reader serial port=3\n", dir_ + "/sim");
    Frame1* f = Start();
    f->WxSpinConSerialComFrom->SetValue(8);
    f->WxSpinConSerialComThru->SetValue(2);
    wxCommandEvent e;
    f->WxButtonConSerialScanClick(e);
    EXPECT_EQ(1, f->ReaderCount);
    EXPECT_EQ(1u, f->WxChoiceConSerialAdrList->GetCount());
    EXPECT_EQ(2, f->WxSpinConSerialComFrom->GetValue());
    EXPECT_EQ(8, f->WxSpinConSerialComThru->GetValue());
}

} // namespace

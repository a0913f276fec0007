// What only a desktop shows: the file chooser taking a typed path, and message boxes under a
// window manager, whose title bar cuts a caption the box is too narrow for. The dialogs are
// shown for real and used with real input (keys through the X server).
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/Sim.h"

#include "ui/Frame1.h"
#include "ui/GtkSupport.h"

#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <sys/stat.h>

namespace {

/// The modal dialog being shown, from the moment it is entered until it closes.
class ShownDialog : public wxModalDialogHook {
public:
    ShownDialog() { Register(); }
    ~ShownDialog() override { Unregister(); }
    wxDialog* Get() const { return dlg_; }

protected:
    int Enter(wxDialog* dlg) override {
        dlg_ = dlg;
        return wxID_NONE;
    }
    void Exit(wxDialog* dlg) override {
        if (dlg == dlg_)
            dlg_ = nullptr;
    }

private:
    wxDialog* dlg_ = nullptr;
};

/// The GTK window of a dialog once it is on the screen and has the keyboard focus.
GtkWindow* ActiveWindow(wxDialog* dlg) {
    GtkWidget* w = dlg ? static_cast<GtkWidget*>(dlg->GetHandle()) : nullptr;
    if (!w || !GTK_IS_WINDOW(w) || !gtk_widget_get_mapped(w) ||
        !gtk_window_is_active(GTK_WINDOW(w)))
        return nullptr;
    return GTK_WINDOW(w);
}

bool IsFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class Desktop : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (!std::getenv("ZK_WINDOW_MANAGER"))
            GTEST_SKIP() << "needs a window manager (run through with-window-manager.sh)";
    }

    Frame1* ConnectUsb() {
        Frame1* f = MakeFrame();
        Click(&Frame1::WxButtonConUsbScanClick);
        EXPECT_EQ(1, f->ReaderCount);
        return f;
    }

    /// Save, as a person does it: in the file chooser, each of `steps` is typed over what the
    /// name box holds and Enter pressed (a folder typed so opens that folder).
    void SaveTyping(const std::vector<std::string>& steps) {
        RealDialogs real;
        ShownDialog shown;
        size_t next = 0;
        wxString folderBefore;
        int settle = 0, waited = 0;
        Repeat typing([&] {
            GtkWindow* w = ActiveWindow(shown.Get());
            if (!w)
                return next >= steps.size() && !shown.Get();
            if (next >= steps.size()) {
                // A chooser still loading its folder may let the first Enter go: press it again
                // after a second; give up (Cancel, a failure) after five.
                ++waited;
                if (waited == 50) {
                    wxUIActionSimulator().Char(WXK_RETURN);
                } else if (waited > 250) {
                    ADD_FAILURE() << "the file chooser did not take the name";
                    gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_CANCEL);
                    return true;
                }
                return false;
            }
            // The chooser is ready once it shows a folder (a step typed as a folder changes it)
            // and has had a moment to load it.
            gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(w));
            const wxString now = folder ? wxString::FromUTF8(folder) : wxString();
            g_free(folder);
            if (now.empty() || (next > 0 && now == folderBefore) || ++settle < 15)
                return false;
            settle = 0;
            folderBefore = now;
            wxUIActionSimulator sim;
            sim.Char('a', wxMOD_CONTROL); // all of the name box, as a person selects it
            sim.Text(steps[next].c_str());
            sim.Char(WXK_RETURN);
            ++next;
            return false;
        });
        Click(&Frame1::WxToolButtonFileSaveClick);
        EXPECT_EQ(steps.size(), next) << "the file chooser did not take every step";
    }

    std::string Status() { return std::string(frame_->WxStatusBar->GetStatusText(0).utf8_str()); }
};

TEST_F(Desktop, TemplateLandsWhereTheTypedPathSays) {
    ConnectUsb();
    ASSERT_EQ(0, mkdir((dir_ + "/tpl").c_str(), 0700));
    ASSERT_EQ(0, mkdir((dir_ + "/rel").c_str(), 0700));
    ASSERT_EQ(0, mkdir((dir_ + "/nav").c_str(), 0700));

    // A full path typed into the name box: that folder, not the one the chooser shows.
    SaveTyping({dir_ + "/tpl/usb1.mag"});
    EXPECT_TRUE(IsFile(dir_ + "/tpl/usb1.mag"));
    EXPECT_FALSE(IsFile(dir_ + "/usb1.mag"));
    EXPECT_EQ("Template saved: " + dir_ + "/tpl/usb1.mag", Status());

    // A relative path: from the folder the chooser shows (the one chosen last: tpl).
    SaveTyping({"../rel/r.mag"});
    EXPECT_TRUE(IsFile(dir_ + "/rel/r.mag"));
    EXPECT_FALSE(IsFile(dir_ + "/tpl/r.mag"));

    // Into a folder first (typed and Enter), then the name.
    SaveTyping({dir_ + "/nav/", "n.mag"});
    EXPECT_TRUE(IsFile(dir_ + "/nav/n.mag"));
    EXPECT_FALSE(IsFile(dir_ + "/rel/n.mag"));
}

/// Each box's width, in English and in German, against what its caption needs in a title bar.
class BoxWidth : public Desktop, public ::testing::WithParamInterface<const char*> {};

TEST_P(BoxWidth, EveryBoxIsWideEnoughForItsCaption) {
    if (std::string(GetParam()) == "de") {
#ifndef ZK_TEST_HAVE_CATALOG
        GTEST_SKIP() << "the German catalog is not built (msgfmt missing)";
#endif
        ASSERT_EQ("de", StartLanguage("de"));
    }
    Frame1* f = ConnectUsb();
    // The caption set in the desktop's font made bold, as title bars set it, and room for the
    // title bar's icon and three buttons.
    wxClientDC dc(f);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    const int buttonsRoom = 4 * 20;

    // Boxes whose captions are long, and one whose text is much wider than its caption.
    void (Frame1::*const commands[])(wxCommandEvent&) = {
        &Frame1::WxToolButtonPresentsClick,    // "Confirm Factory Defaults"
        &Frame1::WxButtonFieldClearKeysClick1, // "Confirm Clear Keystrokes"
        &Frame1::WxButtonClearClick,           // "Confirm Clear Test Area"
        &Frame1::OnExitMenu,                   // "Confirm Exit"
    };
    int n = 0;
    for (auto command : commands) {
        ++n;
        RealDialogs real;
        ShownDialog shown;
        wxString caption;
        int width = 0;
        int ticks = 0, steady = 0;
        Repeat measure([&] {
            wxDialog* d = shown.Get();
            GtkWindow* w = ActiveWindow(d);
            if (!w) {
                if (d && d->GetHandle() && ++ticks > 250) { // five seconds: never hang the suite
                    ADD_FAILURE() << "the box never had the focus";
                    gtk_dialog_response(GTK_DIALOG(d->GetHandle()), GTK_RESPONSE_NO);
                    return true;
                }
                return false;
            }
            // Measured once its size has settled (the window manager places it, GTK may size it
            // again): the same width for a fifth of a second.
            const int now = gtk_widget_get_allocated_width(GTK_WIDGET(w));
            if (now != width || ++steady < 10) {
                if (now != width)
                    steady = 0;
                width = now;
                return false;
            }
            caption = wxString::FromUTF8(gtk_window_get_title(w));
            const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
            if (dir && *dir) {
                int x = 0, y = 0;
                gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(w)), &x, &y);
                const wxString cmd = wxString::Format(
                    "import -window root -crop %dx%d+%d+%d +repage '%s/box-%s-%d.png'", width + 10,
                    gtk_widget_get_allocated_height(GTK_WIDGET(w)) + 40, x - 5, y - 30, dir,
                    GetParam(), n);
                EXPECT_EQ(0, std::system(cmd.utf8_str()));
            }
            gtk_dialog_response(GTK_DIALOG(w), GTK_RESPONSE_NO); // No: nothing happens
            return true;
        });
        wxCommandEvent e;
        (f->*command)(e);
        ASSERT_FALSE(caption.empty()) << "no box was shown";
        EXPECT_GE(width, dc.GetTextExtent(caption).x + buttonsRoom) << caption.utf8_str();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, BoxWidth, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace

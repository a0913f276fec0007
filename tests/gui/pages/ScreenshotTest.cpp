// Screenshots of every page of the main window, for looking at the layout by eye. Saved only
// when ZK_SCREENSHOT_DIR names a folder (taken with ImageMagick's import, as a person would
// see the screen); otherwise the test only walks through the pages.
#include "tests/gui/harness/Harness.h"

#include "ui/Frame1.h"

#include <wx/notebook.h>
#include <wx/panel.h>

#include <cstdlib>

namespace {

class PageScreenshots : public GuiTest {
protected:
    /// Lets the window draw itself, then saves its part of the screen as DIR/name.png.
    void Shoot(const char* name) {
        frame_->WarpPointer(0, 0); // no tooltip over the picture
        frame_->Update();
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(10);
        }
        const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
        if (!dir || !*dir)
            return;
        const wxRect r = frame_->GetScreenRect();
        const wxString cmd =
            wxString::Format("import -window root -crop %dx%d+%d+%d +repage '%s/%s.png'", r.width,
                             r.height, r.x, r.y, dir, name);
        EXPECT_EQ(0, std::system(cmd.utf8_str())) << cmd.utf8_str();
    }
};

TEST_F(PageScreenshots, EveryPage) {
    Frame1* frame = MakeFrame();
    frame->EnableOtherPages(1);
    const char* names[] = {"connect", "fields", "keys", "ledbeep"};
    for (int page = 0; page < 4; ++page) {
        frame->WxNotebook->SetSelection(page);
        EXPECT_EQ(page, frame->WxNotebook->GetSelection());
        Shoot(names[page]);
    }
    // The field editor hides what the active field does not use; show everything at once to
    // see that the crowded page still fits.
    frame->WxNotebook->SetSelection(1);
    for (wxWindow* child : frame->WxNoteBookPageFields->GetChildren())
        child->Show();
    frame->WxNoteBookPageFields->Layout();
    Shoot("fields-all");
}

} // namespace

// Screenshots of every page of the main window, for looking at the layout by eye. Saved only
// when ZK_SCREENSHOT_DIR names a folder (taken with ImageMagick's import, as a person would
// see the screen); otherwise the test only walks through the pages.
#include "tests/gui/harness/Harness.h"

#include "ui/Frame1.h"

#include <wx/notebook.h>
#include <wx/panel.h>

namespace {

class PageScreenshots : public GuiTest {};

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

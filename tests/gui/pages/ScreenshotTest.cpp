// Every page's layout, before and after a reader is connected, in English and in German: each
// visible control lies inside its page, overlaps no sibling and has the room its label needs,
// so a cut-off or crowded control fails here (and GTK's complaint about a squeezed one fails
// the test through the harness). Screenshots of the pages are saved when ZK_SCREENSHOT_DIR
// names a folder, for looking at the layout by eye.
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/Sim.h"

#include "keyeditor/KeystrokeCtrl.h"
#include "ui/Frame1.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <wx/timer.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string Describe(wxWindow* w) {
    wxString name = w->GetLabel().empty() ? w->GetName() : w->GetLabel();
    return wxString::Format("%s #%d \"%s\" at (%d,%d %dx%d)", w->GetClassInfo()->GetClassName(),
                            w->GetId(), name, w->GetPosition().x, w->GetPosition().y,
                            w->GetSize().x, w->GetSize().y)
        .utf8_str()
        .data();
}

/// The widest line of a control's label in its own font (mnemonics left out).
int LabelWidth(wxWindow* w) {
    wxClientDC dc(w);
    dc.SetFont(w->GetFont());
    int widest = 0;
    for (const wxString& line : wxSplit(wxStripMenuCodes(w->GetLabel()), '\n'))
        widest = std::max(widest, dc.GetTextExtent(line).x);
    return widest;
}

/// The width a labelled control has for its text: the whole width for a static text, less the
/// indicator for a check box, less a few pixels of frame for a button; -1 for other controls.
int LabelRoom(wxWindow* w) {
    const int width = w->GetSize().x;
    if (wxDynamicCast(w, wxBitmapButton))
        return -1;
    if (wxDynamicCast(w, wxStaticText))
        return width;
    if (wxDynamicCast(w, wxCheckBox))
        return width - 16;
    if (wxDynamicCast(w, wxButton) || wxDynamicCast(w, wxToggleButton))
        return width - 2;
    return -1;
}

/// What is wrong with the layout of one page: visible controls reaching outside it, and pairs of
/// visible sibling controls that overlap. A static box frames its controls, which are its
/// siblings, so boxes are checked against the page only.
std::vector<std::string> LayoutFaults(wxWindow* page) {
    std::vector<std::string> faults;
    const wxRect inside(wxPoint(0, 0), page->GetClientSize());
    std::vector<wxWindow*> shown;
    for (wxWindow* child : page->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        if (!inside.Contains(child->GetRect()))
            faults.push_back("outside its page: " + Describe(child));
        // A label with less room than its text needs is cut ("Kartendatenfehler ignori").
        if (const int room = LabelRoom(child); room >= 0 && room < LabelWidth(child))
            faults.push_back("label cut: " + Describe(child));
        if (!wxDynamicCast(child, wxStaticBox))
            shown.push_back(child);
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->GetRect().Intersects(shown[j]->GetRect()))
                faults.push_back("overlap: " + Describe(shown[i]) + " and " + Describe(shown[j]));
    return faults;
}

/// Each test runs in English and in German.
class PageLayout : public GuiTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (German()) {
#ifndef ZK_TEST_HAVE_CATALOG
            GTEST_SKIP() << "the German catalog is not built (msgfmt missing)";
#endif
            ASSERT_EQ("de", StartLanguage("de"));
        }
    }
    static bool German() {
        return std::string(GetParam()) == "de";
    }
    /// Screenshot names begin with the language in German ("de-fields").
    static std::string Prefix() {
        return German() ? "de-" : "";
    }

    /// A window connected to the bench's one USB reader.
    Frame1* Connected() {
        SimReset("reader usb luid=4660 model=\"ZR-110 test\" app=0x0213\n", dir_ + "/sim");
        Frame1* frame = MakeFrame();
        Click(&Frame1::WxButtonConUsbScanClick);
        return frame;
    }

    /// Shows each page in turn, checks its layout and takes its picture as prefix-name.png.
    void CheckEveryPage(Frame1* frame, const std::string& prefix) {
        wxWindow* pages[] = {frame->WxNoteBookPageConnect, frame->WxNoteBookPageFields,
                             frame->WxNoteBookPageKeys, frame->WxNoteBookPageLEDBeep};
        const char* names[] = {"connect", "fields", "keys", "ledbeep"};
        for (int page = 0; page < 4; ++page) {
            frame->WxNotebook->SetSelection(page);
            EXPECT_EQ(page, frame->WxNotebook->GetSelection());
            Shoot((prefix + names[page]).c_str());
            for (const std::string& fault : LayoutFaults(pages[page]))
                ADD_FAILURE() << prefix << names[page] << ": " << fault;
        }
        // The window's own panel: notebook and test area side by side with no overlap.
        for (const std::string& fault : LayoutFaults(frame->WxPanelMain))
            ADD_FAILURE() << prefix << "main panel: " << fault;
    }
};

TEST_P(PageLayout, EveryControlInsideItsPageAndClearOfItsNeighbours) {
    Frame1* frame = MakeFrame();
    frame->EnableOtherPages(1);
    CheckEveryPage(frame, Prefix());
}

TEST_P(PageLayout, ConnectedWindowKeepsItsLayout) {
    Frame1* frame = Connected();
    ASSERT_EQ(1, frame->ReaderCount);
    // A card read: the track indicators, the preview and its statistics as they are in use.
    frame->TickCount = 10;
    ASSERT_EQ(0, SimTool(dir_ + "/sim", "swipe --sample iso"));
    wxTimerEvent tick(*frame->WxTimer);
    frame->Timer(tick);
    CheckEveryPage(frame, Prefix() + "connected-");
    const bool de = German();
    EXPECT_EQ(de ? "T1-Gut" : "T1-Good", frame->WxStaticT1->GetLabel());
    EXPECT_TRUE(
        frame->WxStaticFieldOutStats->GetLabel().StartsWith(de ? "Zeichen: " : "Characters: "))
        << frame->WxStaticFieldOutStats->GetLabel();
    EXPECT_NE(wxNOT_FOUND,
              frame->WxStaticFieldOutStats->GetLabel().Find(de ? "Format 7 Bit" : "Format 7 bits"));
    EXPECT_TRUE(
        frame->WxChoiceConUsbAdrList->GetString(0).StartsWith("#01 Firmware:2.1.3 LUID:4660"));
}

TEST_P(PageLayout, FieldsPageInEachFormAFieldGivesIt) {
    // The field editor shows only what the active field uses: a disabled field, a field of
    // keystrokes only (no track), a track field cut by separator, and one cut by offset and
    // length. Each form must fit, with every control given the room GTK needs for it (a
    // squeezed control makes GTK complain, which fails the test through the harness).
    Frame1* frame = Connected();
    ASSERT_EQ(1, frame->ReaderCount);
    frame->setActiveField(1);
    frame->WxNotebook->SetSelection(1);
    struct Form {
        const char* name;
        bool enable;
        int track, magField;
        wxWindow* shown;  // a control this form shows
        wxWindow* hidden; // and one it hides
    };
    const Form forms[] = {
        {"disabled", false, 0, 0, frame->WxCheckFieldEnable, frame->WxMemo2},
        {"keys-only", true, 0, 0, frame->WxMemo2, frame->WxSpinMagField},
        {"by-separator", true, 1, 0, frame->WxCheckShowSep, frame->WxCheckTermination},
        {"by-offset", true, 2, 3, frame->WxCheckTermination, frame->WxCheckShowSep},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        frame->WxCheckFieldEnable->SetValue(form.enable);
        frame->WxSpinTrack->SetValue(form.track);
        frame->WxSpinMagField->SetValue(form.magField);
        frame->HideShowUserFieldControls();
        Shoot((Prefix() + "fields-" + form.name).c_str());
        EXPECT_TRUE(form.shown->IsShown());
        EXPECT_FALSE(form.hidden->IsShown());
        for (const std::string& fault : LayoutFaults(frame->WxNoteBookPageFields))
            ADD_FAILURE() << "fields, " << form.name << ": " << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PageLayout, ::testing::Values("en", "de"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace

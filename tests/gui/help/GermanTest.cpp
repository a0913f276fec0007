// The window in German, started as a user would with LANGUAGE=de: the catalog is found where
// the program looks for it, the menus, pages, tooltips and boxes speak German, and no German
// text needs more room than its control has where the English one fits.
#include "tests/gui/harness/Harness.h"

#include "keyeditor/KeysDlg.h"
#include "ui/Frame1.h"
#include "ui/Translations.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/translation.h>

#include <cstdlib>
#include <map>
#include <set>

namespace {

std::string U(const wxString& s) {
    return std::string(s.utf8_str());
}

class GermanTest : public GuiTest {
protected:
    void TearDown() override {
        GuiTest::TearDown();
        wxTranslations::Set(nullptr);
        unsetenv("LANGUAGE");
    }

    void SetUp() override {
        GuiTest::SetUp();
#ifndef ZK_TEST_HAVE_CATALOG
        GTEST_SKIP() << "the German catalog is not built (msgfmt missing)";
#endif
    }

    /// Starts the translations as the program does, from the environment and its own folder.
    wxString StartAs(const char* language) {
        setenv("LANGUAGE", language, 1);
        return StartTranslationsFromEnvironment(ZK_TEST_PROGRAM_DIR, "");
    }
};

/// The controls under `parent` whose label needs more width than they have, or that reach out
/// of their parent, each named by its path of child positions (the same in every language).
void CollectCutOff(wxWindow* parent, const std::string& path, std::set<std::string>* out) {
    const wxRect area(parent->GetClientSize());
    int i = 0;
    for (wxWindow* w : parent->GetChildren()) {
        const std::string here = path + "/" + std::to_string(i++) + ":" +
                                 U(w->GetClassInfo()->GetClassName()) + " \"" + U(w->GetLabel()) +
                                 "\"";
        if (!w->IsShown() || w->IsTopLevel())
            continue;
        if (!area.Contains(w->GetRect()))
            out->insert(here + " outside its parent");
        const bool labelled = dynamic_cast<wxButton*>(w) || dynamic_cast<wxCheckBox*>(w) ||
                              dynamic_cast<wxStaticText*>(w) || dynamic_cast<wxStaticBox*>(w);
        if (labelled && w->GetBestSize().x > w->GetSize().x)
            out->insert(here + " too narrow");
        CollectCutOff(w, here, out);
    }
}

/// What is cut off on the four pages and in the keystroke editor, by path without the labels
/// (so the English and German lists compare), mapped to the full description.
std::map<std::string, std::string> CutOffControls(Frame1* f) {
    std::set<std::string> found;
    wxWindow* roots[] = {f->WxNoteBookPageConnect, f->WxNoteBookPageFields, f->WxNoteBookPageKeys,
                         f->WxNoteBookPageLEDBeep, f->KeysEditor};
    int r = 0;
    for (wxWindow* root : roots)
        CollectCutOff(root, std::to_string(r++), &found);
    std::map<std::string, std::string> out;
    for (const std::string& d : found) {
        std::string key;
        bool inLabel = false;
        for (char c : d) {
            if (c == '"')
                inLabel = !inLabel;
            else if (!inLabel)
                key += c;
        }
        out[key] = d;
    }
    return out;
}

TEST_F(GermanTest, LanguageFromTheEnvironmentTranslatesTheWindow) {
    ASSERT_EQ("de", StartAs("de"));
    Frame1* f = MakeFrame();
    f->EnableOtherPages(1);

    // The program makes its window with the translated title.
    EXPECT_EQ("ZentrikConfig -- Magnetstreifenleser -- Halvren", U(wxGetTranslation(kFrameTitle)));
    EXPECT_EQ("&Datei", U(f->WxMenuBar1->GetMenuLabel(0)));
    EXPECT_EQ("&Ansicht", U(f->WxMenuBar1->GetMenuLabel(1)));
    EXPECT_EQ("&Hilfe", U(f->WxMenuBar1->GetMenuLabel(2)));
    EXPECT_EQ("Vollständige Karten&nummern anzeigen",
              U(f->WxMenuBar1->FindItem(ID_MNU_SHOWFULLCARDNUMBERS)->GetItemLabel()));
    EXPECT_EQ("Konfiguration ins Gerät s&chreiben",
              U(f->WxMenuBar1->FindItem(ID_MNU_DEVICEWRITE)->GetItemLabel()));
    const char* tabs[] = {"Verbinden", "Felder", "Tasten", "LED/Ton"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs[i], U(f->WxNotebook->GetPageText(i)));
    // Texts from the pages' tables, translated at run time.
    EXPECT_EQ("Feld 1", U(f->WxButtonField1->GetLabel()));
    EXPECT_EQ("Flexfeld 11", U(f->WxButtonField11->GetLabel()));
    EXPECT_EQ("Spur 2 aktiv", U(f->WxCheckTrack2Enable->GetLabel()));
    EXPECT_EQ("Lesefehler ignorieren", U(f->WxCheckIgnoreLRCError->GetLabel()));
    EXPECT_EQ("Rot", U(f->WxChoiceLEDReady->GetString(1)));
    EXPECT_EQ("2 lange Töne", U(f->WxChoiceBeepGoodRead->GetString(6)));
    EXPECT_EQ("Über und Versionsnummern", U(f->WxToolBar->FindById(ID_TOOL_ABOUT)->GetShortHelp()));
    EXPECT_EQ("Suchen", U(f->WxButtonConUsbScan->GetLabel()));
    wxCommandEvent click;
    f->WxBitmapButtonFieldInsertKeyClick1(click);
    ASSERT_TRUE(f->KeysEditor);
    EXPECT_EQ("Einfügen", U(f->KeysEditor->WxButtonApply->GetLabel()));
    EXPECT_EQ("Umschalt links", U(f->KeysEditor->WxCheckLeftShift->GetLabel()));
    EXPECT_EQ("<ENTER>", U(f->KeysEditor->WxButtonKeysENTER->GetLabel())); // a token stays
    f->KeysEditor->Close();

    wxTEST_DIALOG(
        {
            wxCommandEvent e(wxEVT_MENU, ID_MNU_ABOUT);
            f->ProcessWindowEvent(e);
        },
        ExpectBox(wxString::FromUTF8("Über Zentrik"),
                  wxString::FromUTF8("Zentrik Konfigurationsprogramm\n\nKonfigurieren Sie Ihre "
                                     "Magnetstreifenleser\n\nZentrikConfig Version " +
                                     std::string(kAppVersion) + "\n\n"
                                     "Bibliothek Version 1.0.4\n\nCopyright Halvren\n\n"
                                     "Alle Rechte vorbehalten.\n")));

    for (int page = 0; page < 4; ++page) {
        f->WxNotebook->SetSelection(page);
        const char* names[] = {"de-connect", "de-fields", "de-keys", "de-ledbeep"};
        Shoot(names[page]);
    }
}

TEST_F(GermanTest, GermanTextsFitWhereTheEnglishOnesDo) {
    // The field editor hides what the active field does not use: show all to measure all.
    auto measure = [this]() {
        Frame1* f = MakeFrame();
        f->EnableOtherPages(1);
        for (wxWindow* child : f->WxNoteBookPageFields->GetChildren())
            child->Show();
        f->WxNoteBookPageFields->Layout();
        wxCommandEvent click;
        f->WxBitmapButtonFieldInsertKeyClick1(click);
        EXPECT_TRUE(f->KeysEditor);
        auto cut = f->KeysEditor ? CutOffControls(f) : std::map<std::string, std::string>();
        if (f->KeysEditor)
            f->KeysEditor->Close();
        DestroyFrame();
        return cut;
    };
    const auto english = measure();
    ASSERT_EQ("de", StartAs("de"));
    const auto german = measure();
    for (const auto& [key, what] : german)
        EXPECT_TRUE(english.count(key)) << what << " in German only";
}

TEST_F(GermanTest, EnglishStaysWithoutACatalog) {
    // A language we have no catalog for, and the C locale, keep the English texts exactly.
    EXPECT_EQ("", StartAs("fr"));
    EXPECT_EQ("", StartAs("C"));
    Frame1* f = MakeFrame();
    EXPECT_EQ("&File", U(f->WxMenuBar1->GetMenuLabel(0)));
    EXPECT_EQ("User Field 1", U(f->WxButtonField1->GetLabel()));
}

} // namespace

// The colours the program chooses itself, measured against the background they are drawn on
// as the toolkit reports it: run once under the default theme and once under a dark one
// (GTK_THEME=Adwaita:dark, set by CTest), every text we colour must keep a contrast of 4.5:1.
// The field buttons keep their own fixed colours and are not measured.
#include "tests/gui/config/ConfigFixture.h"

#include "keyeditor/KeysDlg.h"
#include "keyeditor/KeystrokeCtrl.h"
#include "ui/Contrast.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <string>

namespace {

contrast::Rgb Rgb(const wxColour& c) {
    return {c.Red(), c.Green(), c.Blue()};
}

std::string Text(const wxColour& c) {
    return c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
}

} // namespace

class ContrastTest : public ConfigTest {
protected:
    /// `fore` on `back` reads: at least 4.5:1.
    static void ExpectReadable(const char* what, const wxColour& fore, const wxColour& back) {
        const double ratio = contrast::Ratio(Rgb(fore), Rgb(back));
        EXPECT_GE(ratio, contrast::kReadable)
            << what << ": " << Text(fore) << " on " << Text(back) << " is " << ratio << ":1";
    }
};

TEST(Contrast, RatiosAsTheGuidelinesMeasureThem) {
    EXPECT_NEAR(21.0, contrast::Ratio({0, 0, 0}, {255, 255, 255}), 0.01);
    EXPECT_NEAR(1.0, contrast::Ratio({128, 0, 0}, {128, 0, 0}), 0.01);
    // A colour that reads keeps itself; one that does not moves until it does.
    const contrast::Rgb green{0, 128, 0}, dark{53, 53, 53}, light{246, 245, 244};
    EXPECT_EQ(0, contrast::Readable(green, light).r);
    const contrast::Rgb onDark = contrast::Readable(green, dark);
    EXPECT_GE(contrast::Ratio(onDark, dark), contrast::kReadable);
    EXPECT_GT(onDark.g, onDark.r) << "still green";
}

TEST_F(ContrastTest, TextsInOurColoursReadOnTheThemesBackground) {
    // The Connect page's box captions, before a reader is connected.
    Frame1* f = Start("reader usb\n");
    const wxColour connectPage = f->WxNoteBookPageConnect->GetBackgroundColour();
    ExpectReadable("USB box caption", f->WxStaticBoxConUsb->GetForegroundColour(), connectPage);
    ExpectReadable("serial box caption", f->WxStaticBoxConSerial->GetForegroundColour(),
                   connectPage);

    // The keystroke count line in each of its three looks: room, full, too many.
    Click(&Frame1::WxButtonConUsbScanClick);
    ASSERT_EQ(1, f->ReaderCount);
    const wxColour fieldsPage = f->WxNoteBookPageFields->GetBackgroundColour();
    f->setActiveField(1);
    const char* texts[] = {"ab", "abcdefgh", "abcdefghij"};
    for (const char* typed : texts) {
        f->WxMemo2->SetValue(typed);
        wxYield();
        ExpectReadable(typed, f->WxStaticMemory->GetForegroundColour(), fieldsPage);
    }

    // The keystroke editor: its key list, its blue key buttons, the code line.
    Click(&Frame1::WxBitmapButtonFieldInsertKeyClick1);
    ASSERT_TRUE(f->KeysEditor);
    KeysDlg* keys = f->KeysEditor;
    ExpectReadable("key list", keys->WxListKeys->GetForegroundColour(),
                   keys->WxListKeys->GetBackgroundColour());
    ExpectReadable("<ENTER> button", keys->WxButtonKeysENTER->GetForegroundColour(),
                   keys->WxButtonKeysENTER->GetBackgroundColour());
    ExpectReadable("key code line", keys->WxStaticKeyCode->GetForegroundColour(),
                   keys->GetBackgroundColour());
    keys->Close();
}

// A card swiped at a till shows its number masked in the preview (text and hex) until
// View -> "Show full card numbers" is chosen, for that window only; the test area keeps what
// the reader typed.
#include "tests/gui/preview/PreviewFixture.h"

#include <wx/menu.h>
#include <wx/tglbtn.h>

#include <fstream>
#include <sstream>

namespace {

const std::string kFullNumber = "4111111111111111";
const std::string kMaskedNumber = "411111******1111";

/// Characters as the Hex toggle shows them: two upper-case digits and a blank each.
std::string Hex(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        out += wxString::Format("%02X ", c).ToStdString();
    return out;
}

} // namespace

class MaskTest : public PreviewTest {
protected:
    /// The View menu's switch as a click on it sends it: through the window's event table.
    void ChooseShowFullCardNumbers() {
        wxMenuItem* item = frame_->WxMenuBar1->FindItem(ID_MNU_SHOWFULLCARDNUMBERS);
        ASSERT_NE(nullptr, item);
        item->Check(!item->IsChecked()); // GTK ticks the item before the command arrives
        wxCommandEvent e(wxEVT_MENU, ID_MNU_SHOWFULLCARDNUMBERS);
        e.SetInt(item->IsChecked());
        frame_->GetEventHandler()->ProcessEvent(e);
    }

    bool SwitchChecked() const { return frame_->WxMenuBar1->IsChecked(ID_MNU_SHOWFULLCARDNUMBERS); }

    /// A sample card swiped and polled, with the active field on the card number.
    void SwipeIsoOnTheNumber() {
        SetField(1, 1, 1, 16);
        Swipe("--sample iso");
        Tick();
    }
};

TEST_F(MaskTest, SwipedCardIsMaskedUntilTheSwitchAndAgainInANewWindow) {
    Frame1* f = UsbReader();
    EXPECT_FALSE(SwitchChecked());
    SwipeIsoOnTheNumber();
    ASSERT_EQ("%B" + kFullNumber + "^ZENTRIK/TEST CARD^", Row(1).substr(0, 37));

    // Masked by default: six and four digits, the name gone, every position kept.
    const std::string masked = Preview();
    EXPECT_EQ("%B" + kMaskedNumber + "^*****************^2912101000000000000?",
              masked.substr(0, 57));
    EXPECT_EQ(";" + kMaskedNumber + "=29121010000000000?", masked.substr(Row(1).size() + 1, 36));
    EXPECT_EQ(std::string::npos, masked.find(kFullNumber));
    EXPECT_EQ(std::string::npos, masked.find("ZENTRIK"));
    EXPECT_EQ(kMaskedNumber, Highlighted());
    EXPECT_EQ(std::make_pair(kSelText, kFieldBack), StyleAt(2));
    const wxString stats = f->WxStaticFieldOutStats->GetLabel();
    f->WxNotebook->SetSelection(1);
    Shoot("mask_preview");

    // Hex: the codes of the masked text, "*" being 2A.
    Check(f->WxToggleFieldOutHex, true, &Frame1::WxToggleFieldOutHexClick);
    EXPECT_EQ("34 31 31 31 31 31 2A 2A 2A 2A 2A 2A 31 31 31 31 ", Highlighted());
    EXPECT_NE(std::string::npos, Preview().find(Hex("%B" + kMaskedNumber + "^***")));
    EXPECT_EQ(std::string::npos, Preview().find(Hex(kFullNumber)));
    Check(f->WxToggleFieldOutHex, false, &Frame1::WxToggleFieldOutHexClick);

    // The switch shows the card as it is; the statistics never change.
    ChooseShowFullCardNumbers();
    EXPECT_TRUE(SwitchChecked());
    EXPECT_EQ(Row(1) + "\n" + Row(2) + "\n", Preview());
    EXPECT_EQ(kFullNumber, Highlighted());
    EXPECT_EQ(stats, f->WxStaticFieldOutStats->GetLabel());
    Check(f->WxToggleFieldOutHex, true, &Frame1::WxToggleFieldOutHexClick);
    EXPECT_EQ(Hex(kFullNumber), Highlighted());
    Check(f->WxToggleFieldOutHex, false, &Frame1::WxToggleFieldOutHexClick);
    // And it holds for the next card of the session.
    Swipe("--sample track2");
    Tick();
    EXPECT_EQ("\n;6011000990139424=2912101?", Preview().substr(0, 27));

    // Off again: masked again at once.
    ChooseShowFullCardNumbers();
    EXPECT_FALSE(SwitchChecked());
    EXPECT_EQ("\n;601100******9424=2912101?", Preview().substr(0, 27));
    ChooseShowFullCardNumbers();

    // A restart: the window is closed with its settings saved and opened again. The switch
    // is not among the settings, and the new window masks.
    f->SaveINIfile();
    std::ifstream in(dir_ + "/Zentrik.txt");
    std::stringstream settings;
    settings << in.rdbuf();
    EXPECT_EQ(std::string::npos, settings.str().find("ard")) << settings.str();
    DestroyFrame();
    f = MakeFrame();
    StopTimer();
    for (int i = 0; i < 10; ++i)
        Tick();
    Click(&Frame1::WxButtonConUsbScanClick);
    StopTimer();
    EXPECT_FALSE(SwitchChecked());
    SwipeIsoOnTheNumber();
    EXPECT_EQ(kMaskedNumber, Highlighted());
    EXPECT_EQ(std::string::npos, Preview().find(kFullNumber));
}

TEST_F(MaskTest, TestAreaShowsWhatTheReaderTyped) {
    // A serial reader's text reaches the test area as the reader sends it: the test area is
    // what a keyboard would have typed, and masking it would hide what a person checks there.
    Frame1* f = SerialReader();
    SimSetFlash(1, "field2.enable", 1);
    SimSetFlash(1, "field2.track", 1);
    SimSetFlash(1, "field2.mag-field", 0);
    SimSetFlash(1, "field2.show-sep-sen", 1);
    SetField(1, 1, 1, 16);
    Swipe("--sample iso");
    Tick();
    Click(&Frame1::WxButtonGetDataClick);
    EXPECT_EQ(kMaskedNumber, Highlighted());
    EXPECT_NE(std::string::npos,
              Bytes(f->WxMemo1->GetValue()).find("%B" + kFullNumber + "^ZENTRIK/TEST CARD^"))
        << Bytes(f->WxMemo1->GetValue());
}

// A card swiped on a USB reader reaches the track buffers, the Good/Bad indicators and the
// field preview with the next poll tick; the preview follows the field's settings at once.
#include "tests/gui/preview/PreviewFixture.h"

#include <wx/checkbox.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

TEST_F(PreviewTest, SwipedCardShowsWithinOneTickWithTheFieldHighlighted) {
    Frame1* f = UsbReader();
    SetField(1, 2, 0, 40);
    EXPECT_EQ("\n\n", Preview()) << "no card yet: three empty lines";
    Swipe("'%B1234^DOE/J^4912?' ';123=45?'");
    EXPECT_EQ("\n\n", Preview()) << "nothing before the tick";

    Tick();
    const std::string t1 = Row(1), t2 = Row(2);
    ASSERT_EQ("%B1234^DOE/J^4912?", t1.substr(0, 18));
    ASSERT_EQ(19u, t1.size()) << "the LRC character follows the end sentinel";
    ASSERT_EQ(";123=45?", t2.substr(0, 8));
    EXPECT_EQ("", Row(3));
    // The name is masked on screen; the field still sits on it.
    EXPECT_EQ("%B1234^*****^4912?", Preview().substr(0, 18));
    EXPECT_EQ(Shown(1) + "\n" + t2 + "\n", Preview());
    EXPECT_EQ("*****", Highlighted());
    ToggleFullCardNumbers();
    EXPECT_EQ(t1 + "\n" + t2 + "\n", Preview());
    EXPECT_EQ("DOE/J", Highlighted());
    EXPECT_EQ(std::make_pair(kSelText, kSelBack), StyleAt(0));
    EXPECT_EQ(std::make_pair(kSelText, kFieldBack), StyleAt(7));
    EXPECT_EQ(std::make_pair(kSelText, kSelBack), StyleAt(12));
    EXPECT_EQ(std::make_pair(kOtherText, kOtherBack), StyleAt(21));
    EXPECT_EQ("Characters: 19\nFields: 3\nShort Field: 4\nLong Field: 5\nFormat 7 bits",
              f->WxStaticFieldOutStats->GetLabel());
    EXPECT_EQ("T1-Good", f->WxStaticT1->GetLabel());
    EXPECT_EQ(kGood, f->WxStaticT1->GetBackgroundColour());
    EXPECT_EQ("T2-Good", f->WxStaticT2->GetLabel());
    EXPECT_EQ(kGood, f->WxStaticT2->GetBackgroundColour());
    EXPECT_EQ("T3", f->WxStaticT3->GetLabel()) << "track 3 was not on the card";
    f->WxNotebook->SetSelection(1);
    Shoot("preview_card");

    // Every setting moves the highlight at once.
    SpinTo(f->WxSpinMagOfs, 1, &Frame1::WxSpinMagOfsUpdated);
    EXPECT_EQ("OE/J", Highlighted());
    SpinTo(f->WxSpinMagLen, 2, &Frame1::WxSpinMagLenUpdated1);
    EXPECT_EQ("OE", Highlighted());
    SetField(1, 2, 0, 40);
    Check(f->WxCheckTermination, true, &Frame1::WxCheckTerminationClick);
    f->WxEditMagTerm->SetValue("/");
    EXPECT_EQ("DOE", Highlighted());
    Check(f->WxCheckTermination, false, &Frame1::WxCheckTerminationClick);
    SetField(1, 1, 1, 2);
    EXPECT_EQ("12", Highlighted());
    EXPECT_EQ(std::make_pair(kSelText, kFieldBack), StyleAt(2));
    SpinTo(f->WxSpinMagField, 9, &Frame1::WxSpinMagFieldUpdated);
    EXPECT_EQ("", Highlighted()) << "no field 9 on this card";
    EXPECT_EQ(t1 + "\n" + t2 + "\n", Preview());
    SetField(1, 1, 1, 2);

    // Hex: the field's characters as codes on the field's background; the other tracks stay
    // readable.
    Check(f->WxToggleFieldOutHex, true, &Frame1::WxToggleFieldOutHexClick);
    EXPECT_EQ("31 32 ", Highlighted());
    std::string hex;
    for (unsigned char c : t1)
        hex += wxString::Format("%02X ", c).ToStdString();
    EXPECT_EQ(hex + "\n" + t2 + "\n", Preview());
    Shoot("preview_hex");
    Check(f->WxToggleFieldOutHex, false, &Frame1::WxToggleFieldOutHexClick);
    EXPECT_EQ(t1 + "\n" + t2 + "\n", Preview());
}

TEST_F(PreviewTest, WholeTrackWithEverythingHiddenHighlightsAllButTheLrc) {
    Frame1* f = UsbReader();
    SetField(2, 0, 0, 40);
    Check(f->WxCheckShowSep, false, &Frame1::WxCheckShowSepClick);
    Check(f->WxCheckShowLRC, false, &Frame1::WxCheckShowLRCClick);
    Swipe("- ';123=45?'"); // track 1 left off the card
    Tick();
    const char lrc = Row(2).back();
    EXPECT_EQ("\n12345" + std::string(1, lrc) + "\n", Preview())
        << "an empty track 1 is an empty first line";
    EXPECT_EQ("12345", Highlighted());
    EXPECT_EQ(std::make_pair(kOtherText, kFieldBack), StyleAt(1))
        << "nothing of the track before the field: the field keeps black text";
    EXPECT_EQ("Characters: 9\nFields: 2\nShort Field: 2\nLong  Field: 3\nFormat 5 bits",
              f->WxStaticFieldOutStats->GetLabel());

    Check(f->WxCheckShowLRC, true, &Frame1::WxCheckShowLRCClick);
    EXPECT_EQ("12345" + std::string(1, lrc), Highlighted());
    Check(f->WxCheckShowSep, true, &Frame1::WxCheckShowSepClick);
    EXPECT_EQ("\n" + Row(2) + "\n", Preview());
    EXPECT_EQ(Row(2), Highlighted());
}

TEST_F(PreviewTest, EachTrackKeepsItsIndicatorUntilACardCarriesIt) {
    Frame1* f = UsbReader();
    const wxColour t3Before = f->WxStaticT3->GetBackgroundColour();
    Swipe("--sample iso");
    Tick();
    ASSERT_EQ("T1-Good", f->WxStaticT1->GetLabel());

    // Only track 2 on the card: rows 1 and 3 empty, T1 and T3 as they were.
    Swipe("--sample track2");
    Tick();
    EXPECT_EQ("", Row(1));
    EXPECT_EQ(";6011000990139424=2912101?", Row(2).substr(0, 26));
    EXPECT_EQ("", Row(3));
    EXPECT_EQ("T1-Good", f->WxStaticT1->GetLabel());
    EXPECT_EQ(kGood, f->WxStaticT1->GetBackgroundColour());
    EXPECT_EQ("T3", f->WxStaticT3->GetLabel());
    EXPECT_EQ(t3Before, f->WxStaticT3->GetBackgroundColour());

    // A damaged track: red, and its characters still shown.
    Swipe("--sample damaged");
    Tick();
    EXPECT_EQ("T1-Bad ", f->WxStaticT1->GetLabel());
    EXPECT_EQ(kBad, f->WxStaticT1->GetBackgroundColour());
    EXPECT_EQ("%B4111111111111111^ZENTRIK/TEST CARD^", Row(1).substr(0, 37));
    EXPECT_EQ(Shown(1) + "\n" + Shown(2) + "\n", Preview());
    EXPECT_EQ("T2-Good", f->WxStaticT2->GetLabel());

    // A blank track: good, and empty.
    Swipe("--sample emptytrack1");
    Tick();
    EXPECT_EQ("T1-Good", f->WxStaticT1->GetLabel());
    EXPECT_EQ(kGood, f->WxStaticT1->GetBackgroundColour());
    EXPECT_EQ("", Row(1));
    EXPECT_EQ("\n" + Shown(2) + "\n", Preview());

    // No card: nothing changes.
    const std::string before = Preview();
    f->Model.MagTrackData[2][0] = 'X'; // a mark the next card would wipe out
    Tick();
    EXPECT_EQ('X', f->Model.MagTrackData[2][0]);
    EXPECT_EQ(before, Preview());
}

TEST_F(PreviewTest, NothingChangesBeforeTheSecondTick) {
    SimReset(nullptr, dir_ + "/sim");
    Frame1* f = MakeFrame();
    StopTimer();
    // On a busy machine the timer may have ticked while the window was being shown: this test
    // counts from no tick.
    f->TickCount = 0;
    // The last card of an earlier connection is still in the buffers.
    const char card[] = "%AB^CD?5";
    std::copy(card, card + sizeof card, f->Model.MagTrackData[1]);
    const wxString stats = f->WxStaticFieldOutStats->GetLabel();

    Tick();
    SetField(1, 2, 0, 40);
    EXPECT_EQ("", Preview());
    EXPECT_EQ(stats, f->WxStaticFieldOutStats->GetLabel());

    Tick();
    SetField(1, 2, 0, 40);
    EXPECT_EQ(std::string(card) + "\n\n", Preview());
    EXPECT_EQ("CD", Highlighted());
    EXPECT_EQ(2, f->TickCount);
}

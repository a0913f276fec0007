// Editing user fields on the Fields page: choosing a field, what is kept when leaving it, which
// controls a field's settings show, and the termination character box.
#include "tests/gui/config/ConfigFixture.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "keyeditor/KeystrokeCtrl.h"

#include <vector>

namespace {

struct Group {
    const char* name;
    std::vector<wxWindow*> controls;
};

/// The field controls in the groups that are shown and hidden together.
std::vector<Group> Groups(Frame1* f) {
    return {
        {"keys",
         {f->WxMemo2, f->WxBitmapButtonFieldInsertKey, f->WxButtonFieldClearKeys,
          f->WxCheckFieldSkip, f->WxStaticFieldKeysCaption, f->WxStaticMemory}},
        {"track", {f->WxStaticTrack, f->WxSpinTrack}},
        {"preview",
         {f->WxRichTextFieldOut, f->WxStaticFieldOutStats, f->WxToggleFieldOutHex, f->WxStaticT1,
          f->WxStaticT2, f->WxStaticT3}},
        {"field", {f->WxStaticMagField, f->WxSpinMagField, f->WxCheckIgnoreLRCError}},
        {"sentinels and LRC", {f->WxCheckShowSep, f->WxCheckShowLRC}},
        {"offset, length, termination",
         {f->WxStaticMagOfsLen, f->WxSpinMagOfs, f->WxSpinMagLen, f->WxCheckTermination,
          f->WxEditMagTerm}},
    };
}

} // namespace

TEST_F(ConfigTest, LeavingAFieldKeepsItsSettingsAndComingBackShowsThem) {
    Frame1* f = ConnectUsb();
    ASSERT_EQ(1, f->activeField);
    f->WxCheckFieldEnable->SetValue(true);
    Click(&Frame1::WxCheckFieldEnableClick);
    SpinTo(f->WxSpinTrack, 2, &Frame1::WxSpinTrackUpdated);
    SpinTo(f->WxSpinMagField, 1, &Frame1::WxSpinMagFieldUpdated);
    SpinTo(f->WxSpinMagOfs, 6, &Frame1::WxSpinMagOfsUpdated);
    SpinTo(f->WxSpinMagLen, 9, &Frame1::WxSpinMagLenUpdated1);
    f->WxCheckTermination->SetValue(true);
    Click(&Frame1::WxCheckTerminationClick);
    EXPECT_TRUE(f->WxEditMagTerm->IsEnabled());
    f->WxEditMagTerm->SetValue("=");
    f->WxCheckFieldSkip->SetValue(true);
    // Nothing reaches the record before the field is left.
    EXPECT_NE(6, f->Model.Field[1].offset);

    Click(&Frame1::WxButtonField4Click);
    EXPECT_EQ(4, f->activeField);
    const UserField& r = f->Model.Field[1];
    EXPECT_EQ(2, r.track);
    EXPECT_EQ(1, r.magField);
    EXPECT_EQ(6, r.offset);
    EXPECT_EQ(9, r.length);
    EXPECT_EQ(13, r.term);
    EXPECT_TRUE(r.skip);
    EXPECT_EQ(wxColour(0, 128, 0), f->WxButtonField1->GetForegroundColour());
    EXPECT_EQ(wxColour(212, 208, 200), f->WxButtonField1->GetBackgroundColour());
    EXPECT_EQ(wxColour(255, 255, 255), f->WxButtonField4->GetForegroundColour());

    Click(&Frame1::WxButtonField1Click);
    EXPECT_EQ(2, f->WxSpinTrack->GetValue());
    EXPECT_EQ(1, f->WxSpinMagField->GetValue());
    EXPECT_EQ(6, f->WxSpinMagOfs->GetValue());
    EXPECT_EQ(9, f->WxSpinMagLen->GetValue());
    EXPECT_EQ("=", f->WxEditMagTerm->GetValue());

    // With Termination clear, clicking the active field stores "no termination" and the
    // character disappears.
    f->WxCheckTermination->SetValue(false);
    Click(&Frame1::WxCheckTerminationClick);
    EXPECT_FALSE(f->WxEditMagTerm->IsEnabled());
    Click(&Frame1::WxButtonField1Click);
    EXPECT_EQ(1, f->activeField);
    EXPECT_EQ(0xFF, f->Model.Field[1].term);
    EXPECT_EQ("", f->WxEditMagTerm->GetValue());

    // No field 0 or 12: nothing changes.
    f->setActiveField(0);
    f->setActiveField(12);
    EXPECT_EQ(1, f->activeField);
}

TEST_F(ConfigTest, FieldControlsFollowEnableTrackAndField) {
    Frame1* f = ConnectUsb();
    // A flex field, so the preview update leaves the Skip box with its group.
    Click(&Frame1::WxButtonField9Click);
    ASSERT_EQ(9, f->activeField);

    struct Column {
        bool enable;
        int track, magField;
        bool shown[6]; // keys, track, preview, field, sentinels/LRC, offset/length/termination
    };
    const Column columns[] = {
        {false, 1, 1, {false, false, false, false, false, false}},
        {true, 0, 1, {true, true, true, false, false, false}},
        {true, 2, 0, {true, true, true, true, true, false}},
        {true, 2, 3, {true, true, true, true, false, true}},
        {false, 2, 0, {false, false, false, false, false, false}},
    };
    for (const Column& c : columns) {
        SCOPED_TRACE(testing::Message()
                     << "enable " << c.enable << " track " << c.track << " field " << c.magField);
        SpinTo(f->WxSpinTrack, c.track, &Frame1::WxSpinTrackUpdated);
        SpinTo(f->WxSpinMagField, c.magField, &Frame1::WxSpinMagFieldUpdated);
        f->WxCheckFieldEnable->SetValue(c.enable);
        Click(&Frame1::WxCheckFieldEnableClick);
        EXPECT_EQ(c.enable, f->Model.Field[9].enable); // stored at once, unlike the rest

        const std::vector<Group> groups = Groups(f);
        for (size_t g = 0; g < groups.size(); ++g)
            for (wxWindow* w : groups[g].controls)
                EXPECT_EQ(c.shown[g], w->IsShown()) << groups[g].name << ": " << w->GetName();
        // The enable box itself never goes away.
        EXPECT_TRUE(f->WxCheckFieldEnable->IsShown());
    }

    // Setting the track to 0 hides the track's settings at once, before anything is stored.
    f->WxCheckFieldEnable->SetValue(true);
    Click(&Frame1::WxCheckFieldEnableClick);
    SpinTo(f->WxSpinTrack, 3, &Frame1::WxSpinTrackUpdated);
    Click(&Frame1::WxButtonField9Click); // stores track 3
    SpinTo(f->WxSpinTrack, 0, &Frame1::WxSpinTrackUpdated);
    EXPECT_FALSE(f->WxSpinMagField->IsShown());
    EXPECT_FALSE(f->WxEditMagTerm->IsShown());
    EXPECT_EQ(3, f->Model.Field[9].track);
}

TEST_F(ConfigTest, TerminationCharacterFollowsTheTracksCharacterSet) {
    Frame1* f = ConnectUsb();
    f->WxCheckTermination->SetValue(true);
    Click(&Frame1::WxCheckTerminationClick);
    SpinTo(f->WxSpinMagField, 2, &Frame1::WxSpinMagFieldUpdated);

    // Before any card, track 1 is alphanumeric and tracks 2 and 3 numeric.
    struct Case {
        int track;
        const char* typed;
        int code;
        const char* shownAgain; // what the box shows when the field is loaded again
    };
    const Case cases[] = {
        {1, "0x0D", 13, "-"},    {2, "0X0D", 13, "="},
        {2, "0x", 0xFF, ""},     {1, "0x1FF", 511, ""},
        {2, "?", 15, "?"},       {2, "a", 0xFF, ""},
        {2, "<SPACE>", 12, "<"}, {1, "<space>", 0, "<SPACE>"},
        {1, "a", 33, "A"},       {1, "%", 5, "%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "track " << c.track << " text " << c.typed);
        SpinTo(f->WxSpinTrack, c.track, &Frame1::WxSpinTrackUpdated);
        f->WxEditMagTerm->SetValue(c.typed);
        Click(&Frame1::WxButtonField1Click); // stores, then loads the field again
        EXPECT_EQ(c.code, f->Model.Field[1].term);
        EXPECT_EQ(c.shownAgain, f->WxEditMagTerm->GetValue());
    }

    // Code 5 shows as "%" on track 1 and "5" on track 2 ...
    f->ShowMagTermChar(5, 1);
    EXPECT_EQ("%", f->WxEditMagTerm->GetValue());
    f->ShowMagTermChar(5, 2);
    EXPECT_EQ("5", f->WxEditMagTerm->GetValue());
    // ... until a card says otherwise: a numeric track 1, an alphanumeric track 2.
    f->Model.MagTrackRawData[1][1] = 0x0B;
    f->Model.MagTrackRawData[2][1] = 0x45;
    f->ShowMagTermChar(5, 1);
    EXPECT_EQ("5", f->WxEditMagTerm->GetValue());
    f->ShowMagTermChar(5, 2);
    EXPECT_EQ("%", f->WxEditMagTerm->GetValue());
    // A track number no reader should report still gets a character set.
    f->ShowMagTermChar(5, 700);
    EXPECT_EQ("5", f->WxEditMagTerm->GetValue());
    f->WxEditMagTerm->SetValue("?");
    EXPECT_EQ(15, f->ReadMagTermChar(-4));
}

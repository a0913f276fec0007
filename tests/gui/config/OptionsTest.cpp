// The Keys and LED/Beep pages: key times on multiples of 4, the Ready LED and Beep Now acting
// on the reader at once, the Long Beep limit, and when the Get Data button is offered.
#include "tests/gui/config/ConfigFixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>

TEST_F(ConfigTest, KeyTimesStayOnMultiplesOfFour) {
    Frame1* f = ConnectUsb();
    struct Spin {
        wxSpinCtrl* spin;
        void (Frame1::*changed)(wxSpinEvent&);
        void (Frame1::*up)(wxSpinEvent&);
        void (Frame1::*down)(wxSpinEvent&);
    };
    const Spin spins[] = {
        {f->WxSpinKeysPressTime, &Frame1::WxSpinKeysPressTimeUpdated,
         &Frame1::WxSpinKeysPressTimeSpinUp, &Frame1::WxSpinKeysPressTimeSpinDown},
        {f->WxSpinKeysReleaseTime, &Frame1::WxSpinKeysReleaseTimeUpdated,
         &Frame1::OnWxspinskeyreleasetimeUp, &Frame1::OnWxspinskeyreleasetimeDown},
    };
    for (const Spin& s : spins) {
        SCOPED_TRACE(s.spin->GetName());
        // Typed values go to the nearest multiple of 4.
        SpinTo(s.spin, 10, s.changed);
        EXPECT_EQ(12, s.spin->GetValue());
        SpinTo(s.spin, 9, s.changed);
        EXPECT_EQ(8, s.spin->GetValue());
        SpinTo(s.spin, 1019, s.changed);
        EXPECT_EQ(1020, s.spin->GetValue());

        // The arrows step from the value's own multiple of 4, and stay inside 4..1020.
        s.spin->SetValue(9);
        Arrow(s.spin, s.up);
        EXPECT_EQ(12, s.spin->GetValue());
        s.spin->SetValue(9);
        Arrow(s.spin, s.down);
        EXPECT_EQ(4, s.spin->GetValue());
        Arrow(s.spin, s.down);
        EXPECT_EQ(4, s.spin->GetValue());
        s.spin->SetValue(1020);
        Arrow(s.spin, s.up);
        EXPECT_EQ(1020, s.spin->GetValue());

        // A typed value one away from the last one is typing too, not an arrow (GTK's arrows
        // arrive as arrow events: see the window tests).
        SpinTo(s.spin, 16, s.changed);
        SpinTo(s.spin, 17, s.changed);
        EXPECT_EQ(16, s.spin->GetValue());
        SpinTo(s.spin, 15, s.changed);
        EXPECT_EQ(16, s.spin->GetValue());
    }

    // After reading an odd time from the reader, an arrow steps from its own multiple of 4.
    SimSetFlash(1, "key-press-ms", 9);
    Read();
    ASSERT_EQ(9, f->WxSpinKeysPressTime->GetValue());
    Arrow(f->WxSpinKeysPressTime, &Frame1::WxSpinKeysPressTimeSpinUp);
    EXPECT_EQ(12, f->WxSpinKeysPressTime->GetValue());
    SpinTo(f->WxSpinKeysPressTime, 11, &Frame1::WxSpinKeysPressTimeUpdated);
    EXPECT_EQ(12, f->WxSpinKeysPressTime->GetValue());
}

TEST_F(ConfigTest, KeyTimesAreLeftAloneDuringStartUp) {
    Frame1* f = Start("reader usb\n");
    f->TickCount = 1;
    SpinTo(f->WxSpinKeysPressTime, 10, &Frame1::WxSpinKeysPressTimeUpdated);
    Arrow(f->WxSpinKeysPressTime, &Frame1::WxSpinKeysPressTimeSpinUp);
    SpinTo(f->WxSpinKeysReleaseTime, 9, &Frame1::WxSpinKeysReleaseTimeUpdated);
    EXPECT_EQ(10, f->WxSpinKeysPressTime->GetValue());
    EXPECT_EQ(9, f->WxSpinKeysReleaseTime->GetValue());
}

TEST_F(ConfigTest, ReadyLedReachesTheReaderAtOnceOtherStatesWaitForAWrite) {
    Frame1* f = ConnectUsb();
    Sim().ClearEventLog();
    Sim().CallLog(1);

    f->WxChoiceLEDStartSwipe->SetSelection(0);
    f->WxChoiceLEDReady->SetSelection(2);
    Click(&Frame1::WxChoiceLEDReadySelected);

    EXPECT_NE(std::string::npos, SimEvents().find("led-ready green")) << SimEvents();
    EXPECT_EQ("ZentrikSetLED 0 2\n", SimCalls());
    Sim().CallLog(0);
}

TEST_F(ConfigTest, LongBeepLimitsTheCountAndBeepNowBeeps) {
    Frame1* f = ConnectUsb();
    Sim().ClearEventLog();
    f->WxSpinBeepCount->SetValue(5);
    f->WxCheckBeepLong->SetValue(true);
    Click(&Frame1::WxCheckBeepLongClick);
    EXPECT_EQ(1, f->WxSpinBeepCount->GetMin());
    EXPECT_EQ(2, f->WxSpinBeepCount->GetMax());
    EXPECT_EQ(2, f->WxSpinBeepCount->GetValue());
    Click(&Frame1::WxButtonBeepNowClick);
    EXPECT_NE(std::string::npos, SimEvents().find("beep 2 long")) << SimEvents();

    f->WxCheckBeepLong->SetValue(false);
    Click(&Frame1::WxCheckBeepLongClick);
    EXPECT_EQ(5, f->WxSpinBeepCount->GetMax());
    f->WxSpinBeepCount->SetValue(4);
    Sim().ClearEventLog();
    Click(&Frame1::WxButtonBeepNowClick);
    EXPECT_NE(std::string::npos, SimEvents().find("beep 4 short")) << SimEvents();
}

TEST_F(ConfigTest, GetDataIsOfferedForASerialReaderWhileThePreviewIsOnView) {
    Frame1* f = ConnectSerial();
    f->WxCheckFieldEnable->SetValue(true);
    Click(&Frame1::WxCheckFieldEnableClick);
    EXPECT_TRUE(f->WxButtonGetData->IsShown());

    f->WxCheckFieldEnable->SetValue(false); // the preview goes with the field
    Click(&Frame1::WxCheckFieldEnableClick);
    EXPECT_FALSE(f->WxButtonGetData->IsShown());

    f->WxCheckKeysUseSDK->SetValue(!f->WxCheckKeysUseSDK->GetValue());
    Click(&Frame1::WxCheckKeysUseSDKClick);
    EXPECT_FALSE(f->WxButtonGetData->IsShown());
}

TEST_F(ConfigTest, GetDataStaysHiddenForAUsbReader) {
    Frame1* f = ConnectUsb();
    f->WxCheckFieldEnable->SetValue(true);
    Click(&Frame1::WxCheckFieldEnableClick);
    for (bool quiet : {true, false}) {
        f->WxCheckKeysUseSDK->SetValue(quiet);
        Click(&Frame1::WxCheckKeysUseSDKClick);
        EXPECT_FALSE(f->WxButtonGetData->IsShown());
    }
}

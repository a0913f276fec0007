// Reading a reader's configuration into the window: what the user sees after connecting and
// after the Read command.
#include "tests/gui/config/ConfigFixture.h"

#include "keys/ScancodeTokens.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "keyeditor/KeystrokeCtrl.h"

namespace {

/// Puts `text`'s characters into field `field` of reader 1's flash as keystrokes, one per
/// character, with `count` as the key count the reader reports.
void FlashUsbKeys(int field, const char* text, int count) {
    // Each character becomes one scancode word from OneTokenStringToScancode, stored as two flash
    // bytes: the low byte at key 2k and the high byte at key 2k+1, so "ab" fills key0 to key3. An
    // ASSERT_TRUE failure returns from this helper only.
    int k = 0;
    for (const char* c = text; *c; ++c, ++k) {
        unsigned int word = 0;
        ASSERT_TRUE(OneTokenStringToScancode(wxString(*c), word)) << *c;
        const std::string key = "field" + std::to_string(field) + ".key";
        SimSetFlash(1, (key + std::to_string(2 * k)).c_str(), word & 0xFF);
        SimSetFlash(1, (key + std::to_string(2 * k + 1)).c_str(), (word >> 8) & 0xFF);
    }
    // The key count is written on its own, so it can claim more keys than the bytes flashed, as
    // the ten-keystroke test needs.
    SimSetFlash(1, ("field" + std::to_string(field) + ".key-count").c_str(), count);
}

// A serial reader keeps one byte per character: key k holds the character itself, and the count is
// the number of characters written.
void FlashSerialKeys(int field, const char* text) {
    int k = 0;
    for (const char* c = text; *c; ++c, ++k)
        SimSetFlash(1, ("field" + std::to_string(field) + ".key" + std::to_string(k)).c_str(),
                    static_cast<unsigned char>(*c));
    SimSetFlash(1, ("field" + std::to_string(field) + ".key-count").c_str(), k);
}

} // namespace

TEST_F(ConfigTest, ReadWithoutReaderWarnsAndChangesNothing) {
    Frame1* f = Start("reader usb\n");
    // gSleptMs adds up the window's pauses, so an unchanged total shows the warning came before
    // any pause.
    const int slept = gSleptMs;
    wxTEST_DIALOG(Read(), ExpectBox("Warning", "No device(s) connected.\nClick Scan/Connect on "
                                               "the Connect tab."));
    EXPECT_EQ(slept, gSleptMs);
    EXPECT_EQ(1, f->activeField);
}

TEST_F(ConfigTest, ReadingWhileField5IsActiveShowsField5FromTheReader) {
    Frame1* f = ConnectUsb();
    Click(&Frame1::WxButtonField5Click);
    ASSERT_EQ(5, f->activeField);
    f->WxCheckTermination->SetValue(true);

    // Someone else changes the reader (another program, a template): the window learns of it
    // only by reading.
    SimSetFlash(1, "field5.enable", 1);
    SimSetFlash(1, "field5.track", 2);
    SimSetFlash(1, "field5.mag-field", 3);
    SimSetFlash(1, "field5.offset", 4);
    SimSetFlash(1, "field5.length", 7);
    SimSetFlash(1, "field5.term", 13); // "=" on a numeric track
    SimSetFlash(1, "field5.ignore-lrc", 1);
    SimSetFlash(1, "field3.enable", 1);
    SimSetFlash(1, "field1.enable", 0);
    FlashUsbKeys(5, "ab", 2);
    Sim().ClearEventLog();
    // Zeroing the pause total makes the check after Read measure this Read alone.
    gSleptMs = 0;

    Read();

    EXPECT_EQ(5, f->activeField);
    EXPECT_TRUE(f->WxCheckFieldEnable->GetValue());
    EXPECT_EQ(2, f->WxSpinTrack->GetValue());
    EXPECT_EQ(3, f->WxSpinMagField->GetValue());
    EXPECT_EQ(4, f->WxSpinMagOfs->GetValue());
    EXPECT_EQ(7, f->WxSpinMagLen->GetValue());
    EXPECT_EQ("=", f->WxEditMagTerm->GetValue());
    EXPECT_TRUE(f->WxCheckIgnoreLRCError->GetValue());
    EXPECT_EQ("ab", f->WxMemo2->GetValue());
    EXPECT_EQ(13, f->Model.Field[5].term);
    EXPECT_EQ(2, f->Model.Field[5].track);
    EXPECT_EQ(2, f->Model.Field[5].keyCount);

    // The buttons follow the enable flags just read.
    EXPECT_EQ(wxColour(255, 255, 255), f->WxButtonField5->GetForegroundColour());
    EXPECT_EQ(wxColour(0, 0, 64), f->WxButtonField5->GetBackgroundColour());
    EXPECT_EQ(wxColour(0, 128, 0), f->WxButtonField3->GetForegroundColour());
    EXPECT_EQ(wxColour(64, 0, 0), f->WxButtonField1->GetForegroundColour());
    EXPECT_EQ(wxColour(212, 192, 192), f->WxButtonField1->GetBackgroundColour());

    // The reader acknowledged the read, after the one-second pause before it.
    EXPECT_GE(gSleptMs, 1000);
    const std::string events = SimEvents();
    EXPECT_NE(std::string::npos, events.find("beep 1 short")) << events;
}

// Ten two-byte keys would need 20 bytes, but only 8 characters (16 bytes) are flashed, so the
// window shows those 8.
TEST_F(ConfigTest, UsbReaderReportingTenKeystrokesShowsTheFirstEight) {
    SimReset("reader usb\n", dir_ + "/sim");
    SimSetFlash(1, "field1.enable", 1);
    FlashUsbKeys(1, "abcdefgh", 10); // the reader claims 10; only 16 bytes exist
    Frame1* f = MakeFrame();
    // A tick count of 10 makes the window act as a program that has been running, so the connect
    // also reads the configuration.
    f->TickCount = 10;
    Click(&Frame1::WxButtonConUsbScanClick);
    ASSERT_EQ(1, f->ReaderCount);

    EXPECT_EQ("abcdefgh", f->WxMemo2->GetValue());
    EXPECT_EQ("abcdefgh", f->Model.Field[1].keyText);
    // With the serial test this implies 16 bytes of key room: 8 two-byte keys leave 0, and 12
    // one-byte characters leave 16 - 12 = 4.
    EXPECT_EQ(0, f->Model.DelimiterRoom);
}

TEST_F(ConfigTest, SerialReaderReportingTwelveCharactersShowsAllTwelve) {
    SimReset("reader serial port=3\n", dir_ + "/sim");
    SimSetFlash(1, "field1.enable", 1);
    FlashSerialKeys(1, "ABCDEFGH1234");
    SimSetFlash(1, "field2.enable", 1);
    SimSetFlash(1, "field2.key-count", 0);
    Frame1* f = MakeFrame();
    f->TickCount = 10;
    Click(&Frame1::WxButtonConSerialScanClick);
    ASSERT_EQ(1, f->ReaderCount);
    ASSERT_TRUE(f->SerialMode);

    EXPECT_EQ("ABCDEFGH1234", f->WxMemo2->GetValue());
    EXPECT_EQ(12, f->Model.Field[1].keyCount);
    EXPECT_EQ(16 - 12, f->Model.DelimiterRoom);
    EXPECT_EQ("", f->Model.Field[2].keyText); // a key count of 0 gives no text
}

TEST_F(ConfigTest, BeeperAndLedValuesSelectTheirEntries) {
    Frame1* f = ConnectUsb();
    struct Case {
        int good, bad;
        const char* goodShown;
        const char* badShown;
    };
    // Bit 0x80 marks long beeps on the good-read choice only. The bad-read choice reads just the
    // count, so 0x83 shows "3 Short Beeps". In the last case, 0x83 (three long beeps) and 5 name
    // no entry, so both choices keep the previous case's selections.
    const Case cases[] = {
        {3, 0x83, "3 Short Beeps", "3 Short Beeps"}, {0x81, 0x81, "1 Long Beep", "1 Short Beep"},
        {0x82, 0x80, "2 Long Beeps", "0 Silent"},    {0, 4, "0 Silent", "4 Short Beeps"},
        {0x83, 5, "0 Silent", "4 Short Beeps"}, // naming no entry: the choices stay as they were
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "good " << c.good << " bad " << c.bad);
        SimSetFlash(1, "beep-good", c.good);
        SimSetFlash(1, "beep-bad", c.bad);
        Read();
        EXPECT_EQ(c.goodShown, f->WxChoiceBeepGoodRead->GetStringSelection());
        EXPECT_EQ(c.badShown, f->WxChoiceBeepBadRead->GetStringSelection());
    }

    // The five values are selection indexes for led0 to led4, in the order of the choices below;
    // index 3 is Amber.
    const int leds[] = {3, 0, 1, 2, 3};
    for (int s = 0; s < 5; ++s)
        SimSetFlash(1, ("led" + std::to_string(s)).c_str(), leds[s]);
    // 5 is binary 101: tracks 1 and 3 on, track 2 off.
    SimSetFlash(1, "track-enables", 5);
    SimSetFlash(1, "quiet-mode", 0);
    SimSetFlash(1, "numeric-keypad", 1);
    SimSetFlash(1, "key-press-ms", 16);
    // Typed values would round 9 to 8, but a value read from the reader is shown unrounded.
    SimSetFlash(1, "key-release-ms", 9);
    Read();
    wxChoice* choices[] = {f->WxChoiceLEDReady, f->WxChoiceLEDStartSwipe, f->WxChoiceLEDGoodRead,
                           f->WxChoiceLEDBadRead, f->WxChoiceLEDSending};
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(leds[s], choices[s]->GetSelection()) << "state " << s;
    EXPECT_EQ("Amber", f->WxChoiceLEDReady->GetStringSelection());
    EXPECT_TRUE(f->WxCheckTrack1Enable->GetValue());
    EXPECT_FALSE(f->WxCheckTrack2Enable->GetValue());
    EXPECT_TRUE(f->WxCheckTrack3Enable->GetValue());
    EXPECT_EQ(5, f->Model.TrackEnables);
    EXPECT_FALSE(f->WxCheckKeysUseSDK->GetValue());
    EXPECT_TRUE(f->WxCheckKeysEuroKeypad->GetValue());
    EXPECT_EQ(16, f->WxSpinKeysPressTime->GetValue());
    EXPECT_EQ(9, f->WxSpinKeysReleaseTime->GetValue()); // shown as read, not rounded
}

TEST_F(ConfigTest, ReadTheReaderDoesNotAnswerIsReportedAndAGoneReaderShownGone) {
    const char* const text = "Reading the configuration failed: the reader did not answer.";
    Frame1* f = ConnectUsb();
    // A first successful Read sets the baseline: offset 4 and the success status text.
    SimSetFlash(1, "field1.offset", 4);
    Read();
    ASSERT_EQ(4, f->WxSpinMagOfs->GetValue());
    EXPECT_EQ("Configuration read from the reader", f->WxStatusBar->GetStatusText(0));

    // Present but silent: said in a box and the status bar; still connected, values kept.
    SimSetFlash(1, "field1.offset", 6);
    // The fault keeps the reader present but unanswering. The offset of 6 flashed above must not
    // reach the window.
    Sim().SetFault(1, "fail-read", 1);
    // Page 1 is selected so the check can show that a failed read keeps the page.
    f->WxNotebook->SetSelection(1);
    wxTEST_DIALOG(Read(), ExpectBox("Failed", text));
    EXPECT_EQ(text, f->WxStatusBar->GetStatusText(0));
    EXPECT_EQ(1, f->ReaderCount);
    EXPECT_EQ(4, f->WxSpinMagOfs->GetValue());
    EXPECT_EQ(1, f->WxNotebook->GetSelection());

    // Unplugged: the same words, and the window shows that no reader is connected any more.
    Sim().Unplug(1);
    wxTEST_DIALOG(Read(), ExpectBox("Failed", text));
    EXPECT_EQ(text, f->WxStatusBar->GetStatusText(0));
    EXPECT_EQ("No Device Connected", f->WxStatusBar->GetStatusText(1));
    EXPECT_EQ(0, f->ReaderCount);
    EXPECT_EQ(0u, f->WxChoiceConUsbAdrList->GetCount());
    EXPECT_EQ(0, f->WxNotebook->GetSelection());
    EXPECT_FALSE(f->WxNoteBookPageFields->IsEnabled());
}

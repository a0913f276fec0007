// Write/Flash as a person uses it: what reaches the reader's flash, what the window shows
// afterwards, the track question, retries and failures, factory defaults and Auto Enable.
#include "tests/gui/write/WriteFixture.h"

#include <wx/spinctrl.h>

namespace {

const char* const kTrack2Question =
    "Note: Mag track fields are disabled but referenced by user fields.\n"
    "\nMag Track 2: Referenced in user field(s): 2, 5"
    "\n\nDo you want to enable the above tracks?\n\nYes:    Enable tracks and flash with "
    "changes.\n\nNo:     Flash device without changes.\n\nCancel: Do not flash device.\n";

/// Key bytes a write sent for a field, from the call log.
std::vector<int> SentKeyBytes(const std::string& calls, int field) {
    std::vector<int> bytes(16, -1);
    const std::string prefix = "ZentrikSetFieldKeydata " + std::to_string(field) + " ";
    for (size_t p = calls.find(prefix); p != std::string::npos; p = calls.find(prefix, p + 1)) {
        int index = -1, value = -1;
        if (std::sscanf(calls.c_str() + p + prefix.size(), "%d %d", &index, &value) == 2 &&
            index >= 0 && index < 16)
            bytes[index] = value;
    }
    return bytes;
}

} // namespace

TEST_F(WriteTest, EditedSettingsReachTheFlashAndShowAfterAFreshConnect) {
    Frame1* f = ConnectUsb();
    Watch(f);
    EditField(&Frame1::WxButtonField4Click, 2, 1, 3, 5);
    TypeKeys("ab");
    f->WxChoiceLEDStartSwipe->SetSelection(VANTOR_COLOUR_GREEN);
    f->WxChoiceBeepGoodRead->SetStringSelection("2 Long Beeps");
    f->WxChoiceBeepBadRead->SetStringSelection("4 Short Beeps");
    SpinTo(f->WxSpinKeysPressTime, 12, &Frame1::WxSpinKeysPressTimeUpdated);
    f->WxCheckKeysEuroKeypad->SetValue(true);
    f->WxEditLuid->SetValue("0x00FF");
    Sim().ClearEventLog();
    gSleptMs = 0;

    Write();

    EXPECT_EQ("Flashing Device... Done", Status());
    EXPECT_EQ(250, gSleptMs); // no retry: only the reader's blink
    EXPECT_EQ(1, Flashes());
    const std::string events = SimEvents();
    EXPECT_NE(std::string::npos, events.find("beep 1 short")) << events; // the acknowledgement
    EXPECT_EQ(1, SimFlash(1, "field4.enable"));
    EXPECT_EQ(2, SimFlash(1, "field4.track"));
    EXPECT_EQ(1, SimFlash(1, "field4.mag-field"));
    EXPECT_EQ(3, SimFlash(1, "field4.offset"));
    EXPECT_EQ(5, SimFlash(1, "field4.length"));
    EXPECT_EQ(2, SimFlash(1, "field4.key-count"));
    EXPECT_EQ(0x04, SimFlash(1, "field4.key0")); // "a", low byte first
    EXPECT_EQ(0x05, SimFlash(1, "field4.key2")); // "b"
    EXPECT_EQ(VANTOR_COLOUR_GREEN, SimFlash(1, "led1"));
    EXPECT_EQ(0x82, SimFlash(1, "beep-good")); // count 2, long
    EXPECT_EQ(0x04, SimFlash(1, "beep-bad"));  // count 4, short
    EXPECT_EQ(12, SimFlash(1, "key-press-ms"));
    EXPECT_EQ(1, SimFlash(1, "numeric-keypad"));
    EXPECT_EQ(255, SimFlash(1, "luid"));
    // The list entry, the LUID box and the status bar show the new unit id.
    EXPECT_TRUE(f->WxChoiceConUsbAdrList->GetString(0).StartsWith("#01 Firmware:"));
    EXPECT_TRUE(f->WxChoiceConUsbAdrList->GetString(0).EndsWith("LUID:255/0x00FF "))
        << f->WxChoiceConUsbAdrList->GetString(0);
    EXPECT_EQ("255", f->WxEditLuid->GetValue());
    EXPECT_EQ("USB #01 LUID:255/0x00FF", f->WxStatusBar->GetStatusText(1));
    EXPECT_EQ(4, f->activeField);

    // A new program run finds the same configuration in the reader.
    DestroyFrame();
    gWatched() = nullptr;
    f = MakeFrame();
    f->TickCount = 10;
    Click(&Frame1::WxButtonConUsbScanClick);
    ASSERT_EQ(1, f->ReaderCount);
    EXPECT_EQ("255", f->WxEditLuid->GetValue());
    EXPECT_TRUE(f->WxChoiceConUsbAdrList->GetString(0).EndsWith("LUID:255/0x00FF "));
    EXPECT_EQ("Green", f->WxChoiceLEDStartSwipe->GetStringSelection());
    EXPECT_EQ("2 Long Beeps", f->WxChoiceBeepGoodRead->GetStringSelection());
    EXPECT_EQ("4 Short Beeps", f->WxChoiceBeepBadRead->GetStringSelection());
    EXPECT_EQ(12, f->WxSpinKeysPressTime->GetValue());
    EXPECT_TRUE(f->WxCheckKeysEuroKeypad->GetValue());
    Click(&Frame1::WxButtonField4Click);
    EXPECT_TRUE(f->WxCheckFieldEnable->GetValue());
    EXPECT_EQ(2, f->WxSpinTrack->GetValue());
    EXPECT_EQ(1, f->WxSpinMagField->GetValue());
    EXPECT_EQ(3, f->WxSpinMagOfs->GetValue());
    EXPECT_EQ(5, f->WxSpinMagLen->GetValue());
    EXPECT_EQ("ab", f->WxMemo2->GetValue());
}

TEST_F(WriteTest, LuidTextIsHexadecimalDecimalOrZero) {
    Frame1* f = ConnectUsb();
    const struct {
        const char* text;
        int luid;
    } cases[] = {{"0x00FF", 255}, {"255", 255}, {"abc", 0}, {"0X1234", 0x1234}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SimSetFlash(1, "luid", 7);
        f->WxEditLuid->SetValue(c.text);
        Write();
        EXPECT_EQ(c.luid, SimFlash(1, "luid"));
        EXPECT_EQ(wxString::Format("%d", c.luid), f->WxEditLuid->GetValue());
    }
}

TEST_F(WriteTest, KeyBytesInUseThenZerosForEachReaderKind) {
    for (bool serial : {false, true}) {
        SCOPED_TRACE(serial ? "serial" : "usb");
        Frame1* f = serial ? ConnectSerial() : ConnectUsb();
        // The reader held a longer text before: its old bytes must not survive.
        for (int k = 0; k < 16; ++k)
            SimSetFlash(1, ("field1.key" + std::to_string(k)).c_str(), 0x21);
        f->WxCheckFieldEnable->SetValue(true);
        Click(&Frame1::WxCheckFieldEnableClick);
        TypeKeys(serial ? "AB1" : "ab1");
        Sim().CallLog(1);
        Write();
        const std::string calls = SimCalls();
        Sim().CallLog(0);

        const std::vector<int> usb = {0x04, 0, 0x05, 0, 0x1E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        const std::vector<int> ser = {'A', 'B', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(serial ? ser : usb, SentKeyBytes(calls, 1));
        EXPECT_NE(std::string::npos, calls.find("ZentrikSetFieldKeyCount 1 3\n")) << calls;
        for (int k = 0; k < 16; ++k)
            EXPECT_EQ((serial ? ser : usb)[k],
                      SimFlash(1, ("field1.key" + std::to_string(k)).c_str()))
                << "flash byte " << k;
        DestroyFrame();
    }
}

namespace {

/// Fields 2 and 5 enabled on track 2, field 7 disabled on track 2, track 2 off.
void FlashTrack2Fields() {
    WriteTest::SetFlash({{"field2.enable", 1},
                         {"field2.track", 2},
                         {"field5.enable", 1},
                         {"field5.track", 2},
                         {"field7.enable", 0},
                         {"field7.track", 2},
                         {"track-enables", VANTOR_TRACK1 | VANTOR_TRACK3}});
}

} // namespace

TEST_F(WriteTest, TrackQuestionYesEnablesTheTrackAndShowsIt) {
    SimReset("reader usb\n", dir_ + "/sim");
    FlashTrack2Fields();
    Frame1* f = ConnectUsb();
    ASSERT_FALSE(f->WxCheckTrack2Enable->GetValue());
    Sim().ClearEventLog();

    wxTEST_DIALOG(Write(), ExpectBox("Check Track Enables", kTrack2Question, wxID_YES));

    EXPECT_EQ(1, Flashes());
    EXPECT_EQ(VANTOR_TRACK_ALL, SimFlash(1, "track-enables"));
    EXPECT_TRUE(f->WxCheckTrack2Enable->GetValue()); // from the read-back
    EXPECT_EQ("Flashing Device... Done", Status());
}

TEST_F(WriteTest, TrackQuestionNoFlashesTheTracksAsSetAndCancelFlashesNothing) {
    SimReset("reader usb\n", dir_ + "/sim");
    FlashTrack2Fields();
    Frame1* f = ConnectUsb();
    Sim().ClearEventLog();

    // No: the other changes are flashed, the tracks stay as they were.
    f->WxChoiceLEDSending->SetSelection(VANTOR_COLOUR_GREEN);
    wxTEST_DIALOG(Write(), ExpectBox("Check Track Enables", kTrack2Question, wxID_NO));
    EXPECT_EQ(1, Flashes());
    EXPECT_EQ(VANTOR_TRACK1 | VANTOR_TRACK3, SimFlash(1, "track-enables"));
    EXPECT_EQ(VANTOR_COLOUR_GREEN, SimFlash(1, "led4"));
    EXPECT_FALSE(f->WxCheckTrack2Enable->GetValue());

    // Cancel: nothing reaches the flash, the reader stays connected.
    f->WxChoiceLEDSending->SetSelection(VANTOR_COLOUR_RED);
    f->WxStatusBar->SetStatusText(wxEmptyString, 0);
    wxTEST_DIALOG(Write(), ExpectBox("Check Track Enables", kTrack2Question, wxID_CANCEL));
    EXPECT_EQ(1, Flashes());
    EXPECT_EQ(VANTOR_COLOUR_GREEN, SimFlash(1, "led4"));
    EXPECT_EQ(1, f->ReaderCount);
    EXPECT_EQ("", Status());
    EXPECT_EQ("Red", f->WxChoiceLEDSending->GetStringSelection()); // the edit is kept

    // All three tracks ticked: no question (an unexpected box would fail the test).
    f->WxCheckTrack2Enable->SetValue(true);
    Write();
    EXPECT_EQ(2, Flashes());
    EXPECT_EQ(VANTOR_TRACK_ALL, SimFlash(1, "track-enables"));
}

TEST_F(WriteTest, SkippedFieldIsAskedAboutButIgnoredByAutoEnable) {
    SimReset("reader usb\n", dir_ + "/sim");
    SetFlash({{"field3.enable", 0},
              {"field6.enable", 1},
              {"field6.skip", 1},
              {"field6.track", 3},
              {"field4.enable", 0},
              {"field4.track", 3},
              {"track-enables", VANTOR_TRACK_ALL}});
    Frame1* f = ConnectUsb();
    ASSERT_TRUE(f->WxCheckTrack3Enable->GetValue());

    // Fields 1 and 2 read tracks 1 and 2; the skipped field 6 does not count.
    Click(&Frame1::WxButtonTrackEnablesClick);
    EXPECT_TRUE(f->WxCheckTrack1Enable->GetValue());
    EXPECT_TRUE(f->WxCheckTrack2Enable->GetValue());
    EXPECT_FALSE(f->WxCheckTrack3Enable->GetValue());

    wxTEST_DIALOG(Write(), ExpectBox("Check Track Enables",
                                     "Note: Mag track fields are disabled but referenced by user "
                                     "fields.\n\nMag Track 3: Referenced in user field(s): 6"
                                     "\n\nDo you want to enable the above tracks?\n\nYes:    "
                                     "Enable tracks and flash with changes.\n\nNo:     Flash "
                                     "device without changes.\n\nCancel: Do not flash device.\n",
                                     wxID_NO));
    EXPECT_EQ(VANTOR_TRACK1 | VANTOR_TRACK2, SimFlash(1, "track-enables"));
}

TEST_F(WriteTest, FlashFailingTwiceRetriesVisiblyThenSucceeds) {
    Frame1* f = ConnectUsb();
    Watch(f);
    Sim().FailFlash(1, 2);
    Sim().ClearEventLog();
    gSleptMs = 0;

    Write(); // an unexpected box would fail the test

    // Each failed attempt is on view during its one-second wait; then the reader blinks.
    const std::vector<std::string> seen = {"Flashing Device... Failed", "Flashing Device... Failed",
                                           "Flashing Device... Done", "Flashing Device... Done",
                                           "Flashing Device... Done"};
    EXPECT_EQ(seen, gStatusesSeen());
    EXPECT_EQ(2000 + 250, gSleptMs);
    EXPECT_EQ("Flashing Device... Done", Status());
    EXPECT_EQ(1, Flashes());
    EXPECT_EQ(1, f->ReaderCount);
}

TEST_F(WriteTest, FlashFailingThreeTimesReportsAndDisconnects) {
    Frame1* f = ConnectUsb();
    Watch(f);
    f->WxChoiceLEDSending->SetSelection(VANTOR_COLOUR_OFF);
    Sim().FailFlash(1, 3);
    Sim().ClearEventLog();
    gSleptMs = 0;

    wxTEST_DIALOG(Write(), ExpectBox("Failed", "Write device failed"));

    // A second's wait between two tries, none after the last: the box comes at once.
    EXPECT_EQ(std::vector<std::string>(2, "Flashing Device... Failed"), gStatusesSeen());
    EXPECT_EQ(2000, gSleptMs);
    EXPECT_EQ(0, Flashes());
    EXPECT_EQ(VANTOR_COLOUR_AMBER, SimFlash(1, "led4")); // the factory value, untouched
    EXPECT_EQ("Device write/flash failed", Status());
    EXPECT_EQ(0, f->ReaderCount);
    EXPECT_EQ(0u, f->WxChoiceConUsbAdrList->GetCount());
    EXPECT_EQ("No Device Connected", f->WxStatusBar->GetStatusText(1));
}

TEST_F(WriteTest, FlashedEntryIsRewrittenWhereTheListShowsTheReader) {
    // The library reports the serial reader first: the USB list's only entry is its reader 2.
    Frame1* f = Start("search-all-types yes\nreader serial port=3 luid=11\nreader usb luid=22\n");
    Click(&Frame1::WxButtonConUsbScanClick);
    ASSERT_EQ(1u, f->WxChoiceConUsbAdrList->GetCount());
    f->WxEditLuid->SetValue("300");
    Write();
    EXPECT_EQ(300, SimFlash(2, "luid"));
    EXPECT_EQ(11, SimFlash(1, "luid"));
    ASSERT_EQ(1u, f->WxChoiceConUsbAdrList->GetCount());
    EXPECT_TRUE(f->WxChoiceConUsbAdrList->GetString(0).StartsWith("#02 Firmware:"));
    EXPECT_TRUE(f->WxChoiceConUsbAdrList->GetString(0).EndsWith("LUID:300/0x012C "));
    EXPECT_EQ(0, f->WxChoiceConUsbAdrList->GetSelection());
}

TEST_F(WriteTest, SerialEntryKeepsItsPortName) {
    Frame1* f = ConnectSerial();
    f->WxEditLuid->SetValue("0x10");
    Write();
    EXPECT_EQ(16, SimFlash(1, "luid"));
    EXPECT_TRUE(f->WxChoiceConSerialAdrList->GetString(0).StartsWith("#01 COM3 Firmware:"))
        << f->WxChoiceConSerialAdrList->GetString(0);
    EXPECT_TRUE(f->WxChoiceConSerialAdrList->GetString(0).EndsWith("LUID:16/0x0010 "));
    EXPECT_EQ("Serial COM3 LUID:16/0x0010", f->WxStatusBar->GetStatusText(1));
}

TEST_F(WriteTest, TooManyKeystrokesWriteNothing) {
    Frame1* f = ConnectUsb();
    TypeKeys("abcdefghi"); // nine keystrokes; a USB field holds eight
    Sim().CallLog(1);
    wxTEST_DIALOG(Write(), ExpectBox("Error: Too many keystrokes",
                                     "The memory required for the keystrokes exceeds\nthe "
                                     "device storage. Check the fields, keystrokes\nand "
                                     "available memory.\n\nNOTE: No data was saved!"));
    EXPECT_EQ("", SimCalls());
    Sim().CallLog(0);
    EXPECT_EQ("abcdefghi", f->WxMemo2->GetValue()); // nothing the person typed is lost

    // The same text left behind in another field is caught as well.
    Click(&Frame1::WxButtonField2Click);
    Sim().ClearEventLog();
    wxTEST_DIALOG(Write(), ExpectBox("Error: Too many keystrokes", ""));
    EXPECT_EQ(0, Flashes());
}

TEST_F(WriteTest, WriteWithoutReaderWarns) {
    Start("reader usb\n");
    Sim().CallLog(1);
    wxTEST_DIALOG(Write(), ExpectBox("Warning", "No device(s) connected.\nClick Scan/Connect on "
                                                "the Connect tab."));
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonPresentsClick),
                  ExpectBox("Warning", "No device(s) connected.\nClick Scan/Connect on the "
                                       "Connect tab."));
    EXPECT_EQ("", SimCalls());
    Sim().CallLog(0);
}

TEST_F(WriteTest, FactoryDefaultsAskFirstThenRestoreAndReRead) {
    SimReset("reader usb luid=9\n", dir_ + "/sim");
    SimSetFlash(1, "led1", VANTOR_COLOUR_OFF);
    SimSetFlash(1, "field4.enable", 1);
    SimSetFlash(1, "luid", 40);
    SimSetFlash(1, "beep-good", 0x82);
    Frame1* f = ConnectUsb("reader usb luid=9\n"); // the same bench: the flash is kept
    ASSERT_EQ("Off", f->WxChoiceLEDStartSwipe->GetStringSelection());
    const char* const question = "Do you want to set the device\nflash configuration to the\n"
                                 "factory defaults?";

    wxTEST_DIALOG(Click(&Frame1::WxToolButtonPresentsClick),
                  ExpectBox("Confirm Factory Defaults", question, wxID_NO));
    EXPECT_EQ(VANTOR_COLOUR_OFF, SimFlash(1, "led1"));
    EXPECT_EQ(1, SimFlash(1, "field4.enable"));

    Sim().ClearEventLog();
    gSleptMs = 0;
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonPresentsClick),
                  ExpectBox("Confirm Factory Defaults", question, wxID_YES));
    EXPECT_EQ(VANTOR_COLOUR_AMBER, SimFlash(1, "led1"));
    EXPECT_EQ(0, SimFlash(1, "field4.enable"));
    EXPECT_EQ(9, SimFlash(1, "luid"));
    EXPECT_EQ(0x01, SimFlash(1, "beep-good"));
    // The window shows the reader's new configuration, acknowledged by the reader.
    EXPECT_EQ("Amber", f->WxChoiceLEDStartSwipe->GetStringSelection());
    EXPECT_EQ("1 Short Beep", f->WxChoiceBeepGoodRead->GetStringSelection());
    EXPECT_FALSE(f->Model.Field[4].enable);
    EXPECT_EQ(1000 + 1000 + 250, gSleptMs); // before the reset, before the read, the blink
    EXPECT_NE(std::string::npos, SimEvents().find("beep 1 short"));
}

TEST_F(WriteTest, AResetOrReadBackTheReaderRefusesIsReportedAsFailed) {
    // The reader refuses the factory reset: a Failed box and status, the flash as it was, and
    // the window showing what the reader still holds.
    SimReset("reader usb fail-reset=1\n", dir_ + "/sim");
    SimSetFlash(1, "led1", VANTOR_COLOUR_OFF);
    Frame1* f = ConnectUsb("reader usb fail-reset=1\n");
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonPresentsClick),
                  ExpectBox("Confirm Factory Defaults", "", wxID_YES),
                  ExpectBox("Failed", "Setting the factory defaults failed.\nThe device keeps "
                                      "its configuration."));
    EXPECT_EQ("Factory defaults failed", Status());
    EXPECT_EQ(VANTOR_COLOUR_OFF, SimFlash(1, "led1"));
    EXPECT_EQ("Off", f->WxChoiceLEDStartSwipe->GetStringSelection());
    EXPECT_EQ(1, f->ReaderCount);
}

TEST_F(WriteTest, AWriteWhoseReadBackFailsIsNotShownAsTheReadersValues) {
    // The flash takes the new colour, the read after it fails: the window must not present
    // what it sent as what the reader holds.
    SimReset("reader usb fail-read=1\n", dir_ + "/sim");
    Frame1* f = ConnectUsb("reader usb fail-read=1\n");
    Watch(f);
    f->WxChoiceLEDGoodRead->SetSelection(VANTOR_COLOUR_AMBER);
    f->WxEditLuid->SetValue("77");
    const wxString entry = f->WxChoiceConUsbAdrList->GetString(0);
    wxTEST_DIALOG(Write(), ExpectBox("Failed", "The configuration was written, but reading it "
                                               "back from the device failed.\nWhat the device "
                                               "holds now is not known; the window still shows "
                                               "the values sent."));
    EXPECT_EQ("Device read-back failed", Status());
    EXPECT_EQ(1, Flashes());
    EXPECT_EQ(VANTOR_COLOUR_AMBER, SimFlash(1, "led2"));
    // The reader list still shows what was last read from the reader; still connected.
    EXPECT_EQ(entry, f->WxChoiceConUsbAdrList->GetString(0));
    EXPECT_EQ(1, f->ReaderCount);
}

namespace {

Device::dllReadCfg_fn gRealReadCfg;
Device::dllSetLED_fn gRealSetLED;

/// A reader whose flash does not keep the good-read colour: what it gives back is red.
short VANTOR_CALL ReadCfgWithRedGoodRead() {
    const short read = gRealReadCfg();
    gRealSetLED(VANTOR_LED_GOOD_READ, VANTOR_COLOUR_RED);
    return read;
}

} // namespace

TEST_F(WriteTest, AReadBackThatDiffersFromTheWriteIsReportedAndShown) {
    Frame1* f = ConnectUsb();
    gRealReadCfg = f->Device.dllReadCfg;
    gRealSetLED = f->Device.dllSetLED;
    f->Device.dllReadCfg = ReadCfgWithRedGoodRead;
    f->WxChoiceLEDGoodRead->SetSelection(VANTOR_COLOUR_AMBER);
    wxTEST_DIALOG(Write(),
                  ExpectBox("Failed", "The configuration was written, but the device gives back "
                                      "another one (written -> read back):\n\nled good read: "
                                      "Amber -> Red\n\nThe window shows what the device holds "
                                      "now."));
    EXPECT_EQ("Device read-back differs from what was written", Status());
    EXPECT_EQ(1, Flashes());
    // The window shows what the reader gave back, still connected.
    EXPECT_EQ(VANTOR_COLOUR_RED, f->WxChoiceLEDGoodRead->GetSelection());
    EXPECT_EQ(1, f->ReaderCount);
    f->Device.dllReadCfg = gRealReadCfg;
}

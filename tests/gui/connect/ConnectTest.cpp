// Finding and connecting readers on the Connect page, as a user does it, checked by what the
// user sees and by what reached the simulated readers.
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/Sim.h"

#include "ui/Frame1.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fstream>
#include <sstream>

namespace {

std::string FileText(const char* path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool OtherPagesEnabled(Frame1* f) {
    return f->WxNoteBookPageFields->IsEnabled() && f->WxNoteBookPageKeys->IsEnabled() &&
           f->WxNoteBookPageLEDBeep->IsEnabled();
}

bool OtherPagesDisabled(Frame1* f) {
    return !f->WxNoteBookPageFields->IsEnabled() && !f->WxNoteBookPageKeys->IsEnabled() &&
           !f->WxNoteBookPageLEDBeep->IsEnabled();
}

} // namespace

class ConnectTest : public GuiTest {};

TEST_F(ConnectTest, UsbScanConnectsTheFirstReaderAndShowsIt) {
    SimReset("reader usb luid=4660 model=\"ZR-110 test\" app=0x0213\n", dir_ + "/sim");
    Frame1* f = MakeFrame();
    Click(&Frame1::WxButtonConUsbScanClick);

    ASSERT_EQ(1u, f->WxChoiceConUsbAdrList->GetCount());
    EXPECT_EQ("#01 Firmware:2.1.3 LUID:4660/0x1234 ", f->WxChoiceConUsbAdrList->GetString(0));
    EXPECT_EQ(0, f->WxChoiceConUsbAdrList->GetSelection());
    EXPECT_EQ("USB Readers Found: 1", f->WxStaticConUsbFound->GetLabel());
    EXPECT_EQ("USB #01 LUID:4660/0x1234", f->WxStatusBar->GetStatusText(1));
    EXPECT_EQ("4660", f->WxEditLuid->GetValue());
    EXPECT_EQ("Model: ZR-110 test", f->WxStaticPartNumber->GetLabel());
    EXPECT_EQ(1, f->ReaderCount);
    EXPECT_EQ(0, f->ActiveReader);
    EXPECT_FALSE(f->SerialMode);
    EXPECT_TRUE(OtherPagesEnabled(f));
    // The serial side is greyed, the USB side usable.
    EXPECT_FALSE(f->WxButtonConSerialScan->IsEnabled());
    EXPECT_FALSE(f->WxSpinConSerialComFrom->IsEnabled());
    EXPECT_FALSE(f->WxStaticBoxConSerial->IsEnabled());
    EXPECT_TRUE(f->WxButtonConUsbDisconnect->IsEnabled());
    EXPECT_TRUE(f->WxButtonConUsbScan->IsEnabled());
    // The reader blinked and beeped to show which one is connected.
    const std::string events = SimEvents();
    EXPECT_NE(std::string::npos, events.find("led-ready green")) << events;
    EXPECT_NE(std::string::npos, events.find("beep 1 short")) << events;

    // Disconnecting returns the page to its not-connected look.
    Click(&Frame1::WxButtonConUsbDisconnectClick1);
    EXPECT_EQ(0u, f->WxChoiceConUsbAdrList->GetCount());
    EXPECT_EQ("USB Readers Found:", f->WxStaticConUsbFound->GetLabel());
    EXPECT_EQ("No Device Connected", f->WxStatusBar->GetStatusText(1));
    EXPECT_EQ("", f->WxEditLuid->GetValue());
    EXPECT_EQ("", f->WxStaticPartNumber->GetLabel());
    EXPECT_EQ(-1, f->ActiveReader);
    EXPECT_EQ(0, f->ReaderCount);
    EXPECT_TRUE(OtherPagesDisabled(f));
    EXPECT_TRUE(f->WxButtonConSerialScan->IsEnabled());
    EXPECT_FALSE(f->WxButtonConUsbDisconnect->IsEnabled());
    EXPECT_FALSE(f->WxButtonConSerialDisconnect->IsEnabled());
}

TEST_F(ConnectTest, UsbScanWithoutAUsbReaderReportsNone) {
    SimReset("reader serial port=3\n", dir_ + "/sim");
    Frame1* f = MakeFrame();
    Click(&Frame1::WxButtonConUsbScanClick);
    EXPECT_EQ("USB Readers Found: 0", f->WxStaticConUsbFound->GetLabel());
    EXPECT_EQ(0u, f->WxChoiceConUsbAdrList->GetCount());
    EXPECT_EQ(0u, f->WxChoiceConSerialAdrList->GetCount());
    EXPECT_EQ("No Device Connected", f->WxStatusBar->GetStatusText(1));
    EXPECT_EQ(0, f->ReaderCount);
    EXPECT_EQ(-1, f->ActiveReader);
    EXPECT_TRUE(OtherPagesDisabled(f));
}

TEST_F(ConnectTest, UsbListEntriesNameTheLibrarysReaderAndConnectToIt) {
    // A library that reports readers of both types: the serial reader is its reader 1, the USB
    // reader its reader 2, listed first in the USB list.
    SimReset("search-all-types yes\n"
             "reader serial port=3 luid=11\n"
             "reader usb luid=22\n",
             dir_ + "/sim");
    SimSetFlash(1, "field1.track", 3);
    SimSetFlash(2, "field1.track", 2);
    Frame1* f = MakeFrame();
    f->TickCount = 10; // a running program
    Click(&Frame1::WxButtonConUsbScanClick);

    ASSERT_EQ(1u, f->WxChoiceConUsbAdrList->GetCount());
    EXPECT_TRUE(f->WxChoiceConUsbAdrList->GetString(0).StartsWith("#02 Firmware:"));
    EXPECT_TRUE(f->WxChoiceConUsbAdrList->GetString(0).EndsWith("LUID:22/0x0016 "));
    EXPECT_EQ(1, f->ActiveReader);
    EXPECT_EQ("USB #02 LUID:22/0x0016", f->WxStatusBar->GetStatusText(1));
    EXPECT_EQ("22", f->WxEditLuid->GetValue());
    EXPECT_EQ(2, f->Model.Field[1].track); // the USB reader's configuration, not the serial one's

    // Choosing the entry again connects to the same reader.
    f->WxChoiceConUsbAdrList->SetSelection(0);
    Click(&Frame1::WxChoiceConUsbAdrListSelected);
    EXPECT_EQ(1, f->ActiveReader);
    EXPECT_EQ("USB #02 LUID:22/0x0016", f->WxStatusBar->GetStatusText(1));
    EXPECT_EQ(2, f->Model.Field[1].track);
}

TEST_F(ConnectTest, SerialScanSavesTheRangeThenFindsOnlyReadersInIt) {
    Frame1* f = MakeFrame(); // the default bench: a USB reader and a serial reader on COM3
    Sim().CallLog(1);
    f->WxSpinConSerialComFrom->SetValue(5);
    f->WxSpinConSerialComThru->SetValue(8);
    Click(&Frame1::WxButtonConSerialScanClick);

    EXPECT_EQ("Serial Readers Found: 0", f->WxStaticConSerialFound->GetLabel());
    EXPECT_EQ(0u, f->WxChoiceConSerialAdrList->GetCount());
    EXPECT_EQ(0, f->ReaderCount);
    EXPECT_FALSE(f->SerialMode);
    EXPECT_TRUE(OtherPagesDisabled(f));
    EXPECT_EQ("No Device Connected", f->WxStatusBar->GetStatusText(1));
    // The range reached the settings file and then the library.
    EXPECT_EQ("5\n8\n", FileText("Zentrik.txt").substr(0, 4));
    EXPECT_NE(std::string::npos, SimCalls().find("SetComSrchRange 5 8")) << SimCalls();
    EXPECT_EQ(500, gSleptMs); // the pause after closing the ports, through the sleep seam

    wxCommandEvent e;
    f->WxButtonConSerialCOM18Click(e);
    Click(&Frame1::WxButtonConSerialScanClick);
    EXPECT_EQ("Serial Readers Found: 1", f->WxStaticConSerialFound->GetLabel());
    ASSERT_EQ(1u, f->WxChoiceConSerialAdrList->GetCount());
    // A serial search lists the serial readers only: COM3 is the library's reader 1.
    EXPECT_TRUE(f->WxChoiceConSerialAdrList->GetString(0).StartsWith("#01 COM3 Firmware:"));
    EXPECT_TRUE(f->SerialMode);
    EXPECT_EQ(0, f->ActiveReader);
    EXPECT_TRUE(f->WxStatusBar->GetStatusText(1).StartsWith("Serial COM3 LUID:"));
    EXPECT_EQ("Click here to see data", f->WxMemo1->GetValue());
    EXPECT_TRUE(OtherPagesEnabled(f));
    EXPECT_FALSE(f->WxButtonConUsbScan->IsEnabled());
    EXPECT_FALSE(f->WxStaticBoxConUsb->IsEnabled());
    EXPECT_TRUE(f->WxButtonConSerialDisconnect->IsEnabled());

    // The serial disconnect leaves the other pages as they are.
    Click(&Frame1::WxButtonConSerialDisconnectClick);
    EXPECT_EQ("Serial Readers Found:", f->WxStaticConSerialFound->GetLabel());
    EXPECT_EQ(0, f->ReaderCount);
    EXPECT_FALSE(f->SerialMode);
    EXPECT_TRUE(f->WxButtonConUsbScan->IsEnabled());
    EXPECT_TRUE(OtherPagesEnabled(f));
}

TEST_F(ConnectTest, CommandsNeedingAReaderWarnWhenNoneIsConnected) {
    Frame1* f = MakeFrame();
    wxCommandEvent e;
    wxTEST_DIALOG(
        f->WxToolButtonDeviceReadClick(e),
        ExpectBox("Warning", "No device(s) connected.\nClick Scan/Connect on the Connect tab."));
}

TEST_F(ConnectTest, ConnectedWindowScreenshots) {
    // For looking at by eye (saved only with ZK_SCREENSHOT_DIR): the Connect page of a
    // connected USB reader, its field 1, and a field on track 0.
    SimSetFlash(1, "field4.enable", 1);
    SimSetFlash(1, "field4.track", 0);
    Frame1* f = MakeFrame();
    f->TickCount = 10;
    Click(&Frame1::WxButtonConUsbScanClick);
    Shoot("connected-connect");
    f->WxNotebook->SetSelection(1);
    f->setActiveField(1);
    Shoot("connected-field1");
    f->setActiveField(4);
    EXPECT_FALSE(f->WxSpinMagField->IsShown());
    EXPECT_TRUE(f->WxSpinTrack->IsShown());
    Shoot("connected-field4-track0");
}

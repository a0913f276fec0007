// A running main window connected to a simulated reader, for the configuration tests.
#pragma once

#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/Sim.h"

#include "ui/Frame1.h"

#include <wx/spinctrl.h>
#include <wx/timer.h>

#include <string>

class ConfigTest : public GuiTest {
protected:
    /// A bench as given, a main window that has been running for a while (so its transfers
    /// act), and no reader connected yet.
    Frame1* Start(const char* bench) {
        SimReset(bench, dir_ + "/sim");
        Frame1* f = MakeFrame();
        for (int i = 0; i < 10; ++i)
            Tick();
        return f;
    }

    /// Starts with one USB reader and connects it with the USB Scan/Connect button.
    Frame1* ConnectUsb(const char* bench = "reader usb\n") {
        Frame1* f = Start(bench);
        Click(&Frame1::WxButtonConUsbScanClick);
        EXPECT_EQ(1, f->ReaderCount);
        EXPECT_FALSE(f->SerialMode);
        return f;
    }

    /// Starts with one serial reader on COM3 and connects it with the serial Scan/Connect button.
    Frame1* ConnectSerial(const char* bench = "reader serial port=3\n") {
        Frame1* f = Start(bench);
        Click(&Frame1::WxButtonConSerialScanClick);
        EXPECT_EQ(1, f->ReaderCount);
        EXPECT_TRUE(f->SerialMode);
        return f;
    }

    /// One tick of the poll timer, as the timer sends it.
    void Tick() {
        wxTimerEvent e(*frame_->WxTimer);
        frame_->Timer(e);
    }

    /// Sets a spin as a user would and sends its value-changed event.
    void SpinTo(wxSpinCtrl* spin, int value, void (Frame1::*handler)(wxSpinEvent&)) {
        spin->SetValue(value);
        wxSpinEvent e(wxEVT_SPINCTRL, spin->GetId());
        e.SetPosition(spin->GetValue());
        (frame_->*handler)(e);
    }

    /// An arrow of a spin, sent to its arrow handler (the handler decides up or down).
    void Arrow(wxSpinCtrl* spin, void (Frame1::*handler)(wxSpinEvent&)) {
        wxSpinEvent e(wxEVT_SPIN, spin->GetId());
        (frame_->*handler)(e);
    }

    /// The Read command from the toolbar.
    void Read() { Click(&Frame1::WxToolButtonDeviceReadClick); }
};

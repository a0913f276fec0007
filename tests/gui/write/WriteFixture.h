// A main window connected to a simulated reader, for the Write/Flash, factory defaults and
// template tests: typing keystrokes, the commands, and the status texts seen while waiting.
#pragma once

#include "tests/gui/config/ConfigFixture.h"

#include "keyeditor/KeystrokeCtrl.h"
#include "platform/Process.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class WriteTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        gStatusesSeen().clear();
        // Every wait also notes what the status bar says at that moment.
        platform::Seams().sleepMs = [](int ms) {
            gSleptMs += ms;
            if (gWatched())
                gStatusesSeen().push_back(
                    std::string(gWatched()->WxStatusBar->GetStatusText(0).utf8_str()));
        };
    }
    void TearDown() override {
        gWatched() = nullptr;
        ConfigTest::TearDown();
    }

    static Frame1*& gWatched() {
        static Frame1* f = nullptr;
        return f;
    }
    static std::vector<std::string>& gStatusesSeen() {
        static std::vector<std::string> seen;
        return seen;
    }
    void Watch(Frame1* f) { gWatched() = f; }

    /// Replaces the active field's keystrokes as typing would (one change event a character).
    void TypeKeys(const wxString& chars) {
        frame_->WxMemo2->Clear();
        for (wxUniChar c : chars) {
            frame_->WxMemo2->WriteText(wxString(c));
            wxYield(); // the box shows the tidied text on the next turn of the event loop
        }
    }

    /// Makes field `n` active and enabled, and sets it as a person would with its spins.
    void EditField(void (Frame1::*button)(wxCommandEvent&), int track, int magField, int offset,
                   int length) {
        Click(button);
        frame_->WxCheckFieldEnable->SetValue(true);
        Click(&Frame1::WxCheckFieldEnableClick);
        SpinTo(frame_->WxSpinTrack, track, &Frame1::WxSpinTrackUpdated);
        SpinTo(frame_->WxSpinMagField, magField, &Frame1::WxSpinMagFieldUpdated);
        SpinTo(frame_->WxSpinMagOfs, offset, &Frame1::WxSpinMagOfsUpdated);
        SpinTo(frame_->WxSpinMagLen, length, &Frame1::WxSpinMagLenUpdated1);
    }

public:
    /// Values put straight into reader 1's flash.
    static void SetFlash(std::initializer_list<std::pair<const char*, int>> values) {
        for (const auto& v : values)
            SimSetFlash(1, v.first, v.second);
    }

protected:
    void Write() { Click(&Frame1::WxToolButtonDeviceWriteClick); }
    std::string Status() const {
        return std::string(frame_->WxStatusBar->GetStatusText(0).utf8_str());
    }
    /// Flashes written, by the readers' event log since it was last cleared.
    static int Flashes() {
        const std::string events = SimEvents();
        int n = 0;
        for (size_t p = events.find("flash written"); p != std::string::npos;
             p = events.find("flash written", p + 1))
            ++n;
        return n;
    }
};

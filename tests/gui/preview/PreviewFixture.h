// A main window connected to a simulated reader, with cards swiped from a second process, the
// poll timer's tick under the test's control, and what the preview shows read back as text
// and colours.
#pragma once

#include "tests/gui/config/ConfigFixture.h"

#include "preview/MaskRules.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <string>

class PreviewTest : public ConfigTest {
protected:
    /// The poll timer stays still, so only the test's ticks poll (the connection restarts it).
    void StopTimer() { frame_->WxTimer->Stop(); }

    Frame1* UsbReader() {
        Frame1* f = ConnectUsb();
        StopTimer();
        return f;
    }

    Frame1* SerialReader() {
        Frame1* f = ConnectSerial();
        StopTimer();
        return f;
    }

    /// A card swiped with the vantorsim tool, as a person does it in another terminal.
    void Swipe(const std::string& args) {
        ASSERT_EQ(0, SimTool(dir_ + "/sim", "swipe " + args)) << args;
    }

    /// The active field's track, field, offset and length, set as on the Fields page.
    void SetField(int track, int field, int offset, int length) {
        SpinTo(frame_->WxSpinTrack, track, &Frame1::WxSpinTrackUpdated);
        SpinTo(frame_->WxSpinMagField, field, &Frame1::WxSpinMagFieldUpdated);
        SpinTo(frame_->WxSpinMagOfs, offset, &Frame1::WxSpinMagOfsUpdated);
        SpinTo(frame_->WxSpinMagLen, length, &Frame1::WxSpinMagLenUpdated1);
    }

    /// Ticks a check box or toggle as a click does and sends its handler.
    template <typename Control>
    void Check(Control* box, bool on, void (Frame1::*handler)(wxCommandEvent&)) {
        box->SetValue(on);
        Click(handler);
    }

    /// A text as the bytes it stands for (card text is one character per byte).
    static std::string Bytes(const wxString& s) {
        const wxCharBuffer b = s.To8BitData();
        return std::string(b.data(), b.length());
    }

    /// Track t of the last card as the track buffers hold it.
    std::string Row(int t) const {
        return reinterpret_cast<const char*>(frame_->Model.MagTrackData[t]);
    }

    /// Track t as the preview shows it by default: card number and name masked.
    std::string Shown(int t) const { return MaskCardNumbers(Row(t)); }

    /// View -> "Show full card numbers", as the menu sends it.
    void ToggleFullCardNumbers() { Click(&Frame1::MnuShowFullCardNumbersClick); }

    std::string Preview() const { return Bytes(frame_->WxRichTextFieldOut->GetValue()); }

    /// Text and background colour of the preview's character at pos.
    std::pair<wxColour, wxColour> StyleAt(long pos) const {
        wxRichTextAttr a;
        frame_->WxRichTextFieldOut->GetStyle(pos, a);
        return {a.GetTextColour(), a.GetBackgroundColour()};
    }

    /// The preview's characters on the field's yellow background (line ends are not drawn).
    std::string Highlighted() const {
        const std::string text = Preview();
        std::string out;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] != '\n' && StyleAt(long(i)).second == wxColour(255, 255, 64))
                out += text[i];
        return out;
    }
};

/// Colours of the preview and the track indicators.
const wxColour kOtherText(0, 0, 0), kOtherBack(192, 192, 192);
const wxColour kSelText(0, 0, 192), kSelBack(192, 192, 128);
const wxColour kFieldBack(255, 255, 64);
const wxColour kGood(128, 255, 128), kBad(255, 128, 128);

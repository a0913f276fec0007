// Card data polling: the one-second tick asks the connected reader for a swiped card, copies
// its tracks into the track buffers, sets the Good/Bad indicators and rebuilds the preview; for
// a serial reader it also copies the reader's text into the test area.
#include "ui/Frame1.h"
#include "ui/FlagGuard.h"
#include "ui/Palette.h"

#include "preview/PollingRules.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

namespace {

/// The indicators' texts by track (the blank keeps "Bad " as wide as "Good").
const char* const kGoodLabel[4] = {"", wxTRANSLATE("T1-Good"), wxTRANSLATE("T2-Good"),
                                   wxTRANSLATE("T3-Good")};
const char* const kBadLabel[4] = {"", wxTRANSLATE("T1-Bad "), wxTRANSLATE("T2-Bad "),
                                  wxTRANSLATE("T3-Bad ")};

/// What one serial read may deliver.
constexpr int kSerialReadSize = 256;

} // namespace

void Frame1::Timer(wxTimerEvent& WXUNUSED(event)) {
    if (WxRichTextFieldOut)
        WxRichTextFieldOut->SelectNone();
    // The preview waits for the second tick after start-up.
    if (TickCount <= 9)
        ++TickCount;
    // A library call or a message box may run the event loop, and with it this timer: the
    // tick that is already running finishes alone.
    if (ActiveReader < 0 || TickBusy)
        return;
    FlagGuard busy(TickBusy);

    if (SerialMode && WxMemo1 && wxWindow::FindFocus() == WxMemo1)
        TestSerialPlayBack();

    if (WxCheckAutoClear && WxCheckAutoClear->GetValue() && WxMemo1) {
        // Nothing arrived for a second: the card is complete, and the next one replaces it.
        if (TestAreaUpdates == 0)
            WxMemo1->SetSelection(0, WxMemo1->GetLastPosition());
        TestAreaUpdates = 0;
    }
    if (WxCheckAutoFocus && WxCheckAutoFocus->GetValue() && WxMemo1)
        WxMemo1->SetFocus();

    // A serial reader's tracks are fetched on request only, the USB reader's every tick.
    UpdateGetDataButton();
    if (!WxButtonGetData || !WxButtonGetData->IsShown())
        CheckIsDataAvailable();
    CheckTestAreaArrival();
    // The view follows edits that reach no preview (keystrokes, options, track boxes).
    UpdateReaderOutputView();
}

void Frame1::CheckIsDataAvailable() {
    const unsigned mask = Device::Call(Device.dllIsDataAvailable) & 0xFFFFu;
    if (mask == 0)
        return;
    for (int t = 1; t <= 3; ++t)
        std::memset(Model.MagTrackData[t], 0, sizeof Model.MagTrackData[t]);
    // The card as delivered, flags and raw codes included, for what the reader sends for it.
    LastCard = CardTracks();
    LastCard.mask = mask & 7u;
    ++CardsPolled;

    wxStaticText* const indicators[4] = {nullptr, WxStaticT1, WxStaticT2, WxStaticT3};
    bool relabelled = false;
    for (int t = 1; t <= 3; ++t) {
        if (!(mask & (1u << (t - 1))))
            continue;
        // A library that has no track to give returns null: the row stays empty and the
        // indicator as it was.
        const unsigned char* decoded = Device::Call(Device.dllGetTrackData, t, 1);
        if (!decoded)
            continue;
        const TrackHeader header = ReadTrackHeader(decoded[0]);
        const bool bad = header.bad;
        // At most 127 bytes, so the row's last byte stays the terminating zero.
        const size_t n = static_cast<size_t>(header.count);
        std::memcpy(Model.MagTrackData[t], decoded + 1, n);
        // The raw row as delivered, header byte first: index 1 is the start sentinel's code.
        LastCard.header[t] = decoded[0];
        LastCard.track[t].assign(reinterpret_cast<const char*>(decoded + 1), n);
        if (const unsigned char* raw = Device::Call(Device.dllGetTrackData, t, 0)) {
            std::memcpy(Model.MagTrackRawData[t], raw, n);
            LastCard.raw[t].assign(reinterpret_cast<const char*>(raw + 1), n);
            LastCard.rawSentinel[t] = n > 0 ? raw[1] : 0;
        }

        if (wxStaticText* ind = indicators[t]) {
            const wxString label = wxGetTranslation(bad ? kBadLabel[t] : kGoodLabel[t]);
            relabelled = relabelled || ind->GetLabel() != label;
            ind->SetLabel(label);
            ind->SetBackgroundColour(bad ? palette::TrackBad() : palette::TrackGood());
            // Dark text on the light indicator colours under a dark theme too.
            ind->SetForegroundColour(palette::TrackText());
            ind->Refresh();
        }
    }
    // "T1-Good" is wider than the "T1" of start-up: the preview beside it moves over.
    if (relabelled && WxNoteBookPageFields)
        WxNoteBookPageFields->Layout();
    Device::Call(Device.dllClearDataAvailable);
    VisualStringUpdate();
}

void Frame1::TestSerialPlayBack() {
    unsigned char serialbuf[kSerialReadSize] = {};
    int n = Device::Call(Device.dllQuickReadSerialPort, serialbuf, kSerialReadSize);
    // The count comes from the library: a negative one reads as nothing, and a larger one than
    // asked for must not take the read past the buffer.
    n = std::min(n, kSerialReadSize);
    if (n <= 0 || !WxMemo1)
        return;
    const bool autoClear = WxCheckAutoClear && WxCheckAutoClear->GetValue();
    if (autoClear)
        WxMemo1->Clear();
    // Everything that arrived is shown, NUL bytes included (as their token).
    WxMemo1->AppendText(SerialTestAreaText(serialbuf, n));
    if (autoClear)
        WxMemo1->SetSelection(0, WxMemo1->GetLastPosition());
}

void Frame1::WxButtonGetDataClick(wxCommandEvent& WXUNUSED(event)) {
    wxBusyCursor wait;
    if (SerialMode)
        TestSerialPlayBack();
    CheckIsDataAvailable();
}

// The Keys and LED/Beep pages' handlers: the Get Data button rule, key press and release times
// kept on multiples of 4, the Ready LED and Beep Now that act on the reader at once, and the
// Long Beep limit of the beep count.
#include "ui/Frame1.h"

#include "config/FieldRules.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>

namespace {

enum class KeyTimeEvent { Changed, ArrowUp, ArrowDown };

/// One key-time handler. A typed value goes to the nearest multiple of 4; an arrow (GTK's arrow
/// buttons, Up/Down keys and wheel arrive as arrow events, see SendSpinArrowEvents) steps by 4.
/// Before the poll timer has ticked twice the value is left alone, so the window's own start-up
/// values pass unchanged.
void KeyTimeRule(wxSpinCtrl* spin, int tickCount, KeyTimeEvent what) {
    if (!spin || tickCount <= 1)
        return;
    const int v = spin->GetValue();
    int result = v;
    switch (what) {
    case KeyTimeEvent::ArrowUp:
        result = KeyTimeStepUp(v);
        break;
    case KeyTimeEvent::ArrowDown:
        result = KeyTimeStepDown(v);
        break;
    case KeyTimeEvent::Changed:
        result = KeyTimeRounded(v);
        break;
    }
    if (result != v)
        spin->SetValue(result);
}

} // namespace

void Frame1::WxCheckKeysUseSDKClick(wxCommandEvent& WXUNUSED(event)) {
    UpdateGetDataButton();
}

void Frame1::UpdateGetDataButton() {
    if (!WxButtonGetData)
        return;
    // Track data is fetched on request only from a serial reader, and only while the preview
    // it feeds is on view. The quiet-mode box itself does not matter.
    const bool show = SerialMode && WxRichTextFieldOut && WxRichTextFieldOut->IsShown();
    if (WxButtonGetData->IsShown() == show)
        return; // the poll tick calls this every second: no re-layout when nothing changes
    WxButtonGetData->Show(show);
    if (WxNoteBookPageFields)
        WxNoteBookPageFields->Layout();
}

void Frame1::WxSpinKeysPressTimeUpdated(wxSpinEvent& WXUNUSED(event)) {
    KeyTimeRule(WxSpinKeysPressTime, TickCount, KeyTimeEvent::Changed);
}

void Frame1::WxSpinKeysPressTimeSpinUp(wxSpinEvent& WXUNUSED(event)) {
    KeyTimeRule(WxSpinKeysPressTime, TickCount, KeyTimeEvent::ArrowUp);
}

void Frame1::WxSpinKeysPressTimeSpinDown(wxSpinEvent& WXUNUSED(event)) {
    KeyTimeRule(WxSpinKeysPressTime, TickCount, KeyTimeEvent::ArrowDown);
}

void Frame1::WxSpinKeysReleaseTimeUpdated(wxSpinEvent& WXUNUSED(event)) {
    KeyTimeRule(WxSpinKeysReleaseTime, TickCount, KeyTimeEvent::Changed);
}

void Frame1::OnWxspinskeyreleasetimeUp(wxSpinEvent& WXUNUSED(event)) {
    KeyTimeRule(WxSpinKeysReleaseTime, TickCount, KeyTimeEvent::ArrowUp);
}

void Frame1::OnWxspinskeyreleasetimeDown(wxSpinEvent& WXUNUSED(event)) {
    KeyTimeRule(WxSpinKeysReleaseTime, TickCount, KeyTimeEvent::ArrowDown);
}

void Frame1::WxChoiceLEDReadySelected(wxCommandEvent& WXUNUSED(event)) {
    if (!WxChoiceLEDReady)
        return;
    // The Ready colour shows at once, without flashing the configuration.
    Device::Call(Device.dllSetLED, VANTOR_LED_READY, WxChoiceLEDReady->GetSelection());
}

void Frame1::WxCheckBeepLongClick(wxCommandEvent& WXUNUSED(event)) {
    if (!WxSpinBeepCount || !WxCheckBeepLong)
        return;
    WxSpinBeepCount->SetRange(1, BeepNowMaxCount(WxCheckBeepLong->GetValue()));
}

void Frame1::WxButtonBeepNowClick(wxCommandEvent& WXUNUSED(event)) {
    if (!WxSpinBeepCount || !WxCheckBeepLong)
        return;
    Device::Call(Device.dllBeepNow, WxSpinBeepCount->GetValue(),
                 WxCheckBeepLong->GetValue() ? 1 : 0);
}

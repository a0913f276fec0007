// The Keys and LED/Beep pages' handlers: the Get Data button rule, key press and release times
// kept on multiples of 4, the Ready LED and Beep Now that act on the reader at once, and the
// Long Beep limit of the beep count.
#include "ui/Frame1.h"

#include "config/FieldRules.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clntdata.h>
#include <wx/panel.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>

namespace {

// A GTK spin control sends no arrow events, only "value changed"; its arrows step by 1. To let
// the arrows still step by 4, each key-time spin remembers the value it last showed: a change of
// exactly +1 or -1 from it is taken as an arrow and stepped from the remembered value; any other
// change (typed) is rounded. A typed value one away from the old one therefore steps as well.

/// The value a key-time spin last showed, kept on the spin itself.
class LastKeyTime : public wxClientData {
public:
    explicit LastKeyTime(int v) : value(v) {}
    int value;
};

void Remember(wxSpinCtrl* spin) {
    if (!spin)
        return;
    if (auto* last = static_cast<LastKeyTime*>(spin->GetClientObject()))
        last->value = spin->GetValue();
    else
        spin->SetClientObject(new LastKeyTime(spin->GetValue()));
}

/// The value the spin showed before this change; the current value when nothing is known.
int Previous(wxSpinCtrl* spin) {
    auto* last = static_cast<LastKeyTime*>(spin->GetClientObject());
    return last ? last->value : spin->GetValue();
}

enum class KeyTimeEvent { Changed, ArrowUp, ArrowDown };

/// One key-time handler. Before the poll timer has ticked twice the value is left alone, so
/// the window's own start-up values pass unchanged.
void KeyTimeRule(wxSpinCtrl* spin, int tickCount, KeyTimeEvent what) {
    if (!spin)
        return;
    if (tickCount > 1) {
        const int v = spin->GetValue();
        int result = v;
        switch (what) {
        case KeyTimeEvent::ArrowUp:
            result = KeyTimeStepUp(v);
            break;
        case KeyTimeEvent::ArrowDown:
            result = KeyTimeStepDown(v);
            break;
        case KeyTimeEvent::Changed: {
            const int before = Previous(spin);
            if (v == before + 1)
                result = KeyTimeStepUp(before);
            else if (v == before - 1)
                result = KeyTimeStepDown(before);
            else
                result = KeyTimeRounded(v);
            break;
        }
        }
        if (result != v)
            spin->SetValue(result);
    }
    Remember(spin);
}

} // namespace

void Frame1::RememberKeyTimes() {
    Remember(WxSpinKeysPressTime);
    Remember(WxSpinKeysReleaseTime);
}

void Frame1::WxCheckKeysUseSDKClick(wxCommandEvent& WXUNUSED(event)) {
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
    // The reader gives at most two long beeps in a row.
    WxSpinBeepCount->SetRange(1, WxCheckBeepLong->GetValue() ? 2 : 5);
}

void Frame1::WxButtonBeepNowClick(wxCommandEvent& WXUNUSED(event)) {
    if (!WxSpinBeepCount || !WxCheckBeepLong)
        return;
    Device::Call(Device.dllBeepNow, WxSpinBeepCount->GetValue(),
                 WxCheckBeepLong->GetValue() ? 1 : 0);
}

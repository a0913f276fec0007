// Reading the configuration: the Read command, and copying the reader library's image into
// the user-field records, the active field's controls and the option controls.
#include "ui/Frame1.h"

#include "config/FieldRules.h"
#include "keyeditor/KeystrokeCtrl.h"
#include "keys/AsciiTokens.h"
#include "keys/ScancodeTokens.h"
#include "platform/Platform.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

/// Selects `selection` when the choice has such an entry; a value naming no entry leaves the
/// choice as it was.
void SelectIfEntry(wxChoice* choice, int selection) {
    if (choice && selection >= 0 && unsigned(selection) < choice->GetCount())
        choice->SetSelection(selection);
}

void SetCheck(wxCheckBox* box, bool value) {
    if (box)
        box->SetValue(value);
}

void SetSpin(wxSpinCtrl* spin, int value) {
    if (spin)
        spin->SetValue(value);
}

} // namespace

void Frame1::WxToolButtonDeviceReadClick(wxCommandEvent& WXUNUSED(event)) {
    if (ReaderCount <= 0) {
        NoDeviceWarning();
        return;
    }
    {
        wxBusyCursor busy;
        // The reader needs a moment after the last command before it answers a full read.
        platform::SleepMs(1000);
        Device::Call(Device.dllReadCfg);
        deviceDataToDialog(true);
    }
    // Same field again: stores and reloads its controls and recolours the buttons by the
    // enable flags just read.
    setActiveField(activeField);
}

void Frame1::deviceDataToDialog(bool flashLed) {
    // While the records and controls are refilled, the control events this raises must not
    // reach any record.
    const int shownField = activeField;
    activeField = -1;

    const int capacity = SerialMode ? kSerialKeyCapacity : kUsbKeyCapacity;
    for (int i = 1; i <= kUserFieldCount; ++i) {
        wxString text;
        int n = Device::Call(Device.dllGetFieldKeyCount, i);
        if (n < 0)
            n = 0;
        if (n > capacity)
            n = capacity;
        for (int k = 0; k < n; ++k) {
            wxString token;
            bool ok;
            if (SerialMode) {
                const short c = Device::Call(Device.dllGetFieldKeydata, i, k) & 0xFF;
                ok = AsciiToTokenString(c, token);
            } else {
                // Each value is one byte of the keystroke word, low byte first.
                const int low = Device::Call(Device.dllGetFieldKeydata, i, 2 * k) & 0xFF;
                const int high = Device::Call(Device.dllGetFieldKeydata, i, 2 * k + 1) & 0xFF;
                ok = ScancodeToTokenString(static_cast<short>(high * 256 + low), token);
            }
            if (ok)
                text += token;
        }

        UserField& r = Model.Field[i];
        r.enable = Device::Call(Device.dllGetFieldEnable, i) != 0;
        r.skip = Device::Call(Device.dllGetFieldSkip, i) != 0;
        r.keyText = text;
        r.track = Device::Call(Device.dllGetFieldTrack, i);
        r.magField = Device::Call(Device.dllGetFieldMagField, i);
        r.offset = Device::Call(Device.dllGetFieldOffset, i);
        r.length = Device::Call(Device.dllGetFieldLength, i);
        r.term = Device::Call(Device.dllGetFieldTerm, i);
        r.showLRC = Device::Call(Device.dllGetFieldShowLRC, i) != 0;
        r.showSepSen = Device::Call(Device.dllGetFieldShowSepSen, i) != 0;
        r.ignoreLRC = Device::Call(Device.dllGetFieldIgnoreLRC, i) != 0;
    }

    if (shownField >= 1 && shownField <= kUserFieldCount && WxCheckFieldEnable) {
        const UserField& r = Model.Field[shownField];
        WxCheckFieldEnable->SetValue(r.enable);
        WxCheckFieldSkip->SetValue(r.skip);
        WxSpinTrack->SetValue(r.track);
        WxSpinMagField->SetValue(r.magField);
        WxSpinMagLen->SetValue(r.length);
        WxSpinMagOfs->SetValue(r.offset);
        WxCheckShowSep->SetValue(r.showSepSen);
        WxCheckShowLRC->SetValue(r.showLRC);
        WxCheckIgnoreLRCError->SetValue(r.ignoreLRC);
        ShowMagTermChar(r.term, r.track);
        WxMemo2->Clear();
        WxMemo2->AppendText(r.keyText);
    }

    SetCheck(WxCheckKeysUseSDK, Device::Call(Device.dllgetHaltKBSnd) != 0);
    SetCheck(WxCheckKeysEuroKeypad, Device::Call(Device.dllgetUseNumKP) != 0);

    SetSpin(WxSpinKeysPressTime, Device::Call(Device.dllgetUSBKeyPressTime));
    SetSpin(WxSpinKeysReleaseTime, Device::Call(Device.dllgetUSBKeyReleaseTime));

    wxChoice* const leds[] = {WxChoiceLEDReady, WxChoiceLEDStartSwipe, WxChoiceLEDGoodRead,
                              WxChoiceLEDBadRead, WxChoiceLEDSending};
    for (int state = VANTOR_LED_READY; state < VANTOR_LED_STATES; ++state)
        SelectIfEntry(leds[state], Device::Call(Device.dllGetLED, state));

    Model.TrackEnables = Device::Call(Device.dllGetTrackEnables);
    SetCheck(WxCheckTrack1Enable, (Model.TrackEnables & VANTOR_TRACK1) != 0);
    SetCheck(WxCheckTrack2Enable, (Model.TrackEnables & VANTOR_TRACK2) != 0);
    SetCheck(WxCheckTrack3Enable, (Model.TrackEnables & VANTOR_TRACK3) != 0);

    SelectIfEntry(WxChoiceBeepGoodRead, GoodReadBeepSelection(Device::Call(
                                            Device.dllGetBeeper, VANTOR_BEEPER_GOOD_READ)));
    SelectIfEntry(WxChoiceBeepBadRead,
                  BadReadBeepSelection(Device::Call(Device.dllGetBeeper, VANTOR_BEEPER_BAD_READ)));

    if (flashLed)
        Device.FlashLed();

    activeField = shownField;
    TimerStart();
}

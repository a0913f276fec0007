// Writing the configuration to the reader (Write/Flash), the track question, factory defaults
// and Auto Enable.
#include "ui/Frame1.h"

#include "config/ConfigImage.h"
#include "config/FieldRules.h"
#include "config/WriteRules.h"
#include "platform/Process.h"
#include "reader/ConnectionRules.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstring>

namespace {

constexpr int kFlashAttempts = 3;
constexpr int kFlashRetryMs = 1000;

bool Checked(const wxCheckBox* box) {
    return box && box->GetValue();
}

void SetCheck(wxCheckBox* box, bool value) {
    if (box)
        box->SetValue(value);
}

int Selection(const wxChoice* choice) {
    return choice ? choice->GetSelection() : 0;
}

unsigned int BeeperValue(const wxChoice* choice) {
    const BeepSetting beep = BeepFromSelection(Selection(choice));
    return static_cast<unsigned int>(beep.count) |
           (beep.longBeeps ? unsigned(VANTOR_BEEP_LONG) : 0u);
}

} // namespace

void Frame1::optionControlsToConfig(DeviceConfig& c) const {
    c.quietMode = Checked(WxCheckKeysUseSDK);
    c.numericKeypad = Checked(WxCheckKeysEuroKeypad);
    c.keyPressMs = WxSpinKeysPressTime ? WxSpinKeysPressTime->GetValue() : kKeyTimeMin;
    c.keyReleaseMs = WxSpinKeysReleaseTime ? WxSpinKeysReleaseTime->GetValue() : kKeyTimeMin;
    c.luid = LuidFromText(WxEditLuid ? WxEditLuid->GetValue() : wxString());

    const wxChoice* const leds[] = {WxChoiceLEDReady, WxChoiceLEDStartSwipe, WxChoiceLEDGoodRead,
                                    WxChoiceLEDBadRead, WxChoiceLEDSending};
    for (int state = VANTOR_LED_READY; state < VANTOR_LED_STATES; ++state)
        c.led[state] = Selection(leds[state]);
    c.goodReadBeeper = BeeperValue(WxChoiceBeepGoodRead);
    c.badReadBeeper = BeeperValue(WxChoiceBeepBadRead);

    c.trackEnables = (Checked(WxCheckTrack1Enable) ? VANTOR_TRACK1 : 0) |
                     (Checked(WxCheckTrack2Enable) ? VANTOR_TRACK2 : 0) |
                     (Checked(WxCheckTrack3Enable) ? VANTOR_TRACK3 : 0);
}

bool Frame1::ReadyToSend() {
    if (ReaderCount <= 0) {
        NoDeviceWarning();
        return false;
    }
    ParseFieldKeys();
    // The parse stops at a field's capacity, so keystrokes past it would be dropped without a
    // word: every enabled field's text must fit whole, not only the active field's.
    bool fit = Model.DelimiterRoom >= 0;
    const int capacity = FieldKeyCapacity(SerialMode);
    for (int i = 1; i <= kUserFieldCount && fit; ++i) {
        const UserField& f = Model.Field[i];
        fit = !f.enable || KeystrokesInText(f.keyText, SerialMode) <= capacity;
    }
    if (!fit)
        TooManyFieldKeysWarning();
    return fit;
}

void Frame1::WxToolButtonDeviceWriteClick(wxCommandEvent& WXUNUSED(event)) {
    if (!ReadyToSend())
        return;

    {
        wxBusyCursor busy;
        xferFieldControlsToStruct();

        DeviceConfig image;
        for (int i = 1; i <= kUserFieldCount; ++i)
            image.Field[i] = Model.Field[i];
        optionControlsToConfig(image);
        Model.TrackEnables = image.trackEnables;
        WriteConfigImage(Device, SerialMode, image);

        int answer;
        {
            wxBusyCursorSuspender question;
            answer = CheckUserTracksWarning();
        }
        if (answer > 0) {
            Model.TrackEnables |= answer;
            Device::Call(Device.dllSetTrackEnables, Model.TrackEnables);
            Refresh();
            Update();
        }
        if (answer >= 0) {
            if (FlashDevice()) {
                Device.FlashLed();
                Device::Call(Device.dllReadCfg);
                deviceDataToDialog(false);
                // Button colours and shown controls follow what was read back.
                setActiveField(activeField);
                ShowFlashedReader(image.luid);
            } else {
                wxCommandEvent none;
                WxButtonConUsbDisconnectClick1(none);
                WxButtonConSerialDisconnectClick(none);
                // The other pages are greyed now: the person acts on the Connect page.
                if (WxNotebook)
                    WxNotebook->SetSelection(0);
            }
        }
    }
    if (WxMemo1)
        WxMemo1->SetFocus();
    TimerStart();
}

void Frame1::ShowFlashedReader(int luid) {
    if (ActiveReader < 0)
        return;
    wxChoice* list = SerialMode ? WxChoiceConSerialAdrList : WxChoiceConUsbAdrList;
    const std::vector<int>& readers = SerialMode ? SerialListReaders : UsbListReaders;
    int pos = -1;
    for (size_t p = 0; p < readers.size(); ++p)
        if (readers[p] == ActiveReader)
            pos = static_cast<int>(p);
    if (!list || pos < 0 || static_cast<unsigned>(pos) >= list->GetCount())
        return;

    const unsigned firmware =
        static_cast<unsigned short>(Device::Call(Device.dllGetFirmwareVersion, 0, 0));
    wxString port;
    if (SerialMode) {
        // The library's name may come without its terminating zero: only what fits is read.
        char name[256] = {};
        Device::Call(Device.dllGetDevName, name);
        port = wxString(name, wxConvISO8859_1, strnlen(name, 128));
    }
    list->SetString(pos, ReaderListEntry(ActiveReader, firmware, luid, port));
    list->SetSelection(pos);

    // The box and the status bar show the unit id the reader now holds.
    if (WxEditLuid)
        WxEditLuid->ChangeValue(wxString::Format("%d", luid));
    if (WxStatusBar)
        WxStatusBar->SetStatusText(
            SerialMode ? SerialStatusText(port, luid) : UsbStatusText(ActiveReader, luid), 1);
}

bool Frame1::FlashDevice() {
    for (int attempt = 1; attempt <= kFlashAttempts; ++attempt) {
        StatusMsg(_("Flashing Device..."));
        if (WxStatusBar)
            WxStatusBar->Update();
        if (static_cast<short>(Device::Call(Device.dllWriteCfg)) != 0) {
            StatusMsg(_("Flashing Device... Done"));
            return true;
        }
        StatusMsg(_("Flashing Device... Failed"));
        // Painted before the wait, so the person sees each failed attempt.
        if (WxStatusBar)
            WxStatusBar->Update();
        platform::SleepMs(kFlashRetryMs);
    }
    StatusMsg(_("Device write/flash failed"));
    wxBusyCursorSuspender box;
    wxMessageBox(_("Write device failed"), _("Failed"), wxOK | wxICON_INFORMATION, this);
    return false;
}

int Frame1::CheckUserTracksWarning() {
    const int checked = (Checked(WxCheckTrack1Enable) ? VANTOR_TRACK1 : 0) |
                        (Checked(WxCheckTrack2Enable) ? VANTOR_TRACK2 : 0) |
                        (Checked(WxCheckTrack3Enable) ? VANTOR_TRACK3 : 0);
    const TrackQuestion q = TrackEnablesQuestion(Model.Field, checked);
    if (q.tracks == 0)
        return 0;
    const int answer = wxMessageBox(q.text, _("Check Track Enables"),
                                    wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_NONE, this);
    if (answer == wxYES)
        return q.tracks;
    if (answer == wxNO)
        return 0;
    return -1;
}

void Frame1::TooManyFieldKeysWarning() {
    wxMessageBox(_("The memory required for the keystrokes exceeds\nthe device storage. Check the "
                   "fields, keystrokes\nand available memory.\n\nNOTE: No data was saved!"),
                 _("Error: Too many keystrokes"), wxOK | wxICON_INFORMATION, this);
}

void Frame1::WxToolButtonPresentsClick(wxCommandEvent& WXUNUSED(event)) {
    if (ReaderCount <= 0) {
        NoDeviceWarning();
        return;
    }
    const int answer =
        wxMessageBox(_("Do you want to set the device\nflash configuration to the\n"
                       "factory defaults?"),
                     _("Confirm Factory Defaults"), wxYES_NO | wxNO_DEFAULT | wxICON_NONE, this);
    if (answer != wxYES)
        return;
    {
        wxBusyCursor busy;
        platform::SleepMs(1000);
        Device::Call(Device.dllResetFactoryDflts);
        wxCommandEvent none;
        WxToolButtonDeviceReadClick(none);
        TimerStart();
        if (WxMemo1)
            WxMemo1->SetFocus();
    }
}

void Frame1::WxButtonTrackEnablesClick(wxCommandEvent& WXUNUSED(event)) {
    const int tracks = AutoEnableTracks(Model.Field);
    SetCheck(WxCheckTrack1Enable, (tracks & VANTOR_TRACK1) != 0);
    SetCheck(WxCheckTrack2Enable, (tracks & VANTOR_TRACK2) != 0);
    SetCheck(WxCheckTrack3Enable, (tracks & VANTOR_TRACK3) != 0);
}

// Writing the configuration to the reader (Write/Flash), the track question, factory defaults
// and Auto Enable.
#include "ui/Frame1.h"

#include "config/ConfigImage.h"
#include "config/FieldRules.h"
#include "config/WriteRules.h"
#include "reader/ConnectionRules.h"
#include "reader/ReaderSequences.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

// A missing box reads as unticked, so a control that was not built yet gives false instead of
// being dereferenced.
bool Checked(const wxCheckBox* box) {
    return box && box->GetValue();
}

// A missing box is skipped, so Auto Enable can run before the track boxes exist.
void SetCheck(wxCheckBox* box, bool value) {
    if (box)
        box->SetValue(value);
}

// A missing choice counts as entry 0; a choice with nothing selected passes on GetSelection's
// wxNOT_FOUND unchanged.
int Selection(const wxChoice* choice) {
    return choice ? choice->GetSelection() : 0;
}

// Packs the beep setting of the selection into one value: the count in the low bits,
// VANTOR_BEEP_LONG ORed in for long beeps. A setting of count 3 with long beeps gives 3 |
// VANTOR_BEEP_LONG, short beeps give plain 3.
unsigned int BeeperValue(const wxChoice* choice) {
    const BeepSetting beep = BeepFromSelection(Selection(choice));
    return static_cast<unsigned int>(beep.count) |
           (beep.longBeeps ? unsigned(VANTOR_BEEP_LONG) : 0u);
}

} // namespace

// The LUID box is read even while the hidden pages are not built; a missing box gives empty text,
// which LuidFromText turns into 0. Everything else goes through pageOptionsToConfig, which may
// leave `c` as it was.
void Frame1::optionControlsToConfig(DeviceConfig& c) const {
    c.luid = LuidFromText(WxEditLuid ? WxEditLuid->GetValue() : wxString());
    pageOptionsToConfig(c);
}

void Frame1::pageOptionsToConfig(DeviceConfig& c) const {
    // Until the pages are built (at the end of CreateControls or just after the first frame)
    // the model holds their values.
    if (!HiddenPagesBuilt)
        return;
    c.quietMode = Checked(WxCheckKeysUseSDK);
    c.numericKeypad = Checked(WxCheckKeysEuroKeypad);
    // A missing spin control falls back to kKeyTimeMin rather than 0.
    c.keyPressMs = WxSpinKeysPressTime ? WxSpinKeysPressTime->GetValue() : kKeyTimeMin;
    c.keyReleaseMs = WxSpinKeysReleaseTime ? WxSpinKeysReleaseTime->GetValue() : kKeyTimeMin;

    // Indexed by LED state, so the order must follow the state numbers the loop walks and the
    // matching array in configToOptionControls.
    const wxChoice* const leds[] = {WxChoiceLEDReady, WxChoiceLEDStartSwipe, WxChoiceLEDGoodRead,
                                    WxChoiceLEDBadRead, WxChoiceLEDSending};
    for (int state = VANTOR_LED_READY; state < VANTOR_LED_STATES; ++state)
        c.led[state] = Selection(leds[state]);
    // Both beepers are packed by BeeperValue.
    c.goodReadBeeper = BeeperValue(WxChoiceBeepGoodRead);
    c.badReadBeeper = BeeperValue(WxChoiceBeepBadRead);

    // Rebuilt from the three boxes alone: any other bit `c` held in TrackEnables is cleared, and
    // an unticked box clears its track.
    c.TrackEnables = (Checked(WxCheckTrack1Enable) ? VANTOR_TRACK1 : 0) |
                     (Checked(WxCheckTrack2Enable) ? VANTOR_TRACK2 : 0) |
                     (Checked(WxCheckTrack3Enable) ? VANTOR_TRACK3 : 0);
}

// Gate before writing to the reader or saving a template: false after NoDeviceWarning when no
// reader is connected, or after TooManyFieldKeysWarning when the keystrokes do not fit.
bool Frame1::ReadyToSend() {
    if (ReaderCount <= 0) {
        NoDeviceWarning();
        return false;
    }
    // Brings the keystroke room up to date with the text before it is checked; a negative
    // Model.DelimiterRoom means the total is already over.
    ParseFieldKeys();
    // The parse stops at a field's capacity, so keystrokes past it would be dropped without a
    // word: every enabled field's text must fit whole, not only the active field's.
    bool fit = Model.DelimiterRoom >= 0;
    // One capacity for every field, chosen by serial or USB mode.
    const int capacity = FieldKeyCapacity(SerialMode);
    // User fields run 1..kUserFieldCount, and the loop stops at the first misfit. With a capacity
    // of 10, an enabled field asking 12 keystrokes fails; a disabled field asking 12 does not
    // count.
    for (int i = 1; i <= kUserFieldCount && fit; ++i) {
        const UserField& f = Model.Field[i];
        fit = !f.enable || KeystrokesInText(f.keyText, SerialMode) <= capacity;
    }
    if (!fit)
        TooManyFieldKeysWarning();
    return fit;
}

// The toolbar's Write button; WriteToReader holds the whole sequence.
void Frame1::WxToolButtonDeviceWriteClick(wxCommandEvent& WXUNUSED(event)) {
    WriteToReader();
}

// Order: check the keystrokes, move the window into Model, ask about tracks, flash, then show the
// read-back or the failure.
void Frame1::WriteToReader() {
    if (!ReadyToSend())
        return;

    {
        wxBusyCursor busy;
        // Model must hold the window's values before the track question, which reads Model.Field,
        // and before FlashDevice sends Model.
        TransferDataFromWindow();
        int answer;
        {
            // The busy cursor is lifted while the question waits for the person.
            wxBusyCursorSuspender question;
            answer = CheckUserTracksWarning();
        }
        // A positive answer holds the track bits to add: fields reading track 3 while it is off
        // give 4 (bit 2), which Model gains before the flash.
        if (answer > 0) {
            Model.TrackEnables |= answer;
            // Repainted now, before the flash blocks the event loop.
            Refresh();
            Update();
        }
        // -1 (Cancel) skips the flash; 0 (No, or nothing asked) flashes Model as it is.
        if (answer >= 0) {
            // The unit id written, which the list shows after the flash.
            const int luid = Model.luid;
            // Flashes Model and reads it back; the callback reports each step in the status bar.
            const readerseq::FlashResult result = FlashDevice();
            // A failed flash has already been reported by FlashDevice; the connection is dropped
            // so the person connects again.
            if (!result.flash.ok) {
                DisconnectAll();
                // The other pages are greyed now: the person acts on the Connect page.
                if (WxNotebook)
                    WxNotebook->SetSelection(0);
            } else if (!result.readBack) {
                // Only what the reader gives back is shown as its configuration: a read-back
                // that fails leaves the window with the values sent, and says so. What the
                // reader now holds was not read: no longer known.
                ReaderFlashKnown = false;
                // Status first, then the box, with the busy cursor lifted while it waits.
                StatusMsg(_("Device read-back failed"));
                wxBusyCursorSuspender box;
                wxMessageBox(
                    _("The configuration was written, but reading it back from the device "
                      "failed.\nWhat the device holds now is not known; the window still shows "
                      "the values sent."),
                    _("Failed"), wxOK | wxICON_INFORMATION, this);
            } else {
                // The read-back becomes both what the window shows and the known flash contents,
                // so HasUnwrittenEdits compares against it.
                ShowReaderConfig(result.held, false);
                // The list entry and status bar take the luid saved before the flash.
                ShowFlashedReader(luid);
                if (!result.differences.empty())
                    ReadBackDiffers(result.differences);
            }
        }
    }
    // Reached after a flash, a failure or a Cancel of the track question, but not when ReadyToSend
    // refused.
    if (WxMemo1)
        WxMemo1->SetFocus();
    // Restarted on every path past ReadyToSend, including those that do not reach
    // ShowReaderConfig.
    TimerStart();
}

// Lists at most kShown differences, each a line as given by the read-back. With 11 differences, 8
// lines are shown and then "... and 3 more".
void Frame1::ReadBackDiffers(const std::vector<std::string>& differences) {
    StatusMsg(_("Device read-back differs from what was written"));
    // A few lines say enough; the window shows the whole of what the device holds.
    constexpr size_t kShown = 8;
    wxString lines;
    for (size_t i = 0; i < differences.size() && i < kShown; ++i)
        lines += "\n" + wxString::FromUTF8(differences[i]);
    if (differences.size() > kShown)
        lines += "\n" + wxString::Format(_("... and %d more"),
                                         static_cast<int>(differences.size() - kShown));
    // The busy cursor of WriteToReader is lifted while the box waits.
    wxBusyCursorSuspender box;
    wxMessageBox(_("The configuration was written, but the device gives back another one "
                   "(written -> read back):") +
                     "\n" + lines + "\n\n" + _("The window shows what the device holds now."),
                 _("Failed"), wxOK | wxICON_INFORMATION, this);
}

// Rewrites the active reader's entry in the connection list with the firmware just asked for and
// the unit id written. Returns without a change when no reader is active or its position is not in
// the list.
void Frame1::ShowFlashedReader(int luid) {
    if (ActiveReader < 0)
        return;
    wxChoice* list = SerialMode ? WxChoiceConSerialAdrList : WxChoiceConUsbAdrList;
    const std::vector<int>& readers = SerialMode ? SerialListReaders : UsbListReaders;
    int pos = -1;
    // Entry p of the choice belongs to readers[p]; if ActiveReader appeared twice, the last
    // position would be used.
    for (size_t p = 0; p < readers.size(); ++p)
        if (readers[p] == ActiveReader)
            pos = static_cast<int>(p);
    // The list may hold fewer entries than the vector; a position past its end is left alone.
    if (!list || pos < 0 || static_cast<unsigned>(pos) >= list->GetCount())
        return;

    // Only the low 16 bits of the call's result are kept: 0x12345 gives 0x2345.
    const unsigned firmware =
        static_cast<unsigned short>(Device::Call(Device.dllGetFirmwareVersion, 0, 0));
    wxString port;
    // Only serial entries name a port; USB entries get an empty one.
    if (SerialMode)
        port = wxString(readerseq::ActiveReaderName(Device).c_str(), wxConvISO8859_1);
    list->SetString(pos, ReaderListEntry(ActiveReader, firmware, luid, port));
    list->SetSelection(pos);

    // The box and the status bar show the unit id the reader now holds.
    if (WxEditLuid)
        WxEditLuid->ChangeValue(wxString::Format("%d", luid));
    if (WxStatusBar)
        WxStatusBar->SetStatusText(
            SerialMode ? SerialStatusText(port, luid) : UsbStatusText(ActiveReader, luid), 1);
}

// Runs FlashAndVerify with a callback that puts each step in the status bar. A failed flash is
// also shown in a box; the result goes back to WriteToReader unchanged.
readerseq::FlashResult Frame1::FlashDevice() {
    const readerseq::FlashResult result =
        readerseq::FlashAndVerify(Device, SerialMode, Model, [this](readerseq::FlashStep step) {
            // Trying and Failed fall through to the status bar repaint below; Done and Verifying
            // return before it.
            switch (step) {
            case readerseq::FlashStep::Trying:
                StatusMsg(_("Flashing Device..."));
                break;
            case readerseq::FlashStep::Done:
                StatusMsg(_("Flashing Device... Done"));
                return;
            case readerseq::FlashStep::Failed:
                StatusMsg(_("Flashing Device... Failed"));
                break;
            case readerseq::FlashStep::Verifying:
                // The reader blinks and beeps: it has taken the configuration.
                Device.FlashLed();
                return;
            }
            // Painted before the call and before the wait, so the person sees each attempt.
            if (WxStatusBar)
                WxStatusBar->Update();
        });
    // Only the flash itself is reported here; read-back failures and differences are left to
    // WriteToReader.
    if (!result.flash.ok) {
        StatusMsg(_("Device write/flash failed"));
        // The busy cursor is lifted while the box waits.
        wxBusyCursorSuspender box;
        wxMessageBox(_("Write device failed"), _("Failed"), wxOK | wxICON_INFORMATION, this);
    }
    return result;
}

// Returns the track bits to enable on Yes, 0 when nothing is asked or on No, and -1 on Cancel or
// any other way of closing the box.
int Frame1::CheckUserTracksWarning() {
    const int checked = (Checked(WxCheckTrack1Enable) ? VANTOR_TRACK1 : 0) |
                        (Checked(WxCheckTrack2Enable) ? VANTOR_TRACK2 : 0) |
                        (Checked(WxCheckTrack3Enable) ? VANTOR_TRACK3 : 0);
    // The enabled tracks come from the boxes, while the fields come from Model, which
    // WriteToReader has just filled.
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

// "No data was saved" holds because ReadyToSend refuses before anything is sent or written.
void Frame1::TooManyFieldKeysWarning() {
    wxMessageBox(_("The memory required for the keystrokes exceeds\nthe device storage. Check the "
                   "fields, keystrokes\nand available memory.\n\nNOTE: No data was saved!"),
                 _("Error: Too many keystrokes"), wxOK | wxICON_INFORMATION, this);
}

// Asks first, then has the reader reset itself and reads back what it holds.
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
        // The reset and the read-back succeed or fail separately, so each is handled on its own.
        const readerseq::ResetResult reset = readerseq::FactoryReset(Device, SerialMode);
        // Read either way: the window then shows what the reader holds.
        if (reset.readBack) {
            ShowReaderConfig(reset.held, true);
            StatusMsg(_("Configuration read from the reader"));
        } else {
            // When the reader is gone, this also disconnects and switches to the Connect page.
            ReaderDidNotAnswer(_("Reading the configuration failed: the reader did not answer."));
        }
        // Restarted whether or not the read-back worked.
        TimerStart();
        if (WxMemo1)
            WxMemo1->SetFocus();
        // Reported after the read, so the window already shows what the reader kept.
        if (!reset.reset) {
            StatusMsg(_("Factory defaults failed"));
            wxBusyCursorSuspender box;
            wxMessageBox(
                _("Setting the factory defaults failed.\nThe device keeps its configuration."),
                _("Failed"), wxOK | wxICON_INFORMATION, this);
        }
    }
}

void Frame1::WxButtonTrackEnablesClick(wxCommandEvent& WXUNUSED(event)) {
    const int tracks = AutoEnableTracks(Model.Field);
    SetCheck(WxCheckTrack1Enable, (tracks & VANTOR_TRACK1) != 0);
    SetCheck(WxCheckTrack2Enable, (tracks & VANTOR_TRACK2) != 0);
    SetCheck(WxCheckTrack3Enable, (tracks & VANTOR_TRACK3) != 0);
}

// Reading the configuration: the Read command, the library's image into the model, and the
// model into the controls (the one function that fills them, and the one that reads them).
#include "ui/Frame1.h"

#include "config/ConfigImage.h"
#include "config/EditRules.h"
#include "config/FieldRules.h"
#include "reader/ReaderSequences.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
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
    ReadFromReader();
}

void Frame1::ReadFromReader() {
    if (ReaderCount <= 0) {
        NoDeviceWarning();
        return;
    }
    bool read = false;
    {
        wxBusyCursor busy;
        DeviceConfig config;
        read = readerseq::ReadAfterPause(Device, SerialMode, &config);
        // A read that failed leaves the library's image as it was: the window keeps its values.
        if (read)
            ShowReaderConfig(config, true);
    }
    if (!read) {
        ReaderDidNotAnswer(_("Reading the configuration failed: the reader did not answer."));
        return;
    }
    StatusMsg(_("Configuration read from the reader"));
}

void Frame1::ReaderDidNotAnswer(const wxString& text) {
    StatusMsg(text);
    // A reader that is gone is shown as gone: disconnected, on the Connect page, where the
    // person can scan again.
    if (readerseq::LastError(Device).code == VANTOR_ERROR_NO_READER) {
        DisconnectAll();
        if (WxNotebook)
            WxNotebook->SetSelection(0);
    }
    wxMessageBox(text, _("Failed"), wxOK | wxICON_INFORMATION, this);
}

void Frame1::deviceDataToDialog(bool flashLed) {
    DeviceConfig config;
    ReadConfigImage(Device, SerialMode, config);
    ShowReaderConfig(config, flashLed);
}

void Frame1::ShowReaderConfig(const DeviceConfig& config, bool flashLed) {
    static_cast<DeviceConfig&>(Model) = config;
    // What the reader's flash sends, to tell the window's edits from what is written.
    ReaderFlash = Model;
    ReaderFlashKnown = true;
    TransferDataToWindow();
    if (flashLed)
        Device.FlashLed();
    TimerStart();
}

bool Frame1::TransferDataToWindow() {
    xferFieldStructToControls();
    configToOptionControls(Model);
    // The active field's keystroke room follows the keystrokes just shown.
    ParseFieldKeys();
    ColourFieldButtons();
    ApplyFieldEnable();
    return true;
}

bool Frame1::TransferDataFromWindow() {
    xferFieldControlsToStruct();
    optionControlsToConfig(Model);
    return true;
}

bool Frame1::HasUnwrittenEdits() {
    return ReaderCount > 0 && ReaderFlashKnown &&
           ::HasUnwrittenEdits(ReaderFlash, EditedConfig(), SerialMode);
}

void Frame1::configToOptionControls(const DeviceConfig& c) {
    SetCheck(WxCheckKeysUseSDK, c.quietMode);
    SetCheck(WxCheckKeysEuroKeypad, c.numericKeypad);

    SetSpin(WxSpinKeysPressTime, c.keyPressMs);
    SetSpin(WxSpinKeysReleaseTime, c.keyReleaseMs);

    wxChoice* const leds[] = {WxChoiceLEDReady, WxChoiceLEDStartSwipe, WxChoiceLEDGoodRead,
                              WxChoiceLEDBadRead, WxChoiceLEDSending};
    for (int state = VANTOR_LED_READY; state < VANTOR_LED_STATES; ++state)
        SelectIfEntry(leds[state], c.led[state]);

    SetCheck(WxCheckTrack1Enable, (c.TrackEnables & VANTOR_TRACK1) != 0);
    SetCheck(WxCheckTrack2Enable, (c.TrackEnables & VANTOR_TRACK2) != 0);
    SetCheck(WxCheckTrack3Enable, (c.TrackEnables & VANTOR_TRACK3) != 0);

    SelectIfEntry(WxChoiceBeepGoodRead, GoodReadBeepSelection(c.goodReadBeeper));
    SelectIfEntry(WxChoiceBeepBadRead, BadReadBeepSelection(c.badReadBeeper));
}

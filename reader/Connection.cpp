// Finding, connecting and disconnecting readers: the handlers of the Connect page.
#include "ui/Frame1.h"
#include "ui/Palette.h"

#include "reader/ConnectionRules.h"
#include "reader/ReaderSequences.h"

#include "platform/Process.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstring>

namespace {

/// A text the library hands us, read no further than `limit` bytes.
wxString LibraryText(const char* text, size_t limit) {
    // A null text from the library reads as an empty string.
    if (!text)
        return wxString();
    // strnlen stops at `limit`, so a text without a terminating zero is never read past it; each
    // byte becomes one Latin-1 character.
    return wxString(text, wxConvISO8859_1, strnlen(text, limit));
}

/// The readers of a search that answered: one unplugged while it was listed is not offered.
int ReadersAnswering(const std::vector<readerseq::FoundReader>& found) {
    // Only entries whose answered flag is set are counted, so ReaderCount can be smaller than the
    // number of readers the search reported.
    return static_cast<int>(std::count_if(
        found.begin(), found.end(), [](const readerseq::FoundReader& r) { return r.answered; }));
}

// Field 1 of the status bar holds the connection; without a status bar nothing is written.
void SetStatusConnection(wxStatusBar* bar, const wxString& text) {
    if (bar)
        bar->SetStatusText(text, 1);
}

} // namespace

// Turns a position in the USB or serial choice into the library's reader index; any position
// outside the map, such as the -1 of a choice with no selection, gives -1, which callers treat as
// no reader.
int Frame1::ListReader(bool serial, int pos) const {
    const std::vector<int>& map = serial ? SerialListReaders : UsbListReaders;
    return pos >= 0 && pos < static_cast<int>(map.size()) ? map[pos] : -1;
}

// --- USB ----------------------------------------------------------------------------------

void Frame1::WxButtonConUsbScanClick(wxCommandEvent& WXUNUSED(event)) {
    // Both choices and both index maps are emptied before the search, so every choice entry and
    // its index are appended together by AddReaderFound and position i of the choice stays entry i
    // of the map.
    wxBeginBusyCursor();
    EnableOtherPages(false);
    // With ActiveReader at -1 the poll tick returns at once, so no card is polled while the scan
    // runs.
    ActiveReader = -1;
    SerialMode = false;
    WxStaticConUsbFound->SetLabel(_("Scanning..."));

    WxButtonConUsbDisconnect->Disable();
    WxChoiceConUsbAdrList->Clear();
    WxChoiceConSerialAdrList->Clear();
    UsbListReaders.clear();
    SerialListReaders.clear();

    ReaderCount = ReadersAnswering(readerseq::SearchUsb(
        Device, {}, [this](const readerseq::FoundReader& r) { AddReaderFound(false, r); }));

    // The first entry of the list may be any reader of the library's list.
    if (ReaderCount >= 1 && readerseq::SelectReader(Device, ListReader(false, 0))) {
        ActiveReader = ListReader(false, 0);
        WxChoiceConUsbAdrList->SetSelection(0);
        const int luid = Device::Call(Device.dllGetLUID);
        SetStatusConnection(WxStatusBar, UsbStatusText(ActiveReader, luid));
        deviceDataToDialog(true);
        setActiveField(1);
        ShowPartNumberString();
        // The serial box and its controls stay greyed out while a USB reader is connected;
        // EnableUsbSerialControls enables them again.
        GreyOutReaderBox(WxStaticBoxConSerial,
                         {WxStaticConSerialFound, WxChoiceConSerialAdrList, WxStaticConSerialCom,
                          WxStaticConSerialThru, WxSpinConSerialComFrom, WxSpinConSerialComThru,
                          WxButtonConSerialCOM18, WxButtonConSerialCOM1255, WxButtonConSerialScan,
                          WxButtonConSerialDisconnect});
        WxButtonConUsbDisconnect->Enable();
        EnableOtherPages(true);
    } else {
        DisconnectAll();
    }

    WxStaticConUsbFound->SetLabel(wxString::Format(_("USB Readers Found: %d"), ReaderCount));
    // The scan's result replaces whatever an earlier command left in the status bar.
    StatusMsg(WxStaticConUsbFound->GetLabel());
    // The timer is started in either case; while ActiveReader is -1 its ticks do nothing.
    TimerStart();
    wxEndBusyCursor();
}

void Frame1::WxChoiceConUsbAdrListSelected(wxCommandEvent& WXUNUSED(event)) {
    // SerialMode is cleared first, so a failed selection leaves neither mode set.
    SerialMode = false;
    const int selection = WxChoiceConUsbAdrList->GetSelection();
    ActiveReader = ListReader(false, selection);
    if (ActiveReader < 0 || !readerseq::SelectReader(Device, ActiveReader)) {
        // A reader unplugged since the search cannot be selected.
        ActiveReader = -1;
        SetStatusConnection(WxStatusBar, _("No Device Connected"));
    } else {
        // The reader's settings are read only after the library has selected it.
        ReadFromReader();
        const int luid = Device::Call(Device.dllGetLUID);
        SetStatusConnection(WxStatusBar, UsbStatusText(ActiveReader, luid));
        ShowPartNumberString();
    }
    TimerStart();
}

void Frame1::WxButtonConUsbDisconnectClick1(wxCommandEvent& WXUNUSED(event)) {
    DisconnectUsb();
}

// DisconnectUsb also disables the other pages; DisconnectSerial does not, so DisconnectAll calls
// both.
void Frame1::DisconnectUsb() {
    ActiveReader = -1;
    ReaderCount = 0;
    SerialMode = false;
    readerseq::CloseUsb(Device);
    WxStaticConUsbFound->SetLabel(_("USB Readers Found:"));
    WxChoiceConUsbAdrList->Clear();
    UsbListReaders.clear();
    WxEditLuid->Clear();
    WxStaticPartNumber->SetLabel(wxEmptyString);
    EnableUsbSerialControls();
    EnableOtherPages(false);
}

// --- serial -------------------------------------------------------------------------------

void Frame1::WxButtonConSerialScanClick(wxCommandEvent& WXUNUSED(event)) {
    // The search runs inside this handler, so labels such as "Scanning..." would not be drawn
    // until it ends; Refresh with Update paints them at once.
    auto repaint = [this] {
        Refresh();
        Update();
    };
    wxBeginBusyCursor();
    ActiveReader = -1;
    WxStaticConSerialFound->SetLabel(_("Scanning..."));
    repaint();

    EnableOtherPages(false);

    // A range given the wrong way round (8 thru 2) is searched the right way round, as the
    // settings file reads it, and the spins show what is searched.
    const readerseq::PortRange range = readerseq::OrderedPortRange(
        WxSpinConSerialComFrom->GetValue(), WxSpinConSerialComThru->GetValue());
    // With From 8 and Thru 2 the range is 2..8; 2 differs from From, so the spins are set to 2 and
    // 8. A range already in order leaves them as they are.
    if (range.first != WxSpinConSerialComFrom->GetValue()) {
        WxSpinConSerialComThru->SetValue(range.last);
        WxSpinConSerialComFrom->SetValue(range.first);
    }
    // Saved after ordering, so the settings file holds the range that is searched.
    SaveINIfile();

    const std::vector<readerseq::FoundReader> found = readerseq::SearchSerial(
        Device, range, {},
        [&](readerseq::SearchStep step) {
            // Lists and maps of an earlier search are dropped only at the Connecting step; every
            // other step only changes the label.
            if (step == readerseq::SearchStep::Connecting) {
                WxChoiceConSerialAdrList->Clear();
                WxChoiceConUsbAdrList->Clear();
                UsbListReaders.clear();
                SerialListReaders.clear();
                WxButtonConSerialDisconnect->Disable();
                WxStaticConSerialFound->SetLabel(_("Connecting..."));
            } else {
                WxStaticConSerialFound->SetLabel(_("Connecting . . ."));
            }
            repaint();
        },
        [&](const readerseq::FoundReader& r) {
            AddReaderFound(true, r);
            repaint();
            // SerialMode is set as soon as any reader has been reported.
            SerialMode = true;
        });

    ReaderCount = ReadersAnswering(found);
    if (ReaderCount == 0) {
        EnableUsbSerialControls();
    } else {
        // SelectSerialReader reads the choice's selection, so entry 0 is selected before it is
        // called.
        ActiveReader = ListReader(true, 0);
        WxChoiceConSerialAdrList->SetSelection(0);
        WxStaticConSerialFound->SetLabel(_("Transfering..."));
        repaint();
        SelectSerialReader();
        // The USB box is greyed out while a serial reader is connected, as the serial box is for a
        // USB reader.
        GreyOutReaderBox(WxStaticBoxConUsb, {WxStaticConUsbFound, WxChoiceConUsbAdrList,
                                             WxButtonConUsbScan, WxButtonConUsbDisconnect});
        WxButtonConSerialDisconnect->Enable();
        setActiveField(1);
        EnableOtherPages(true);
    }

    // This count replaces the intermediate labels of the search.
    WxStaticConSerialFound->SetLabel(wxString::Format(_("Serial Readers Found: %d"), ReaderCount));
    StatusMsg(WxStaticConSerialFound->GetLabel());
    TimerStart();
    wxEndBusyCursor();
}

void Frame1::WxChoiceConSerialAdrListSelected(wxCommandEvent& WXUNUSED(event)) {
    SelectSerialReader();
}

// Three outcomes: no list entry, a reader the library can no longer select, or a selected reader;
// only the last one fills the dialog and the status bar with the reader's data.
void Frame1::SelectSerialReader() {
    const int selection = WxChoiceConSerialAdrList->GetSelection();
    ActiveReader = ListReader(true, selection);
    if (ActiveReader < 0) {
        SerialMode = false;
        SetStatusConnection(WxStatusBar, _("No Device Connected"));
    } else if (!readerseq::SelectReader(Device, ActiveReader)) {
        // Unplugged since the search.
        ActiveReader = -1;
        SerialMode = false;
        SetStatusConnection(WxStatusBar, _("No Device Connected"));
    } else {
        deviceDataToDialog(true);
        const std::string name = readerseq::ActiveReaderName(Device);
        const int luid = Device::Call(Device.dllGetLUID);
        // The port name the sequence returns is read no further than 128 bytes.
        SetStatusConnection(WxStatusBar, SerialStatusText(LibraryText(name.c_str(), 128), luid));
        // Serial text reaches the test area only while it has the focus.
        if (WxMemo1) {
            WxMemo1->Clear();
            WxMemo1->SetValue(_("Click here to see data"));
        }
        ShowPartNumberString();
    }
    // Run in all three outcomes; the tick returns at once while ActiveReader is -1.
    TimerStart();
}

void Frame1::WxButtonConSerialDisconnectClick(wxCommandEvent& WXUNUSED(event)) {
    DisconnectSerial();
}

// USB first, then serial; both end with EnableUsbSerialControls, so the status bar ends as "No
// Device Connected".
void Frame1::DisconnectAll() {
    DisconnectUsb();
    DisconnectSerial();
}

void Frame1::DisconnectSerial() {
    ActiveReader = -1;
    ReaderCount = 0;
    SerialMode = false;
    readerseq::CloseSerial(Device);
    WxStaticConSerialFound->SetLabel(_("Serial Readers Found:"));
    WxChoiceConSerialAdrList->Clear();
    SerialListReaders.clear();
    WxEditLuid->Clear();
    // The serial choice is enabled here and again in EnableUsbSerialControls.
    WxChoiceConSerialAdrList->Enable();
    WxStaticPartNumber->SetLabel(wxEmptyString);
    EnableUsbSerialControls();
}

// --- shared -------------------------------------------------------------------------------

void Frame1::AddReaderFound(bool serial, const readerseq::FoundReader& r) {
    // The choice and its index map are picked by the same flag and appended together, which keeps
    // ListReader's position-to-index lookup valid.
    wxChoice* list = serial ? WxChoiceConSerialAdrList : WxChoiceConUsbAdrList;
    std::vector<int>& readers = serial ? SerialListReaders : UsbListReaders;
    // Only serial readers have a port name to show.
    list->Append(ReaderListEntry(r.index, r.firmware, r.luid, LibraryText(r.name.c_str(), 128)));
    readers.push_back(r.index);
}

// Greys out the box's caption and disables the box and every control given;
// EnableUsbSerialControls undoes this for both boxes.
void Frame1::GreyOutReaderBox(wxStaticBox* box, std::initializer_list<wxWindow*> controls) {
    box->SetForegroundColour(palette::BoxCaptionGreyed());
    box->Disable();
    // Hiding and showing again makes GTK redraw the caption in its new colour.
    box->Hide();
    box->Show();
    for (wxWindow* w : controls)
        w->Disable();
}

void Frame1::EnableUsbSerialControls() {
    for (wxStaticBox* box : {WxStaticBoxConUsb, WxStaticBoxConSerial}) {
        box->SetForegroundColour(palette::BoxCaption());
        box->Enable();
        box->Hide();
        box->Show();
    }
    // The disconnect buttons are left out of this list and disabled below, since no reader is
    // connected after this call.
    for (wxWindow* w : std::initializer_list<wxWindow*>{
             WxStaticConUsbFound, WxChoiceConUsbAdrList, WxButtonConUsbScan, WxStaticConSerialFound,
             WxChoiceConSerialAdrList, WxStaticConSerialCom, WxStaticConSerialThru,
             WxSpinConSerialComFrom, WxSpinConSerialComThru, WxButtonConSerialCOM18,
             WxButtonConSerialCOM1255, WxButtonConSerialScan})
        w->Enable();
    WxButtonConUsbDisconnect->Disable();
    WxButtonConSerialDisconnect->Disable();
    SetStatusConnection(WxStatusBar, _("No Device Connected"));
}

void Frame1::ShowPartNumberString() {
    // The LUID is shown as a decimal number.
    WxEditLuid->SetValue(wxString::Format("%d", int(Device::Call(Device.dllGetLUID))));
    // A null or empty part number clears the label instead of showing "Model: " alone.
    const wxString model = LibraryText(Device::Call(Device.dllGetPartNumberString), 256);
    WxStaticPartNumber->SetLabel(model.empty() ? wxString()
                                               : wxString::Format(_("Model: %s"), model));
}

void Frame1::NoDeviceWarning() {
    wxMessageBox(_("No device(s) connected.\nClick Scan/Connect on the Connect tab."), _("Warning"),
                 wxOK | wxCENTRE | wxICON_INFORMATION);
}

// The main window's side of what the reader sends: the configuration as edited, what the
// Reader Output view says, and the test-area check after a card. The decisions are made in
// output/OutputCheck.h; here the window's state is gathered and the answers shown.
#include "ui/Frame1.h"

#include "output/OutputCheck.h"
#include "output/OutputView.h"
#include "ui/GtkSupport.h"

#include <wx/textctrl.h>

namespace {

/// The desktop's keyboard layout for a USB reader's keys; none for a serial reader's text.
DesktopKeymap DesktopLayout(bool serial) {
    return serial ? DesktopKeymap() : DesktopKeymap(DesktopKeyText);
}

} // namespace

void Frame1::MnuReaderOutputClick(wxCommandEvent& WXUNUSED(event)) {
    if (!OutputView) {
        OutputView = new ReaderOutputDlg(this);
        UpdateReaderOutputView();
    }
    OutputView->Show();
    OutputView->Raise();
}

DeviceConfig Frame1::EditedConfig() {
    // The model's fields and options; the options the controls hold are taken from them below.
    DeviceConfig c = Model;
    // The active field as its controls show it (they show the model from the window's
    // creation on); its record is left alone (it may be half way through being shown in the
    // controls).
    if (activeField >= 1 && activeField <= kUserFieldCount) {
        UserField& f = c.Field[activeField];
        fieldControlsToRecord(f);
        if (f.enable)
            TokenTextToKeyBytes(f.keyText, SerialMode, f.keydata, f.keyCount);
    }
    optionControlsToConfig(c);
    return c;
}

void Frame1::UpdateReaderOutputView() {
    if (!OutputView)
        return;
    OutputViewContent c;
    c.fullNumbers = ShowFullCardNumbers;
    const DeviceConfig edited = EditedConfig();
    const bool haveCard = CardsPolled > 0;
    const bool connected = ActiveReader >= 0;

    if (haveCard) {
        // Card numbers masked where the card itself puts the fields.
        c.output = ReaderOutput(edited, LastCard, SerialMode, !ShowFullCardNumbers);
        c.source = _("The last card, as the configuration in the window sends it:");
        if (c.output.badRead)
            c.source += "\n" + _("A track it uses was read with an error: the reader sends its "
                                 "skip fields instead.");
    } else {
        c.source = _("No card yet: swipe a card to see what the reader sends for it.");
    }

    if (!connected) {
        c.flash = _("No reader connected: nothing to compare with.");
    } else if (!ReaderFlashKnown) {
        c.flash = _("The connected reader's flash has not been read yet.");
    } else if (SendsTheSame(edited, ReaderFlash, haveCard ? &LastCard : nullptr, SerialMode)) {
        c.flash = haveCard ? _("The connected reader's flash sends the same for this card.")
                           : _("The connected reader's flash sends the same for the sample "
                               "cards.");
    } else {
        c.flash = haveCard ? _("Not yet written: the connected reader's flash sends something "
                               "else for this card, shown under the window's (File > "
                               "Write/Flash configuration to device writes the edits).")
                           : _("Not yet written: the connected reader's flash sends something "
                               "else (File > Write/Flash configuration to device writes the "
                               "edits).");
        if (haveCard) {
            c.showFlash = true;
            c.flashOutput = ReaderOutput(ReaderFlash, LastCard, SerialMode, !ShowFullCardNumbers);
        }
    }

    if (SerialMode)
        c.layout = _("Keyboard layout: a serial reader sends text, which no keyboard layout "
                     "changes.");
    else
        c.layout = LayoutLine(LayoutMismatches(PossibleKeys(edited), DesktopLayout(false)),
                              edited.numericKeypad);
    c.arrival = ArrivalLine.empty() ? _("Test area: type a card into it to compare what "
                                        "arrives with what the reader sends.")
                                    : ArrivalLine;
    OutputView->ShowContent(c);
}

void Frame1::CheckTestAreaArrival() {
    if (!WxMemo1)
        return;
    const wxString text = WxMemo1->GetValue();
    if (!TestAreaCheckedSet) {
        // What the test area held before any card is no card's output.
        TestAreaChecked = TestAreaLastTick = text;
        TestAreaCheckedSet = true;
        return;
    }
    if (text != TestAreaLastTick) {
        TestAreaLastTick = text; // still arriving: the card is done once a tick sees no change
        return;
    }
    if (CardsPolled == CardsCompared || text == TestAreaChecked)
        return;
    // The text typed since the last card; with Auto clear the new card replaced the old one.
    wxString arrived = text.StartsWith(TestAreaChecked) ? text.Mid(TestAreaChecked.length()) : text;
    // The prompt a serial reader's connection puts there is ours, not the reader's.
    arrived.StartsWith(wxGetTranslation(kSerialTestAreaPrompt), &arrived);
    TestAreaChecked = text;
    CardsCompared = CardsPolled;

    const DeviceConfig edited = EditedConfig();
    const DeviceConfig& flash = ReaderFlashKnown ? ReaderFlash : edited;
    const ArrivalCheck check =
        CheckArrival(std::string(arrived.utf8_str()), ReaderOutput(flash, LastCard, SerialMode),
                     ReaderOutput(edited, LastCard, SerialMode), DesktopLayout(SerialMode));
    ArrivalLine = check.line;
    // The status bar has room for a summary with its reason; the whole verdict is in the
    // Reader Output view, and a screen reader hears it with the test area, where the focus is.
    StatusMsg(check.summary);
    SetAccessibleDescription(WxMemo1, check.line);
    UpdateReaderOutputView();
}

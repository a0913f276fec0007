// The names a screen reader says for the main window's controls that show no text of their own
// (spins, text boxes, image buttons, lists, toolbar tools): the label a person sees before the
// control, or the tool's tooltip.
#include "ui/Frame1.h"
#include "ui/GtkSupport.h"

#include "keyeditor/KeystrokeCtrl.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

void Frame1::NameControlsForScreenReaders() {
    const struct {
        wxWindow* control;
        const char* name;
    } names[] = {
        // Connect page
        {WxChoiceConUsbAdrList, wxTRANSLATE("USB Readers")},
        {WxEditLuid, wxTRANSLATE("Logical Unit ID")},
        {WxChoiceConSerialAdrList, wxTRANSLATE("Serial Readers")},
        {WxSpinConSerialComFrom, wxTRANSLATE("From COM")},
        {WxSpinConSerialComThru, wxTRANSLATE("Thru COM")},
        // Fields page
        {WxMemo2, wxTRANSLATE("Keystrokes before the card data")},
        {WxBitmapButtonFieldInsertKey, wxTRANSLATE("Insert a key")},
        {WxSpinTrack, wxTRANSLATE("Track")},
        {WxSpinMagField, wxTRANSLATE("Field")},
        {WxSpinMagOfs, wxTRANSLATE("Offset")},
        {WxSpinMagLen, wxTRANSLATE("Length")},
        {WxEditMagTerm, wxTRANSLATE("Termination character")},
        {WxRichTextFieldOut, wxTRANSLATE("Output preview")},
        // Keys page
        {WxSpinKeysPressTime, wxTRANSLATE("Inter-key Press Time")},
        {WxSpinKeysReleaseTime, wxTRANSLATE("Inter-key Release Time")},
        // LED/Beep page
        {WxChoiceLEDReady, wxTRANSLATE("Ready LED")},
        {WxChoiceLEDStartSwipe, wxTRANSLATE("Start Swipe LED")},
        {WxChoiceLEDGoodRead, wxTRANSLATE("Good Read LED")},
        {WxChoiceBeepGoodRead, wxTRANSLATE("Good Read beep")},
        {WxChoiceLEDBadRead, wxTRANSLATE("Bad Read LED")},
        {WxChoiceBeepBadRead, wxTRANSLATE("Bad Read beep")},
        {WxChoiceLEDSending, wxTRANSLATE("Sending Data LED")},
        {WxSpinBeepCount, wxTRANSLATE("Number of beeps")},
        // test area
        {WxMemo1, wxTRANSLATE("Test area")},
    };
    for (const auto& n : names)
        SetAccessibleName(n.control, wxGetTranslation(n.name));
    NameToolbarTools(WxToolBar);
}

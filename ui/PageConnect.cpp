// The Connect page: USB and serial reader search, the logical unit id and the model line.
#include "ui/Frame1.h"
#include "ui/Fonts.h"
#include "ui/PageParts.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

/// The first line of a reader box: an indent, the "Readers found" text, and room for it to grow.
wxStaticText* AddFoundLine(wxWindow* page, wxSizer* lines, int id, const wxString& text) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    // The line gets 5-pixel borders on the left and right inside the box's list of lines.
    lines->Add(line, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT, 5);
    // A 25-pixel indent (35 with its borders) comes before the label.
    line->Add(25, 0, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    auto* found = new wxStaticText(page, id, text);
    found->SetFont(Verdana(9));
    line->Add(found, 0, wxALIGN_CENTER_VERTICAL, 0);
    // A 330-pixel spacer after the label keeps the line wide, whatever text the label holds.
    line->Add(330, 0, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    // Returned so the caller can keep it in a member and change the text later.
    return found;
}

/// Scan/Connect and Disconnect: one width for all four, so they line up.
wxButton* ReaderButton(wxWindow* page, int id, const wxString& label) {
    // Starts 107 pixels wide; -1 lets the toolkit choose the height.
    auto* button = new wxButton(page, id, label, wxDefaultPosition, wxSize(107, -1));
    button->SetFont(Verdana(9));
    // A longer translation ("Suchen/Verbinden") widens the button instead of being cut.
    button->InvalidateBestSize();
    const wxSize best = button->GetBestSize();
    // Only widens: a label that fits keeps the shared 107 pixels. For example, a best width of 130
    // raises the minimum to 130, and the minimum height stays as it was.
    if (best.x > button->GetMinSize().x)
        button->SetMinSize(wxSize(best.x, button->GetMinSize().y));
    return button;
}

} // namespace

// Fills the existing Connect panel, so WxNoteBookPageConnect must be created before this runs.
// Every control is a child of the panel; the sizers only place them.
void Frame1::CreateConnectPage() {
    wxPanel* page = WxNoteBookPageConnect;

    auto* column = new wxBoxSizer(wxVERTICAL);
    // The sizer is attached first, and everything below is added into it.
    page->SetSizer(column);

    // Row 1: USB devices and the logical unit id side by side.
    auto* row1 = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row1, 0, wxEXPAND | wxALL, 5);

    WxStaticBoxConUsb = new wxStaticBox(page, ID_WXSTATICBOXCONUSB, _("USB Devices"));
    WxStaticBoxConUsb->SetFont(Verdana(9));
    auto* usbBox = new wxStaticBoxSizer(WxStaticBoxConUsb, wxHORIZONTAL);
    // The USB box keeps its own width (proportion 0). The LUID box, added with proportion 1, takes
    // whatever is left of the row.
    row1->Add(usbBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* usbLines = new wxBoxSizer(wxVERTICAL);
    usbBox->Add(usbLines, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    WxStaticConUsbFound =
        AddFoundLine(page, usbLines, ID_WXSTATICCONUSBFOUND, _("USB Readers found: "));

    auto* usbLine2 = new wxBoxSizer(wxHORIZONTAL);
    usbLines->Add(usbLine2, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    usbLine2->Add(20, 0, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    WxChoiceConUsbAdrList =
        new wxChoice(page, ID_WXCHOICECONUSBADRLIST, wxDefaultPosition, wxSize(330, -1));
    // With proportion 1 the list takes any extra width of the line; 330 pixels is only its
    // starting width.
    usbLine2->Add(WxChoiceConUsbAdrList, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    usbLine2->Add(5, 0, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    WxButtonConUsbScan = ReaderButton(page, ID_WXBUTTONCONUSBSCAN, _("Scan/Connect"));
    usbLine2->Add(WxButtonConUsbScan, 0, wxALIGN_CENTER_VERTICAL, 0);

    // The Disconnect button sits under Scan/Connect.
    auto* usbLine3 = new wxBoxSizer(wxHORIZONTAL);
    usbLines->Add(usbLine3, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    // 365 pixels (375 with borders) push Disconnect toward the Scan/Connect column. The line above
    // holds a 30-pixel indent, the 340-pixel list with its border and a 15-pixel gap before the
    // button.
    usbLine3->Add(365, 0, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    WxButtonConUsbDisconnect = ReaderButton(page, ID_WXBUTTONCONUSBDISCONNECT, _("Disconnect"));
    usbLine3->Add(WxButtonConUsbDisconnect, 0, wxALIGN_CENTER_VERTICAL, 0);

    WxStaticBoxLuid = new wxStaticBox(page, ID_WXSTATICBOXLUID, _("Logical Unit ID"));
    WxStaticBoxLuid->SetFont(Verdana(10));
    auto* luidBox = new wxStaticBoxSizer(WxStaticBoxLuid, wxVERTICAL);
    row1->Add(luidBox, 1, wxEXPAND | wxALL, 5);
    // The accepted range is shown only as text; the edit box below is a plain text control.
    WxStaticLuidRange = new wxStaticText(page, ID_WXSTATICLUIDRANGE, _("LUID 0 .. 65535"));
    WxStaticLuidRange->SetFont(Verdana(10));
    luidBox->Add(WxStaticLuidRange, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    WxStaticLuidHexRange = new wxStaticText(page, ID_WXSTATICLUIDHEXRANGE, _("or 0x0 .. 0xFFFF"));
    WxStaticLuidHexRange->SetFont(Verdana(10));
    luidBox->Add(WxStaticLuidHexRange, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    WxEditLuid = new wxTextCtrl(page, ID_WXEDITLUID, wxEmptyString);
    WxEditLuid->SetToolTip(_("Logical Unit ID, user defined number to uniquely identify device"));
    luidBox->Add(WxEditLuid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Row 2: serial devices.
    auto* row2 = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row2, 0, wxEXPAND | wxALL, 5);
    WxStaticBoxConSerial = new wxStaticBox(page, ID_WXSTATICBOXCONSERIAL, _("Serial Devices"));
    WxStaticBoxConSerial->SetFont(Verdana(9));
    auto* serialBox = new wxStaticBoxSizer(WxStaticBoxConSerial, wxVERTICAL);
    row2->Add(serialBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    WxStaticConSerialFound =
        AddFoundLine(page, serialBox, ID_WXSTATICCONSERIALFOUND, _("Serial Readers Found:"));

    auto* serLine2 = new wxBoxSizer(wxHORIZONTAL);
    serialBox->Add(serLine2, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT, 5);
    // The same 25-pixel indent as the found line, so the serial list lines up under its label.
    serLine2->Add(25, 0, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    WxChoiceConSerialAdrList =
        new wxChoice(page, ID_WXCHOICECONSERIALADRLIST, wxDefaultPosition, wxSize(330, -1));
    serLine2->Add(WxChoiceConSerialAdrList, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    serLine2->Add(9, 0, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    WxButtonConSerialScan = ReaderButton(page, ID_WXBUTTONCONSERIALSCAN, _("Scan/Connect"));
    serLine2->Add(WxButtonConSerialScan, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // The COM range: label and spins touch each other.
    auto* serLine3 = new wxBoxSizer(wxHORIZONTAL);
    serialBox->Add(serLine3, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    WxStaticConSerialCom = new wxStaticText(page, ID_WXSTATICCONSERIALCOM, _("COM"),
                                            wxDefaultPosition, wxSize(33, -1));
    WxStaticConSerialCom->SetFont(Verdana(9));
    serLine3->Add(WxStaticConSerialCom, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 5);
    // GTK draws a spin control with its two arrow buttons beside the number; at the 77 pixel
    // width the number would be cut, so the width is the control's own best width.
    WxSpinConSerialComFrom = new wxSpinCtrl(page, ID_WXSPINCONSERIALCOMFROM, "1", wxDefaultPosition,
                                            wxDefaultSize, wxSP_ARROW_KEYS, 1, 255, 1);
    // The From spin starts at 1 and accepts 1 to 255. It has no side borders, so it touches the
    // COM label.
    serLine3->Add(WxSpinConSerialComFrom, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    WxStaticConSerialThru =
        new wxStaticText(page, ID_WXSTATICCONSERIALTHRU, _("thru COM"), wxDefaultPosition,
                         wxSize(67, -1), wxALIGN_CENTRE_HORIZONTAL);
    WxStaticConSerialThru->SetFont(Verdana(9));
    serLine3->Add(WxStaticConSerialThru, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    // Thru accepts 2 to 256 and starts at 8, so the spins open on the 1 to 8 range that the first
    // preset button also sets.
    WxSpinConSerialComThru = new wxSpinCtrl(page, ID_WXSPINCONSERIALCOMTHRU, "8", wxDefaultPosition,
                                            wxDefaultSize, wxSP_ARROW_KEYS, 2, 256, 8);
    serLine3->Add(WxSpinConSerialComThru, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT,
                  5);
    serLine3->Add(5, 0, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    // Both preset buttons have the same fixed 79-pixel width, which the spacer before 1 .. 256
    // relies on to line them up.
    WxButtonConSerialCOM18 = new wxButton(page, ID_WXBUTTONCONSERIALCOM18, _("1 .. 8"),
                                          wxDefaultPosition, wxSize(79, -1));
    WxButtonConSerialCOM18->SetFont(Verdana(9));
    serLine3->Add(WxButtonConSerialCOM18, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    serLine3->Add(4, 0, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    WxButtonConSerialDisconnect =
        ReaderButton(page, ID_WXBUTTONCONSERIALDISCONNECT, _("Disconnect"));
    serLine3->Add(WxButtonConSerialDisconnect, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // "1 .. 256" sits under "1 .. 8": a spacer as wide as the COM range before it.
    auto* serLine4 = new wxBoxSizer(wxHORIZONTAL);
    serialBox->Add(serLine4, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    WxButtonConSerialCOM1255 = new wxButton(page, ID_WXBUTTONCONSERIALCOM1255, _("1 .. 256"),
                                            wxDefaultPosition, wxSize(79, -1));
    WxButtonConSerialCOM1255->SetFont(Verdana(9));
    // Adds up the width the COM range takes in the line above: the label and its 5-pixel left
    // border, both spins at best width, the thru label, the Thru spin's 5-pixel right border, the
    // 5-pixel spacer with its 10 pixels of borders, and the 1 .. 8 button's 5-pixel left border.
    const int rangeWidth =
        WxStaticConSerialCom->GetBestSize().x + 5 + WxSpinConSerialComFrom->GetBestSize().x +
        WxStaticConSerialThru->GetSize().x + WxSpinConSerialComThru->GetBestSize().x + 5 + 15 + 5;
    // With a 33-pixel label, a 67-pixel thru label and 100-pixel spins, rangeWidth is
    // 33+5+100+67+100+5+15+5 = 330. The 136 floor applies only when everything measures narrower.
    serLine4->Add(std::max(136, rangeWidth), 0, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    serLine4->Add(WxButtonConSerialCOM1255, 0, wxALIGN_CENTER_VERTICAL, 0);
    // Balances the Disconnect end of the line above: its best width, the 4-pixel spacer, and 20
    // pixels of borders (10 each for the spacer and the button). This keeps the centred line with
    // 1 .. 256 under 1 .. 8.
    serLine4->Add(WxButtonConSerialDisconnect->GetBestSize().x + 4 + 20, 0, 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Nothing is connected yet: there is nothing to disconnect.
    WxButtonConUsbDisconnect->Disable();
    WxButtonConSerialDisconnect->Disable();

    // Row 3: the connected model.
    WxStaticPartNumber = new wxStaticText(page, ID_WXSTATICPARTNUMBER, wxEmptyString);
    // Starts with no text and no fixed width, so it takes the width of whatever text is set on it.
    column->Add(WxStaticPartNumber, 0, wxALL, 5);
}

// Preset that sets the COM search range back to 1 through 8.
void Frame1::WxButtonConSerialCOM18Click(wxCommandEvent& WXUNUSED(event)) {
    WxSpinConSerialComFrom->SetValue(1);
    WxSpinConSerialComThru->SetValue(8);
}

// Sets the widest range: From at its minimum of 1 and Thru at its maximum of 256.
void Frame1::WxButtonConSerialCOM1255Click(wxCommandEvent& WXUNUSED(event)) {
    WxSpinConSerialComFrom->SetValue(1);
    WxSpinConSerialComThru->SetValue(256);
}

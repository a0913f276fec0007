/*
 * Builds the reader texts shown in the Connect list and the status bar, giving each reader a
 * one-based number, hexadecimal firmware, and LUID in decimal and hexadecimal.
 */
#include "reader/ConnectionRules.h"

#include <wx/translation.h>

wxString FirmwareText(unsigned firmware) {
    // Bits above 15 are dropped; for example, 0x1213 gives "2.1.3".
    return wxString::Format("%X.%X.%X", (firmware >> 8) & 0xFF, (firmware >> 4) & 0xF,
                            firmware & 0xF);
}

wxString ReaderListEntry(int reader, unsigned firmware, int luid, const wxString& port) {
    // Library index 1 becomes "#02 ".
    const wxString number = wxString::Format("#%02d ", reader + 1);
    const wxString rest =
        wxString::Format(_("Firmware:%s LUID:%d/0x%04X "), FirmwareText(firmware), luid, luid);
    // An empty port, as for a USB reader, leaves the number followed directly by the firmware
    // text.
    return port.empty() ? number + rest : number + port + " " + rest;
}

wxString UsbStatusText(int reader, int luid) {
    return wxString::Format(_("USB #%02d LUID:%d/0x%04X"), reader + 1, luid, luid);
}

wxString SerialStatusText(const wxString& port, int luid) {
    return wxString::Format(_("Serial %s LUID:%d/0x%04X"), port, luid, luid);
}

// Texts the Connect page and the status bar show for a reader; no window needed.
#pragma once

#include <wx/string.h>

/// A firmware word as "major.minor.build" in hexadecimal: bits 15-8, 7-4 and 3-0.
wxString FirmwareText(unsigned firmware);

/// A reader's list entry: "#02 Firmware:2.1.3 LUID:7/0x0007 " for library reader index 1, with
/// the port name after the number for a serial reader ("#01 COM3 Firmware:...").
wxString ReaderListEntry(int reader, unsigned firmware, int luid, const wxString& port);

/// The status bar's connection text: "USB #02 LUID:7/0x0007" (by library reader index) or
/// "Serial COM3 LUID:7/0x0007".
wxString UsbStatusText(int reader, int luid);
wxString SerialStatusText(const wxString& port, int luid);

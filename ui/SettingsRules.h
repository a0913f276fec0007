// The settings file "Zentrik.txt": four lines of decimal integers (first serial port, last
// serial port, window x, window y). Parsing and the position rule need no window.
#pragma once

#include <string>

struct SettingsValues {
    bool havePorts = false;
    int firstPort = 1;
    int lastPort = 8;
    bool havePosition = false;
    int x = 0;
    int y = 0;
};

/// Reads the file's text: the first pair gives the ports (swapped when the first is the
/// greater), the second pair the position. A pair that does not read is skipped; the second
/// pair is still tried after a bad first pair, as the file is read as a stream.
SettingsValues ParseSettings(const std::string& text);

/// The four lines written on close.
std::string FormatSettings(int firstPort, int lastPort, int x, int y);

/// A saved position is used only if it keeps the window on the display: at most 19 pixels off
/// the left or top edge, and its centre inside the display's client area.
bool PositionAccepted(int x, int y, int width, int height, int areaLeft, int areaTop, int areaWidth,
                      int areaHeight);

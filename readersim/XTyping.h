// The vantorsim tool typing a USB reader's keystrokes into the focused window of an X desktop,
// as the reader would as a keyboard. XTest and Xlib are loaded when needed (dlopen), so the
// tool runs without them and without a display; the library libVantorAPI.so never uses X.
#pragma once

#include "readersim/UsbOutput.h"

#include <string>
#include <vector>

namespace readersim {

/// Types the actions on the display named by $DISPLAY, holding each key and waiting after it
/// as the actions say. False with *why ("no X display (DISPLAY is not set)", "libXtst.so.6
/// cannot be loaded: ...", "the X server has no XTEST extension") when nothing was typed.
bool TypeOnX(const std::vector<KeyAction>& actions, std::string* why);

} // namespace readersim

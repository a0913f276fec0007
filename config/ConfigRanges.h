// Whether the configuration in the library's image fits a reader kind: a template may hold
// values the reader would cut or refuse (eleven keystrokes for a USB field that holds eight),
// and a program that took them would flash something else than the file says. No window.
#pragma once

#include <string>

class Device;

/// The first value in the library's image that a reader of the kind (serial or USB) does not
/// take, named with its value and the range: "field 3 key-count 16: a USB reader holds 0..8".
/// Empty when every value fits. Reads the image with the library's getters, raw, before any
/// cutting to the capacity.
std::string ImageOutOfRange(Device& device, bool serial);

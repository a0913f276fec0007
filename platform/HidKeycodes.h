// Which key of the host's keyboard a USB HID keyboard usage is: the X11 hardware keycode
// (Linux evdev KEY_* + 8). The window predicts through it what GDK's keymap makes of a USB
// reader's keystrokes, and vantorsim types through it with XTest. Header only, so the
// simulator can use it without linking the program's libraries.
#pragma once

namespace platform {

/// The X11 keycode of a USB HID keyboard usage; 0 for a usage without a key. 0xB6 / 0xB7
/// ("<" and ">" on their own usages) give the comma / period key they are shifted on.
inline int XKeycodeOfHidUsage(int usage) {
    // Linux evdev codes of the HID keyboard usages 0x00..0x67 (the kernel's HID input table).
    static const unsigned char kEvdev[0x68] = {
        0,   0,   0,   0,  30, 48,  46,  32,  18,  33,  34,  35,  23,  36,  37,  38,  // 0x00
        50,  49,  24,  25, 16, 19,  31,  20,  22,  47,  17,  45,  21,  44,  2,   3,   // 0x10
        4,   5,   6,   7,  8,  9,   10,  11,  28,  1,   14,  15,  57,  12,  13,  26,  // 0x20
        27,  43,  43,  39, 40, 41,  51,  52,  53,  58,  59,  60,  61,  62,  63,  64,  // 0x30
        65,  66,  67,  68, 87, 88,  99,  70,  119, 110, 102, 104, 111, 107, 109, 106, // 0x40
        105, 108, 103, 69, 98, 55,  74,  78,  96,  79,  80,  81,  75,  76,  77,  71,  // 0x50
        72,  73,  82,  83, 86, 127, 116, 117,                                         // 0x60
    };
    constexpr int kX11Offset = 8;
    if (usage == 0xB6)
        usage = 0x36;
    if (usage == 0xB7)
        usage = 0x37;
    if (usage < 0 || usage >= 0x68 || kEvdev[usage] == 0)
        return 0;
    return kEvdev[usage] + kX11Offset;
}

} // namespace platform

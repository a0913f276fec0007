// The key table, the shift pairs and the modifier keys.
#include "keys/KeyTables.h"

#include "keys/TokenView.h"

namespace {

// Codes are the USB HID keyboard usage IDs, except six codes of our own: "<LESSTHAN>" and
// "<GREATERTHAN>" take 0xB6 and 0xB7 (so "<" and ">" are never a shifted comma or period), the
// reader's three keys of its own take 0x01..0x03 and "<NONE>" takes 0x00. Usages 0x32 and 0x48
// have no key.
const KeyTableEntry kKeyTable[kKeyTableSize + 1] = {
    {0x04, "a"},
    {0x05, "b"},
    {0x06, "c"},
    {0x07, "d"},
    {0x08, "e"},
    {0x09, "f"},
    {0x0A, "g"},
    {0x0B, "h"},
    {0x0C, "i"},
    {0x0D, "j"},
    {0x0E, "k"},
    {0x0F, "l"},
    {0x10, "m"},
    {0x11, "n"},
    {0x12, "o"},
    {0x13, "p"},
    {0x14, "q"},
    {0x15, "r"},
    {0x16, "s"},
    {0x17, "t"},
    {0x18, "u"},
    {0x19, "v"},
    {0x1A, "w"},
    {0x1B, "x"},
    {0x1C, "y"},
    {0x1D, "z"},
    {0x1E, "1"},
    {0x1F, "2"},
    {0x20, "3"},
    {0x21, "4"},
    {0x22, "5"},
    {0x23, "6"},
    {0x24, "7"},
    {0x25, "8"},
    {0x26, "9"},
    {0x27, "0"},
    {0x28, "<ENTER>"},
    {0x29, "<ESC>"},
    {0x2A, "<BKSP>"},
    {0x2B, "<TAB>"},
    {0x2C, "<SPACE>"},
    {0xB6, "<LESSTHAN>"},
    {0xB7, "<GREATERTHAN>"},
    {0x2D, "-"},
    {0x2E, "="},
    {0x2F, "["},
    {0x30, "]"},
    {0x31, "\\"},
    {0x33, ";"},
    {0x34, "'"},
    {0x35, "`"},
    {0x36, ","},
    {0x37, "."},
    {0x38, "/"},
    {0x39, "<CAPSLOCK>"},
    {0x3A, "<F1>"},
    {0x3B, "<F2>"},
    {0x3C, "<F3>"},
    {0x3D, "<F4>"},
    {0x3E, "<F5>"},
    {0x3F, "<F6>"},
    {0x40, "<F7>"},
    {0x41, "<F8>"},
    {0x42, "<F9>"},
    {0x43, "<F10>"},
    {0x44, "<F11>"},
    {0x45, "<F12>"},
    {0x46, "<PRNTSCRN>"},
    {0x47, "<SCROLL>"},
    {0x49, "<INSERT>"},
    {0x4A, "<HOME>"},
    {0x4B, "<PGUP>"},
    {0x4C, "<DELETE>"},
    {0x4D, "<END>"},
    {0x4E, "<PGDN>"},
    {0x4F, "<RIGHT>"},
    {0x50, "<LEFT>"},
    {0x51, "<DOWN>"},
    {0x52, "<UP>"},
    {0x53, "<KP_NUMLOCK>"},
    {0x54, "<KP_/>"},
    {0x55, "<KP_*>"},
    {0x56, "<KP_->"},
    {0x57, "<KP_+>"},
    {0x58, "<KP_ENTER>"},
    {0x67, "<KP_=>"},
    {0x59, "<KP_1_END>"},
    {0x5A, "<KP_2_DOWN>"},
    {0x5B, "<KP_3_PGDN>"},
    {0x5C, "<KP_4_LEFT>"},
    {0x5D, "<KP_5>"},
    {0x5E, "<KP_6_RIGHT>"},
    {0x5F, "<KP_7_HOME>"},
    {0x60, "<KP_8_UP>"},
    {0x61, "<KP_9_PGUP>"},
    {0x62, "<KP_0_INS>"},
    {0x63, "<KP_._DEL>"},
    {0x65, "<APPS>"},
    {0x01, "<Special_01>"},
    {0x02, "<Special_02>"},
    {0x03, "<Special_03>"},
    {0x00, "<NONE>"},
    {0x00, nullptr},
};

// 19 pairs, unshifted then shifted; 38 characters in 64 bytes, the rest zero. Comma and period
// have no pair: "<" and ">" are keys of their own.
const char kShiftTable[64] = "1!2@3#4$5%6^7&8*9(0)-_=+[{]}\\|;:'\"/?`~";

const KeyModifier kModifiers[kKeyModifierCount + 1] = {
    {0x02, "Shift+", "Shift"}, {0x01, "Ctrl+", "Ctrl"},   {0x04, "Alt+", "Alt"},
    {0x08, "Gui+", "Gui"},     {0x20, "SHIFT+", "SHIFT"}, {0x10, "CTRL+", "CTRL"},
    {0x40, "ALT+", "ALT"},     {0x80, "GUI+", "GUI"},     {0x00, nullptr, nullptr},
};

} // namespace

const KeyTableEntry* KeyTableAll() {
    return kKeyTable;
}

const char* KeyTableShifts() {
    return kShiftTable;
}

const KeyModifier* KeyModifiers() {
    return kModifiers;
}

bool isPunctuation(char ch, unsigned int& code) {
    code = 0;
    for (const char* pair = kShiftTable; pair[0] != '\0' && pair[1] != '\0'; pair += 2) {
        if (pair[1] != ch)
            continue;
        const wchar_t unshifted[1] = {static_cast<wchar_t>(static_cast<unsigned char>(pair[0]))};
        unsigned int key = 0;
        if (keys_detail::OneTokenViewToScancode(std::wstring_view(unshifted, 1), key)) {
            code = key | 0x0200; // left Shift in the modifier byte
            return true;
        }
    }
    return false;
}

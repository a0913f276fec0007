// Checks of what a reader sends against what a person sees: the keys a configuration can
// press looked up in the desktop's keyboard layout (a keyboard-wedge reader presses US key
// positions, and another layout turns them into other characters), what arrived in the test
// area against what the reader's flash sends.
// No window: the desktop's layout comes in as a function (the window asks GDK for it).
#pragma once

#include "output/ReaderOutput.h"

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

/// What the desktop's keyboard layout types for a hardware key (X11 keycode: evdev code + 8),
/// with or without Shift, in the desktop's Num Lock state: UTF-8 text, empty when the key gives
/// no character at once (a dead key waiting for the next one, a keypad key while Num Lock is
/// off, or no key at all).
using DesktopKeymap = std::function<std::string(int xKeycode, bool shift)>;

/// A character that arrives as another one on this desktop.
struct LayoutMismatch {
    std::string us;      ///< what the reader means: the character of the key on a US layout
    std::string desktop; ///< what this desktop's layout gives for that key ("": a dead key)
    bool digit = false;  ///< a digit, which the keypad option types on other keys
    bool keypad = false; ///< a key of the numeric keypad, which types nothing without Num Lock
};

/// Every key a USB reader with this configuration can press: each enabled field's keystrokes
/// (skip fields included) and each character its track could carry (track 1: blank to "_";
/// tracks 2 and 3: the digits; sentinels and separators only for a field that shows them),
/// and Enter. The keys every card presses come first (sentinels, separators and digits, then
/// the configured keystrokes and Enter), so a line that names only some names those.
std::vector<OutputKey> PossibleKeys(const DeviceConfig& config);

/// The keys whose character on the desktop differs from the US one, each character once, in
/// the order the keys come. Keys that type no character on a US layout are left out.
std::vector<LayoutMismatch> LayoutMismatches(const std::vector<OutputKey>& keys,
                                             const DesktopKeymap& desktop);

/// One line about the keyboard layout: that every character arrives as sent, or which arrive
/// wrong ("the reader types the key for '?' (US); this desktop's layout gives '_'", then the
/// others) and what fixes it: the US layout, and for wrong digits the keypad option.
wxString LayoutLine(const std::vector<LayoutMismatch>& mismatches, bool keypadDigits);

/// The characters a USB output puts into a text box on this desktop: each key through the
/// desktop's layout (what the test area receives; a dead key gives nothing at once).
std::string DesktopTyped(const ReaderOutputResult& output, const DesktopKeymap& desktop);

/// What a person is told after a card was typed into the test area.
struct ArrivalCheck {
    enum Kind {
        Same,       ///< arrived as the reader's flash sends it, and the window's edits agree
        NotWritten, ///< arrived as the flash sends it; the window's edits send something else
        Layout,     ///< the desktop's keyboard layout changed characters on the way
        Differs,    ///< something else: a character lost or added, the focus moved away
    } kind = Same;
    wxString line;    ///< the whole verdict: what differs, why, and the fix
    wxString summary; ///< short enough for the status bar: what, its reason, where the rest is
};

/// Compares `arrived` (the test area's new text) with what the reader's flash sends for the
/// card (`flash`) and with what the window's edited configuration would send (`edited`).
/// `desktop` is the desktop's layout (null: a serial reader, whose text no layout touches).
ArrivalCheck CheckArrival(const std::string& arrived, const ReaderOutputResult& flash,
                          const ReaderOutputResult& edited, const DesktopKeymap& desktop);

/// Whether two configurations make a reader of kind `serial` send the same (keystrokes or
/// bytes, quiet mode) for `card`, or, without a card, for every sample card.
bool SendsTheSame(const DeviceConfig& a, const DeviceConfig& b, const CardTracks* card,
                  bool serial);

// A reader configuration in words: the items `zentrikctl show` prints, and the item-by-item
// comparison behind `diff`, `apply --dry-run` and the check of what a flash read back (in
// zentrikctl and the window alike). All come from one list of items, so they cannot disagree.
#pragma once

#include "config/ConfigImage.h"

#include <string>
#include <vector>

/// One configuration item: its name ("field 3 offset"), the value in words ("5") and the value
/// that decides equality (the keystroke bytes rather than their token text, which may leave
/// a keystroke out).
struct ConfigItem {
    std::string name;
    std::string text;
    std::string compare;
    bool isLuid = false;
};

/// The items of a configuration, in the order `show` prints them. `serial` says how the key
/// bytes are read (USB keystroke words or serial characters).
std::vector<ConfigItem> ConfigItems(const DeviceConfig& config, bool serial);

/// "name: value" lines, one per item.
std::string ConfigLines(const std::vector<ConfigItem>& items);

/// One item that differs between two configurations, in the words of `show`.
struct ConfigDifference {
    std::string item;
    std::string a, b;
};

/// The items that differ (the logical unit id only when withLuid). Keystrokes whose token
/// texts agree but whose bytes do not are shown as their bytes.
std::vector<ConfigDifference> ConfigDifferenceItems(const std::vector<ConfigItem>& a,
                                                    const std::vector<ConfigItem>& b,
                                                    bool withLuid);

/// One line "name: valueA -> valueB" for each item that differs (the logical unit id only
/// when withLuid).
std::vector<std::string> ConfigDifferences(const std::vector<ConfigItem>& a,
                                           const std::vector<ConfigItem>& b, bool withLuid);

/// "usb" or "serial".
const char* KindKey(bool serial);

/// The text a configuration's digest is made of: "kind: usb" (or serial), then one line
/// "name: value" for every item but the logical unit id, keystrokes as their bytes in
/// hexadecimal. Two configurations with the same text flash the same reader the same way.
std::string DigestText(const std::vector<ConfigItem>& items, bool serial);

/// An LED colour in words: "Off", "Red", "Green", "Amber" ("colour N" for another value).
std::string ColourText(int colour);
/// A beeper value in the words of the window's beep choices: "0 Silent", "1 Short Beep",
/// "2 Long Beeps".
std::string BeeperText(unsigned value);
/// A field's key bytes in use, in hexadecimal ("1E00").
std::string KeyBytesHex(const UserField& field, bool serial);
/// A field's keystrokes as token text (UTF-8).
std::string TokenText(const UserField& field, bool serial);

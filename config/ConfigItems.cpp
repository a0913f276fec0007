// A configuration in words, item by item, and compared item by item: what zentrikctl shows,
// the digest is made of, and what a flash's read-back is checked against.
#include "config/ConfigItems.h"

#include "config/FieldRules.h"

#include <cstdio>

namespace {

// Indexed by colour value 0..3; ColourText checks the range before indexing.
const char* const kColours[] = {"Off", "Red", "Green", "Amber"};
// LED states in the library's order, as items.
const char* const kStateNames[] = {"ready", "start swipe", "good read", "bad read", "sending data"};

std::string Number(long v) {
    return std::to_string(v);
}

// digits sets a minimum width, so Hex(0x1F, 4) gives "0x001F". A wider value is not cut.
std::string Hex(unsigned v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", digits, v);
    return buf;
}

std::string YesNo(bool v) {
    return v ? "yes" : "no";
}

std::string OnOff(bool v) {
    return v ? "on" : "off";
}

// Bit t is track t+1, lowest first: bits 0b101 give "1 3" and 0 gives "none". Bits above bit 2 are
// not looked at.
std::string TracksText(int bits) {
    std::string out;
    for (int t = 0; t < 3; ++t)
        if (bits & (1 << t))
            out += (out.empty() ? "" : " ") + Number(t + 1);
    return out.empty() ? "none" : out;
}

/// The termination character as the Fields page shows it for the field's track, with its code.
std::string TermText(int code, int track) {
    if (code == VANTOR_TERM_NONE)
        return "none";
    const wxString shown = TermCodeToText(code, CharsetForTrack(track, 0));
    // When the conversion has no text for the code, only "(code N)" remains.
    const std::string text = shown.empty() ? "" : std::string(shown.utf8_str()) + " ";
    return text + "(code " + Number(code) + ")";
}

/// The keystrokes as token text; bytes that make no token at all are shown as they are.
std::string KeysText(const UserField& f, bool serial) {
    const std::string text = TokenText(f, serial);
    // A non-empty text is used even when some keystrokes were left out of it. The keys item's
    // compare value still holds all the bytes.
    if (!text.empty())
        return text;
    const std::string hex = KeyBytesHex(f, serial);
    // Bytes with no token at all give, for example, "(bytes 1E00)"; a count of 0 gives "(none)".
    return hex.empty() ? "(none)" : "(bytes " + hex + ")";
}

} // namespace

std::string ColourText(int colour) {
    // Any other value is shown with its number, so 7 gives "colour 7".
    return colour >= 0 && colour < 4 ? kColours[colour] : "colour " + Number(colour);
}

std::string BeeperText(unsigned value) {
    const unsigned count = value & VANTOR_BEEP_COUNT_MASK;
    const bool isLong = (value & VANTOR_BEEP_LONG) != 0;
    if (count == 0 && !isLong)
        return "0 Silent";
    // Plural unless the count is 1: "1 Short Beep", "2 Long Beeps". A count of 0 with the long
    // flag set gives "0 Long Beeps", not Silent.
    return Number(count) + (isLong ? " Long Beep" : " Short Beep") + (count == 1 ? "" : "s");
}

std::string KeyBytesHex(const UserField& f, bool serial) {
    std::string hex;
    // Only the bytes in use are shown, two digits each, so a USB keystroke takes four digits, low
    // byte first.
    const int used = KeyBytesInUse(f.keyCount, serial);
    for (int b = 0; b < used; ++b) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", f.keydata[b]);
        hex += buf;
    }
    return hex;
}

std::string TokenText(const UserField& f, bool serial) {
    // The UTF-8 buffer is a temporary; it is copied into the returned string within this
    // expression.
    return KeyBytesToTokenText(f.keydata, f.keyCount, serial).utf8_str().data();
}

std::vector<ConfigItem> ConfigItems(const DeviceConfig& c, bool serial) {
    std::vector<ConfigItem> items;
    auto add = [&](const std::string& name, const std::string& text, bool luid = false) {
        // text and compare get the same words, so for every item except the keys, equality is by
        // what show prints.
        items.push_back({name, text, text, luid});
    };
    // Shown in decimal and as its low 16 bits in hex, so 4660 gives "4660 (0x1234)". It is marked
    // as the luid so the differences and the digest can leave it out.
    add("luid", Number(c.luid) + " (" + Hex(c.luid & 0xFFFF, 4) + ")", true);
    add("tracks enabled", TracksText(c.TrackEnables));
    add("quiet mode", OnOff(c.quietMode));
    add("numeric keypad", OnOff(c.numericKeypad));
    add("key press time", Number(c.keyPressMs) + " ms");
    add("key release time", Number(c.keyReleaseMs) + " ms");
    for (int s = 0; s < VANTOR_LED_STATES; ++s)
        add(std::string("led ") + kStateNames[s], ColourText(c.led[s]));
    add("beep good read", BeeperText(c.goodReadBeeper));
    add("beep bad read", BeeperText(c.badReadBeeper));
    for (int i = 1; i <= kUserFieldCount; ++i) {
        const UserField& f = c.Field[i];
        const std::string p = "field " + Number(i) + " ";
        add(p + "enable", YesNo(f.enable));
        add(p + "skip", YesNo(f.skip));
        add(p + "track", f.track == 0 ? "off" : Number(f.track));
        add(p + "track field", f.magField == 0 ? "whole track" : Number(f.magField));
        add(p + "offset", Number(f.offset));
        add(p + "length", Number(f.length));
        add(p + "termination", TermText(f.term, f.track));
        add(p + "show sentinels and separators", YesNo(f.showSepSen));
        add(p + "show lrc", YesNo(f.showLRC));
        add(p + "ignore lrc errors", YesNo(f.ignoreLRC));
        // Equal keystrokes are equal bytes; the token text may leave an unknown one out.
        items.push_back({p + "keys", KeysText(f, serial), KeyBytesHex(f, serial), false});
    }
    return items;
}

std::string ConfigLines(const std::vector<ConfigItem>& items) {
    std::string out;
    for (const ConfigItem& item : items)
        out += item.name + ": " + item.text + "\n";
    return out;
}

std::vector<ConfigDifference> ConfigDifferenceItems(const std::vector<ConfigItem>& a,
                                                    const std::vector<ConfigItem>& b,
                                                    bool withLuid) {
    std::vector<ConfigDifference> out;
    // Items are paired by position, which holds when both lists come from ConfigItems. Items past
    // the end of the shorter list are not compared.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if ((a[i].isLuid && !withLuid) || a[i].compare == b[i].compare)
            continue;
        std::string left = a[i].text, right = b[i].text;
        // Keystrokes whose token texts agree but whose bytes don't: show the bytes.
        if (left == right) {
            left = "bytes " + a[i].compare;
            right = "bytes " + b[i].compare;
        }
        out.push_back({a[i].name, left, right});
    }
    return out;
}

std::vector<std::string> ConfigDifferences(const std::vector<ConfigItem>& a,
                                           const std::vector<ConfigItem>& b, bool withLuid) {
    std::vector<std::string> out;
    for (const ConfigDifference& d : ConfigDifferenceItems(a, b, withLuid))
        out.push_back(d.item + ": " + d.a + " -> " + d.b);
    return out;
}

const char* KindKey(bool serial) {
    return serial ? "serial" : "usb";
}

std::string DigestText(const std::vector<ConfigItem>& items, bool serial) {
    // The kind comes first, so equal items read from a USB reader and a serial reader give
    // different texts. Keys enter as hex bytes through compare.
    std::string text = std::string("kind: ") + KindKey(serial) + "\n";
    for (const ConfigItem& item : items)
        if (!item.isLuid)
            text += item.name + ": " + item.compare + "\n";
    return text;
}

// A configuration in words, as JSON, and compared item by item.
#include "cli/ConfigText.h"

#include "cli/Sha256.h"
#include "config/FieldRules.h"

#include <cstdio>

namespace cli {
namespace {

const char* const kColours[] = {"Off", "Red", "Green", "Amber"};
// LED states in the library's order, as items and as JSON keys.
const char* const kStateNames[] = {"ready", "start swipe", "good read", "bad read", "sending data"};
const char* const kStateKeys[] = {"ready", "startSwipe", "goodRead", "badRead", "sendingData"};

std::string Number(long v) {
    return std::to_string(v);
}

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

std::string ColourText(int colour) {
    return colour >= 0 && colour < 4 ? kColours[colour] : "colour " + Number(colour);
}

/// A beeper value in the words of the window's beep choices: "0 Silent", "1 Short Beep",
/// "2 Long Beeps".
std::string BeeperText(unsigned value) {
    const unsigned count = value & VANTOR_BEEP_COUNT_MASK;
    const bool isLong = (value & VANTOR_BEEP_LONG) != 0;
    if (count == 0 && !isLong)
        return "0 Silent";
    return Number(count) + (isLong ? " Long Beep" : " Short Beep") + (count == 1 ? "" : "s");
}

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
    const std::string text = shown.empty() ? "" : std::string(shown.utf8_str()) + " ";
    return text + "(code " + Number(code) + ")";
}

std::string KeyBytesHex(const UserField& f, bool serial) {
    std::string hex;
    const int used = KeyBytesInUse(f.keyCount, serial);
    for (int b = 0; b < used; ++b) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", f.keydata[b]);
        hex += buf;
    }
    return hex;
}

std::string TokenText(const UserField& f, bool serial) {
    return KeyBytesToTokenText(f.keydata, f.keyCount, serial).utf8_str().data();
}

/// The keystrokes as token text; bytes that make no token at all are shown as they are.
std::string KeysText(const UserField& f, bool serial) {
    const std::string text = TokenText(f, serial);
    if (!text.empty())
        return text;
    const std::string hex = KeyBytesHex(f, serial);
    return hex.empty() ? "(none)" : "(bytes " + hex + ")";
}

} // namespace

std::vector<ConfigItem> ConfigItems(const DeviceConfig& c, bool serial) {
    std::vector<ConfigItem> items;
    auto add = [&](const std::string& name, const std::string& text, bool luid = false) {
        items.push_back({name, text, text, luid});
    };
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

namespace {

/// The code point of the UTF-8 sequence at text[i] and its length; length 0 when the bytes
/// there are not valid UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
unsigned DecodeUtf8(const std::string& text, size_t i, size_t* length) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    *length = 0;
    size_t n;
    unsigned cp, min;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > text.size())
        return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char d = static_cast<unsigned char>(text[i + k]);
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *length = n;
    return cp;
}

void AppendEscape(std::string& out, unsigned unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", unit);
    out += buf;
}

} // namespace

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        switch (ch) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (ch < 0x20 || ch == 0x7F) {
                AppendEscape(out, ch);
            } else if (ch < 0x80) {
                out += static_cast<char>(ch);
            } else {
                size_t length;
                const unsigned cp = DecodeUtf8(text, i, &length);
                if (length == 0) {
                    AppendEscape(out, 0xFFFD);
                } else if (cp >= 0x10000) {
                    AppendEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
                    AppendEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
                    i += length - 1;
                } else {
                    AppendEscape(out, cp);
                    i += length - 1;
                }
            }
        }
    }
    return out + "\"";
}

std::string ConfigJson(const DeviceConfig& c, bool serial, const std::string& readerJson) {
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    auto beeper = [&](unsigned v) {
        return "{\"count\": " + Number(v & VANTOR_BEEP_COUNT_MASK) +
               ", \"long\": " + b((v & VANTOR_BEEP_LONG) != 0) +
               ", \"text\": " + JsonString(BeeperText(v)) + "}";
    };
    std::string out = "{\n";
    if (!readerJson.empty())
        out += "  \"reader\": " + readerJson + ",\n";
    out += "  \"luid\": " + Number(c.luid) + ",\n";
    std::string tracks;
    for (int t = 0; t < 3; ++t)
        if (c.TrackEnables & (1 << t))
            tracks += (tracks.empty() ? "" : ", ") + Number(t + 1);
    out += "  \"tracksEnabled\": [" + tracks + "],\n";
    out += "  \"quietMode\": " + b(c.quietMode) + ",\n";
    out += "  \"numericKeypad\": " + b(c.numericKeypad) + ",\n";
    out += "  \"keyPressMs\": " + Number(c.keyPressMs) + ",\n";
    out += "  \"keyReleaseMs\": " + Number(c.keyReleaseMs) + ",\n";
    out += "  \"leds\": {";
    for (int s = 0; s < VANTOR_LED_STATES; ++s)
        out += std::string(s ? ", " : "") + "\"" + kStateKeys[s] +
               "\": " + JsonString(ColourText(c.led[s]));
    out += "},\n";
    out += "  \"beeps\": {\"goodRead\": " + beeper(c.goodReadBeeper) +
           ", \"badRead\": " + beeper(c.badReadBeeper) + "},\n";
    out += "  \"fields\": [\n";
    for (int i = 1; i <= kUserFieldCount; ++i) {
        const UserField& f = c.Field[i];
        out += "    {\"field\": " + Number(i) + ", \"enable\": " + b(f.enable) +
               ", \"skip\": " + b(f.skip) + ", \"track\": " + Number(f.track) +
               ", \"trackField\": " + Number(f.magField) + ", \"offset\": " + Number(f.offset) +
               ", \"length\": " + Number(f.length) + ", \"termination\": " +
               (f.term == VANTOR_TERM_NONE ? std::string("null") : Number(f.term)) +
               ", \"showSentinelsAndSeparators\": " + b(f.showSepSen) +
               ", \"showLrc\": " + b(f.showLRC) + ", \"ignoreLrcErrors\": " + b(f.ignoreLRC) +
               ", \"keys\": " + JsonString(TokenText(f, serial)) +
               ", \"keyBytes\": " + JsonString(KeyBytesHex(f, serial)) + "}" +
               (i < kUserFieldCount ? "," : "") + "\n";
    }
    out += "  ]\n}";
    return out;
}

std::vector<ConfigDifference> ConfigDifferenceItems(const std::vector<ConfigItem>& a,
                                                    const std::vector<ConfigItem>& b,
                                                    bool withLuid) {
    std::vector<ConfigDifference> out;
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
    std::string text = std::string("kind: ") + KindKey(serial) + "\n";
    for (const ConfigItem& item : items)
        if (!item.isLuid)
            text += item.name + ": " + item.compare + "\n";
    return text;
}

std::string ConfigDigest(const std::vector<ConfigItem>& items, bool serial) {
    return Sha256Hex(DigestText(items, serial));
}

} // namespace cli

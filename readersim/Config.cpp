// Flash configuration: factory defaults, value ranges and the text form.
#include "readersim/Config.h"

#include "readersim/Text.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace readersim {

namespace {

// A FieldAttr pairs a text name and an inclusive range with a pointer to an int member of
// FieldConfig. The one table then drives equality, writing, parsing, and get and set by name.
struct FieldAttr {
    const char* name;
    int FieldConfig::*member;
    int min;
    int max;
};

// The field attributes in the order the file writes them.
const FieldAttr kFieldAttrs[] = {
    {"enable", &FieldConfig::enable, 0, 1},
    {"skip", &FieldConfig::skip, 0, 1},
    {"show-sep-sen", &FieldConfig::showSepSen, 0, 1},
    {"ignore-lrc", &FieldConfig::ignoreLRC, 0, 1},
    {"show-lrc", &FieldConfig::showLRC, 0, 1},
    {"track", &FieldConfig::track, 0, 3},
    {"mag-field", &FieldConfig::magField, 0, 127},
    {"offset", &FieldConfig::offset, 0, 127},
    {"length", &FieldConfig::length, 0, 127},
    {"term", &FieldConfig::term, 0, 255},
    {"key-count", &FieldConfig::keyCount, 0, kKeyBytes},
};

// A DeviceAttr is the same pairing, for the int members of ReaderConfig itself.
struct DeviceAttr {
    const char* name;
    int ReaderConfig::*member;
    int min;
    int max;
};

// This order is the order in which device lines are written. ParseConfigText accepts them in any
// order.
const DeviceAttr kDeviceAttrs[] = {
    {"luid", &ReaderConfig::luid, 0, 0xFFFF},
    {"track-enables", &ReaderConfig::trackEnables, 0, 7},
    {"quiet-mode", &ReaderConfig::quietMode, 0, 1},
    {"numeric-keypad", &ReaderConfig::numericKeypad, 0, 1},
    {"key-press-ms", &ReaderConfig::keyPressMs, 0, 0xFFFF},
    {"key-release-ms", &ReaderConfig::keyReleaseMs, 0, 0xFFFF},
};

// The index of each name is the LED state index. It is used to name states when writing and to map
// names back when parsing.
const char* const kLedNames[kLedStates] = {"ready", "start-swipe", "good-read", "bad-read",
                                           "sending"};

// Beeper values: up to 15 beeps, short or long.
bool ValidBeeper(int v) {
    // The low four bits hold the count and 0x80 may be set, while bits 4 to 6 must be clear. So
    // 0x82 is valid and 0x12 is not.
    return v >= 0 && v <= 0x8F && (v & 0x70) == 0;
}

// The magic word, with kFormatVersion, forms the first non-comment line of every configuration
// file.
const char kMagic[] = "zentrik-config";
constexpr int kFormatVersion = 1;

} // namespace

// Only fields 1 to kFieldCount are compared, index 0 never. The comparison covers the table
// attributes, all key bytes, the device attributes, the LEDs and both beepers, and members outside
// these are ignored.
bool operator==(const ReaderConfig& a, const ReaderConfig& b) {
    for (int i = 1; i <= kFieldCount; ++i) {
        for (const FieldAttr& at : kFieldAttrs)
            if (a.field[i].*at.member != b.field[i].*at.member)
                return false;
        if (std::memcmp(a.field[i].keydata, b.field[i].keydata, kKeyBytes) != 0)
            return false;
    }
    for (const DeviceAttr& at : kDeviceAttrs)
        if (a.*at.member != b.*at.member)
            return false;
    for (int s = 0; s < kLedStates; ++s)
        if (a.led[s] != b.led[s])
            return false;
    return a.beepGood == b.beepGood && a.beepBad == b.beepBad;
}

// The luid is cut to its low 16 bits, so 0x12345 becomes 0x2345. Key bytes and the field
// attributes not set below keep FieldConfig's own defaults.
ReaderConfig FactoryDefaults(int luid) {
    ReaderConfig c;
    // Fields 1 to 3 send tracks 1 to 3 whole, sentinels and separators included; the others are
    // off until someone configures them.
    for (int i = 1; i <= kFieldCount; ++i) {
        FieldConfig& f = c.field[i];
        f.enable = i <= 3 ? 1 : 0;
        f.track = i <= 3 ? i : 0;
        f.magField = 0;
        f.offset = 0;
        // Fields 1 to 3 get length 106; the rest get 1.
        f.length = i <= 3 ? 106 : 1;
        f.term = kTermNone;
        f.showSepSen = i <= 3 ? 1 : 0;
    }
    c.trackEnables = 7;
    const int leds[kLedStates] = {1, 3, 2, 1, 3}; // Red, Amber, Green, Red, Amber
    for (int s = 0; s < kLedStates; ++s)
        c.led[s] = leds[s];
    c.beepGood = EncodeBeeper(1, false);
    c.beepBad = EncodeBeeper(2, false);
    c.quietMode = 1;
    c.numericKeypad = 0;
    c.keyPressMs = 4;
    c.keyReleaseMs = 4;
    // The mask keeps the luid inside the 0 to 0xFFFF range that the luid table entry enforces.
    c.luid = luid & 0xFFFF;
    return c;
}

// name is a bare attribute name such as "offset", not "field2.offset". Only the range is checked,
// and an unknown name gives false.
bool ValidFieldValue(const char* name, int value) {
    for (const FieldAttr& at : kFieldAttrs)
        if (std::strcmp(at.name, name) == 0)
            return value >= at.min && value <= at.max;
    return false;
}

namespace {

// Finds the value called name; *min and *max receive its range. Key bytes are handled apart.
int* FindValue(ReaderConfig& cfg, const std::string& name, int* min, int* max) {
    // Names are looked up in this order: device attributes, "led" plus one digit, the two beeper
    // names, then "fieldN.attr". The returned pointer points into cfg, so callers read or write
    // through it.
    for (const DeviceAttr& at : kDeviceAttrs)
        if (name == at.name) {
            *min = at.min;
            *max = at.max;
            return &(cfg.*at.member);
        }
    // The digit must be below kLedStates, and colours range from 0 to 3.
    if (name.size() == 4 && name.compare(0, 3, "led") == 0 && name[3] >= '0' &&
        name[3] < '0' + kLedStates) {
        *min = 0;
        *max = 3;
        return &cfg.led[name[3] - '0'];
    }
    *min = 0;
    *max = 0x8F;
    if (name == "beep-good")
        return &cfg.beepGood;
    if (name == "beep-bad")
        return &cfg.beepBad;
    // For "field2.track", n is 2 (it must be from 1 to kFieldCount) and attr is "track" with range
    // 0 to 3. Names such as "field2.key5" are not in the table, so they return null and are left
    // to FindKeyByte.
    size_t dot = name.find('.');
    int n = 0;
    if (name.compare(0, 5, "field") != 0 || dot == std::string::npos ||
        !ParseNumber(name.substr(5, dot - 5), 1, kFieldCount, &n))
        return nullptr;
    const std::string attr = name.substr(dot + 1);
    for (const FieldAttr& at : kFieldAttrs)
        if (attr == at.name) {
            *min = at.min;
            *max = at.max;
            return &(cfg.field[n].*at.member);
        }
    return nullptr;
}

// "fieldN.keyK": the key byte, or null.
uint8_t* FindKeyByte(ReaderConfig& cfg, const std::string& name) {
    // For "field2.key5", n is 2 and k is 5, with k from 0 to kKeyBytes - 1. The size test refuses
    // "field2.key" when no index follows.
    size_t dot = name.find('.');
    int n = 0, k = 0;
    if (name.compare(0, 5, "field") != 0 || dot == std::string::npos ||
        !ParseNumber(name.substr(5, dot - 5), 1, kFieldCount, &n) ||
        name.compare(dot + 1, 3, "key") != 0 || name.size() <= dot + 4 ||
        !ParseNumber(name.substr(dot + 4), 0, kKeyBytes - 1, &k))
        return nullptr;
    return &cfg.field[n].keydata[k];
}

} // namespace

// The const_cast exists only because the lookups take a non-const reference; nothing is written
// through it here. Named values are tried before key bytes.
bool GetConfigValue(const ReaderConfig& cfg, const std::string& name, int* value) {
    ReaderConfig& c = const_cast<ReaderConfig&>(cfg);
    int min = 0, max = 0;
    if (int* v = FindValue(c, name, &min, &max)) {
        *value = *v;
        return true;
    }
    if (uint8_t* b = FindKeyByte(c, name)) {
        *value = *b;
        return true;
    }
    return false;
}

bool SetConfigValue(ReaderConfig& cfg, const std::string& name, int value) {
    int min = 0, max = 0;
    // Beeper names must also pass ValidBeeper: 0x12 is inside 0 to 0x8F but is still refused. On
    // any failure cfg is left unchanged.
    if (int* v = FindValue(cfg, name, &min, &max)) {
        if (value < min || value > max || (name.compare(0, 4, "beep") == 0 && !ValidBeeper(value)))
            return false;
        *v = value;
        return true;
    }
    if (uint8_t* b = FindKeyByte(cfg, name)) {
        // Key bytes take any value from 0 to 255.
        if (value < 0 || value > 0xFF)
            return false;
        *b = static_cast<uint8_t>(value);
        return true;
    }
    return false;
}

// This is the usual reflected CRC-32, with polynomial 0xEDB88320 and an all-ones start value and
// final xor, computed bit by bit without a table.
uint32_t Crc32(const char* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<unsigned char>(data[i]);
        for (int b = 0; b < 8; ++b)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The output order is fixed: two comment lines, the header, the device line, the device attributes
// in table order, one led line, one beeper line, fields 1 to kFieldCount, then the checksum. Any
// deviceType other than kSerial is written as usb.
std::string WriteConfigText(const ReaderConfig& cfg, int deviceType) {
    std::string out;
    char buf[256];
    out += "# ZentrikConfig reader configuration. Edit with care: the last line is a checksum\n";
    out += "# of everything above it, and a file whose checksum does not match is refused.\n";
    std::snprintf(buf, sizeof buf, "%s %d\n", kMagic, kFormatVersion);
    out += buf;
    out += deviceType == kSerial ? "device serial\n" : "device usb\n";
    for (const DeviceAttr& at : kDeviceAttrs) {
        std::snprintf(buf, sizeof buf, "%s %d\n", at.name, cfg.*at.member);
        out += buf;
    }
    out += "led";
    for (int s = 0; s < kLedStates; ++s) {
        std::snprintf(buf, sizeof buf, " %s=%d", kLedNames[s], cfg.led[s]);
        out += buf;
    }
    std::snprintf(buf, sizeof buf, "\nbeeper good-read=0x%02X bad-read=0x%02X\n", cfg.beepGood,
                  cfg.beepBad);
    out += buf;
    for (int i = 1; i <= kFieldCount; ++i) {
        const FieldConfig& f = cfg.field[i];
        std::snprintf(buf, sizeof buf, "field %d", i);
        out += buf;
        for (const FieldAttr& at : kFieldAttrs) {
            std::snprintf(buf, sizeof buf, " %s=%d", at.name, f.*at.member);
            out += buf;
        }
        // The key is written as 2 * kKeyBytes upper-case hex digits, first byte first. This is the
        // form ParseKeyData reads back.
        out += " key-data=";
        for (int k = 0; k < kKeyBytes; ++k) {
            std::snprintf(buf, sizeof buf, "%02X", f.keydata[k]);
            out += buf;
        }
        out += '\n';
    }
    return WithChecksum(std::move(out));
}

// The checksum line covers every byte of text, comment lines and the final line feed included.
// Editing even a comment therefore makes the file fail CheckChecksummedText.
std::string WithChecksum(std::string text) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "crc32 %08X\n", Crc32(text.data(), text.size()));
    return text + buf;
}

bool CheckChecksummedText(const char* data, size_t size, size_t maxBytes, size_t* bodySize,
                          std::string* error) {
    auto fail = [&](const char* what) {
        if (error)
            *error = what;
        return false;
    };
    if (data == nullptr || size == 0)
        return fail("empty file");
    if (size > maxBytes)
        return fail("file too large");
    // Tab, CR and LF are the only control bytes allowed. Bytes above 0x7E are refused, since c is
    // unsigned here.
    for (size_t i = 0; i < size; ++i) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c != '\n' && c != '\r' && c != '\t' && (c < 0x20 || c > 0x7E))
            return fail("not a text file");
    }
    if (data[size - 1] != '\n')
        return fail("file is truncated (no final line end)");

    // The checksum line is the last line; it covers every byte before it.
    size_t lastStart = size - 1;
    // The final byte is known to be '\n', so this walk stops just after the line feed before it,
    // which is the start of the last line.
    while (lastStart > 0 && data[lastStart - 1] != '\n')
        --lastStart;
    std::vector<std::string> crcWords =
        SplitWords(SplitLines(std::string(data + lastStart, size - lastStart))[0]);
    // The last line must be exactly "crc32" and one eight-character word.
    if (crcWords.size() != 2 || crcWords[0] != "crc32" || crcWords[1].size() != 8)
        return fail("checksum line missing: file truncated or damaged");
    uint32_t stored = 0;
    for (char ch : crcWords[1]) {
        // Upper-case digits only, as written, so that no changed byte goes unnoticed.
        int d = HexDigit(ch);
        if (d < 0 || (ch >= 'a' && ch <= 'f'))
            return fail("checksum line damaged");
        // The stored value is built from the most significant digit down.
        stored = stored * 16 + static_cast<uint32_t>(d);
    }
    // *bodySize is set only when the checksum matches. It counts every byte before the checksum
    // line.
    if (stored != Crc32(data, lastStart))
        return fail("checksum mismatch: file damaged");
    *bodySize = lastStart;
    return true;
}

namespace {

// Splits "name=value"; false when there is no '='.
bool SplitPair(const std::string& token, std::string* name, std::string* value) {
    // The split is at the first '='. An empty name is refused, but an empty value is allowed.
    size_t eq = token.find('=');
    if (eq == std::string::npos || eq == 0)
        return false;
    *name = token.substr(0, eq);
    *value = token.substr(eq + 1);
    return true;
}

// The text must be exactly 2 * kKeyBytes digits, high nibble first, so "0A" gives 10. On failure
// out may be partly written.
bool ParseKeyData(const std::string& hex, uint8_t* out) {
    if (hex.size() != 2 * kKeyBytes)
        return false;
    for (int k = 0; k < kKeyBytes; ++k) {
        int hi = HexDigit(hex[2 * k]);
        int lo = HexDigit(hex[2 * k + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out[k] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
}

// The message gains a "line N: " prefix only for positive lines. This always returns false.
bool Fail(std::string* error, int line, const std::string& what) {
    if (error) {
        *error = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
    }
    return false;
}

} // namespace

// The checksum is checked before anything is parsed, and only the body is read. The body starts at
// byte 0, so line numbers match the file. Both out and deviceType may be null to validate only,
// and neither is written on failure.
bool ParseConfigText(const char* data, size_t size, ReaderConfig* out, int* deviceType,
                     std::string* error) {
    size_t lastStart = 0;
    if (!CheckChecksummedText(data, size, kMaxConfigFileBytes, &lastStart, error))
        return false;

    ReaderConfig cfg;
    // A type of -1 means no device line has been seen yet.
    int type = -1;
    bool seenHeader = false, seenLed = false, seenBeeper = false;
    // These flags run parallel to kDeviceAttrs, by index.
    bool seenDevice[sizeof kDeviceAttrs / sizeof kDeviceAttrs[0]] = {};
    // Index 0 is unused, since fields are numbered from 1.
    bool seenField[kFieldCount + 1] = {};

    std::vector<std::string> lines = SplitLines(std::string(data, lastStart));
    for (size_t ln = 0; ln < lines.size(); ++ln) {
        const int lineNo = static_cast<int>(ln) + 1;
        std::vector<std::string> w = SplitWords(lines[ln]);
        // Blank and comment lines are skipped anywhere, even before the header.
        if (w.empty() || w[0][0] == '#')
            continue;
        if (!seenHeader) {
            int version = 0;
            if (w.size() != 2 || w[0] != kMagic)
                return Fail(error, lineNo, "not a reader configuration file");
            // The version is read with a wide range only so it can be named in the error.
            // "zentrik-config 2" is reported as an unsupported version.
            if (!ParseNumber(w[1], 0, 1000000, &version) || version != kFormatVersion)
                return Fail(error, lineNo, "unsupported format version " + w[1]);
            seenHeader = true;
            continue;
        }
        const std::string& key = w[0];
        if (key == "device") {
            if (type != -1 || w.size() != 2)
                return Fail(error, lineNo, "bad or repeated device line");
            if (w[1] == "usb")
                type = kUsb;
            else if (w[1] == "serial")
                type = kSerial;
            else
                return Fail(error, lineNo, "unknown device type " + w[1]);
            continue;
        }
        bool handled = false;
        for (size_t a = 0; a < sizeof kDeviceAttrs / sizeof kDeviceAttrs[0]; ++a) {
            if (key != kDeviceAttrs[a].name)
                continue;
            int v = 0;
            if (seenDevice[a] || w.size() != 2)
                return Fail(error, lineNo, "bad or repeated " + key + " line");
            if (!ParseNumber(w[1], kDeviceAttrs[a].min, kDeviceAttrs[a].max, &v))
                return Fail(error, lineNo, key + " out of range");
            cfg.*kDeviceAttrs[a].member = v;
            // handled sends the line past the keyword checks below.
            seenDevice[a] = handled = true;
        }
        if (handled)
            continue;
        if (key == "led") {
            bool got[kLedStates] = {};
            // The line needs one STATE=COLOUR pair per state, in any order; for example "led
            // ready=1 start-swipe=3 good-read=2 bad-read=1 sending=3".
            if (seenLed || w.size() != 1 + kLedStates)
                return Fail(error, lineNo, "bad or repeated led line");
            for (size_t t = 1; t < w.size(); ++t) {
                std::string name, value;
                int s = 0, v = 0;
                if (!SplitPair(w[t], &name, &value))
                    return Fail(error, lineNo, "expected STATE=COLOUR");
                while (s < kLedStates && name != kLedNames[s])
                    ++s;
                if (s == kLedStates || got[s])
                    return Fail(error, lineNo, "unknown or repeated LED state " + name);
                if (!ParseNumber(value, 0, 3, &v))
                    return Fail(error, lineNo, "LED colour out of range");
                cfg.led[s] = v;
                got[s] = true;
            }
            seenLed = true;
        } else if (key == "beeper") {
            bool good = false, bad = false;
            // The line needs exactly two pairs, good-read and bad-read, in either order.
            if (seenBeeper || w.size() != 3)
                return Fail(error, lineNo, "bad or repeated beeper line");
            for (size_t t = 1; t < w.size(); ++t) {
                std::string name, value;
                int v = 0;
                if (!SplitPair(w[t], &name, &value) || !ParseNumber(value, 0, 0xFF, &v) ||
                    !ValidBeeper(v))
                    return Fail(error, lineNo, "bad beeper value");
                if (name == "good-read" && !good) {
                    cfg.beepGood = v;
                    good = true;
                } else if (name == "bad-read" && !bad) {
                    cfg.beepBad = v;
                    bad = true;
                } else {
                    return Fail(error, lineNo, "unknown or repeated beeper " + name);
                }
            }
            seenBeeper = true;
        } else if (key == "field") {
            constexpr size_t kAttrCount = sizeof kFieldAttrs / sizeof kFieldAttrs[0];
            int n = 0;
            // The word count is "field", the number, one pair per table attribute and key-data: 2
            // + 11 + 1 = 14. With repeats refused, every attribute must be present.
            if (w.size() != 2 + kAttrCount + 1 || !ParseNumber(w[1], 1, kFieldCount, &n))
                return Fail(error, lineNo, "bad field line");
            if (seenField[n])
                return Fail(error, lineNo, "field " + w[1] + " repeated");
            FieldConfig f;
            // The extra last slot records key-data.
            bool got[kAttrCount + 1] = {};
            for (size_t t = 2; t < w.size(); ++t) {
                std::string name, value;
                if (!SplitPair(w[t], &name, &value))
                    return Fail(error, lineNo, "expected NAME=VALUE");
                if (name == "key-data") {
                    if (got[kAttrCount] || !ParseKeyData(value, f.keydata))
                        return Fail(error, lineNo, "bad key-data");
                    got[kAttrCount] = true;
                    continue;
                }
                size_t a = 0;
                while (a < kAttrCount && name != kFieldAttrs[a].name)
                    ++a;
                if (a == kAttrCount || got[a])
                    return Fail(error, lineNo, "unknown or repeated field attribute " + name);
                int v = 0;
                if (!ParseNumber(value, kFieldAttrs[a].min, kFieldAttrs[a].max, &v))
                    return Fail(error, lineNo, name + " out of range");
                f.*kFieldAttrs[a].member = v;
                got[a] = true;
            }
            // The field is stored only once its whole line has been read, so a bad line never
            // leaves a partly parsed field in cfg.
            cfg.field[n] = f;
            seenField[n] = true;
        } else {
            return Fail(error, lineNo, "unknown line " + key);
        }
    }

    // The presence checks run after the loop, so a file holding only comments fails here, and so
    // does one with any required line missing.
    if (!seenHeader)
        return Fail(error, 0, "not a reader configuration file");
    if (type == -1)
        return Fail(error, 0, "device line missing");
    for (size_t a = 0; a < sizeof kDeviceAttrs / sizeof kDeviceAttrs[0]; ++a)
        if (!seenDevice[a])
            return Fail(error, 0, std::string(kDeviceAttrs[a].name) + " line missing");
    if (!seenLed || !seenBeeper)
        return Fail(error, 0, "led or beeper line missing");
    for (int i = 1; i <= kFieldCount; ++i)
        if (!seenField[i])
            return Fail(error, 0, "field " + std::to_string(i) + " missing");

    // cfg is copied out only after every check has passed.
    if (out)
        *out = cfg;
    if (deviceType)
        *deviceType = type;
    return true;
}

} // namespace readersim

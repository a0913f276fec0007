// zentrikctl's JSON texts and the digest of a configuration.
#include "cli/ConfigText.h"

#include "cli/Sha256.h"

#include <nlohmann/json.hpp>

namespace cli {
namespace {

const char* const kStateKeys[] = {"ready", "startSwipe", "goodRead", "badRead", "sendingData"};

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

/// The text with every byte that is not part of valid UTF-8 replaced by U+FFFD, one for each
/// such byte.
std::string ValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += text[i++];
            continue;
        }
        size_t length;
        DecodeUtf8(text, i, &length);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

/// A scalar as JSON: ASCII, every other character a \u escape (lowercase hexadecimal, a
/// surrogate pair above U+FFFF), control characters other than line feed and tab as \u
/// escapes too, as zentrikctl has always written them.
std::string Scalar(const Json& value) {
    const std::string text =
        value.is_string() ? Json(ValidUtf8(value.get_ref<const std::string&>())).dump(-1, ' ', true)
                          : value.dump(-1, ' ', true);
    if (text.find('\\') == std::string::npos)
        return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        const char e = text[++i];
        out += e == 'b' ? "\\u0008" : e == 'f' ? "\\u000c" : e == 'r' ? "\\u000d" : "";
        if (e != 'b' && e != 'f' && e != 'r')
            out += std::string("\\") + e;
    }
    return out;
}

/// Writes `value` whose text starts on a line indented by `indent`. An object or array is
/// laid out on lines of its own (members indented two more, the closing bracket at `indent`)
/// when it is the whole document and `expandTop`, or when it is a non-empty array of objects
/// directly in the document; anything else is written on one line: {"a": 1, "b": [2, 3]}.
void Write(std::string& out, const Json& value, int depth, int indent, bool expandTop) {
    const bool container = value.is_object() || value.is_array();
    if (!container) {
        out += Scalar(value);
        return;
    }
    const bool expand =
        !value.empty() &&
        ((depth == 0 && expandTop) || (depth == 1 && value.is_array() && value[0].is_object()));
    const std::string inner(static_cast<size_t>(indent + 2), ' ');
    out += value.is_object() ? "{" : "[";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? "" : ",";
        out += expand ? "\n" + inner : (first ? "" : " ");
        first = false;
        if (value.is_object())
            out += Scalar(Json(it.key())) + ": ";
        Write(out, *it, depth + 1, expand ? indent + 2 : indent, expandTop);
    }
    if (expand)
        out += "\n" + std::string(static_cast<size_t>(indent), ' ');
    out += value.is_object() ? "}" : "]";
}

Json Beeper(unsigned v) {
    return Json{{"count", v & VANTOR_BEEP_COUNT_MASK},
                {"long", (v & VANTOR_BEEP_LONG) != 0},
                {"text", BeeperText(v)}};
}

} // namespace

std::string JsonString(const std::string& text) {
    return Scalar(Json(text));
}

std::string JsonText(const Json& value, bool expandTop) {
    std::string out;
    Write(out, value, 0, 0, expandTop);
    return out;
}

Json ConfigJson(const DeviceConfig& c, bool serial, const Json& reader) {
    Json out = Json::object();
    if (!reader.is_null())
        out["reader"] = reader;
    out["luid"] = c.luid;
    Json tracks = Json::array();
    for (int t = 0; t < 3; ++t)
        if (c.TrackEnables & (1 << t))
            tracks.push_back(t + 1);
    out["tracksEnabled"] = tracks;
    out["quietMode"] = c.quietMode;
    out["numericKeypad"] = c.numericKeypad;
    out["keyPressMs"] = c.keyPressMs;
    out["keyReleaseMs"] = c.keyReleaseMs;
    Json leds = Json::object();
    for (int s = 0; s < VANTOR_LED_STATES; ++s)
        leds[kStateKeys[s]] = ColourText(c.led[s]);
    out["leds"] = leds;
    out["beeps"] =
        Json{{"goodRead", Beeper(c.goodReadBeeper)}, {"badRead", Beeper(c.badReadBeeper)}};
    Json fields = Json::array();
    for (int i = 1; i <= kUserFieldCount; ++i) {
        const UserField& f = c.Field[i];
        fields.push_back(Json{{"field", i},
                              {"enable", f.enable},
                              {"skip", f.skip},
                              {"track", f.track},
                              {"trackField", f.magField},
                              {"offset", f.offset},
                              {"length", f.length},
                              {"termination", f.term == VANTOR_TERM_NONE ? Json() : Json(f.term)},
                              {"showSentinelsAndSeparators", f.showSepSen},
                              {"showLrc", f.showLRC},
                              {"ignoreLrcErrors", f.ignoreLRC},
                              {"keys", TokenText(f, serial)},
                              {"keyBytes", KeyBytesHex(f, serial)}});
    }
    out["fields"] = fields;
    return out;
}

std::string ConfigDigest(const std::vector<ConfigItem>& items, bool serial) {
    return Sha256Hex(DigestText(items, serial));
}

} // namespace cli

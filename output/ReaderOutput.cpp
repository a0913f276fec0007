// The reader's output for a card: which fields it sends, their keystrokes and data, the line
// end, and the characters that reach a text box on a US layout.
#include "output/ReaderOutput.h"

#include "keys/Keys.h"
#include "output/UsKeys.h"
#include "platform/HidKeycodes.h"
#include "preview/ExtractRules.h"
#include "preview/MaskRules.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr char kEndSentinel = '?';
constexpr uint16_t kEnterWord = 0x0028;

struct Delimiters {
    char start, separator;
};

std::string TrackText(const CardTracks& card, int t) {
    const std::string& s = card.track[t];
    return s.substr(0, s.find('\0'));
}

/// The raw code of the start sentinel: the one the library gave, else the code of the
/// sentinel character the track starts with.
unsigned char RawSentinel(const CardTracks& card, int t) {
    if (card.rawSentinel[t])
        return card.rawSentinel[t];
    if (!card.raw[t].empty())
        return static_cast<unsigned char>(card.raw[t][0]);
    const std::string& s = card.track[t];
    if (!s.empty() && s[0] == '%')
        return 0x45;
    if (!s.empty() && s[0] == ';')
        return 0x0B;
    return 0;
}

Delimiters DelimitersOf(const std::string& data, unsigned char rawSentinel, int track) {
    // The extraction's statistics name the format the preview uses for this track.
    FieldCut cut;
    cut.track = track;
    const FieldExtract e = ExtractField(data, rawSentinel, cut);
    return e.stats.bits == 7 ? Delimiters{'%', '^'} : Delimiters{';', '='};
}

bool OddParity(unsigned char code, int bits) {
    int ones = 0;
    for (int b = 0; b < bits; ++b)
        ones += (code >> b) & 1;
    return ones % 2 == 1;
}

/// Whether the track's error is a wrong LRC and nothing else: every raw code has odd parity
/// and the LRC character does not match the characters before it.
bool LrcErrorOnly(const CardTracks& card, int t) {
    const std::string data = TrackText(card, t);
    const size_t es = data.find(kEndSentinel);
    if (data.empty() || es == std::string::npos || es + 1 >= data.size())
        return false;
    const bool sevenBit = DelimitersOf(data, RawSentinel(card, t), t).start == '%';
    const int bits = sevenBit ? 7 : 5;
    const char base = sevenBit ? 0x20 : 0x30;
    for (unsigned char code : card.raw[t])
        if (!OddParity(code, bits))
            return false;
    int lrc = 0;
    for (size_t i = 0; i <= es; ++i)
        lrc ^= (data[i] - base) & ((1 << (bits - 1)) - 1);
    return ((data[es + 1] - base) & ((1 << (bits - 1)) - 1)) != lrc;
}

/// The characters the reader outputs for one field of a track; with `mask` they are taken
/// from the masked track (same length, same delimiters) at the places the card itself gives.
std::string FieldData(const CardTracks& card, const UserField& f, bool mask) {
    const int t = f.track;
    const std::string data = TrackText(card, t);
    if (data.empty())
        return {};
    const std::string shown = mask ? MaskCardNumbers(data) : data;
    const unsigned char sentinel = RawSentinel(card, t);
    const Delimiters d = DelimitersOf(data, sentinel, t);
    auto isDelimiter = [&](char c) {
        return c == d.start || c == d.separator || c == kEndSentinel;
    };
    const size_t es = data.find(kEndSentinel);
    const bool hasLrc = es != std::string::npos && es + 1 < data.size();
    std::string out;
    if (f.magField == 0) {
        // The whole track up to its end sentinel; the LRC character only when asked for.
        const std::string body = hasLrc ? shown.substr(0, es + 1) : shown;
        for (char c : body)
            if (f.showSepSen || !isDelimiter(c))
                out += c;
    } else {
        FieldCut cut;
        cut.track = t;
        cut.field = f.magField;
        cut.offset = f.offset;
        cut.length = f.length;
        cut.term = f.term;
        const FieldExtract e = ExtractField(data, sentinel, cut);
        if (e.start < 0 || e.end <= e.start)
            return {}; // not on the card, or empty: nothing, not even the LRC character
        out = shown.substr(e.start, e.end - e.start);
        if (f.showSepSen) {
            // The delimiter before the field (when the field starts at it) and the one that
            // ended it; a "?" counts only as the end sentinel itself.
            if (f.offset == 0 && e.start > 0 && isDelimiter(data[e.start - 1]))
                out.insert(out.begin(), data[e.start - 1]);
            const size_t end = static_cast<size_t>(e.end);
            if (end < data.size() && isDelimiter(data[end]) &&
                (data[end] != kEndSentinel || end == es))
                out += data[end];
        }
    }
    if (f.showLRC && hasLrc)
        out += shown.back();
    return out;
}

std::string WxText(const wxString& s) {
    return std::string(s.utf8_str());
}

std::string DataToken(unsigned char c) {
    switch (c) {
    case ' ':
        return "<SPACE>";
    case '\t':
        return "<TAB>";
    case '<':
        return "<LESSTHAN>";
    case '>':
        return "<GREATERTHAN>";
    default:
        return std::string(1, static_cast<char>(c));
    }
}

/// Builds a USB part: words, token text, and the characters typed with the modifiers held.
class UsbTyping {
public:
    explicit UsbTyping(bool keypadDigits) : keypad_(keypadDigits) {}

    void Keys(OutputPart& part, const unsigned char* bytes, int count) {
        for (int k = 0; k < count; ++k) {
            const uint16_t w = static_cast<uint16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
            wxString token;
            if (ScancodeToTokenString(static_cast<short>(w), token))
                part.tokens += WxText(token);
            Word(part, w);
        }
    }

    void Data(OutputPart& part, const std::string& text) {
        for (unsigned char c : text) {
            uint8_t usage = 0;
            bool shift = false;
            if (!UsKeyForChar(static_cast<char>(c), keypad_, &usage, &shift))
                continue; // no key types it: the reader leaves it out
            part.tokens += DataToken(c);
            Word(part, static_cast<uint16_t>(usage | (shift ? 0x0200 : 0)));
        }
    }

    void Word(OutputPart& part, uint16_t w) {
        part.usbWords.push_back(w);
        UsbPress press;
        if (!UsbWordPress(w, &held_, &press))
            return;
        part.typed += UsCharOf(press.usage, press.modifiers);
    }

private:
    bool keypad_;
    uint8_t held_ = 0; // modifiers held down by a key-on
};

OutputPart MakePart(int field, OutputPart::Kind kind) {
    OutputPart p;
    p.field = field;
    p.kind = kind;
    return p;
}

std::string SerialToken(unsigned char c) {
    if (c >= 0x80) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "<0x%02X>", c);
        return buf;
    }
    wxString token;
    AsciiToTokenString(c, token);
    return WxText(token);
}

void SerialBytes(OutputPart& part, const unsigned char* bytes, int count) {
    for (int k = 0; k < count; ++k) {
        const unsigned char c = bytes[k];
        wxString token;
        AsciiToTokenString(c, token);
        part.tokens += WxText(token);
        part.bytes += static_cast<char>(c);
        part.typed += c == '\r' ? '\n' : static_cast<char>(c);
    }
}

void SerialData(OutputPart& part, const std::string& text) {
    for (unsigned char c : text) {
        part.tokens += SerialToken(c);
        part.bytes += static_cast<char>(c);
        part.typed += c == '\r' ? '\n' : static_cast<char>(c);
    }
}

} // namespace

std::string ReaderOutputResult::Tokens() const {
    std::string s;
    for (const OutputPart& p : parts)
        s += p.tokens;
    return s;
}

std::string ReaderOutputResult::Typed() const {
    std::string s;
    for (const OutputPart& p : parts)
        s += p.typed;
    return s;
}

std::string ReaderOutputResult::Bytes() const {
    std::string s;
    for (const OutputPart& p : parts)
        s += p.bytes;
    return s;
}

std::vector<uint16_t> ReaderOutputResult::UsbWords() const {
    std::vector<uint16_t> w;
    for (const OutputPart& p : parts)
        w.insert(w.end(), p.usbWords.begin(), p.usbWords.end());
    return w;
}

ReaderOutputResult ReaderOutput(const DeviceConfig& config, const CardTracks& card, bool serial,
                                bool maskCardNumbers) {
    ReaderOutputResult result;
    if (!serial && config.quietMode) {
        result.quiet = true;
        return result;
    }
    // The reader reads only the tracks its configuration enables.
    const unsigned mask = card.mask & static_cast<unsigned>(config.TrackEnables) & 7;
    if (mask == 0)
        return result;
    auto reported = [&](const UserField& f) {
        return f.track >= 1 && f.track <= 3 && ((mask >> (f.track - 1)) & 1);
    };

    // A read error on a track that a normal field uses makes a bad read: the reader then
    // sends its skip fields (kept for that case) instead of the normal ones.
    for (int i = 1; i <= kUserFieldCount; ++i) {
        const UserField& f = config.Field[i];
        if (!f.enable || f.skip || !reported(f) || !card.Error(f.track))
            continue;
        if (!(f.ignoreLRC && LrcErrorOnly(card, f.track)))
            result.badRead = true;
    }

    UsbTyping usb(config.numericKeypad);
    for (int i = 1; i <= kUserFieldCount; ++i) {
        const UserField& f = config.Field[i];
        if (!f.enable || f.skip != result.badRead)
            continue;
        if (!f.skip) {
            const int bytes = KeyBytesInUse(f.keyCount, serial);
            if (bytes > 0) {
                OutputPart keys = MakePart(i, OutputPart::Keys);
                if (serial)
                    SerialBytes(keys, f.keydata, bytes);
                else
                    usb.Keys(keys, f.keydata, bytes / 2);
                result.parts.push_back(keys);
            }
        }
        OutputPart data = MakePart(i, OutputPart::Data);
        if (reported(f)) {
            const std::string text = FieldData(card, f, maskCardNumbers);
            if (serial)
                SerialData(data, text);
            else
                usb.Data(data, text);
        }
        result.parts.push_back(data);
    }
    OutputPart end = MakePart(0, OutputPart::End);
    if (serial) {
        end.tokens = "<CR>";
        end.bytes = "\r";
        end.typed = "\n";
    } else {
        end.tokens = "<ENTER>";
        usb.Word(end, kEnterWord);
    }
    result.parts.push_back(end);
    return result;
}

std::vector<OutputKey> OutputKeys(const ReaderOutputResult& output) {
    std::vector<OutputKey> keys;
    uint8_t held = 0;
    for (size_t p = 0; p < output.parts.size(); ++p) {
        for (uint16_t w : output.parts[p].usbWords) {
            UsbPress press;
            if (!UsbWordPress(w, &held, &press) || press.usage == 0)
                continue;
            OutputKey k;
            k.part = static_cast<int>(p);
            k.word = w;
            k.usage = press.usage;
            k.modifiers = press.modifiers;
            k.shift = (press.modifiers & 0x22) != 0;
            k.us = UsCharOf(press.usage, press.modifiers);
            k.xKeycode = platform::XKeycodeOfHidUsage(press.usage);
            keys.push_back(k);
        }
    }
    return keys;
}

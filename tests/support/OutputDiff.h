// The program's reading of a reader's output held against the simulated reader's: a random
// configuration and a random card go into both, and the serial bytes (QuickReadSerialPort), the
// USB keystroke words and what they type on a US layout must agree exactly. Used by the
// seeded run of many pairs and by the fuzz target, whose inputs drive the same choices.
#pragma once

#include "output/ReaderOutput.h"
#include "vantor/VantorApi.h"
#include "readersim/Config.h"
#include "readersim/VantorSim.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace outputdiff {

/// Where the choices come from: the bytes of a fuzz input (zeros once they run out, so every
/// input makes a whole case), or a seeded generator whose bytes are kept, so that a case it
/// finds can be saved as a fuzz input and replayed.
class Choices {
public:
    explicit Choices(uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    Choices(const uint8_t* data, size_t size) : data_(data), size_(size), fromData_(true) {}

    /// 0..n-1 (n at most 65536).
    unsigned Below(unsigned n) {
        uint32_t v = Byte();
        if (n > 256)
            v = v << 8 | Byte();
        return n <= 1 ? 0 : v % n;
    }
    bool Percent(unsigned p) { return Below(100) < p; }
    /// The bytes drawn so far: as a fuzz input they make the same case.
    const std::vector<uint8_t>& Drawn() const { return drawn_; }

private:
    uint8_t Byte() {
        uint8_t b;
        if (fromData_) {
            b = pos_ < size_ ? data_[pos_] : 0;
            ++pos_;
        } else {
            // xorshift64*
            state_ ^= state_ >> 12;
            state_ ^= state_ << 25;
            state_ ^= state_ >> 27;
            b = static_cast<uint8_t>((state_ * 0x2545F4914F6CDD1Dull) >> 56);
        }
        drawn_.push_back(b);
        return b;
    }

    uint64_t state_ = 0;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t pos_ = 0;
    bool fromData_ = false;
    std::vector<uint8_t> drawn_;
};

/// One keystroke word of every kind a field can hold: keys with modifiers, the meta words
/// (delays, stop, key on/off) and words the key table never writes (the 8-bit form, noise).
inline uint16_t RandomWord(Choices& c) {
    static const uint8_t kMods[] = {0x00, 0x02, 0x20, 0x01, 0x04, 0x08, 0x22, 0x10, 0x40, 0x80};
    const uint8_t mods = c.Percent(60) ? 0 : c.Percent(70) ? kMods[c.Below(10)] : c.Below(256);
    switch (c.Below(10)) {
    case 0:
    case 1:
    case 2: { // a key of the key table, or the own codes of "<" and ">"
        static const uint8_t kOwn[] = {0xB6, 0xB7, 0x00, 0x01, 0x02, 0x03};
        const uint8_t key = c.Percent(85) ? c.Below(0x68) : kOwn[c.Below(6)];
        return static_cast<uint16_t>(key | mods << 8);
    }
    case 3: // single delay
        return static_cast<uint16_t>((0xC0 | c.Below(16)) | c.Below(256) << 8);
    case 4: // continuous delay
        return static_cast<uint16_t>((0xE0 | c.Below(16)) | c.Below(256) << 8);
    case 5:
        return 0x00D0; // stop delay
    case 6:            // key on
        return static_cast<uint16_t>((0x90 | c.Below(16)) | (mods ? mods : 0x02) << 8);
    case 7: // key off
        return static_cast<uint16_t>(0x80 | c.Below(16));
    case 8: // the 8-bit form
        return static_cast<uint16_t>((0x80 | c.Below(0x68)) | mods << 8);
    default:
        return static_cast<uint16_t>(c.Below(65536));
    }
}

/// A reader configuration touching every option.
inline readersim::ReaderConfig RandomConfig(Choices& c, bool serial) {
    readersim::ReaderConfig cfg = readersim::FactoryDefaults(1);
    cfg.trackEnables = c.Percent(80) ? 7 : static_cast<int>(c.Below(8));
    cfg.quietMode = c.Percent(15);
    cfg.numericKeypad = c.Percent(30);
    cfg.keyPressMs = 4 * c.Below(5);
    cfg.keyReleaseMs = 4 * c.Below(5);
    for (int i = 1; i <= readersim::kFieldCount; ++i) {
        readersim::FieldConfig& f = cfg.field[i];
        f.enable = c.Percent(55);
        f.skip = c.Percent(25);
        f.showSepSen = c.Percent(50);
        f.ignoreLRC = c.Percent(35);
        f.showLRC = c.Percent(35);
        f.track = c.Percent(90) ? 1 + c.Below(3) : 0;
        f.magField = c.Percent(30) ? 0 : c.Below(7);
        f.offset = c.Percent(60) ? 0 : c.Below(c.Percent(90) ? 8 : 128);
        f.length = c.Percent(30) ? 127 : c.Below(c.Percent(80) ? 20 : 128);
        f.term = c.Percent(65) ? readersim::kTermNone : static_cast<int>(c.Below(128));
        f.keyCount = c.Percent(50) ? 0 : static_cast<int>(c.Below(17));
        if (serial) {
            for (int b = 0; b < readersim::kKeyBytes; ++b) {
                const unsigned kind = c.Below(10);
                f.keydata[b] = static_cast<uint8_t>(kind < 6   ? 0x20 + c.Below(0x5F)
                                                    : kind < 8 ? c.Below(0x20)
                                                               : c.Below(256));
            }
        } else {
            for (int k = 0; k < readersim::kKeyBytes / 2; ++k) {
                const uint16_t w = RandomWord(c);
                f.keydata[2 * k] = w & 0xFF;
                f.keydata[2 * k + 1] = w >> 8;
            }
        }
    }
    return cfg;
}

/// A card as the tool takes it: up to three texts, some absent or blank, some damaged or
/// with a wrong LRC; sentinels written or left to the reader; separators and the characters
/// that are delimiters elsewhere mixed in.
struct Card {
    bool given[3] = {};
    std::string text[3];
    int damagedMask = 0;
    int badLrcMask = 0;
};

inline Card RandomCard(Choices& c) {
    static const int kMaxData[3] = {76, 37, 104}; // limits less the sentinels and the LRC
    Card card;
    for (int t = 0; t < 3; ++t) {
        card.given[t] = c.Percent(80);
        if (!card.given[t] || c.Percent(8))
            continue; // absent, or blank
        // Track 1 is usually alphanumeric, tracks 2 and 3 numeric; a sentinel picks either.
        bool alpha = t == 0;
        bool sentinel = c.Percent(60);
        if (c.Percent(10)) {
            alpha = !alpha;
            sentinel = true;
        }
        const char separator = alpha ? '^' : '=';
        std::string s;
        if (sentinel)
            s += alpha ? '%' : ';';
        const unsigned n = c.Below(c.Percent(80) ? 30 : kMaxData[t] + 1);
        for (unsigned i = 0; i < n; ++i) {
            if (c.Percent(12)) {
                s += separator;
                continue;
            }
            char ch;
            do
                ch = alpha ? static_cast<char>(0x20 + c.Below(64))
                           : static_cast<char>('0' + c.Below(16));
            while (ch == '?' || ch == '%' || ch == ';');
            if (alpha && c.Percent(10) && ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a'); // read as a capital
            s += ch;
        }
        if (c.Percent(50))
            s += '?';
        if (s.empty() || (s == "%" || s == ";"))
            s += alpha ? "A" : "1";
        card.text[t] = s;
        if (c.Percent(10))
            card.damagedMask |= 1 << t;
        if (c.Percent(12))
            card.badLrcMask |= 1 << t;
    }
    return card;
}

/// The configuration in the program's terms.
inline DeviceConfig ProgramConfig(const readersim::ReaderConfig& cfg) {
    DeviceConfig d;
    for (int i = 1; i <= readersim::kFieldCount; ++i) {
        const readersim::FieldConfig& f = cfg.field[i];
        UserField& u = d.Field[i];
        u.enable = f.enable;
        u.skip = f.skip;
        u.showSepSen = f.showSepSen;
        u.ignoreLRC = f.ignoreLRC;
        u.showLRC = f.showLRC;
        u.track = f.track;
        u.magField = f.magField;
        u.offset = f.offset;
        u.length = f.length;
        u.term = f.term;
        u.keyCount = f.keyCount;
        for (int b = 0; b < readersim::kKeyBytes; ++b)
            u.keydata[b] = f.keydata[b];
    }
    d.TrackEnables = cfg.trackEnables;
    d.quietMode = cfg.quietMode;
    d.numericKeypad = cfg.numericKeypad;
    d.keyPressMs = cfg.keyPressMs;
    d.keyReleaseMs = cfg.keyReleaseMs;
    return d;
}

/// The card as the program's poll takes it from the library (the active reader's).
inline CardTracks PolledCard() {
    CardTracks card;
    card.mask = ZentrikIsDataAvailable() & 7;
    for (int t = 1; t <= 3; ++t) {
        if (!card.Reported(t))
            continue;
        const unsigned char* p = ZentrikGetTrackData(static_cast<short>(t), 1);
        const int n = p[0] & 0x7F;
        card.header[t] = p[0];
        card.track[t].assign(reinterpret_cast<const char*>(p + 1), n);
        const unsigned char* q = ZentrikGetTrackData(static_cast<short>(t), 0);
        card.raw[t].assign(reinterpret_cast<const char*>(q + 1), n);
    }
    ZentrikClearDataAvailable();
    return card;
}

/// The bench both sides run on: a USB reader (bench number 1, list entry 0) and a serial
/// reader (2, entry 1), both found by one search.
inline bool StartBench() {
    if (!VantorSimReset("reader usb luid=1\nreader serial port=3 luid=2\nsearch-all-types yes\n",
                        nullptr))
        return false;
    SetDevTypeSrch(0);
    int scratch = 0;
    return USBConnect(&scratch) == 2;
}

inline std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char ch : s) {
        if (ch >= 0x20 && ch < 0x7F && ch != '\\') {
            out += static_cast<char>(ch);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", ch);
            out += buf;
        }
    }
    return out;
}

/// Runs one pair through both sides; empty when they agree, else what differs. `model`, when
/// given, receives the program's reading.
inline std::string RunCase(Choices& c, bool serial, ReaderOutputResult* model_ = nullptr) {
    const int reader = serial ? 2 : 1;
    const readersim::ReaderConfig cfg = RandomConfig(c, serial);
    const Card card = RandomCard(c);
    const std::string text =
        readersim::WriteConfigText(cfg, serial ? readersim::kSerial : readersim::kUsb);
    if (!VantorSimSetFlashText(reader, text.c_str()))
        return std::string("flash refused: ") + VantorSimLastError();
    if (!VantorSimSwipe(reader, card.given[0] ? card.text[0].c_str() : nullptr,
                        card.given[1] ? card.text[1].c_str() : nullptr,
                        card.given[2] ? card.text[2].c_str() : nullptr, card.damagedMask,
                        card.badLrcMask))
        return std::string("swipe refused: ") + VantorSimLastError();
    SetActDev(static_cast<unsigned short>(reader - 1));
    const CardTracks polled = PolledCard();
    const ReaderOutputResult model = ReaderOutput(ProgramConfig(cfg), polled, serial);
    if (model_)
        *model_ = model;

    std::string why;
    if (serial) {
        std::string sent;
        unsigned char buf[64];
        for (int n; (n = QuickReadSerialPort(buf, sizeof buf)) > 0;)
            sent.append(reinterpret_cast<const char*>(buf), n);
        if (sent != model.Bytes())
            why = "serial bytes: reader \"" + Printable(sent) + "\", program \"" +
                  Printable(model.Bytes()) + "\"";
    } else {
        std::vector<unsigned short> words(4096);
        const int n = VantorSimUsbKeys(reader, words.data(), static_cast<int>(words.size()));
        words.resize(n < 0 ? 0 : n);
        const std::vector<uint16_t> mine = model.UsbWords();
        if (std::vector<uint16_t>(words.begin(), words.end()) != mine) {
            why = "USB words differ (reader " + std::to_string(words.size()) + ", program " +
                  std::to_string(mine.size()) + "): program tokens \"" + model.Tokens() + "\"";
        } else {
            std::vector<char> typed(8192);
            VantorSimUsbTyped(reader, typed.data(), static_cast<int>(typed.size()));
            if (model.Typed() != typed.data())
                why = "typed text: reader \"" + Printable(typed.data()) + "\", program \"" +
                      Printable(model.Typed()) + "\"";
        }
    }
    if (!why.empty())
        why += "\nconfiguration:\n" + text + "card: \"" + card.text[0] + "\" \"" + card.text[1] +
               "\" \"" + card.text[2] + "\" given " + std::to_string(card.given[0]) +
               std::to_string(card.given[1]) + std::to_string(card.given[2]) + " damaged " +
               std::to_string(card.damagedMask) + " bad-lrc " + std::to_string(card.badLrcMask);
    return why;
}

} // namespace outputdiff

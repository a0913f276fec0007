// Fuzz target: zentrikctl's JSON writer. Whatever bytes the reader library hands over (a port
// name, a model) or a configuration holds, the output must parse as JSON: each input is used
// as library text, as our own text, and as a configuration image, and every result is checked
// with the small JSON reader below.
#include "cli/ConfigText.h"
#include "cli/Fleet.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

/// A strict JSON reader (RFC 8259): true when text[pos..] starts with one valid value.
class Json {
public:
    explicit Json(const std::string& text) : t_(text) {}
    bool Document() { return Value() && (Space(), p_ == t_.size()); }

private:
    void Space() {
        while (p_ < t_.size() && std::strchr(" \t\r\n", t_[p_]) && t_[p_])
            ++p_;
    }
    bool Eat(char c) {
        Space();
        if (p_ < t_.size() && t_[p_] == c) {
            ++p_;
            return true;
        }
        return false;
    }
    bool Word(const char* w) {
        const size_t n = std::strlen(w);
        if (t_.compare(p_, n, w) != 0)
            return false;
        p_ += n;
        return true;
    }
    bool Value() {
        if (++depth_ > 64)
            return false;
        Space();
        bool ok = false;
        if (p_ >= t_.size())
            ok = false;
        else if (t_[p_] == '{')
            ok = Object();
        else if (t_[p_] == '[')
            ok = Array();
        else if (t_[p_] == '"')
            ok = String();
        else if (t_[p_] == '-' || (t_[p_] >= '0' && t_[p_] <= '9'))
            ok = Number();
        else
            ok = Word("true") || Word("false") || Word("null");
        --depth_;
        return ok;
    }
    bool Object() {
        ++p_;
        if (Eat('}'))
            return true;
        do {
            Space();
            if (!String() || !Eat(':') || !Value())
                return false;
        } while (Eat(','));
        return Eat('}');
    }
    bool Array() {
        ++p_;
        if (Eat(']'))
            return true;
        do {
            if (!Value())
                return false;
        } while (Eat(','));
        return Eat(']');
    }
    bool Number() {
        const size_t start = p_;
        if (t_[p_] == '-')
            ++p_;
        if (p_ >= t_.size() || !std::isdigit(static_cast<unsigned char>(t_[p_])))
            return false;
        if (t_[p_] == '0')
            ++p_;
        else
            while (p_ < t_.size() && std::isdigit(static_cast<unsigned char>(t_[p_])))
                ++p_;
        return p_ > start;
    }
    bool String() {
        if (p_ >= t_.size() || t_[p_] != '"')
            return false;
        ++p_;
        while (p_ < t_.size()) {
            const unsigned char c = static_cast<unsigned char>(t_[p_++]);
            if (c == '"')
                return true;
            // zentrikctl writes ASCII only: anything else is escaped.
            if (c < 0x20 || c >= 0x80)
                return false;
            if (c != '\\')
                continue;
            if (p_ >= t_.size())
                return false;
            const char e = t_[p_++];
            if (e == 'u') {
                for (int k = 0; k < 4; ++k)
                    if (p_ >= t_.size() || !std::isxdigit(static_cast<unsigned char>(t_[p_++])))
                        return false;
            } else if (!std::strchr("\"\\/bfnrt", e) || !e) {
                return false;
            }
        }
        return false;
    }
    const std::string& t_;
    size_t p_ = 0;
    int depth_ = 0;
};

void RequireJson(const std::string& text) {
    if (!Json(text).Document())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    RequireJson(cli::JsonString(bytes));
    RequireJson(cli::JsonString(cli::Latin1ToUtf8(bytes)));
    RequireJson("{\"name\": " + cli::JsonString(cli::Latin1ToUtf8(bytes)) + "}");

    // The same bytes as a configuration image: every value, key bytes and counts included.
    DeviceConfig config;
    size_t at = 0;
    auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    const bool serial = next() & 1;
    for (int i = 1; i <= kUserFieldCount; ++i) {
        UserField& f = config.Field[i];
        f.enable = next() & 1;
        f.track = next() - 64;
        f.magField = next();
        f.offset = next() * 300;
        f.length = next();
        f.term = next();
        f.keyCount = next() - 8;
        for (unsigned char& b : f.keydata)
            b = static_cast<unsigned char>(next());
    }
    config.TrackEnables = next();
    config.keyPressMs = next() * 5;
    config.luid = next() * 300;
    for (int& led : config.led)
        led = next() - 2;
    config.goodReadBeeper = static_cast<unsigned>(next());
    config.badReadBeeper = static_cast<unsigned>(next());
    RequireJson(cli::ConfigJson(config, serial, "{\"name\": " + cli::JsonString(bytes) + "}"));
    for (const cli::ConfigItem& item : cli::ConfigItems(config, serial))
        RequireJson(cli::JsonString(item.text));
    return 0;
}

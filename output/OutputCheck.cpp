// The keyboard-layout check, the test-area comparison and the masked card (no window).
#include "output/OutputCheck.h"

#include "output/UsKeys.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kEnterWord = 0x0028;
constexpr uint16_t kShiftBit = 0x0200; // left Shift in a keystroke word's high byte
/// The numeric keypad's HID usages, Num Lock to the keypad's "." (its Enter included).
constexpr uint8_t kKeypadFirst = 0x53;
constexpr uint8_t kKeypadLast = 0x63;
/// Mismatches named in one line; the rest are counted.
constexpr size_t kNamedMismatches = 8;
/// What every card puts into a field that shows it: the sentinels, the separators and the
/// digits. Named first, before the rarer letters and signs of a name on track 1.
constexpr const char* kEveryCard = "%;^=?0123456789";

/// The characters a field's data can hold: track 1 is read as a 7-bit track (blank to "_"),
/// tracks 2 and 3 as 5-bit ones (the digits; ":", "<" and ">" are control codes no payment
/// card carries); sentinels and separators only when the field shows them.
std::string PossibleData(const UserField& f) {
    std::string set;
    if (f.track == 1) {
        for (char c = ' '; c <= '_'; ++c)
            if (f.showSepSen || (c != '%' && c != '^' && c != '?'))
                set += c;
    } else if (f.track == 2 || f.track == 3) {
        set = f.showSepSen ? ";0123456789=?" : "0123456789";
    }
    return set;
}

/// A character as a person reads it in a line of text.
wxString Shown(const std::string& c) {
    if (c.empty())
        return _("nothing at once (a dead key)");
    if (c == " ")
        return _("a blank");
    if (c == "\n")
        return _("a line break");
    if (c == "\t")
        return _("a Tab");
    return "'" + wxString::FromUTF8(c) + "'";
}

/// A keypad key that types nothing: Num Lock is off, whatever the layout.
bool NumLockLost(const LayoutMismatch& m) {
    return m.keypad && m.desktop.empty();
}

/// What arrives for a mismatched key, as a person reads it.
wxString Arrives(const LayoutMismatch& m) {
    return NumLockLost(m) ? _("nothing (Num Lock is off)") : Shown(m.desktop);
}

/// Why characters arrive wrong, in a few words.
wxString Cause(const std::vector<LayoutMismatch>& m) {
    return std::any_of(m.begin(), m.end(), NumLockLost) ? _("Num Lock being off")
                                                        : _("the keyboard layout");
}

/// "the reader types the key for '?' (US); this desktop's layout gives '_'; ..." and the fix.
wxString MismatchText(const std::vector<LayoutMismatch>& m, bool keypadDigits) {
    wxString line =
        wxString::Format(_("the reader types the key for %s (US); this desktop's layout gives %s"),
                         Shown(m[0].us), Arrives(m[0]));
    for (size_t i = 1; i < m.size() && i < kNamedMismatches; ++i)
        line += wxString::Format(_("; %s gives %s"), Shown(m[i].us), Arrives(m[i]));
    if (m.size() > kNamedMismatches)
        line += wxString::Format(_("; and %d more"), int(m.size() - kNamedMismatches));
    const bool numLock = std::any_of(m.begin(), m.end(), NumLockLost);
    if (numLock) {
        line += _(". Fix: turn Num Lock on: with \"Euro KeyPad (Digits)\" the reader types its "
                  "digits on the numeric keypad, which types none while Num Lock is off");
        if (!std::all_of(m.begin(), m.end(), NumLockLost))
            line += _("; and switch this desktop's keyboard layout to English (US)");
        return line + ".";
    }
    const bool digits =
        std::any_of(m.begin(), m.end(), [](const LayoutMismatch& x) { return x.digit; });
    const bool onlyDigits =
        std::all_of(m.begin(), m.end(), [](const LayoutMismatch& x) { return x.digit; });
    if (digits && onlyDigits && !keypadDigits)
        line += _(". Fix: turn on \"Euro KeyPad (Digits)\" on the Keys page, or switch this "
                  "desktop's keyboard layout to English (US).");
    else if (digits && !keypadDigits)
        line += _(". Fix: switch this desktop's keyboard layout to English (US); \"Euro KeyPad "
                  "(Digits)\" on the Keys page mends the digits only.");
    else
        line += _(". Fix: switch this desktop's keyboard layout to English (US).");
    return line;
}

/// The first place two texts differ, and the character of each there.
size_t FirstDifference(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

std::string CharAt(const std::string& s, size_t i) {
    if (i >= s.size())
        return {};
    // A character the desktop typed may be more than one byte: take the whole of it.
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80)
        ++n;
    return s.substr(i, n);
}

} // namespace

std::vector<OutputKey> PossibleKeys(const DeviceConfig& config) {
    // The characters any field's data may carry, each once, in the order of the fields.
    std::string possible;
    std::vector<OutputPart> keystrokes;
    for (int i = 1; i <= kUserFieldCount; ++i) {
        const UserField& f = config.Field[i];
        if (!f.enable)
            continue;
        OutputPart keys;
        keys.field = i;
        keys.kind = OutputPart::Keys;
        const int words = KeyBytesInUse(f.keyCount, false) / 2;
        for (int k = 0; k < words; ++k)
            keys.usbWords.push_back(
                static_cast<uint16_t>(f.keydata[2 * k] | (f.keydata[2 * k + 1] << 8)));
        keystrokes.push_back(keys);
        for (char c : PossibleData(f))
            if (possible.find(c) == std::string::npos)
                possible += c;
    }
    auto dataPart = [&](bool everyCard) {
        OutputPart data;
        for (char c : possible) {
            if ((std::strchr(kEveryCard, c) != nullptr) != everyCard)
                continue;
            uint8_t usage = 0;
            bool shift = false;
            if (UsKeyForChar(c, config.numericKeypad, &usage, &shift))
                data.usbWords.push_back(static_cast<uint16_t>(usage | (shift ? kShiftBit : 0)));
        }
        return data;
    };
    ReaderOutputResult all;
    all.parts.push_back(dataPart(true));
    all.parts.insert(all.parts.end(), keystrokes.begin(), keystrokes.end());
    OutputPart end;
    end.kind = OutputPart::End;
    end.usbWords.push_back(kEnterWord);
    all.parts.push_back(end);
    all.parts.push_back(dataPart(false));
    return OutputKeys(all);
}

std::vector<LayoutMismatch> LayoutMismatches(const std::vector<OutputKey>& keys,
                                             const DesktopKeymap& desktop) {
    std::vector<LayoutMismatch> out;
    for (const OutputKey& k : keys) {
        if (k.us.empty() || k.xKeycode == 0)
            continue;
        if (std::any_of(out.begin(), out.end(),
                        [&](const LayoutMismatch& m) { return m.us == k.us; }))
            continue;
        const std::string got = desktop(k.xKeycode, k.shift);
        if (got != k.us)
            out.push_back({k.us, got, k.us[0] >= '0' && k.us[0] <= '9',
                           k.usage >= kKeypadFirst && k.usage <= kKeypadLast});
    }
    return out;
}

wxString LayoutLine(const std::vector<LayoutMismatch>& mismatches, bool keypadDigits) {
    if (mismatches.empty())
        return _("Keyboard layout: every character the reader types arrives as it is sent.");
    return _("Keyboard layout: ") + MismatchText(mismatches, keypadDigits);
}

std::string DesktopTyped(const ReaderOutputResult& output, const DesktopKeymap& desktop) {
    std::string out;
    for (const OutputKey& k : OutputKeys(output))
        if (!k.us.empty())
            out += k.xKeycode ? desktop(k.xKeycode, k.shift) : k.us;
    return out;
}

ArrivalCheck CheckArrival(const std::string& arrived, const ReaderOutputResult& flash,
                          const ReaderOutputResult& edited, const DesktopKeymap& desktop) {
    ArrivalCheck check;
    const std::string sent = flash.Typed();
    const bool editsDiffer = edited.Typed() != sent;
    const wxString notWritten =
        _("the window's edits, which send something else, are not yet written to the reader "
          "(File > Write/Flash configuration to device)");
    if (arrived == sent) {
        check.kind = editsDiffer ? ArrivalCheck::NotWritten : ArrivalCheck::Same;
        check.line = editsDiffer ? _("Test area: arrived as the reader's flash sends it; ") +
                                       notWritten + "."
                                 : _("Test area: arrived as the reader sends it.");
        check.summary = editsDiffer ? _("Test area: arrived as the flash sends it; the edits are "
                                        "not written yet.")
                                    : check.line;
        return check;
    }
    std::vector<LayoutMismatch> layout;
    if (desktop) {
        // Only the keys of this card: a character the card does not carry is no reason.
        layout = LayoutMismatches(OutputKeys(flash), desktop);
        if (!layout.empty() && arrived == DesktopTyped(flash, desktop)) {
            check.kind = ArrivalCheck::Layout;
            check.line = _("Test area: ") + MismatchText(layout, false);
            if (editsDiffer)
                check.line += _(" Also, ") + notWritten + ".";
            // The status bar has room for one character, and the reason comes before the
            // pointer to the rest, so a cut loses the least.
            check.summary =
                NumLockLost(layout[0])
                    ? wxString::Format(_("Test area: %s arrived as nothing: Num Lock is off "
                                         "(View > Reader Output)."),
                                       Shown(layout[0].us))
                    : wxString::Format(_("Test area: the keyboard layout turned %s into %s "
                                         "(View > Reader Output)."),
                                       Shown(layout[0].us), Shown(layout[0].desktop));
            return check;
        }
    }
    check.kind = ArrivalCheck::Differs;
    const size_t at = FirstDifference(arrived, sent);
    const std::string want = CharAt(sent, at), got = CharAt(arrived, at);
    check.line = wxString::Format(
        _("Test area: differs from what the reader's flash sends at character %d: %s was "
          "sent, %s arrived"),
        int(at + 1), want.empty() ? _("nothing more") : Shown(want),
        got.empty() ? _("nothing") : Shown(got));
    if (editsDiffer)
        check.line += "; " + notWritten;
    if (!layout.empty())
        check.line +=
            _("; the keyboard layout changes characters too: ") + MismatchText(layout, false);
    else
        check.line += ".";
    const wxString sentShown = want.empty() ? _("nothing more") : Shown(want);
    const wxString arrivedShown = got.empty() ? _("nothing") : Shown(got);
    check.summary =
        layout.empty()
            ? wxString::Format(_("Test area: at character %d %s was sent, %s arrived (View > "
                                 "Reader Output)."),
                               int(at + 1), sentShown, arrivedShown)
            : wxString::Format(_("Test area: at character %d %s was sent, %s arrived, partly by "
                                 "%s."),
                               int(at + 1), sentShown, arrivedShown, Cause(layout));
    return check;
}

bool SendsTheSame(const DeviceConfig& a, const DeviceConfig& b, const CardTracks* card,
                  bool serial) {
    auto same = [&](const CardTracks& c) {
        const ReaderOutputResult x = ReaderOutput(a, c, serial);
        const ReaderOutputResult y = ReaderOutput(b, c, serial);
        return x.quiet == y.quiet && x.Bytes() == y.Bytes() && x.UsbWords() == y.UsbWords();
    };
    if (card)
        return same(*card);
    for (const std::string& name : SampleCardNames()) {
        CardTracks sample;
        if (SampleCardTracks(name, &sample) && !same(sample))
            return false;
    }
    return true;
}

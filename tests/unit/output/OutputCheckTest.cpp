// The keyboard-layout check, the test-area comparison and the masked output, with desktop
// layouts given as tables (German, and one whose digits need Shift as on a French keyboard).
#include "output/OutputCheck.h"
#include "output/UsKeys.h"
#include "platform/HidKeycodes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

/// A desktop layout described by what it gives for each US character's key ("" a dead key);
/// keys not in the table give the US character. The keypad types nothing with Num Lock off.
DesktopKeymap Layout(std::map<std::string, std::string> differs, bool numLock = true) {
    // The lambda holds its own copy of the table, so the keymap it returns stays usable after
    // Layout returns; it answers for one X keycode and Shift state.
    return [differs, numLock](int xKeycode, bool shift) -> std::string {
        // Scans HID usages below 0x68 for the one whose X keycode matches and answers from the
        // first match.
        for (int usage = 0; usage < 0x68; ++usage) {
            if (platform::XKeycodeOfHidUsage(usage) != xKeycode)
                continue;
            // 0x02 is the HID modifier bit for left Shift, so a shifted key reads as its US
            // shifted character.
            const std::string us = UsCharOf(static_cast<uint8_t>(usage), shift ? 0x02 : 0);
            // Usages from 0x54 up, except 0x58, skip the table and depend only on Num Lock; usage
            // 0x58 is looked up like a main-block key.
            if (usage >= 0x54 && usage != 0x58)
                return numLock ? us : ""; // the keypad is the same on every layout
            // A US character missing from the table arrives unchanged; one mapped to "" stands for
            // a dead key, which types nothing at once.
            const auto it = differs.find(us);
            return it == differs.end() ? us : it->second;
        }
        // A keycode that no usage below 0x68 maps to gives nothing.
        return {};
    };
}

/// The German layout where it differs from the US one for what a card reader types.
DesktopKeymap German() {
    // "=" and "+" map to "" here, which is why the cases below report '=' as a dead key on this
    // layout.
    return Layout({{"y", "z"}, {"z", "y"}, {"Y", "Z"},  {"Z", "Y"}, {"@", "\""}, {"#", "§"},
                   {"^", "&"}, {"&", "/"}, {"*", "("},  {"(", ")"}, {")", "="},  {"-", "ß"},
                   {"_", "?"}, {"=", ""},  {"+", ""},   {"]", "+"}, {"\\", "#"}, {";", "ö"},
                   {":", "Ö"}, {"'", "ä"}, {"\"", "Ä"}, {"<", ";"}, {">", ":"},  {"/", "-"},
                   {"?", "_"}, {"[", "ü"}});
}

/// Digits only with Shift, as on a French keyboard; the keypad gives digits.
DesktopKeymap FrenchDigits() {
    // Only the digits differ, so every top-row digit arrives as a symbol, while the keypad usages,
    // which bypass the table, still give digits.
    return Layout({{"1", "&"},
                   {"2", "é"},
                   {"3", "\""},
                   {"4", "'"},
                   {"5", "("},
                   {"6", "-"},
                   {"7", "è"},
                   {"8", "_"},
                   {"9", "ç"},
                   {"0", "à"}});
}

// An empty table: every key gives its US character, and the keypad gives its characters because
// Num Lock defaults to on.
DesktopKeymap Us() {
    return Layout({});
}

// An enabled field that takes up to length characters, from offset on, of one magnetic field of a
// track, with no termination character.
UserField Field(int track, int magField, int offset = 0, int length = 106) {
    UserField f;
    f.enable = true;
    f.track = track;
    f.magField = magField;
    f.offset = offset;
    f.length = length;
    f.term = kNoTermination;
    return f;
}

void SetKeys(UserField& f, const char* tokens) {
    // Fills keydata and keyCount from token text, the form the Keys page edits.
    TokenTextToKeyBytes(tokens, false, f.keydata, f.keyCount);
}

CardTracks Sample(const char* name) {
    CardTracks card;
    // EXPECT_TRUE records a failure but does not stop, so an unknown name yields a default
    // CardTracks and the test goes on.
    EXPECT_TRUE(SampleCardTracks(name, &card)) << name;
    return card;
}

// Each mismatch becomes "us>desktop" and a trailing space, so a dead key reads "=>"; no mismatches
// give "".
std::string Names(const std::vector<LayoutMismatch>& m) {
    std::string s;
    for (const LayoutMismatch& x : m)
        s += x.us + ">" + x.desktop + " ";
    return s;
}

TEST(LayoutCheck, PredictsTheCharactersThatArriveWrong) {
    struct Case {
        const char* what;
        DeviceConfig config;
        DesktopKeymap desktop;
        std::string mismatches;
    };
    DeviceConfig track2;
    // Field 1 takes track 2's magnetic field 0 with no sentinels shown, which a card reader sends
    // as digits alone.
    track2.Field[1] = Field(2, 0);
    DeviceConfig track2Shown = track2;
    track2Shown.Field[1].showSepSen = true;
    DeviceConfig withKeys = track2;
    SetKeys(withKeys.Field[1], "<F1>/<TAB>");
    DeviceConfig keypad = track2;
    keypad.numericKeypad = true;
    DeviceConfig track1;
    track1.Field[1] = Field(1, 2); // the name: letters, blanks, "/"
    DeviceConfig disabled = withKeys;
    disabled.Field[1].enable = false;
    DeviceConfig skip = track2;
    // Field 2 is a skip field: the expected list shows its track 1 characters count even though
    // field 1 checks cleanly.
    skip.Field[2] = Field(1, 0);
    skip.Field[2].skip = true;

    const Case cases[] = {
        {"digits only: the German layout has them where US has them", track2, German(), ""},
        {"sentinels and separator shown", track2Shown, German(), ";>ö => ?>_ "},
        {"the field's keystrokes count, a key without a character does not", withKeys, German(),
         "/>- "},
        {"digits needing Shift", track2, FrenchDigits(),
         "0>à 1>& 2>é 3>\" 4>' 5>( 6>- 7>è 8>_ 9>ç "},
        {"the keypad types digits on other keys", keypad, FrenchDigits(), ""},
        {"but none while Num Lock is off", keypad, Layout({}, false),
         "0> 1> 2> 3> 4> 5> 6> 7> 8> 9> "},
        {"a US desktop", track1, Us(), ""},
        {"a disabled field sends nothing", disabled, German(), ""},
        {"a skip field may send its data; what every card carries first", skip, German(),
         ";>ö => \">Ä #>§ &>/ '>ä (>) )>= *>( +> ->ß />- :>Ö <>; >>: @>\" Y>Z Z>Y [>ü \\># "
         "]>+ _>? "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The mismatch list is compared in its own order, so the expected strings also fix the
        // order PossibleKeys yields.
        EXPECT_EQ(c.mismatches, Names(LayoutMismatches(PossibleKeys(c.config), c.desktop)));
    }
    // Enter is always among the keys.
    EXPECT_EQ("\n", PossibleKeys(DeviceConfig()).back().us);
}

TEST(LayoutCheck, LineNamesTheKeyAndTheFix) {
    // The third member of a mismatch marks one the keypad option can mend and the fourth one
    // caused by Num Lock; LayoutLine's flag selects the Num Lock wording, as the expected lines
    // show.
    EXPECT_EQ("Keyboard layout: every character the reader types arrives as it is sent.",
              LayoutLine({}, false));
    EXPECT_EQ("Keyboard layout: the reader types the key for '?' (US); this desktop's layout "
              "gives '_'; '=' gives nothing at once (a dead key). Fix: switch this desktop's "
              "keyboard layout to English (US).",
              LayoutLine({{"?", "_", false}, {"=", "", false}}, false));
    EXPECT_EQ("Keyboard layout: the reader types the key for '1' (US); this desktop's layout "
              "gives '&'. Fix: turn on \"Euro KeyPad (Digits)\" on the Keys page, or switch "
              "this desktop's keyboard layout to English (US).",
              LayoutLine({{"1", "&", true}}, false));
    const wxString mixed = LayoutLine({{"1", "&", true}, {"/", "-", false}}, false);
    EXPECT_TRUE(mixed.EndsWith("\"Euro KeyPad (Digits)\" on the Keys page mends the digits "
                               "only."))
        << mixed;
    // Num Lock off: the keypad's digits type nothing on any layout; turning it on mends them.
    EXPECT_EQ("Keyboard layout: the reader types the key for '4' (US); this desktop's layout "
              "gives nothing (Num Lock is off); '1' gives nothing (Num Lock is off). Fix: turn "
              "Num Lock on: with \"Euro KeyPad (Digits)\" the reader types its digits on the "
              "numeric keypad, which types none while Num Lock is off.",
              LayoutLine({{"4", "", true, true}, {"1", "", true, true}}, true));
    EXPECT_TRUE(LayoutLine({{"4", "", true, true}, {"/", "-", false}}, true)
                    .EndsWith("; and switch this desktop's keyboard layout to English (US)."));
    // Before a card, the characters every card sends are named before a name's rarer ones.
    DeviceConfig name;
    name.Field[1] = Field(1, 0);
    name.Field[1].showSepSen = true;
    // With sentinels shown the first characters named are ';', '^', '=' and '?', ahead of the
    // letters a name may hold.
    const wxString before = LayoutLine(LayoutMismatches(PossibleKeys(name), German()), false);
    EXPECT_TRUE(before.StartsWith("Keyboard layout: the reader types the key for ';' (US); "
                                  "this desktop's layout gives 'ö'; '^' gives '&'; '=' gives "
                                  "nothing at once (a dead key); '?' gives '_';"))
        << before;
    std::vector<LayoutMismatch> many;
    // Twelve mismatches, 'A' to 'L': the line names eight and ends "; and 4 more.".
    for (char c = 'A'; c <= 'L'; ++c)
        many.push_back({std::string(1, c), "x", false});
    EXPECT_NE(wxNOT_FOUND, LayoutLine(many, false).Find("; and 4 more."));
}

TEST(ArrivalCheck, SaysWhatDiffersAndWhy) {
    DeviceConfig flash;
    flash.TrackEnables = 7;
    // Offset 1 of track 1's magnetic field 1 drops the 'B' of "B4111111111111111", leaving the 16
    // digits.
    flash.Field[1] = Field(1, 1, 1, 16); // the card number, 16 digits
    flash.Field[2] = Field(2, 2);        // what follows the "=" on track 2
    flash.Field[2].showSepSen = true;
    // The Tab keystroke comes before field 2, which keeps its "=" separator and "?" end sentinel.
    SetKeys(flash.Field[2], "<TAB>");
    DeviceConfig edited = flash;
    edited.Field[2].enable = false;
    const CardTracks card = Sample("iso");
    const ReaderOutputResult sent = ReaderOutput(flash, card, false);
    const ReaderOutputResult same = sent;
    // The same card through the edited configuration, whose field 2 is off, stands for the
    // window's edits differing from the flash.
    const ReaderOutputResult other = ReaderOutput(edited, card, false);
    ASSERT_EQ("4111111111111111\t=29121010000000000?\n", sent.Typed());
    const std::string german = DesktopTyped(sent, German());
    // On the German table the dead '=' vanishes and '?' becomes '_', so the arrived text is one
    // character shorter than what was sent.
    ASSERT_EQ("4111111111111111\t29121010000000000_\n", german) << "'=' is a dead key there";

    struct Case {
        const char* what;
        std::string arrived;
        const ReaderOutputResult* edits;
        DesktopKeymap desktop;
        ArrivalCheck::Kind kind;
        const char* line;
        const char* summary; // null: the line itself
    };
    // Character positions in the lines count from 1: in "cut short" four characters arrived, so
    // the first gap is character 5.
    const Case cases[] = {
        {"as sent", sent.Typed(), &same, German(), ArrivalCheck::Same,
         "Test area: arrived as the reader sends it.", nullptr},
        {"edits not written", sent.Typed(), &other, Us(), ArrivalCheck::NotWritten,
         "Test area: arrived as the reader's flash sends it; the window's edits, which send "
         "something else, are not yet written to the reader (File > Write/Flash configuration "
         "to device).",
         "Test area: arrived as the flash sends it; the edits are not written yet."},
        {"German layout", german, &same, German(), ArrivalCheck::Layout,
         "Test area: the reader types the key for '=' (US); this desktop's layout gives nothing "
         "at once (a dead key); '?' gives '_'. Fix: switch this desktop's keyboard layout to "
         "English (US).",
         "Test area: the keyboard layout turned '=' into nothing at once (a dead key) (View > "
         "Reader Output)."},
        {"a character lost", "411111111111111\t=29121010000000000?\n", &same, Us(),
         ArrivalCheck::Differs,
         "Test area: differs from what the reader's flash sends at character 16: '1' was sent, "
         "a Tab arrived.",
         "Test area: at character 16 '1' was sent, a Tab arrived (View > Reader Output)."},
        {"cut short", "4111", &same, Us(), ArrivalCheck::Differs,
         "Test area: differs from what the reader's flash sends at character 5: '1' was sent, "
         "nothing arrived.",
         "Test area: at character 5 '1' was sent, nothing arrived (View > Reader Output)."},
        {"garbled beyond the layout", "4111111111111111\t29121010000000000_x\n", &other, German(),
         ArrivalCheck::Differs,
         "Test area: differs from what the reader's flash sends at character 18: '=' was sent, "
         "'2' arrived; the window's edits, which send something else, are not yet written to "
         "the reader (File > Write/Flash configuration to device); the keyboard layout changes "
         "characters too: the reader types the key for '=' (US); this desktop's layout gives "
         "nothing at once (a dead key); '?' gives '_'. Fix: switch this desktop's keyboard "
         "layout to English (US).",
         "Test area: at character 18 '=' was sent, '2' arrived, partly by the keyboard "
         "layout."},
        {"serial: no layout", sent.Typed(), &same, nullptr, ArrivalCheck::Same,
         "Test area: arrived as the reader sends it.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case supplies an edits pointer, so the dereference needs no null check; a null
        // desktop stands for a serial reader, which no layout touches.
        const ArrivalCheck check = CheckArrival(c.arrived, sent, *c.edits, c.desktop);
        EXPECT_EQ(c.kind, check.kind);
        EXPECT_EQ(c.line, check.line.utf8_string());
        // A null summary means the summary is expected to equal the line word for word.
        EXPECT_EQ(c.summary ? c.summary : c.line, check.summary.utf8_string());
    }
}

TEST(MaskedOutput, DataPartsMaskedAtTheSamePlaces) {
    // What the Reader Output view shows: the card's number and name masked where the card
    // itself puts the fields.
    DeviceConfig c;
    c.TrackEnables = 7;
    c.Field[1] = Field(1, 1, 1, 16); // the card number
    SetKeys(c.Field[1], "<F1>");
    c.Field[2] = Field(1, 2); // the name, with a blank
    c.Field[3] = Field(2, 0); // track 2 whole
    const CardTracks card = Sample("iso");
    const ReaderOutputResult real = ReaderOutput(c, card, false);
    // The fourth argument asks for the masked output; the first six and last four of the 16 digits
    // stay, and all 17 name characters, the blank included, become stars.
    const ReaderOutputResult shown = ReaderOutput(c, card, false, true);
    EXPECT_EQ("<F1>411111******1111*****************411111******111129121010000000000<ENTER>",
              shown.Tokens());
    // Masking must not move field boundaries: each part keeps its field and its typed length.
    ASSERT_EQ(real.parts.size(), shown.parts.size());
    for (size_t i = 0; i < real.parts.size(); ++i) {
        EXPECT_EQ(real.parts[i].field, shown.parts[i].field);
        EXPECT_EQ(real.parts[i].typed.size(), shown.parts[i].typed.size());
    }

    // A termination character ("5") that occurs only among the hidden digits: the cut is the
    // card's own, the characters the masked ones.
    CardTracks odd;
    const bool given[3] = {false, true, false};
    // Track 2 given as text; its card number "4000001234567899" holds its first '5' at index 10.
    const std::string text[3] = {"", ";4000001234567899=2512?", ""};
    std::string error;
    ASSERT_TRUE(EncodeCard(given, text, 0, 0, &odd, &error)) << error;
    DeviceConfig cut;
    cut.TrackEnables = 2;
    cut.Field[1] = Field(2, 1);
    // With 5 as the termination character the field ends before that '5', giving "4000001234".
    cut.Field[1].term = 5;
    ASSERT_EQ("4000001234<ENTER>", ReaderOutput(cut, odd, false).Tokens());
    // The cut falls where the real digits put it even though the '5' is among the masked ones, so
    // four stars follow the six kept digits.
    EXPECT_EQ("400000****<ENTER>", ReaderOutput(cut, odd, false, true).Tokens());
}

} // namespace

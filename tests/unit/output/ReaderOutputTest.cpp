// The program's reading of what a reader sends for a card: which fields, their keystrokes and
// data, the line end, quiet mode, bad reads, and what a US layout types.
#include "output/ReaderOutput.h"
#include "output/UsKeys.h"
#include "platform/HidKeycodes.h"

#include <gtest/gtest.h>

namespace {

/// Fields 1..3 on tracks 1..3 whole, sentinels and separators shown: the factory setting.
DeviceConfig Factory() {
    DeviceConfig c;
    c.TrackEnables = 7;
    for (int i = 1; i <= 3; ++i) {
        UserField& f = c.Field[i];
        f.enable = true;
        f.showSepSen = true;
        f.track = i;
        f.magField = 0;
        f.length = 106;
        f.term = kNoTermination;
    }
    return c;
}

CardTracks Sample(const char* name) {
    CardTracks card;
    EXPECT_TRUE(SampleCardTracks(name, &card)) << name;
    return card;
}

void SetKeys(UserField& f, std::initializer_list<uint16_t> words) {
    int k = 0;
    for (uint16_t w : words) {
        f.keydata[2 * k] = w & 0xFF;
        f.keydata[2 * k + 1] = w >> 8;
        ++k;
    }
    f.keyCount = k;
}

const char kIso1[] = "%B4111111111111111^ZENTRIK/TEST CARD^2912101000000000000?";
const char kIso2[] = ";4111111111111111=29121010000000000?";

} // namespace

TEST(ReaderOutput, FactoryConfigurationTypesTheWholeTracksThenEnter) {
    DeviceConfig c = Factory();
    const CardTracks card = Sample("iso");
    const ReaderOutputResult usb = ReaderOutput(c, card, false);
    EXPECT_EQ(usb.Tokens(), "%B4111111111111111^ZENTRIK/TEST<SPACE>CARD^2912101000000000000?"
                            ";4111111111111111=29121010000000000?<ENTER>");
    EXPECT_EQ(usb.Typed(), std::string(kIso1) + kIso2 + "\n");
    EXPECT_TRUE(usb.Bytes().empty());
    // Field 3 is enabled but the card has no track 3: its part is there and empty.
    ASSERT_EQ(usb.parts.size(), 4u);
    EXPECT_EQ(usb.parts[2].field, 3);
    EXPECT_TRUE(usb.parts[2].usbWords.empty());
    EXPECT_EQ(usb.parts[3].kind, OutputPart::End);
    // "%" is Shift+5, "B" Shift+b, "4" the top row.
    ASSERT_GE(usb.parts[0].usbWords.size(), 3u);
    EXPECT_EQ(usb.parts[0].usbWords[0], 0x0222);
    EXPECT_EQ(usb.parts[0].usbWords[1], 0x0205);
    EXPECT_EQ(usb.parts[0].usbWords[2], 0x0021);

    const ReaderOutputResult serial = ReaderOutput(c, card, true);
    EXPECT_EQ(serial.Bytes(), std::string(kIso1) + kIso2 + "\r");
    EXPECT_EQ(serial.Tokens(), "%B4111111111111111^ZENTRIK/TEST<SPACE>CARD^2912101000000000000?"
                               ";4111111111111111=29121010000000000?<CR>");

    // Quiet mode halts a USB reader's keystrokes, not a serial reader's text.
    c.quietMode = true;
    EXPECT_TRUE(ReaderOutput(c, card, false).quiet);
    EXPECT_TRUE(ReaderOutput(c, card, false).parts.empty());
    EXPECT_EQ(ReaderOutput(c, card, true).Bytes(), serial.Bytes());

    // Tracks the configuration does not enable are not read; none at all: nothing is sent.
    c.quietMode = false;
    c.TrackEnables = 2;
    EXPECT_EQ(ReaderOutput(c, card, false).Typed(), std::string(kIso2) + "\n");
    c.TrackEnables = 4;
    EXPECT_TRUE(ReaderOutput(c, card, false).parts.empty());
}

TEST(ReaderOutput, KeystrokesComeBeforeTheFieldAndHeldModifiersShiftTheData) {
    DeviceConfig c;
    c.TrackEnables = 7;
    UserField& f = c.Field[1];
    f.enable = true;
    f.track = 1;
    f.magField = 2; // the name
    f.length = 5;
    f.term = kNoTermination;
    // <F1> <KeyOn_Shift> a <KeyOff> <SingleDelay100> <Ctrl+c>
    SetKeys(f, {0x003A, 0x0290, 0x0004, 0x0080, 0x19C0, 0x0106});
    UserField& g = c.Field[2];
    g.enable = true;
    g.track = 2;
    g.magField = 1; // the card number, on the keypad
    g.length = 4;
    g.term = kNoTermination;
    g.showLRC = true;
    c.numericKeypad = true;

    const ReaderOutputResult out = ReaderOutput(c, Sample("iso"), false);
    ASSERT_EQ(out.parts.size(), 4u);
    EXPECT_EQ(out.parts[0].kind, OutputPart::Keys);
    EXPECT_EQ(out.parts[0].tokens, "<F1><KeyOn_Shift>a<KeyOff><SingleDelay100><Ctrl+c>");
    EXPECT_EQ(out.parts[0].typed, "A"); // F1, the delay and the shortcut type nothing
    EXPECT_EQ(out.parts[1].tokens, "ZENTR");
    EXPECT_EQ(out.parts[2].tokens, "41114");     // 4111 and the LRC character
    EXPECT_EQ(out.parts[2].usbWords[0], 0x005C); // keypad 4
    EXPECT_EQ(out.Typed(), "AZENTR41114\n");

    // A key-on still in force shifts the data after it: "<KeyOn_Shift>" without a key-off.
    SetKeys(f, {0x0290});
    f.magField = 0;
    f.showSepSen = false;
    c.Field[2].enable = false;
    c.numericKeypad = false;
    const std::string typed = ReaderOutput(c, Sample("iso"), false).Typed();
    EXPECT_EQ(typed.substr(0, 6), "B$!!!!"); // Shift with the top row's digits
}

TEST(ReaderOutput, ABadReadSendsTheSkipFieldsWithoutTheirKeystrokes) {
    DeviceConfig c = Factory();
    c.Field[3].enable = false;
    UserField& skip = c.Field[9];
    skip.enable = true;
    skip.skip = true;
    skip.track = 2;
    skip.magField = 2; // the expiry date
    skip.length = 4;
    skip.term = kNoTermination;
    SetKeys(skip, {0x003A});

    struct Case {
        const char* card;
        bool ignoreLrc;
        bool badRead;
    } cases[] = {
        {"iso", false, false},
        {"badlrc", false, true},
        {"badlrc", true, false}, // the fields forgive a wrong LRC ...
        {"damaged", true, true}, // ... but not a damaged track
    };
    for (const Case& k : cases) {
        for (int i = 1; i <= 2; ++i)
            c.Field[i].ignoreLRC = k.ignoreLrc;
        const ReaderOutputResult out = ReaderOutput(c, Sample(k.card), true);
        EXPECT_EQ(out.badRead, k.badRead) << k.card;
        if (k.badRead)
            EXPECT_EQ(out.Bytes(), "2912\r") << k.card;
        else
            EXPECT_EQ(out.Bytes().substr(0, 2), "%B") << k.card;
    }

    // A damaged track whose LRC is wrong as well is still damaged.
    const bool given[3] = {true, false, false};
    const std::string text[3] = {"%A^B?", "", ""};
    CardTracks both;
    ASSERT_TRUE(EncodeCard(given, text, 1, 1, &both, nullptr));
    c.Field[1].ignoreLRC = true;
    EXPECT_TRUE(ReaderOutput(c, both, false).badRead);
}

TEST(ReaderOutput, CardsGivenAsTextAreEncodedAsTheReaderReadsThem) {
    const bool given[3] = {true, true, false};
    const std::string text[3] = {"b1234^doe/j^4912", "1234=4912", ""};
    CardTracks card;
    std::string error;
    ASSERT_TRUE(EncodeCard(given, text, 0, 0, &card, &error)) << error;
    EXPECT_EQ(card.track[1].substr(0, card.track[1].size() - 1), "%B1234^DOE/J^4912?");
    EXPECT_EQ(card.track[2].substr(0, 11), ";1234=4912?");
    EXPECT_EQ(card.raw[1][0], 0x45); // "%" with its parity bit
    EXPECT_EQ(card.raw[2][0], 0x0B); // ";"
    EXPECT_EQ(card.mask, 3u);
    EXPECT_EQ(card.header[2], 12);
    // The LRC: the XOR of the codes from start to end sentinel, as a character of the set.
    int lrc = 0;
    for (char ch : std::string(";1234=4912?"))
        lrc ^= ch - 0x30;
    EXPECT_EQ(card.track[2].back(), 0x30 + lrc);

    const struct {
        const char* t1;
        const char* t2;
    } bad[] = {{"%AB?CD", "1"}, {"A", "12A"}, {"A", "1;2"}};
    for (const auto& b : bad) {
        const std::string texts[3] = {b.t1, b.t2, ""};
        EXPECT_FALSE(EncodeCard(given, texts, 0, 0, &card, &error)) << b.t1 << " " << b.t2;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(SampleCardTracks("nosuch", &card));
    EXPECT_EQ(SampleCardNames().size(), 6u);
}

TEST(ReaderOutput, KeysNameTheirUsCharacterAndHardwareKey) {
    // The layout check asks the desktop what each key gives; the US character is the intent.
    DeviceConfig c;
    c.TrackEnables = 1;
    c.Field[1].enable = true;
    c.Field[1].track = 1;
    c.Field[1].magField = 0;
    c.Field[1].showSepSen = true;
    const bool given[3] = {true, false, false};
    const std::string text[3] = {"%A;<?", "", ""};
    CardTracks card;
    ASSERT_TRUE(EncodeCard(given, text, 0, 0, &card, nullptr));
    const std::vector<OutputKey> keys = OutputKeys(ReaderOutput(c, card, false));
    ASSERT_EQ(keys.size(), 6u); // % A ; < ? and Enter
    EXPECT_EQ(keys[2].us, ";");
    EXPECT_FALSE(keys[2].shift);
    EXPECT_EQ(keys[2].xKeycode, 47); // KEY_SEMICOLON 39 + 8
    EXPECT_EQ(keys[3].us, "<");
    EXPECT_TRUE(keys[3].shift);
    EXPECT_EQ(keys[3].usage, 0x36); // the comma key
    EXPECT_EQ(keys[4].us, "?");
    EXPECT_EQ(keys[4].xKeycode, 61); // KEY_SLASH 53 + 8
    EXPECT_EQ(keys[5].us, "\n");

    // Every character of both track sets has a US key, and the key types it back.
    for (int ch = 0x20; ch <= 0x5F; ++ch) {
        for (bool keypad : {false, true}) {
            uint8_t usage = 0;
            bool shift = false;
            ASSERT_TRUE(UsKeyForChar(static_cast<char>(ch), keypad, &usage, &shift)) << ch;
            EXPECT_EQ(UsCharOf(usage, shift ? 0x02 : 0), std::string(1, static_cast<char>(ch)));
            EXPECT_NE(platform::XKeycodeOfHidUsage(usage), 0) << ch;
        }
    }
}

// Card swipes: track codes, parity and LRC, what the library reports, how fields are cut and the
// text a serial reader sends.
#include "SimTestSupport.h"

#include "readersim/Track.h"

#include <cstring>

using namespace simtest;
using readersim::FieldConfig;
using readersim::ReadTrack;
using readersim::TrackRead;

namespace {

// Track buffers begin with a header byte whose bit 7 flags an error and whose low bits give the
// length, followed by the characters; masking with 0x7F keeps the length.
std::string Decoded(short track) {
    const unsigned char* p = ZentrikGetTrackData(track, 1);
    return std::string(reinterpret_cast<const char*>(p + 1), p[0] & 0x7F);
}

// Seven-bit tracks map 0x20 to 0x5F onto codes 0 to 63 in six bits, and five-bit tracks map 0x30
// to 0x3F onto 0 to 15 in four bits; the parity bit sits just above the code and makes the count
// of set bits odd.
TEST(SimTrack, RawCodesCarryTheCodeAndOddParity) {
    for (int sevenBit = 0; sevenBit <= 1; ++sevenBit) {
        const int base = sevenBit ? 0x20 : 0x30, count = sevenBit ? 64 : 16;
        const int bits = sevenBit ? 6 : 4;
        for (int code = 0; code < count; ++code) {
            const uint8_t raw = readersim::RawCode(static_cast<char>(base + code), sevenBit);
            SCOPED_TRACE(code);
            EXPECT_EQ(raw & ((1 << bits) - 1), code);
            EXPECT_EQ(raw >> (bits + 1), 0);
            EXPECT_EQ(__builtin_popcount(raw) % 2, 1);
        }
    }
    // '%' is code 5, two set bits, so parity bit 0x40 is added to give 0x45; ';' is code 11, three
    // set bits, so it stays 0x0B.
    EXPECT_EQ(readersim::RawCode('%', true), 0x45);
    EXPECT_EQ(readersim::RawCode(';', false), 0x0B);
}

TEST(SimTrack, TrackTextIsCheckedAndGetsSentinelsAndLrc) {
    struct Case {
        int track;
        const char* text;
        const char* decoded; // null: refused
    };
    // Track 1 and 3 texts start with '%', track 2 with ';'; missing sentinels are added and lower
    // case is raised. Refused: '{', which lies outside the seven-bit set, a letter on numeric
    // track 2, and a sentinel inside the data.
    const Case cases[] = {
        {2, ";1234=4912?", ";1234=4912?3"},
        {2, "1234=4912", ";1234=4912?3"}, // sentinels added
        {1, "%b1?", "%B1?"},              // capitals; LRC checked below
        {3, "%A^B?", "%A^B?"},            // alphanumeric data on track 3
        {1, "%A{?", nullptr},
        {2, ";12A?", nullptr},
        {2, ";12?3?", nullptr},
        {1, "%A%B?", nullptr},
        {2, ";12345678901234567890123456789012345678?", nullptr}, // 40 + LRC > 40
        {2, ";1234567890123456789012345678901234567?", ";1234567890123456789012345678901234567?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TrackRead r;
        std::string error;
        const bool ok = ReadTrack(c.track, c.text, false, false, &r, &error);
        ASSERT_EQ(ok, c.decoded != nullptr) << error;
        if (!ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        // Where the expected text ends at the end sentinel the LRC still follows it, so one extra
        // character is expected.
        EXPECT_EQ(r.decoded.substr(0, std::strlen(c.decoded)), c.decoded);
        EXPECT_EQ(r.decoded.size(),
                  std::strlen(c.decoded) + (c.decoded[std::strlen(c.decoded) - 1] == '?'));
        // The LRC character makes the XOR of all codes, itself included, zero.
        const bool sevenBit = r.decoded[0] == '%';
        int x = 0;
        for (char ch : r.decoded)
            x ^= ch - (sevenBit ? 0x20 : 0x30);
        EXPECT_EQ(x, 0);
        ASSERT_EQ(r.raw.size(), r.decoded.size());
        EXPECT_FALSE(r.error);
    }
    // The sample card list ends at an entry with no name, and every track a sample card has must
    // parse.
    for (const readersim::SampleCard* c = readersim::SampleCards(); c->name; ++c)
        for (int t = 0; t < 3; ++t) {
            TrackRead r;
            std::string error;
            if (c->text[t]) {
                EXPECT_TRUE(ReadTrack(t + 1, c->text[t], false, false, &r, &error))
                    << c->name << ": " << error;
            }
        }
}

class SimSwipe : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
        ASSERT_EQ(ConnectFirst(0), 1);
    }
};

TEST_F(SimSwipe, TracksAreReportedDecodedAndRaw) {
    EXPECT_EQ(ZentrikIsDataAvailable(), 0);
    ASSERT_EQ(VantorSimSwipe(0, "%B1234^DOE/J^4912?", ";1234=4912?", nullptr, 0, 0), 1);
    // The result is a mask of tracks with data, bit 0 for track 1, so a card with tracks 1 and 2
    // gives 3.
    EXPECT_EQ(ZentrikIsDataAvailable(), 3);

    const unsigned char* t1 = ZentrikGetTrackData(1, 1);
    const unsigned char* t1raw = ZentrikGetTrackData(1, 0);
    const unsigned char* t2raw = ZentrikGetTrackData(2, 0);
    EXPECT_EQ(Decoded(2), ";1234=4912?3");
    // The header byte is 19: 18 characters plus the LRC, with bit 7 clear because the read has no
    // error.
    EXPECT_EQ(t1[0], 19); // 18 characters + LRC, no error
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(t1 + 1), 18), "%B1234^DOE/J^4912?");
    EXPECT_EQ(t1raw[0], t1[0]);
    EXPECT_EQ(t1raw[1], 0x45);
    EXPECT_EQ(t2raw[1], 0x0B);
    for (int i = 1; i <= 19; ++i)
        EXPECT_EQ(t1raw[i], readersim::RawCode(static_cast<char>(t1[i]), true)) << i;
    // The byte index counts from the start of the buffer, header included, so byte 2 is 'B' and
    // byte 1 is the start sentinel.
    EXPECT_EQ(ZentrikGetTrackData_BYTE(1, 2), 'B');
    // Field 2 starts after "%B1234^", seven characters into the track data.
    EXPECT_EQ(ZentrikGetTrackFieldOffset(1, 2), 7);

    // Clearing only resets the available mask; the last card's data stays in the buffers.
    ZentrikClearDataAvailable();
    EXPECT_EQ(ZentrikIsDataAvailable(), 0);
    EXPECT_EQ(Decoded(2), ";1234=4912?3") << "the last card stays readable";
}

TEST_F(SimSwipe, ErrorsBlankTracksAndDisabledTracks) {
    struct Case {
        const char* what;
        const char* t1;
        const char* t2;
        int damaged, badLrc, trackEnables;
        unsigned mask;
        int header1, header2;
    };
    // Damaged and bad-LRC values are track bit masks (1 for track 1, 2 for track 2). An error sets
    // 0x80 in the header and still counts the track in the mask; a blank track has header 0 unless
    // it is damaged; a track disabled in flash is neither reported nor given data.
    const Case cases[] = {
        {"damaged track 1", "%A?", ";1?", 1, 0, 7, 3, 0x80 | 4, 4},
        {"bad LRC on track 2", "%A?", ";1?", 0, 2, 7, 3, 4, 0x80 | 4},
        {"blank track 1", "", ";1?", 0, 0, 7, 3, 0, 4},
        {"damaged blank track", "", ";1?", 1, 0, 7, 3, 0x80, 4},
        {"track 1 disabled in flash", "%A?", ";1?", 0, 0, 6, 2, 0, 4},
        {"no enabled track on the card", "%A?", nullptr, 0, 0, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
        VantorSimSetFlashValue(1, "track-enables", c.trackEnables);
        ConnectFirst(0);
        ASSERT_EQ(VantorSimSwipe(0, c.t1, c.t2, nullptr, c.damaged, c.badLrc), 1);
        EXPECT_EQ(ZentrikIsDataAvailable(), c.mask);
        EXPECT_EQ(ZentrikGetTrackData(1, 1)[0], c.header1);
        EXPECT_EQ(ZentrikGetTrackData(2, 1)[0], c.header2);
        EXPECT_EQ(ZentrikGetTrackData(3, 1)[0], 0);
    }
    // A wrong LRC is a different LRC character.
    VantorSimSwipe(0, nullptr, ";1234=4912?", nullptr, 0, 2);
    EXPECT_NE(Decoded(2), ";1234=4912?3");
    EXPECT_EQ(Decoded(2).substr(0, 11), ";1234=4912?");
}

TEST(SimField, FieldsAreCutAsTheReaderDoes) {
    const std::string t1 = "%B1234^DOE/J^4912?L";
    struct Case {
        std::string data;
        int track, field, offset, length, term;
        bool found;
        int start, end;
    };
    // Positions index the track text and the end is exclusive. Track 1 field 1 is "B1234", so
    // offset 1 and length 2 give 2..4; field 0 is the whole track with its LRC; term 15 is the
    // seven-bit code for '/', cutting DOE/J after DOE; 14 is the five-bit code for '>'.
    const Case cases[] = {
        {t1, 1, 2, 0, 40, 255, true, 7, 12},  // DOE/J
        {t1, 1, 1, 1, 2, 255, true, 2, 4},    // 12
        {t1, 1, 9, 0, 40, 255, false, 0, 0},  // no such field
        {t1, 1, 2, 6, 40, 255, true, 0, 0},   // offset past the field
        {t1, 1, 0, 0, 1, 255, true, 0, 19},   // whole track
        {t1, 1, 2, 0, 40, 15, true, 7, 10},   // term code 15 is "/": DOE
        {t1, 1, 2, 0, 0, 255, true, 7, 7},    // length 0
        {t1, 1, 3, 0, 40, 255, true, 13, 17}, // 4912 up to the end sentinel
        {"%ABCDEF?L", 1, 1, 0, 3, 255, true, 1, 4},
        {";1>2=3?L", 2, 1, 0, 9, 14, true, 1, 2}, // 14 = ">" on numeric data
        {";1>2=3?L", 2, 1, 0, 9, 255, true, 1, 4},
        {"", 1, 1, 0, 5, 255, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data + " field " + std::to_string(c.field));
        int start = -1, end = -1;
        EXPECT_EQ(readersim::FieldPosition(c.data, c.track, c.field, c.offset, c.length, c.term,
                                           &start, &end),
                  c.found);
        if (c.found) {
            EXPECT_EQ(start, c.start);
            EXPECT_EQ(end, c.end);
        } else {
            // When the field is not found the outputs are left untouched.
            EXPECT_EQ(start, -1);
        }
    }

    // What the reader outputs for a field, with and without sentinels, separators and LRC.
    struct OutCase {
        int magField, offset, length, showSepSen, showLRC;
        const char* out;
    };
    // FieldOutput with field 0 gives the whole track; with show-sep-sen off, sentinels and
    // separators are removed, and with show-LRC off the LRC goes too. Field 2 of ";123=45?L" is
    // 45, shown as "=45?L" with both on.
    const OutCase outs[] = {
        {0, 0, 1, 1, 1, ";123=45?L"}, {0, 0, 1, 0, 0, "12345"}, {0, 0, 1, 0, 1, "12345L"},
        {0, 0, 1, 1, 0, ";123=45?"},  {2, 0, 9, 0, 0, "45"},    {2, 0, 9, 1, 1, "=45?L"},
        {1, 1, 1, 1, 0, "2"},
    };
    for (const OutCase& o : outs) {
        FieldConfig f;
        f.track = 2;
        f.magField = o.magField;
        f.offset = o.offset;
        f.length = o.length;
        f.showSepSen = o.showSepSen;
        f.showLRC = o.showLRC;
        EXPECT_EQ(readersim::FieldOutput(";123=45?L", f), o.out)
            << "field " << o.magField << " sep " << o.showSepSen << " lrc " << o.showLRC;
    }
}

class SimSerial : public ::testing::Test {
protected:
    // Reader 2's flash is set before ConnectFirst selects it, so selecting it loads these settings
    // into the working copy.
    void SetUp() override {
        ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
        // The serial reader's flash: field 1 = name from track 1, field 2 = first four digits
        // of track 2, each after a short prefix; field 9 is kept for bad reads.
        const struct {
            const char* name;
            int value;
        } flash[] = {
            {"field1.track", 1},        {"field1.mag-field", 2},    {"field1.length", 40},
            {"field1.show-sep-sen", 0}, {"field1.key-count", 2},    {"field1.key0", 'N'},
            {"field1.key1", ':'},       {"field2.track", 2},        {"field2.mag-field", 1},
            {"field2.length", 4},       {"field2.show-sep-sen", 0}, {"field2.key-count", 2},
            {"field2.key0", 'P'},       {"field2.key1", ':'},       {"field3.enable", 0},
            {"field9.enable", 1},       {"field9.skip", 1},         {"field9.track", 2},
            {"field9.key-count", 1},    {"field9.key0", '!'},
        };
        for (const auto& v : flash)
            ASSERT_EQ(VantorSimSetFlashValue(2, v.name, v.value), 1) << v.name;
        ASSERT_EQ(ConnectFirst(1), 1);
    }

    // Reads until QuickReadSerialPort returns 0, which means no text is waiting.
    std::string ReadAllSerial() {
        unsigned char buf[256];
        std::string text;
        while (int n = QuickReadSerialPort(buf, sizeof buf))
            text.append(reinterpret_cast<char*>(buf), n);
        return text;
    }
};

TEST_F(SimSerial, ReaderSendsKeysAndFieldsEndingWithCarriageReturn) {
    EXPECT_EQ(QuickReadSerialPort(nullptr, 256), 0);
    ASSERT_EQ(VantorSimSwipe(0, "%B1234^DOE/J^4912?", ";1234=4912?", nullptr, 0, 0), 1);
    unsigned char buf[256];
    // A read never returns more than the buffer size, and the rest stays queued for the next read.
    ASSERT_EQ(QuickReadSerialPort(buf, 5), 5) << "never more than the buffer";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 5), "N:DOE");
    // Each card's text is every enabled field's keys followed by its data, ending with a carriage
    // return: "N:" plus "DOE/J", then "P:" plus the first four digits of track 2.
    EXPECT_EQ(ReadAllSerial(), "/JP:1234\r");

    // Two cards queue up their text.
    VantorSimSwipe(0, "%B1^X^2?", ";5678=1?", nullptr, 0, 0);
    VantorSimSwipe(0, "%B1^Y^2?", ";9999=1?", nullptr, 0, 0);
    EXPECT_EQ(ReadAllSerial(), "N:XP:5678\rN:YP:9999\r");
}

// A bad LRC on track 2 makes it a bad read, so only field 9 is sent: all of track 2 without
// sentinels or separators, and without its '!' keystroke.
TEST_F(SimSerial, BadReadSendsTheSkipFieldsUnlessTheLrcIsForgiven) {
    VantorSimSwipe(0, "%B1234^DOE/J^4912?", ";1234=4912?", nullptr, 0, 2);
    // Field 9 sends the whole of the bad track (without sentinels and separators, as set),
    // its keystrokes skipped.
    EXPECT_EQ(ReadAllSerial(), "12344912\r");

    // With the LRC ignored for field 2, the same swipe sends the normal fields again.
    VantorSimSetFlashValue(2, "field2.ignore-lrc", 1);
    VantorSimSwipe(0, "%B1234^DOE/J^4912?", ";1234=4912?", nullptr, 0, 2);
    EXPECT_EQ(ReadAllSerial(), "N:DOE/JP:1234\r");
    VantorSimSwipe(0, "%B1234^DOE/J^4912?", ";1234=4912?", nullptr, 2, 0);
    EXPECT_EQ(ReadAllSerial(), "12344912\r") << "ignoring the LRC does not forgive damage";

    // Once the USB reader is active, a swipe produces no serial text.
    ConnectFirst(0);
    VantorSimSwipe(0, "%B1234^DOE/J^4912?", nullptr, nullptr, 0, 0);
    EXPECT_EQ(ReadAllSerial(), "") << "a USB reader types, it sends no serial text";
}

} // namespace

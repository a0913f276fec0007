// The bench file and the tool's command files: what is accepted, and damaged input refused with
// the line that is wrong.
#include "SimTestSupport.h"

#include "readersim/Bench.h"

using namespace readersim;

namespace {

// One text exercises a comment, a blank line, a CRLF ending, leading spaces, a quoted model with a
// blank in it, hex and decimal numbers, and the search-all-types line.
TEST(SimBench, ReadsEverySetting) {
    const std::string text = "# bench\n"
                             "\n"
                             "reader usb luid=0x10 model=\"ZR 1\" app=0x0123 boot=0x1A4F "
                             "uptime=60 cards=5 counters=1,2,3,4 fail-flash=2\r\n"
                             "  reader serial port=256 name=ttyUSB0 unplugged=yes\n"
                             "reader usb\n"
                             "search-all-types yes\n";
    Bench b;
    std::string error;
    ASSERT_TRUE(ParseBench(text.data(), text.size(), &b, &error)) << error;
    ASSERT_EQ(b.readers.size(), 3u);
    EXPECT_TRUE(b.searchAllTypes);
    const BenchReader& u = b.readers[0];
    EXPECT_EQ(u.type, kUsb);
    EXPECT_EQ(u.luid, 16);
    EXPECT_EQ(u.model, "ZR 1");
    EXPECT_EQ(u.appFirmware, 0x0123);
    EXPECT_EQ(u.bootFirmware, 0x1A4F);
    EXPECT_EQ(u.uptimeSeconds, 60);
    EXPECT_EQ(u.cardsRead, 5);
    EXPECT_EQ(u.counters[3], 4);
    EXPECT_EQ(u.failFlash, 2);
    // Unnamed USB readers are numbered among the USB readers alone, so the third bench line is
    // USB2.
    EXPECT_EQ(u.name, "USB1");
    const BenchReader& s = b.readers[1];
    EXPECT_EQ(s.type, kSerial);
    EXPECT_EQ(s.port, 256);
    EXPECT_EQ(s.name, "ttyUSB0");
    EXPECT_TRUE(s.unplugged);
    // Without a luid setting the unit id is the reader's bench number, here 2.
    EXPECT_EQ(s.luid, 2) << "the unit id defaults to the bench number";
    EXPECT_EQ(b.readers[2].name, "USB2");

    // Empty text is a valid bench with no readers, and it replaces what the output held before.
    ASSERT_TRUE(ParseBench("", 0, &b, &error));
    EXPECT_TRUE(b.readers.empty());
}

// Each damaged text must fail with an error naming the line or the setting; the output is preset
// to five readers to prove that a failed parse leaves it alone.
TEST(SimBench, DamagedBenchNamesTheLine) {
    struct Case {
        std::string text;
        const char* says;
    };
    std::string seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen += "reader usb\n";
    // The limits checked: ports 1 to 256 and only for serial readers, unit ids 0 to 65535,
    // firmware up to 0xFFFF, exactly four non-empty counters, a model shorter than 64 characters,
    // at most 16 readers, and no NUL byte (the length-12 constructor keeps it).
    const Case cases[] = {
        {"reader usb\nreader\n", "line 2"},
        {"reader firewire\n", "line 1"},
        {"reader serial\n", "needs port"},
        {"reader serial port=0\n", "port"},
        {"reader serial port=257\n", "port"},
        {"reader usb port=3\n", "port"},
        {"reader serial port=3\nreader serial port=3\n", "two readers on port 3"},
        {"reader usb luid=65536\n", "luid"},
        {"reader usb luid=-1\n", "luid"},
        {"reader usb app=0x10000\n", "app"},
        {"reader usb counters=1,2,3\n", "counters"},
        {"reader usb counters=1,2,3,4,5\n", "counters"},
        {"reader usb counters=1,,3,4\n", "counters"},
        {"reader usb model=\"open\n", "quote"},
        {"reader usb model=" + std::string(64, 'x') + "\n", "model"},
        {"reader usb name=\n", "name"},
        {"reader usb colour=red\n", "unknown setting"},
        {"reader usb luid\n", "NAME=VALUE"},
        {"reader usb unplugged=maybe\n", "unplugged"},
        {"search-all-types\n", "search-all-types"},
        {"printer usb\n", "unknown line"},
        {seventeen, "more than 16"},
        {std::string("reader usb\0\n", 12), "not a text file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Bench b;
        b.readers.resize(5);
        std::string error;
        EXPECT_FALSE(ParseBench(c.text.data(), c.text.size(), &b, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(b.readers.size(), 5u) << "the output is left alone";
    }
    // The library refuses a damaged bench whole: no readers rather than some.
    EXPECT_EQ(VantorSimReset("reader usb\nreader serial\n", nullptr), 0);
    EXPECT_EQ(VantorSimReaderCount(), 0);
    EXPECT_NE(std::string(VantorSimLastError()).find("line 2"), std::string::npos);
}

TEST(SimBench, CommandsRoundTripAndDamagedOnesAreRefused) {
    // The swipe sets a blank, damaged track 3 and a bad LRC on track 1; fail-flash uses a count.
    // Both are written out and parsed back, and every field must survive.
    Command swipe;
    swipe.reader = 2;
    swipe.swipe.given[0] = swipe.swipe.given[2] = true;
    swipe.swipe.text[0] = "%A B ?"; // blanks inside track 1 data are kept
    swipe.swipe.text[2] = "";
    swipe.swipe.damaged[2] = true;
    swipe.swipe.badLrc[0] = true;
    Command flash;
    flash.kind = Command::kFailFlash;
    flash.count = 3;
    for (const Command& c : {swipe, flash}) {
        const std::string text = WriteCommandText(c);
        Command back;
        std::string error;
        ASSERT_TRUE(ParseCommandText(text.data(), text.size(), &back, &error)) << error;
        EXPECT_EQ(back.kind, c.kind);
        EXPECT_EQ(back.reader, c.reader);
        EXPECT_EQ(back.count, c.count);
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(back.swipe.given[t], c.swipe.given[t]);
            EXPECT_EQ(back.swipe.text[t], c.swipe.text[t]);
            EXPECT_EQ(back.swipe.damaged[t], c.swipe.damaged[t]);
            EXPECT_EQ(back.swipe.badLrc[t], c.swipe.badLrc[t]);
        }
        // Any truncation is refused (the closing line is required).
        for (size_t len = 0; len + 1 < text.size(); ++len)
            EXPECT_FALSE(ParseCommandText(text.data(), len, &back, &error)) << len;
    }
    // Refused in turn: version 2, an unknown action, reader 17, track 4, track 1 given twice, text
    // after end, and a stray carriage return inside track text.
    const std::string bad[] = {
        "vantorsim-command 2\naction plug\nreader 1\nend\n",
        "vantorsim-command 1\naction dance\nreader 1\nend\n",
        "vantorsim-command 1\naction plug\nreader 17\nend\n",
        "vantorsim-command 1\naction swipe\nreader 1\ntrack 4 1\nend\n",
        "vantorsim-command 1\naction swipe\nreader 1\ntrack 1 1\ntrack 1 2\nend\n",
        "vantorsim-command 1\naction plug\nreader 1\nend\nextra\n",
        "vantorsim-command 1\naction swipe\nreader 1\ntrack 1 %A?\r\r\nend\n",
    };
    for (const std::string& text : bad) {
        Command back;
        EXPECT_FALSE(ParseCommandText(text.data(), text.size(), &back, nullptr)) << text;
    }
}

} // namespace

// Template files and the flash images of the state folder: round trips, and damaged files that
// must be refused whole.
#include "SimTestSupport.h"

#include "readersim/Config.h"

#include <cstdio>

using namespace simtest;

namespace {

// Replaces the checksum line so that only the change made on purpose is wrong.
std::string Reseal(std::string text) {
    size_t last = text.rfind("crc32 ");
    text.erase(last);
    char line[32];
    std::snprintf(line, sizeof line, "crc32 %08X\n", readersim::Crc32(text.data(), text.size()));
    return text + line;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

class SimTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(VantorSimReset(nullptr, nullptr), 1);
        ASSERT_EQ(ConnectFirst(0), 1);
        ChangeEverything();
        edited_ = WorkingCopy();
        path_ = dir_.file("edited.mag");
        ASSERT_EQ(WriteDevCfgToFile(path_.c_str()), 1);
        ASSERT_EQ(ReadCfg(), 1); // back to the reader's factory flash
        factory_ = WorkingCopy();
        ASSERT_NE(factory_, edited_);
    }

    // Loads text as a template; the load must fail and leave the working copy alone.
    void ExpectRefused(const std::string& text, const std::string& what) {
        SCOPED_TRACE(what);
        const std::string bad = dir_.file("bad.mag");
        WriteAll(bad, text);
        EXPECT_EQ(ReadDevCfgFmFile(bad.c_str()), 0);
        EXPECT_EQ(ReadDevTypeFromFile(bad.c_str()), 0xFFFF);
        EXPECT_EQ(WorkingCopy(), factory_);
    }

    TempDir dir_;
    std::string path_;
    std::vector<int> edited_, factory_;
};

TEST_F(SimTemplate, RoundTripGivesBackTheWholeImage) {
    ASSERT_EQ(ReadDevCfgFmFile(path_.c_str()), 1);
    EXPECT_EQ(WorkingCopy(), edited_);
    EXPECT_EQ(ReadDevTypeFromFile(path_.c_str()), 0);
    EXPECT_EQ(FlashValue(1, "field1.length"), 106) << "loading a template does not flash";

    // A serial reader's template records type 1; loading it into a USB reader's working copy
    // is the program's decision, and the library does it.
    ConnectFirst(1);
    const std::string serial = dir_.file("serial.mag");
    ASSERT_EQ(WriteDevCfgToFile(serial.c_str()), 1);
    EXPECT_EQ(ReadDevTypeFromFile(serial.c_str()), 1);
    ConnectFirst(0);
    EXPECT_EQ(ReadDevCfgFmFile(serial.c_str()), 1);

    // Written atomically: nothing but the templates is left in the folder.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        files += e.path().extension() == ".mag" ? 1 : 100;
    EXPECT_EQ(files, 2);
    EXPECT_EQ(WriteDevCfgToFile(dir_.file("no/such/folder.mag").c_str()), 0);
}

TEST_F(SimTemplate, MissingTruncatedOrFlippedFilesAreRefused) {
    const std::string good = ReadAll(path_);
    ASSERT_GT(good.size(), 500u);
    {
        SCOPED_TRACE("missing file");
        EXPECT_EQ(ReadDevCfgFmFile(dir_.file("missing.mag").c_str()), 0);
        EXPECT_EQ(ReadDevTypeFromFile(dir_.file("missing.mag").c_str()), 0xFFFF);
        EXPECT_EQ(ReadDevCfgFmFile(dir_.path().c_str()), 0) << "a folder";
        EXPECT_EQ(WorkingCopy(), factory_);
    }
    // Every possible truncation and every single flipped bit of every byte: the checksum and
    // the structure checks between them catch all of them. The parser is the one the library
    // uses; a few of the cases also go through the entry point.
    int accepted = 0;
    readersim::ReaderConfig cfg;
    int type = 0;
    for (size_t len = 0; len < good.size(); ++len)
        accepted += readersim::ParseConfigText(good.data(), len, &cfg, &type, nullptr);
    for (size_t i = 0; i < good.size(); ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string flipped = good;
            flipped[i] = static_cast<char>(flipped[i] ^ (1 << bit));
            accepted +=
                readersim::ParseConfigText(flipped.data(), flipped.size(), &cfg, &type, nullptr);
        }
    }
    for (size_t at : {size_t(0), good.size() / 3, good.size() - 2}) {
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        ExpectRefused(flipped, "flipped byte at " + std::to_string(at));
        ExpectRefused(good.substr(0, at), "truncated to " + std::to_string(at));
    }
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(WorkingCopy(), factory_);
}

TEST_F(SimTemplate, ValuesOutOfRangeOrStructureErrorsAreRefusedEvenWithAGoodChecksum) {
    const std::string good = ReadAll(path_);
    // The resealed original loads: the changes below are what gets them refused.
    WriteAll(dir_.file("resealed.mag"), Reseal(good));
    ASSERT_EQ(ReadDevCfgFmFile(dir_.file("resealed.mag").c_str()), 1);
    ASSERT_EQ(ReadCfg(), 1);

    struct Case {
        const char* from;
        const char* to;
    };
    const Case cases[] = {
        {"luid 4660", "luid 65536"},
        {"track-enables 5", "track-enables 8"},
        {"quiet-mode 0", "quiet-mode 2"},
        {"key-press-ms 1020", "key-press-ms -4"},
        {"ready=2", "ready=4"},
        {"good-read=0x82", "good-read=0x90"},
        {"field 2 enable=0", "field 2 enable=2"},
        {"track=1", "track=4"},
        {"length=99", "length=128"},
        {"term=10", "term=256"},
        {"key-count=1 ", "key-count=17 "},
        {"key-data=101112", "key-data=10111"},
        {"key-data=101112", "key-data=G01112"},
        {"zentrik-config 1", "zentrik-config 2"},
        {"device usb", "device pci"},
        {"device usb\n", "device usb\ndevice usb\n"},
        {"field 3 ", "field 1 "},
        {"field 11 ", "field 12 "},
        {"numeric-keypad 1\n", ""},
        {"mag-field=3 ", "mag-field=3 colour=1 "},
        {"luid 4660", "luid 4660 4660"},
        {"luid", "owner"},
    };
    for (const Case& c : cases)
        ExpectRefused(Reseal(Replace(good, c.from, c.to)), std::string(c.from) + " -> " + c.to);
    ExpectRefused("", "empty file");
    ExpectRefused(std::string("zentrik-config 1\0\n", 18), "binary");
}

TEST(SimState, FlashIsKeptInTheStateFolderAndADamagedImageGivesFactoryDefaults) {
    TempDir state;
    ASSERT_EQ(VantorSimReset(nullptr, state.path().c_str()), 1);
    ConnectFirst(0);
    ZentrikSetFieldOffset(2, 7);
    ASSERT_EQ(WriteCfg(), 1);
    ConnectFirst(1);
    ZentrikSetFieldOffset(2, 9);
    ASSERT_EQ(WriteCfg(), 1);
    const std::string usbImage = ReadAll(state.file("reader-1.flash"));
    ASSERT_NE(usbImage.find("field 2 "), std::string::npos);

    ASSERT_EQ(VantorSimReset(nullptr, state.path().c_str()), 1);
    EXPECT_EQ(FlashValue(1, "field2.offset"), 7);
    EXPECT_EQ(FlashValue(2, "field2.offset"), 9);
    EXPECT_STREQ(VantorSimLastError(), "");

    struct Case {
        const char* what;
        std::string image;
    };
    std::string flipped = usbImage;
    flipped[flipped.size() / 2] ^= 0x04;
    const Case damaged[] = {
        {"truncated", usbImage.substr(0, usbImage.size() / 2)},
        {"flipped byte", flipped},
        {"empty", ""},
        {"another reader type", ReadAll(state.file("reader-2.flash"))},
    };
    for (const Case& c : damaged) {
        SCOPED_TRACE(c.what);
        WriteAll(state.file("reader-1.flash"), c.image);
        ASSERT_EQ(VantorSimReset(nullptr, state.path().c_str()), 1);
        EXPECT_EQ(FlashValue(1, "field2.offset"), 0) << "factory defaults";
        EXPECT_EQ(FlashValue(2, "field2.offset"), 9) << "the other reader keeps its flash";
        EXPECT_NE(std::string(VantorSimLastError()).find("reader-1.flash"), std::string::npos);
    }
    // The next flash replaces the damaged image.
    ConnectFirst(0);
    ASSERT_EQ(WriteCfg(), 1);
    ASSERT_EQ(VantorSimReset(nullptr, state.path().c_str()), 1);
    EXPECT_STREQ(VantorSimLastError(), "");
}

TEST(SimState, ConfigTextRoundTripsEveryValue) {
    readersim::ReaderConfig cfg = readersim::FactoryDefaults(77);
    // Extremes of every range survive the text form.
    cfg.field[1].term = 0;
    cfg.field[2].term = 255;
    cfg.field[3].magField = 127;
    cfg.field[4].keyCount = 16;
    cfg.field[5].keydata[15] = 0xFF;
    cfg.luid = 0xFFFF;
    cfg.keyPressMs = 0xFFFF;
    cfg.beepGood = 0x8F;
    for (int type : {0, 1}) {
        const std::string text = readersim::WriteConfigText(cfg, type);
        readersim::ReaderConfig back;
        int backType = -1;
        std::string error;
        ASSERT_TRUE(readersim::ParseConfigText(text.data(), text.size(), &back, &backType, &error))
            << error;
        EXPECT_TRUE(back == cfg);
        EXPECT_EQ(backType, type);
    }
}

} // namespace

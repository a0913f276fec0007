// The configuration's library side without a window: ReadConfigImage and WriteConfigImage
// against the simulated library, which records every call.
#include "cli/Library.h"
#include "config/ConfigImage.h"
#include "reader/Device.h"
#include "tests/sim/SimTestSupport.h"

#include <memory>
#include <sstream>
#include <vector>

using namespace simtest;

namespace {

// Splits on newlines; a trailing newline adds no empty last entry, and empty text gives an empty
// vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Compares every UserField member, including all kFieldKeyBytes key bytes rather than only the
// first keyCount of them.
bool Same(const UserField& a, const UserField& b) {
    return a.enable == b.enable && a.skip == b.skip && a.showSepSen == b.showSepSen &&
           a.ignoreLRC == b.ignoreLRC && a.showLRC == b.showLRC && a.track == b.track &&
           a.magField == b.magField && a.offset == b.offset && a.length == b.length &&
           a.term == b.term && a.keyCount == b.keyCount && a.keyText == b.keyText &&
           std::equal(a.keydata, a.keydata + kFieldKeyBytes, b.keydata);
}

// The bool parameter picks the reader kind: true runs every test against the serial reader, false
// against the USB one.
class ConfigImageSim : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Resets the simulator to two readers, USB and serial on port 3, keeping its state in the
        // temp file; this has to happen before connecting and opening the library.
        ASSERT_EQ(VantorSimReset("reader usb\nreader serial port=3\n", state_.c_str()), 1);
        ASSERT_EQ(ConnectFirst(serial() ? VANTOR_DEVICE_SERIAL : VANTOR_DEVICE_USB), 1);
        std::string error;
        device_ = cli::OpenLibrary(ZENTRIK_SIMLIB, &error);
        ASSERT_TRUE(device_) << error;
    }
    bool serial() const { return GetParam(); }

    TempDir dir_;
    // Relies on dir_ being declared above, so the directory exists before this initializer runs.
    std::string state_ = dir_.file("state");
    std::unique_ptr<Device> device_;
};

// Every value the library holds comes back as it went out: read, written, read again.
TEST_P(ConfigImageSim, WhatIsWrittenReadsBackTheSame) {
    ChangeEverything();
    DeviceConfig first;
    ReadConfigImage(*device_, serial(), first);
    // These checks show that ChangeEverything's values reached the first image, so the round trip
    // below does not just compare defaults.
    EXPECT_EQ(5, first.TrackEnables);
    EXPECT_EQ(0x1234, first.luid);
    EXPECT_EQ(1020, first.keyPressMs);
    EXPECT_EQ(0x82u, first.goodReadBeeper);

    // Factory defaults go back in between, so the second read can only see what WriteConfigImage
    // put back.
    ResetFactoryDflts();
    WriteConfigImage(*device_, serial(), first);
    DeviceConfig again;
    ReadConfigImage(*device_, serial(), again);
    // Fields are compared from index 1 through kUserFieldCount; index 0 is not checked.
    for (int i = 1; i <= kUserFieldCount; ++i)
        EXPECT_TRUE(Same(first.Field[i], again.Field[i])) << "field " << i;
    EXPECT_EQ(first.TrackEnables, again.TrackEnables);
    EXPECT_EQ(first.quietMode, again.quietMode);
    EXPECT_EQ(first.numericKeypad, again.numericKeypad);
    EXPECT_EQ(first.keyPressMs, again.keyPressMs);
    EXPECT_EQ(first.keyReleaseMs, again.keyReleaseMs);
    EXPECT_EQ(std::vector<int>(first.led, first.led + VANTOR_LED_STATES),
              std::vector<int>(again.led, again.led + VANTOR_LED_STATES));
    EXPECT_EQ(first.goodReadBeeper, again.goodReadBeeper);
    EXPECT_EQ(first.badReadBeeper, again.badReadBeeper);
    EXPECT_EQ(first.luid, again.luid);
}

// The write's order: the options, each field's settings then all 16 key bytes (those past the
// keystrokes as 0), the LEDs, the beepers, the track enables last; nothing is read, and the
// reader's flash is not touched (WriteCfg does that).
TEST_P(ConfigImageSim, WriteCallsInOrderAndReadsNothing) {
    DeviceConfig c;
    c.Field[2].enable = true;
    c.Field[2].keyCount = 2;
    for (int k = 0; k < kFieldKeyBytes; ++k)
        c.Field[2].keydata[k] = static_cast<unsigned char>(0x40 + k);
    c.TrackEnables = 3;
    // Logging is on only around the write, so the count below holds only the write's calls.
    VantorSimCallLog(1);
    WriteConfigImage(*device_, serial(), c);
    const std::vector<std::string> calls = Lines(CallLog());
    VantorSimCallLog(0);

    // 5 option calls, then 11 fields of 11 settings plus 16 key bytes (297), then 5 LED, 2 beeper
    // and 1 track-enable call: 310 in all.
    ASSERT_EQ(5u + 11u * (11u + 16u) + 5u + 2u + 1u, calls.size());
    EXPECT_EQ("setCfgFlags_bHaltKBSnd 0", calls[0]);
    EXPECT_EQ("SetLUID 0", calls[4]);
    // Field 2's block starts after the options and the first field's 27 calls, at index 32.
    const size_t field2 = 5 + (11 + 16);
    EXPECT_EQ("ZentrikSetFieldEnable 2 1", calls[field2]);
    EXPECT_EQ("ZentrikSetFieldKeyCount 2 2", calls[field2 + 10]);
    // With keyCount 2, the serial reader keeps 2 key bytes and the USB reader keeps 4; every byte
    // after those is written as 0.
    const int inUse = serial() ? 2 : 4;
    for (int k = 0; k < kFieldKeyBytes; ++k)
        EXPECT_EQ("ZentrikSetFieldKeydata 2 " + std::to_string(k) + " " +
                      std::to_string(k < inUse ? 0x40 + k : 0),
                  calls[field2 + 11 + k]);
    // The first LED call comes right after the last field block, at 5 + 297 = 302.
    EXPECT_EQ("ZentrikSetLED 0 0", calls[5 + 11 * 27]);
    EXPECT_EQ("ZentrikSetTrackEnables 3", calls.back());
    for (const std::string& call : calls) {
        // A name holding "Get" or starting with "get" would mean the write read something back.
        EXPECT_TRUE(call.find("Get") == std::string::npos && call.rfind("get", 0) != 0) << call;
        EXPECT_NE("WriteCfg", call);
    }
}

// Instances are named Usb and Serial after the parameter.
INSTANTIATE_TEST_SUITE_P(ReaderKinds, ConfigImageSim, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Serial" : "Usb"; });

} // namespace

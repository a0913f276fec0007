// The reader texts of the Connect page and the status bar.
#include "reader/ConnectionRules.h"

#include <gtest/gtest.h>

// The top byte is the major number, then one hex digit each for minor and build, with no leading
// zeros: 0x1A4F gives "1A.4.F".
TEST(ConnectionRules, FirmwareIsHexMajorMinorBuild) {
    EXPECT_EQ("1.2.3", FirmwareText(0x0123));
    EXPECT_EQ("1A.4.F", FirmwareText(0x1A4F));
    EXPECT_EQ("0.0.0", FirmwareText(0));
}

TEST(ConnectionRules, ListEntriesAndStatusTexts) {
    // The index is shown one-based with two digits, an empty port name is left out, and the LUID
    // appears in decimal and as four hex digits.
    EXPECT_EQ("#01 Firmware:2.1.3 LUID:4660/0x1234 ", ReaderListEntry(0, 0x0213, 4660, ""));
    EXPECT_EQ("#02 COM3 Firmware:2.1.3 LUID:7/0x0007 ", ReaderListEntry(1, 0x0213, 7, "COM3"));
    EXPECT_EQ("USB #02 LUID:22/0x0016", UsbStatusText(1, 22));
    EXPECT_EQ("Serial COM3 LUID:65535/0xFFFF", SerialStatusText("COM3", 65535));
}

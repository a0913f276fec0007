// The settings file's reading and the rule that keeps a restored window on the display.
#include "ui/SettingsRules.h"

#include <gtest/gtest.h>

#include <climits>

TEST(SettingsRules, ParsesPortsAndPosition) {
    struct Case {
        const char* text;
        bool ports;
        int first, last;
        bool position;
        int x, y;
    } cases[] = {
        {"1\n8\n10\n20\n", true, 1, 8, true, 10, 20},
        {"3\n1\n100\n200\n", true, 1, 3, true, 100, 200}, // a reversed range is swapped
        {"5\n9\n", true, 5, 9, false, 0, 0},              // only two lines: no position
        {"", false, 1, 8, false, 0, 0},
        {"x\ny\n", false, 1, 8, false, 0, 0},
        {"-4\n-5\n-19\n-19\n", true, -5, -4, true, -19, -19}, // clamping is the spins' job
        {"1\n8\nfoo\n", true, 1, 8, false, 0, 0},
        // The limits of an int are read as such; anything beyond is not a number at all.
        {"1\n8\n2147483647\n-2147483648\n", true, 1, 8, true, INT_MAX, INT_MIN},
        {"1\n8\n2147483648\n5\n", true, 1, 8, false, 0, 0},
        {"1\n8\n-2147483649\n5\n", true, 1, 8, false, 0, 0},
        {"1\n8\n99999999999999999999999\n5\n", true, 1, 8, false, 0, 0},
        {"99999999999\n8\n10\n20\n", false, 1, 8, true, 8, 10}, // read on as a stream
        {"-3\n-7\n-100\n-200\n", true, -7, -3, true, -100, -200},
    };
    for (const Case& c : cases) {
        SettingsValues v = ParseSettings(c.text);
        EXPECT_EQ(c.ports, v.havePorts) << c.text;
        EXPECT_EQ(c.position, v.havePosition) << c.text;
        if (c.ports) {
            EXPECT_EQ(c.first, v.firstPort) << c.text;
            EXPECT_EQ(c.last, v.lastPort) << c.text;
        }
        if (c.position) {
            EXPECT_EQ(c.x, v.x) << c.text;
            EXPECT_EQ(c.y, v.y) << c.text;
        }
    }
}

TEST(SettingsRules, WritesFourLines) {
    EXPECT_EQ("1\n256\n-3\n40\n", FormatSettings(1, 256, -3, 40));
    SettingsValues v = ParseSettings(FormatSettings(2, 7, 30, 40));
    EXPECT_TRUE(v.havePorts && v.havePosition);
    EXPECT_EQ(7, v.lastPort);
    EXPECT_EQ(40, v.y);
}

TEST(SettingsRules, PositionMustKeepTheWindowOnTheDisplay) {
    // A 715 x 585 window on a 1280 x 1024 display whose client area starts at 0, 0.
    struct Case {
        int x, y;
        bool accepted;
    } cases[] = {
        {-19, -19, true},       {-20, 0, false},       {0, -20, false},
        {100, 200, true},       {1280 - 358, 0, true}, // centre at 1279: still inside
        {1280 - 357, 0, false},                        // centre at 1280: outside
        {0, 1024 - 292, false}, {0, 1024 - 293, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.accepted, PositionAccepted(c.x, c.y, 715, 585, 0, 0, 1280, 1024))
            << c.x << "," << c.y;
    // Numbers near the ends of an int neither overflow nor slip the title bar off screen.
    for (int x : {INT_MAX, INT_MAX - 300, INT_MIN, INT_MIN + 10})
        for (int y : {0, INT_MAX, INT_MIN})
            EXPECT_FALSE(PositionAccepted(x, y, 715, 585, 0, 0, 1280, 1024)) << x << "," << y;
    EXPECT_FALSE(PositionAccepted(0, INT_MAX - 100, 715, 585, 0, 0, 1280, 1024));
    // The margin follows the area's origin.
    EXPECT_TRUE(PositionAccepted(81, 81, 715, 585, 100, 100, 1280, 1024));
    EXPECT_FALSE(PositionAccepted(80, 81, 715, 585, 100, 100, 1280, 1024));
}

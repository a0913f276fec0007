// What the simulated USB reader types: its keystroke words carried out as key presses with
// their times, and the tool typing them, or saying why it cannot.
#include "SimTestSupport.h"

#include "readersim/UsbOutput.h"
#include "readersim/XTyping.h"
#include "platform/HidKeycodes.h"

using namespace simtest;
using namespace readersim;

TEST(SimUsb, WordsBecomeKeyPressesWithTheirTimesDelaysAndHeldModifiers) {
    // a, <SingleDelay100>, <ContDelay20>, b, <StopDelay>, <KeyOn_Shift>, c, <Ctrl+v>, <KeyOff>,
    // the 8-bit form of Shift+3, <LESSTHAN>, d
    const std::vector<uint16_t> words = {0x0004, 0x19C0, 0x05E0, 0x0005, 0x00D0, 0x0290,
                                         0x0006, 0x0119, 0x0080, 0x00A0, 0x00B6, 0x0007};
    const std::vector<KeyAction> a = UsbActions(words, 8, 4);
    ASSERT_EQ(a.size(), 8u);
    auto press = [](uint8_t usage, uint8_t mods, int after) {
        KeyAction k;
        k.usage = usage;
        k.modifiers = mods;
        k.holdMs = 8;
        k.afterMs = after;
        return k;
    };
    KeyAction pause;
    pause.kind = KeyAction::kPause;
    pause.afterMs = 100;
    const KeyAction expected[] = {press(0x04, 0, 4),    pause,
                                  press(0x05, 0, 24), // the continuous delay after each key
                                  press(0x06, 0x02, 4), press(0x19, 0x03, 4),
                                  press(0x20, 0x02, 4), press(0xB6, 0, 4),
                                  press(0x07, 0, 4)};
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i].kind, expected[i].kind);
        EXPECT_EQ(a[i].usage, expected[i].usage);
        EXPECT_EQ(a[i].modifiers, expected[i].modifiers);
        EXPECT_EQ(a[i].holdMs, expected[i].kind == KeyAction::kPress ? 8 : 0);
        EXPECT_EQ(a[i].afterMs, expected[i].afterMs);
    }
    // Ctrl+v types nothing; the held Shift makes "c" a capital.
    EXPECT_EQ(UsbTypedText(a), "abC#<d");

    // Keys the X server knows by their evdev codes; "<" is the comma key.
    EXPECT_EQ(platform::XKeycodeOfHidUsage(0x04), 38);
    EXPECT_EQ(platform::XKeycodeOfHidUsage(0x28), 36);
    EXPECT_EQ(platform::XKeycodeOfHidUsage(0xB6), platform::XKeycodeOfHidUsage(0x36));
    EXPECT_EQ(platform::XKeycodeOfHidUsage(0x01), 0);
}

TEST(SimUsb, ToolTypesOnlyWithADisplayAndQuietModeOff) {
    TempDir state;
    ASSERT_EQ(VantorSimReset(nullptr, state.path().c_str()), 1);
    const std::string tool = "env -u VANTORSIM_BENCH -u DISPLAY VANTORSIM_STATE='" + state.path() +
                             "' " + VANTORSIM_TOOL + " swipe --sample iso";
    std::string out;
    ASSERT_EQ(RunShell(tool, &out), 0);
    EXPECT_NE(out.find("Quiet mode is on: reader 1 types nothing."), std::string::npos) << out;
    ASSERT_EQ(VantorSimSetFlashValue(1, "quiet-mode", 0), 1);
    ASSERT_EQ(RunShell(tool, &out), 0);
    EXPECT_NE(out.find("Nothing typed: no X display (DISPLAY is not set). The card still reaches "
                       "the program."),
              std::string::npos)
        << out;
    ASSERT_EQ(RunShell(tool + " --no-type", &out), 0);
    EXPECT_EQ(out.find("typed"), std::string::npos) << out;
    // The card is there for the program either way.
    ASSERT_EQ(ConnectFirst(0), 1);
    EXPECT_EQ(ZentrikIsDataAvailable(), 3);
    // And the library tells a test what the reader typed.
    char typed[256];
    EXPECT_EQ(VantorSimUsbTyped(1, typed, sizeof typed), 94);
    EXPECT_EQ(std::string(typed).substr(0, 19), "%B4111111111111111^");
    unsigned short words[4];
    EXPECT_EQ(VantorSimUsbKeys(1, words, 4), 94);
    EXPECT_EQ(words[0], 0x0222); // Shift+5 for "%"
    EXPECT_EQ(VantorSimUsbKeys(2, words, 4), -1) << "a serial reader types nothing";
}

// The simulated USB reader typing: a card swiped with the vantorsim tool from another process
// is typed through the X server into the focused test area, as a keyboard-wedge reader types;
// what arrives is what the program's reading of the reader's output predicts, nothing arrives
// in quiet mode, and a German keyboard layout turns the reader's US keys into other characters.
#include "tests/gui/preview/PreviewFixture.h"

#include "output/ReaderOutput.h"
#include "platform/HidKeycodes.h"

#include <gdk/gdk.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <cstdlib>

class TypingTest : public PreviewTest {
protected:
    void TearDown() override {
        if (german_)
            std::system("setxkbmap us");
        PreviewTest::TearDown();
    }

    /// The USB reader's flash, value by value, in the program's terms.
    static DeviceConfig FlashConfig() {
        DeviceConfig c;
        c.TrackEnables = SimFlash(1, "track-enables");
        c.quietMode = SimFlash(1, "quiet-mode") != 0;
        c.numericKeypad = SimFlash(1, "numeric-keypad") != 0;
        for (int i = 1; i <= kUserFieldCount; ++i) {
            auto value = [&](const std::string& name) {
                return SimFlash(1, ("field" + std::to_string(i) + "." + name).c_str());
            };
            UserField& f = c.Field[i];
            f.enable = value("enable");
            f.skip = value("skip");
            f.showSepSen = value("show-sep-sen");
            f.ignoreLRC = value("ignore-lrc");
            f.showLRC = value("show-lrc");
            f.track = value("track");
            f.magField = value("mag-field");
            f.offset = value("offset");
            f.length = value("length");
            f.term = value("term");
            f.keyCount = value("key-count");
            for (int k = 0; k < kFieldKeyBytes; ++k)
                f.keydata[k] = static_cast<unsigned char>(value("key" + std::to_string(k)));
        }
        return c;
    }

    static ReaderOutputResult Predicted() {
        CardTracks iso;
        EXPECT_TRUE(SampleCardTracks("iso", &iso));
        return ReaderOutput(FlashConfig(), iso, false);
    }

    /// The test area empty and focused, as a person clicks into it before swiping.
    void FocusEmptyTestArea() {
        frame_->Raise();
        if (std::getenv("ZK_WINDOW_MANAGER"))
            WaitFor("the window active", [&] { return frame_->IsActive(); });
        frame_->WxMemo1->Clear();
        frame_->WxMemo1->SetFocus();
        WaitFor("focus in the test area", [&] { return wxWindow::FindFocus() == frame_->WxMemo1; });
    }

    std::string TestArea() const { return std::string(frame_->WxMemo1->GetValue().utf8_str()); }

    /// What this desktop's keymap gives for each key the reader presses (no dead keys among
    /// them): the characters a person would see arrive.
    static std::string ThroughDesktopKeymap(const ReaderOutputResult& out) {
        GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
        std::string text;
        for (const OutputKey& k : OutputKeys(out)) {
            guint keyval = 0;
            if (!gdk_keymap_translate_keyboard_state(keymap, k.xKeycode,
                                                     k.shift ? GDK_SHIFT_MASK : GdkModifierType(0),
                                                     0, &keyval, nullptr, nullptr, nullptr))
                continue;
            if (keyval == GDK_KEY_Return) {
                text += "\n";
                continue;
            }
            char utf8[8] = {};
            if (const gunichar ch = gdk_keyval_to_unicode(keyval))
                text.append(utf8, g_unichar_to_utf8(ch, utf8));
        }
        return text;
    }

    bool german_ = false;
};

TEST_F(TypingTest, TheReaderTypesIntoTheFocusedTestAreaUnlessQuiet) {
    if (!std::getenv("ZK_WINDOW_MANAGER"))
        GTEST_SKIP() << "the keyboard focus of the X server needs a window manager "
                        "(tests/gui/with-window-manager.sh)";
    Frame1* f = UsbReader();
    SimSetFlash(1, "quiet-mode", 0);
    const ReaderOutputResult predicted = Predicted();
    ASSERT_FALSE(predicted.quiet);
    const std::string expected = predicted.Typed();
    EXPECT_EQ("%B4111111111111111^ZENTRIK/TEST CARD^2912101000000000000?"
              ";4111111111111111=29121010000000000?\n",
              expected);

    FocusEmptyTestArea();
    Swipe("--sample iso");
    WaitFor(
        "the card typed into the test area", [&] { return TestArea() == expected; }, 10000);
    EXPECT_EQ(expected, TestArea());
    // The API side is unchanged: the poll still gets the card.
    Tick();
    EXPECT_EQ("T1-Good", f->WxStaticT1->GetLabel());
    EXPECT_EQ("T2-Good", f->WxStaticT2->GetLabel());

    // Quiet mode: the card reaches the poll, and not a key reaches the test area.
    SimSetFlash(1, "quiet-mode", 1);
    FocusEmptyTestArea();
    Swipe("--sample damaged");
    // A second of events for keys that should not come.
    const wxLongLong until = wxGetLocalTimeMillis() + 1000;
    while (wxGetLocalTimeMillis() < until) {
        wxYield();
        wxMilliSleep(10);
    }
    EXPECT_EQ("", TestArea());
    Tick();
    EXPECT_EQ("T1-Bad ", f->WxStaticT1->GetLabel());
}

TEST_F(TypingTest, AGermanLayoutGarblesTheReadersUsKeys) {
    if (!std::getenv("ZK_WINDOW_MANAGER"))
        GTEST_SKIP() << "the keyboard focus of the X server needs a window manager "
                        "(tests/gui/with-window-manager.sh)";
    UsbReader();
    SimSetFlash(1, "quiet-mode", 0);
    SimSetFlash(1, "track-enables", 1); // track 1 only: its characters meet no dead key
    ASSERT_EQ(0, std::system("setxkbmap de"));
    german_ = true;
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    const ReaderOutputResult predicted = Predicted();
    WaitFor("the desktop's keymap German", [&] {
        guint keyval = 0;
        // The key that types "y" on a US layout gives "z" on a German one.
        gdk_keymap_translate_keyboard_state(keymap, platform::XKeycodeOfHidUsage(0x1C),
                                            GdkModifierType(0), 0, &keyval, nullptr, nullptr,
                                            nullptr);
        return keyval == GDK_KEY_z;
    });

    // The reader types the keys of "?", "^", "/" and "Z" on a US keyboard; here they give
    // "_", "&", "-" and "Y".
    const std::string garbled = ThroughDesktopKeymap(predicted);
    EXPECT_EQ("%B4111111111111111&YENTRIK-TEST CARD&2912101000000000000_\n", garbled);
    EXPECT_EQ("%B4111111111111111^ZENTRIK/TEST CARD^2912101000000000000?\n", predicted.Typed());

    FocusEmptyTestArea();
    Swipe("--sample iso");
    WaitFor(
        "the card typed into the test area", [&] { return TestArea() == garbled; }, 10000);
    EXPECT_EQ(garbled, TestArea());
}

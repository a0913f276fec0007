// The Reader Output view as a person sees it (the whole output as token text, each field's
// part on its own colour and named, masked card numbers, the flash line), and the keyboard
// layout named before any card and after one is typed into the test area: keys pressed for
// real through XTest, by their hardware keycodes as a USB reader presses them, under the US
// layout and under a German one set with setxkbmap inside the test's X server.
#include "tests/gui/preview/PreviewFixture.h"

#include "keyeditor/KeystrokeCtrl.h"
#include "output/OutputCheck.h"
#include "output/OutputView.h"
#include "ui/GtkSupport.h"
#include "ui/Palette.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdk.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kShiftKeycode = 50; // left Shift: evdev 42 + 8
constexpr int kSlashKeycode = 61; // the US "/" key: evdev 53 + 8

/// A line's text as a person reads it, before the view wrapped it to its width.
std::string Label(const wxStaticText* t) {
    std::string s(t->GetLabelText().utf8_str());
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}

} // namespace

class OutputViewTest : public PreviewTest {
protected:
    void TearDown() override {
        if (germanLayout_) {
            EXPECT_EQ(0, std::system("setxkbmap us"));
        }
        PreviewTest::TearDown();
    }

    /// A View menu command as a click on it sends it: through the window's event table.
    void Menu(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        frame_->GetEventHandler()->ProcessEvent(e);
        wxYield();
    }

    ReaderOutputDlg* OpenView() {
        Menu(ID_MNU_READEROUTPUT);
        ReaderOutputDlg* view = frame_->OutputView;
        EXPECT_NE(nullptr, view);
        if (view) {
            EXPECT_TRUE(view->IsShown());
        }
        return view;
    }

    /// Field n made active and enabled, cut as given, with these keystrokes, as a person sets
    /// it on the Fields page.
    void EditField(int n, int track, int magField, int offset, int length, const char* keys) {
        frame_->setActiveField(n);
        Check(frame_->WxCheckFieldEnable, true, &Frame1::WxCheckFieldEnableClick);
        SetField(track, magField, offset, length);
        Check(frame_->WxCheckShowSep, false, &Frame1::WxCheckShowSepClick);
        frame_->WxMemo2->SetValue(keys);
        wxYield();
    }

    void DisableField(int n) {
        frame_->setActiveField(n);
        Check(frame_->WxCheckFieldEnable, false, &Frame1::WxCheckFieldEnableClick);
    }

    /// The view's text as plain characters, and the style of one of them.
    static std::string ViewText(ReaderOutputDlg* v) { return Bytes(v->Text->GetValue()); }
    static wxRichTextAttr StyleOf(ReaderOutputDlg* v, long pos) {
        wxRichTextAttr a;
        v->Text->GetStyle(pos, a);
        return a;
    }

    /// Presses the keys of an output for real, by hardware keycode and Shift, into the focused
    /// test area: what a USB reader does, whatever the desktop's layout.
    void TypeIntoTestArea(const ReaderOutputResult& output) {
        // A click into the test area, as a person gives it the focus (the window manager then
        // gives the main window the keyboard, away from the view).
        frame_->Raise();
        WaitFor("the main window on the screen", [&] { return frame_->IsShownOnScreen(); });
        wxUIActionSimulator sim;
        const wxRect area = frame_->WxMemo1->GetScreenRect();
        sim.MouseMove(area.GetPosition() + area.GetSize() / 2);
        wxYield();
        sim.MouseClick();
        ASSERT_TRUE(WaitFor("the main window active", [&] { return frame_->IsActive(); }));
        ASSERT_TRUE(WaitFor("focus in the test area",
                            [&] { return wxWindow::FindFocus() == frame_->WxMemo1; }));
        Display* d = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, d);
        for (const OutputKey& k : OutputKeys(output)) {
            if (k.xKeycode == 0)
                continue;
            if (k.shift)
                XTestFakeKeyEvent(d, kShiftKeycode, True, 0);
            XTestFakeKeyEvent(d, k.xKeycode, True, 0);
            XTestFakeKeyEvent(d, k.xKeycode, False, 0);
            if (k.shift)
                XTestFakeKeyEvent(d, kShiftKeycode, False, 0);
            XFlush(d);
        }
        XSync(d, False);
        XCloseDisplay(d);
    }

    /// The card's output as the flash sends it has arrived when the test area stops growing.
    void WaitForTestArea(const std::string& text) {
        WaitFor("the typed card in the test area",
                [&] { return std::string(frame_->WxMemo1->GetValue().utf8_str()) == text; });
        EXPECT_EQ(text, std::string(frame_->WxMemo1->GetValue().utf8_str()));
    }

    std::string StatusLine() const {
        return std::string(frame_->WxStatusBar->GetStatusText(0).utf8_str());
    }

    /// A USB reader whose flash has keystroke output on (the factory halts it), read into
    /// the window.
    Frame1* TypingUsbReader() {
        Frame1* f = UsbReader();
        SimSetFlash(1, "quiet-mode", 0);
        Read();
        EXPECT_FALSE(f->WxCheckKeysUseSDK->GetValue());
        Tick();
        return f;
    }

    bool germanLayout_ = false;
};

TEST_F(OutputViewTest, ShowsEachFieldsPartColouredAndNamedAndWhetherTheFlashSendsIt) {
    Frame1* f = TypingUsbReader();
    // The factory flash sends tracks 1 to 3 whole. The window: the card number after <F1>,
    // the name after <TAB>, track 2's expiry date after <TAB><TAB>; nothing else.
    EditField(1, 1, 1, 1, 16, "<F1>");
    EditField(2, 1, 2, 0, 40, "<TAB>");
    EditField(3, 2, 2, 0, 4, "<TAB><TAB>");
    f->setActiveField(1);

    ReaderOutputDlg* v = OpenView();
    ASSERT_NE(nullptr, v);
    EXPECT_EQ("Reader Output", v->GetTitle());
    EXPECT_NE(std::string::npos, ViewText(v).find("No card yet")) << ViewText(v);
    EXPECT_EQ("Not yet written: the connected reader's flash sends something else (File > "
              "Write/Flash configuration to device writes the edits).",
              Label(v->FlashLine));
    EXPECT_EQ("Keyboard layout: every character the reader types arrives as it is sent.",
              Label(v->LayoutText));

    Sim().SwipeSample(1, "iso");
    Tick();
    const std::string text = ViewText(v);
    const std::string stream = "<F1>411111******1111<TAB>*****************<TAB><TAB>2912<ENTER>";
    EXPECT_NE(std::string::npos, text.find(stream + "\n")) << text;
    EXPECT_EQ(std::string::npos, text.find("4111111111111111"));
    EXPECT_EQ(std::string::npos, text.find("ZENTRIK"));
    // Each part on its field's colour; keystrokes bold blue, data black.
    ASSERT_NE(std::string::npos, text.find(stream));
    const long at = static_cast<long>(text.find(stream));
    struct Piece {
        const char* text;
        int field;
        bool keys;
    };
    const Piece pieces[] = {{"<F1>", 1, true},       {"411111", 1, false},
                            {"<TAB>*", 2, true},     {"*****************", 2, false},
                            {"<TAB><TAB>", 3, true}, {"2912", 3, false},
                            {"<ENTER>", 0, false}};
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.text);
        ASSERT_NE(std::string::npos, text.find(p.text, at));
        const long pos = static_cast<long>(text.find(p.text, at));
        const wxRichTextAttr a = StyleOf(v, pos);
        EXPECT_EQ(ReaderOutputDlg::PartColour(p.field), a.GetBackgroundColour());
        EXPECT_EQ(p.keys ? wxColour(0, 0, 160) : wxColour(0, 0, 0), a.GetTextColour());
        EXPECT_EQ(p.keys ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, a.GetFontWeight());
    }
    for (int i = 0; i <= 3; ++i)
        for (int j = i + 1; j <= 3; ++j)
            EXPECT_NE(ReaderOutputDlg::PartColour(i), ReaderOutputDlg::PartColour(j));
    // Named, field by field, the name on the part's colour.
    const char* lines[] = {"Field 1   <F1>411111******1111\n", "Field 2   <TAB>*****************\n",
                           "Field 3   <TAB><TAB>2912\n", "End       <ENTER>\n"};
    for (int i = 0; i < 4; ++i) {
        const size_t pos = text.find(lines[i]);
        ASSERT_NE(std::string::npos, pos) << lines[i] << " in " << text;
        EXPECT_EQ(ReaderOutputDlg::PartColour(i < 3 ? i + 1 : 0),
                  StyleOf(v, long(pos)).GetBackgroundColour());
    }
    EXPECT_EQ("Not yet written: the connected reader's flash sends something else for this "
              "card, shown under the window's (File > Write/Flash configuration to device "
              "writes the edits).",
              Label(v->FlashLine));
    const std::string factory = "%B411111******1111^*****************^2912101000000000000?;"
                                "411111******1111=29121010000000000?<ENTER>";
    const std::string flashHeading = "The reader's flash sends instead:\n";
    const size_t flashAt = text.find(flashHeading + factory + "\n");
    ASSERT_NE(std::string::npos, flashAt) << text;
    const long factoryAt = long(flashAt + flashHeading.size());
    EXPECT_EQ(ReaderOutputDlg::PartColour(1), StyleOf(v, factoryAt).GetBackgroundColour());
    EXPECT_EQ(ReaderOutputDlg::PartColour(2),
              StyleOf(v, factoryAt + long(factory.find(';'))).GetBackgroundColour());
    // The field buttons keep the window's own colours: the active one, enabled, disabled.
    EXPECT_EQ(palette::ActiveFieldBack(), f->WxButtonField1->GetBackgroundColour());
    EXPECT_EQ(palette::EnabledFieldBack(), f->WxButtonField2->GetBackgroundColour());
    EXPECT_EQ(palette::EnabledFieldBack(), f->WxButtonField3->GetBackgroundColour());
    EXPECT_EQ(palette::DisabledFieldBack(), f->WxButtonField4->GetBackgroundColour());
    Shoot("reader_output", v);

    // The card typed by the reader's flash arrives as the flash sends it: the edits are not
    // written yet, and the test area and the status bar say so. (Typing needs the keyboard
    // focus, which moves between the view and the main window only under a window manager.)
    if (!std::getenv("ZK_WINDOW_MANAGER"))
        GTEST_SKIP() << "typing into the test area needs a window manager "
                        "(tests/gui/with-window-manager.sh)";
    v->Move(0, 0); // beside the test area, as a person would put it
    wxYield();
    const ReaderOutputResult flashOutput = ReaderOutput(f->ReaderFlash, f->LastCard, false);
    TypeIntoTestArea(flashOutput);
    WaitForTestArea(flashOutput.Typed());
    Tick();
    Tick();
    const std::string notWritten =
        "Test area: arrived as the reader's flash sends it; the window's edits, which send "
        "something else, are not yet written to the reader (File > Write/Flash configuration "
        "to device).";
    EXPECT_EQ("Test area: arrived as the flash sends it; the edits are not written yet.",
              StatusLine());
    EXPECT_EQ(notWritten, Label(v->ArrivalText));

    // Written: the flash sends the same.
    Click(&Frame1::WxToolButtonDeviceWriteClick);
    Tick();
    EXPECT_EQ("The connected reader's flash sends the same for this card.", Label(v->FlashLine));

    // The view's switch is the window's: full numbers in the view, the preview and the menu.
    v->FullNumbers->SetValue(true);
    wxCommandEvent box(wxEVT_CHECKBOX, ReaderOutputDlg::ID_FULLNUMBERS);
    box.SetInt(1);
    v->GetEventHandler()->ProcessEvent(box);
    EXPECT_NE(std::string::npos,
              ViewText(v).find("<F1>4111111111111111<TAB>ZENTRIK/TEST<SPACE>CARD"))
        << ViewText(v);
    EXPECT_TRUE(f->WxMenuBar1->IsChecked(ID_MNU_SHOWFULLCARDNUMBERS));
    EXPECT_NE(std::string::npos, Preview().find("4111111111111111"));
    Menu(ID_MNU_SHOWFULLCARDNUMBERS);
    EXPECT_FALSE(v->FullNumbers->GetValue());
    EXPECT_EQ(std::string::npos, ViewText(v).find("4111111111111111"));

    // Closed, and opened again from the menu.
    v->Close();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(nullptr, f->OutputView);
    v = OpenView();
    ASSERT_NE(nullptr, v);
    EXPECT_NE(std::string::npos, ViewText(v).find(stream));
}

TEST_F(OutputViewTest, GermanLayoutNamedBeforeAnyCardAndAfterOneIsTyped) {
    germanLayout_ = std::system("setxkbmap de") == 0;
    if (!germanLayout_)
        GTEST_SKIP() << "setxkbmap cannot set a German layout in this X server";
    ASSERT_TRUE(WaitFor("GDK to read the German layout",
                        [] { return DesktopKeyText(kSlashKeycode, false) == "-"; }));

    Frame1* f = TypingUsbReader();
    // One field: the holder's name (letters, a blank and "/").
    EditField(1, 1, 2, 0, 40, "");
    DisableField(2);
    DisableField(3);
    f->setActiveField(1);
    Click(&Frame1::WxToolButtonDeviceWriteClick);

    // Before any card: which characters of track 1 arrive wrong, and the fix.
    ReaderOutputDlg* v = OpenView();
    ASSERT_NE(nullptr, v);
    const std::string layout = Label(v->LayoutText);
    // What every card carries is named first; then the name's letters and signs.
    EXPECT_EQ(0u, layout.find("Keyboard layout: the reader types the key for ';' (US); this "
                              "desktop's layout gives 'ö'; '=' gives nothing at once (a dead "
                              "key); '\"' gives 'Ä'; '#' gives '§'"))
        << layout;
    EXPECT_NE(std::string::npos, layout.find("more. Fix: switch this desktop's keyboard layout "
                                             "to English (US)."))
        << layout;
    Shoot("reader_output_german", v);
    // With the separators shown, "^" arrives as "&": shown as such, not taken for a shortcut.
    Check(f->WxCheckShowSep, true, &Frame1::WxCheckShowSepClick);
    Tick();
    EXPECT_NE(std::string::npos, Label(v->LayoutText).find("'^' gives '&'"))
        << Label(v->LayoutText);
    Check(f->WxCheckShowSep, false, &Frame1::WxCheckShowSepClick);

    // A card typed by its keys: "Z" arrives as "Y", "/" as "-".
    if (!std::getenv("ZK_WINDOW_MANAGER"))
        GTEST_SKIP() << "typing into the test area needs a window manager "
                        "(tests/gui/with-window-manager.sh)";
    v->Close();
    wxTheApp->ProcessIdle();
    Sim().SwipeSample(1, "iso");
    Tick();
    const ReaderOutputResult sent = ReaderOutput(f->ReaderFlash, f->LastCard, false);
    ASSERT_EQ("ZENTRIK/TEST CARD\n", sent.Typed());
    TypeIntoTestArea(sent);
    WaitForTestArea("YENTRIK-TEST CARD\n");
    Tick();
    Tick();
    const std::string expected =
        "Test area: the reader types the key for 'Z' (US); this desktop's layout gives 'Y'; "
        "'/' gives '-'. Fix: switch this desktop's keyboard layout to English (US).";
    // The status bar: what arrived wrong and why, whole within its field; the whole verdict
    // in the view and for a screen reader with the test area.
    const std::string summary =
        "Test area: the keyboard layout turned 'Z' into 'Y' (View > Reader Output).";
    EXPECT_EQ(summary, StatusLine());
    wxRect field;
    ASSERT_TRUE(f->WxStatusBar->GetFieldRect(0, field));
    EXPECT_LE(f->WxStatusBar->GetTextExtent(wxString::FromUTF8(summary)).x, field.width);
    EXPECT_EQ(expected, std::string(GetAccessibleDescription(f->WxMemo1).utf8_str()));
    v = OpenView();
    ASSERT_NE(nullptr, v);
    EXPECT_EQ(expected, Label(v->ArrivalText));
}

TEST_F(OutputViewTest, FrenchLayoutAndNumLockNamedAfterATypedCard) {
    if (!std::getenv("ZK_WINDOW_MANAGER"))
        GTEST_SKIP() << "typing into the test area needs a window manager "
                        "(tests/gui/with-window-manager.sh)";
    germanLayout_ = std::system("setxkbmap fr") == 0; // set back to US at the end
    if (!germanLayout_)
        GTEST_SKIP() << "setxkbmap cannot set a French layout in this X server";
    constexpr int kOneKeycode = 10; // the digit row's "1": evdev 2 + 8
    ASSERT_TRUE(WaitFor("GDK to read the French layout",
                        [] { return DesktopKeyText(kOneKeycode, false) == "&"; }));

    Frame1* f = TypingUsbReader();
    // One field: the card number from track 2, digits only.
    EditField(1, 2, 1, 0, 16, "");
    DisableField(2);
    DisableField(3);
    f->setActiveField(1);
    Click(&Frame1::WxToolButtonDeviceWriteClick);
    Sim().SwipeSample(1, "iso");
    Tick();
    const ReaderOutputResult sent = ReaderOutput(f->ReaderFlash, f->LastCard, false);
    ASSERT_EQ("4111111111111111\n", sent.Typed());
    TypeIntoTestArea(sent);
    WaitForTestArea("'&&&&&&&&&&&&&&&\n");
    Tick();
    Tick();
    EXPECT_EQ("Test area: the keyboard layout turned '4' into ''' (View > Reader Output).",
              StatusLine());
    ReaderOutputDlg* v = OpenView();
    ASSERT_NE(nullptr, v);
    // "&" shown as a person sees it in the test area, not taken for a shortcut mark.
    EXPECT_NE(std::string::npos, Label(v->ArrivalText).find("'1' gives '&'"))
        << Label(v->ArrivalText);
    EXPECT_NE(std::string::npos, Label(v->ArrivalText).find("\"Euro KeyPad (Digits)\""));
    v->Close();
    wxTheApp->ProcessIdle();

    // The keypad's digits, with Num Lock off: every digit is lost, and the reason is named.
    f->WxCheckKeysEuroKeypad->SetValue(true);
    Click(&Frame1::WxToolButtonDeviceWriteClick);
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    if (gdk_keymap_get_num_lock_state(keymap)) {
        Display* d = XOpenDisplay(nullptr);
        ASSERT_NE(nullptr, d);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Num_Lock), True, 0);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Num_Lock), False, 0);
        XCloseDisplay(d);
    }
    ASSERT_TRUE(WaitFor("Num Lock off", [&] { return !gdk_keymap_get_num_lock_state(keymap); }));
    Sim().SwipeSample(1, "iso");
    Tick();
    const ReaderOutputResult keypad = ReaderOutput(f->ReaderFlash, f->LastCard, false);
    f->WxMemo1->Clear();
    TypeIntoTestArea(keypad);
    WaitForTestArea("\n");
    Tick();
    Tick();
    EXPECT_EQ("Test area: '4' arrived as nothing: Num Lock is off (View > Reader Output).",
              StatusLine());
    v = OpenView();
    ASSERT_NE(nullptr, v);
    EXPECT_NE(std::string::npos, Label(v->LayoutText).find("Fix: turn Num Lock on"))
        << Label(v->LayoutText);
}

TEST_F(OutputViewTest, AReaderThatIsGoneIsNoLongerComparedWith) {
    Frame1* f = UsbReader();
    ReaderOutputDlg* v = OpenView();
    ASSERT_NE(nullptr, v);
    Tick();
    ASSERT_EQ("The connected reader's flash sends the same for the sample cards.",
              Label(v->FlashLine));
    // Unplugged, then Read: the window disconnects, and the view says so at once.
    Sim().Unplug(1);
    wxTEST_DIALOG(Read(), ExpectBox("Failed", ""));
    EXPECT_EQ("No Device Connected", f->WxStatusBar->GetStatusText(1));
    EXPECT_EQ("No reader connected: nothing to compare with.", Label(v->FlashLine));
}

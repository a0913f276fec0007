// The keystroke editor as a person uses it: opened from the insert-key button of the Fields
// page, a key picked, boxes ticked, Insert pressed; checked by the field's keystroke text, the
// count line, the code line, the focus and where the dialog opens.
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/Sim.h"

#include "keyeditor/KeysDlg.h"
#include "keyeditor/KeystrokeCtrl.h"
#include "ui/Frame1.h"
#include "ui/GtkSupport.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <cstdlib>

namespace {

class KeysDlgTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        LastPosFlag = false; // every test starts as a fresh program would
    }

    /// A main window connected to the bench's USB or serial reader, field 1 active and empty,
    /// on the Fields page.
    Frame1* Connected(bool serial) {
        const int reader = serial ? 2 : 1;
        SimSetFlash(reader, "field1.enable", 1);
        SimSetFlash(reader, "field1.key-count", 0);
        Frame1* f = MakeFrame();
        f->TickCount = 10;
        wxCommandEvent scan;
        serial ? f->WxButtonConSerialScanClick(scan) : f->WxButtonConUsbScanClick(scan);
        f->setActiveField(1);
        f->WxNotebook->SetSelection(1);
        EXPECT_EQ(serial, f->SerialMode);
        EXPECT_EQ("", f->WxMemo2->GetValue());
        return f;
    }

    /// Under a window manager a window is on the screen only once the manager has mapped it
    /// (it then gets the focus); a click before that would land on nothing.
    static void WaitOnScreen(wxTopLevelWindow* w) {
        if (!std::getenv("ZK_WINDOW_MANAGER"))
            return;
        WaitFor("the window on the screen", [&] { return w->IsActive(); });
        // And settled where the manager puts it: a click aimed before it moves would miss.
        wxPoint last(-1, -1);
        int same = 0;
        WaitFor("the window in its place", [&] {
            int x = 0, y = 0;
            gdk_window_get_origin(gtk_widget_get_window(static_cast<GtkWidget*>(w->GetHandle())),
                                  &x, &y);
            same = wxPoint(x, y) == last ? same + 1 : 0;
            last = wxPoint(x, y);
            return same >= 5;
        });
    }

    /// Presses a button (or ticks a box) with the mouse, as a person does.
    static void Press(wxWindow* w) {
        WaitOnScreen(static_cast<wxTopLevelWindow*>(wxGetTopLevelParent(w)));
        w->Update();
        wxUIActionSimulator sim;
        sim.MouseMove(w->GetScreenRect().GetPosition() + w->GetSize() / 2);
        wxYield();
        sim.MouseClick();
        for (int i = 0; i < 5; ++i)
            wxYield();
    }

    /// Opens the editor with the insert-key button and waits until it is on the screen.
    static KeysDlg* Open(Frame1* f) {
        Press(f->WxBitmapButtonFieldInsertKey);
        WaitFor("the keystroke editor", [&] { return f->KeysEditor && f->KeysEditor->IsShown(); });
        KeysDlg* d = f->KeysEditor;
        if (d)
            WaitFor("the key list", [&] { return d->WxListKeys->GetCount() > 0; });
        return d;
    }

    /// Picks a list entry as a click on its row would (the list reports the new selection).
    static void Pick(KeysDlg* d, const wxString& entry) {
        const int i = d->WxListKeys->FindString(entry, true);
        ASSERT_NE(wxNOT_FOUND, i) << entry;
        d->WxListKeys->SetSelection(i);
        wxCommandEvent e(wxEVT_LISTBOX, d->WxListKeys->GetId());
        e.SetEventObject(d->WxListKeys);
        e.SetInt(i);
        e.SetString(entry);
        d->WxListKeys->ProcessWindowEvent(e);
    }

    static void WaitClosed(Frame1* f) {
        WaitFor("the editor to close", [&] { return f->KeysEditor == nullptr; });
        wxTheApp->ProcessIdle(); // the dialog object goes at the next idle time
    }
};

/// Where a window's inside is on the screen, as the X server has it (what a person sees).
wxPoint OnScreen(wxWindow* w) {
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(static_cast<GtkWidget*>(w->GetHandle())), &x, &y);
    return wxPoint(x, y);
}

TEST_F(KeysDlgTest, OpensBesideTheMainWindowThenWhereItWasLeft) {
    Frame1* f = Connected(false);
    EXPECT_TRUE(f->WxBitmapButtonFieldInsertKey->IsEnabled());
    KeysDlg* d = Open(f);
    ASSERT_TRUE(d);
    EXPECT_EQ("Keys", d->GetTitle());
    EXPECT_FALSE(f->WxBitmapButtonFieldInsertKey->IsEnabled());
    // The first time 630 right of and 45 below the main window (both framed alike).
    WaitFor("the editor beside the main window",
            [&] { return OnScreen(d) == OnScreen(f) + wxPoint(630, 45); });
    EXPECT_EQ(OnScreen(f) + wxPoint(630, 45), OnScreen(d));
    // Nothing of it is cut off, whatever size the main window asks for.
    EXPECT_GE(d->GetSize().x, d->GetBestSize().x);
    EXPECT_GE(d->GetSize().y, d->GetBestSize().y);
    // The list opens with no key picked and all boxes clear.
    EXPECT_EQ(wxNOT_FOUND, d->WxListKeys->GetSelection());
    EXPECT_EQ(102u, d->WxListKeys->GetCount());

    // Closed where it was opened, with Escape: it comes back there (not to the screen's corner).
    wxPoint where = OnScreen(d);
    WaitOnScreen(d);
    wxUIActionSimulator sim;
    sim.Char(WXK_ESCAPE);
    WaitClosed(f);
    EXPECT_TRUE(f->WxBitmapButtonFieldInsertKey->IsEnabled());
    d = Open(f);
    ASSERT_TRUE(d);
    WaitFor("the editor where it was", [&] { return OnScreen(d) == where; });
    EXPECT_EQ(where, OnScreen(d)) << "after Escape";
    EXPECT_FALSE(f->WxBitmapButtonFieldInsertKey->IsEnabled());

    // Moved, then closed with the close box: it comes back where it was moved to.
    d->Move(150, 120);
    if (std::getenv("ZK_WINDOW_MANAGER"))
        WaitFor("the move", [&] { return OnScreen(d) != where; });
    where = OnScreen(d);
    gtk_window_close(GTK_WINDOW(d->GetHandle())); // what the close box sends
    WaitClosed(f);
    d = Open(f);
    ASSERT_TRUE(d);
    WaitFor("the editor where it was moved to", [&] { return OnScreen(d) == where; });
    EXPECT_EQ(where, OnScreen(d)) << "after moving and the close box";
    d->Close();
    WaitClosed(f);
}

TEST_F(KeysDlgTest, InsertPutsKeysIntoTheFieldAndTheListKeepsTheFocus) {
    Frame1* f = Connected(false);
    KeysDlg* d = Open(f);
    ASSERT_TRUE(d);

    // Nothing picked: Insert inserts nothing.
    Press(d->WxButtonApply);
    EXPECT_EQ("", f->WxMemo2->GetValue());

    // "a" with Left Shift is "A"; the code line shows the scan code.
    Pick(d, "a");
    EXPECT_EQ("Scan Code 0x0004", d->WxStaticKeyCode->GetLabel());
    Press(d->WxCheckLeftShift);
    EXPECT_TRUE(d->WxCheckLeftShift->GetValue());
    EXPECT_EQ("Scan Code 0x0204", d->WxStaticKeyCode->GetLabel());
    Press(d->WxButtonApply);
    EXPECT_EQ("A", f->WxMemo2->GetValue());
    // The list has the focus again, for the next key.
    WaitFor("focus back in the list", [&] { return wxWindow::FindFocus() == d->WxListKeys; });

    // Enter with Left Control and Right ALT, by its button.
    Press(d->WxButtonClear);
    Press(d->WxButtonKeysENTER);
    Press(d->WxCheckLeftControl);
    Press(d->WxCheckRightAlt);
    EXPECT_EQ("Scan Code 0x4128", d->WxStaticKeyCode->GetLabel());
    Press(d->WxButtonApply);

    // "," with Left Shift stays a modified comma, inserted by a double click on the list.
    Press(d->WxButtonClear);
    Pick(d, ",");
    Press(d->WxCheckLeftShift);
    EXPECT_EQ("Scan Code 0x0236", d->WxStaticKeyCode->GetLabel());
    wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, d->WxListKeys->GetId());
    dclick.SetEventObject(d->WxListKeys);
    d->WxListKeys->ProcessWindowEvent(dclick);
    wxYield();

    EXPECT_EQ("A<Ctrl+ALT+ENTER><Shift+,>", f->WxMemo2->GetValue());
    EXPECT_EQ("A<Ctrl+ALT+ENTER><Shift+,>", f->Model.Field[1].keyText);
    EXPECT_EQ("Keystrokes: 3 of 8 keystrokes used.", f->WxStaticMemory->GetLabel());
}

TEST_F(KeysDlgTest, AFullFieldTakesNoMoreKeys) {
    Frame1* f = Connected(false);
    f->WxMemo2->WriteText("abcdefgh");
    wxYield();
    ASSERT_EQ("Keystrokes: 8 of 8 keystrokes used.", f->WxStaticMemory->GetLabel());
    KeysDlg* d = Open(f);
    ASSERT_TRUE(d);
    Press(d->WxButtonKeysTAB);
    EXPECT_EQ("<TAB>", d->WxListKeys->GetStringSelection());
    Press(d->WxButtonApply); // only the bell
    EXPECT_EQ("abcdefgh", f->WxMemo2->GetValue());
    EXPECT_EQ("abcdefgh", f->Model.Field[1].keyText);
    EXPECT_EQ("Keystrokes: 8 of 8 keystrokes used.", f->WxStaticMemory->GetLabel());
}

TEST_F(KeysDlgTest, NoneClearsTheBoxesAndPicksNoKey) {
    Frame1* f = Connected(false);
    KeysDlg* d = Open(f);
    ASSERT_TRUE(d);
    Pick(d, "<F1>");
    wxCheckBox* boxes[] = {d->WxCheckLeftShift, d->WxCheckLeftControl, d->WxCheckLeftGui,
                           d->WxCheckLeftAlt,   d->WxCheckRightShift,  d->WxCheckRightControl,
                           d->WxCheckRightGui,  d->WxCheckRightAlt};
    for (wxCheckBox* b : boxes)
        Press(b);
    EXPECT_EQ("Scan Code 0xFF3A", d->WxStaticKeyCode->GetLabel());

    Press(d->WxButtonKeysNONE);
    for (wxCheckBox* b : boxes)
        EXPECT_FALSE(b->GetValue()) << b->GetLabel();
    EXPECT_EQ("<NONE>", d->WxListKeys->GetStringSelection());
    EXPECT_EQ("Scan Code 0x0000", d->WxStaticKeyCode->GetLabel());
    // The three plain keys and the brackets pick their entries.
    const std::pair<wxButton*, const char*> keys[] = {{d->WxButtonKeysSPACE, "<SPACE>"},
                                                      {d->WxButtonFipsLESSTHAN, "<LESSTHAN>"},
                                                      {d->WxButtonKeysGREATER, "<GREATERTHAN>"}};
    for (const auto& k : keys) {
        Press(k.first);
        EXPECT_EQ(k.second, d->WxListKeys->GetStringSelection());
    }
}

TEST_F(KeysDlgTest, SerialReaderGetsTheAsciiListAndNoModifiers) {
    Frame1* f = Connected(true);
    KeysDlg* d = Open(f);
    ASSERT_TRUE(d);
    EXPECT_EQ(128u, d->WxListKeys->GetCount());
    EXPECT_EQ("A", d->WxListKeys->GetString(65));
    EXPECT_EQ("<0x7F>", d->WxListKeys->GetString(127));
    EXPECT_FALSE(d->WxStaticBoxShifts->IsShown());
    for (wxWindow* w : d->WxStaticBoxShifts->GetChildren())
        EXPECT_FALSE(w->IsShown()) << w->GetLabel();
    EXPECT_EQ("<NUL>", d->WxButtonKeysNONE->GetLabel());
    EXPECT_EQ("<CR>", d->WxButtonKeysENTER->GetLabel());
    EXPECT_EQ("Carriage return", GetAccessibleName(d->WxButtonKeysENTER));

    Pick(d, "A");
    EXPECT_EQ("ASCII Code 0x41", d->WxStaticKeyCode->GetLabel());
    Press(d->WxButtonApply);
    Press(d->WxButtonKeysENTER);
    EXPECT_EQ("ASCII Code 0x0D", d->WxStaticKeyCode->GetLabel());
    Press(d->WxButtonApply);
    Press(d->WxButtonKeysNONE);
    EXPECT_EQ("<NUL>", d->WxListKeys->GetStringSelection());
    wxYield();
    EXPECT_EQ("A<CR>", f->WxMemo2->GetValue());
    EXPECT_EQ("Keystrokes: 2 of 16 keystrokes used.", f->WxStaticMemory->GetLabel());
}

TEST_F(KeysDlgTest, KeyboardOnly) {
    if (!std::getenv("ZK_WINDOW_MANAGER"))
        GTEST_SKIP() << "keyboard focus between windows needs a window manager "
                        "(tests/gui/with-window-manager.sh)";
    Frame1* f = Connected(false);
    KeysDlg* d = Open(f);
    ASSERT_TRUE(d);
    wxUIActionSimulator sim;
    // Into the list, first entry, Enter inserts it.
    Press(d->WxButtonKeysTAB);
    d->WxListKeys->SetFocus();
    WaitFor("focus in the list", [&] { return wxWindow::FindFocus() == d->WxListKeys; });
    sim.Char(WXK_HOME);
    WaitFor("first entry", [&] { return d->WxListKeys->GetSelection() == 0; });
    EXPECT_EQ("Scan Code 0x0004", d->WxStaticKeyCode->GetLabel());
    sim.Char(WXK_DOWN);
    WaitFor("second entry", [&] { return d->WxListKeys->GetSelection() == 1; });
    sim.Char(WXK_RETURN);
    WaitFor("b inserted", [&] { return f->WxMemo2->GetValue() == "b"; });

    // Tab walks on from the list to the <NONE> button and Insert; Shift+Tab comes back.
    sim.Char(WXK_TAB);
    WaitFor("focus on <NONE>", [&] { return wxWindow::FindFocus() == d->WxButtonKeysNONE; });
    sim.Char(WXK_TAB);
    WaitFor("focus on Insert", [&] { return wxWindow::FindFocus() == d->WxButtonApply; });
    sim.Char(WXK_SPACE);
    WaitFor("b inserted again", [&] { return f->WxMemo2->GetValue() == "bb"; });

    // Escape closes it as the close box does.
    sim.Char(WXK_ESCAPE);
    WaitClosed(f);
    EXPECT_TRUE(f->WxBitmapButtonFieldInsertKey->IsEnabled());
}

TEST_F(KeysDlgTest, EveryControlHasASpokenName) {
    Frame1* f = Connected(false);
    KeysDlg* d = Open(f);
    ASSERT_TRUE(d);
    const std::pair<wxWindow*, const char*> names[] = {
        {d->WxStaticBoxShifts, "Modifier keys"},
        {d->WxCheckLeftShift, "Left Shift"},
        {d->WxCheckLeftControl, "Left Control"},
        {d->WxCheckLeftGui, "Left GUI"},
        {d->WxCheckLeftAlt, "Left Alt"},
        {d->WxCheckRightShift, "Right SHIFT"},
        {d->WxCheckRightControl, "Right CTRL"},
        {d->WxCheckRightGui, "Right GUI"},
        {d->WxCheckRightAlt, "Right ALT"},
        {d->WxButtonClear, "Clear All Shifts"},
        {d->WxButtonKeysENTER, "Enter key"},
        {d->WxButtonKeysTAB, "Tab key"},
        {d->WxButtonKeysSPACE, "Space key"},
        {d->WxButtonFipsLESSTHAN, "Less-than sign"},
        {d->WxButtonKeysGREATER, "Greater-than sign"},
        {d->WxListKeys, "Keys"},
        {d->WxButtonKeysNONE, "No key"},
        {d->WxButtonApply, "Insert"},
    };
    for (const auto& n : names)
        EXPECT_EQ(n.second, GetAccessibleName(n.first)) << n.second;
}

TEST_F(KeysDlgTest, ClosingTheMainWindowTakesTheEditorAlong) {
    // Run under AddressSanitizer this shows that nothing reaches the freed editor.
    Frame1* f = Connected(false);
    KeysDlg* d = Open(f);
    ASSERT_TRUE(d);
    Pick(d, "a");
    wxTEST_DIALOG(f->Close(), ExpectBox("Confirm Exit", "", wxID_YES));
    frame_ = nullptr; // the window destroys itself
    WaitFor("every window gone", [] {
        wxTheApp->ProcessIdle();
        return wxTopLevelWindows.empty();
    });
}

TEST_F(KeysDlgTest, TwoStepCreationShowsTheKeystrokeItIsGiven) {
    Frame1* f = MakeFrame();
    auto* d = new KeysDlg;
    ASSERT_TRUE(d->Create(f));
    EXPECT_EQ(f, d->owner);
    d->SetTheString("<Shift+ENTER>");
    d->Show();
    EXPECT_EQ("<ENTER>", d->WxListKeys->GetStringSelection());
    EXPECT_TRUE(d->WxCheckLeftShift->GetValue());
    EXPECT_FALSE(d->WxCheckRightShift->GetValue());
    EXPECT_EQ("Scan Code 0x0228", d->WxStaticKeyCode->GetLabel());

    // Without the callback Insert keeps the keystroke and closes the dialog; the main window
    // does not know it as its editor, so its own button and editor are left alone.
    wxCommandEvent insert;
    d->WxButtonApplyClick(insert);
    EXPECT_EQ("<Shift+ENTER>", d->GetTheString());
    EXPECT_TRUE(wxPendingDelete.Member(d));
    EXPECT_EQ(nullptr, f->KeysEditor);
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(wxPendingDelete.Member(d));
}

TEST_F(KeysDlgTest, EachMainWindowHasItsOwnEditor) {
    Frame1* f = Connected(false);
    KeysDlg* first = Open(f);
    ASSERT_TRUE(first);
    Frame1* second = new Frame1(nullptr);
    second->Show();
    wxYield();
    wxCommandEvent click;
    second->WxBitmapButtonFieldInsertKeyClick1(click);
    ASSERT_TRUE(second->KeysEditor);
    EXPECT_NE(first, second->KeysEditor);
    EXPECT_EQ(second, second->KeysEditor->owner);
    second->KeysEditor->Close();
    EXPECT_EQ(nullptr, second->KeysEditor);
    EXPECT_EQ(first, f->KeysEditor); // the other window's editor stays open
    EXPECT_TRUE(first->IsShown());
    second->Destroy();
    wxTheApp->ProcessIdle();
}

} // namespace

namespace {

/// The dialogs in USB and serial mode, for looking at by eye: saved (with the main window
/// behind) when ZK_SCREENSHOT_DIR names a folder.
TEST_F(KeysDlgTest, Screenshots) {
    for (bool serial : {false, true}) {
        Frame1* f = Connected(serial);
        KeysDlg* d = Open(f);
        ASSERT_TRUE(d);
        Pick(d, serial ? "A" : "<ENTER>");
        Press(d->WxCheckLeftShift); // hidden for a serial reader: a click on nothing
        Shoot(serial ? "keysdlg-serial" : "keysdlg-usb");
        const wxRect r = d->GetScreenRect();
        const wxRect screen = f->GetScreenRect().Union(r);
        if (const char* dir = std::getenv("ZK_SCREENSHOT_DIR")) {
            const wxString cmd = wxString::Format(
                "import -window root -crop %dx%d+%d+%d +repage '%s/%s-both.png'", screen.width,
                screen.height, screen.x, screen.y, dir, serial ? "keysdlg-serial" : "keysdlg-usb");
            EXPECT_EQ(0, std::system(cmd.utf8_str()));
        }
        DestroyFrame();
    }
}

} // namespace

// Editing a field's keystrokes in the keystroke text box, as a user types them, checked by the
// text, the count line and the bytes that a write would send.
#include "tests/gui/harness/Harness.h"
#include "tests/gui/harness/Sim.h"

#include "keyeditor/KeystrokeCtrl.h"
#include "ui/Frame1.h"

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

class FieldKeysTest : public GuiTest {
protected:
    /// Connects to the default bench's USB (or serial) reader, whose field 1 is enabled and
    /// holds no keystrokes, and shows the Fields page with field 1 active.
    Frame1* Connect(bool serial) {
        for (int reader : {1, 2}) {
            SimSetFlash(reader, "field1.enable", 1);
            SimSetFlash(reader, "field1.track", 1);
            SimSetFlash(reader, "field1.key-count", 0);
        }
        Frame1* f = MakeFrame();
        f->TickCount = 10; // a running program
        wxCommandEvent e;
        if (serial)
            f->WxButtonConSerialScanClick(e);
        else
            f->WxButtonConUsbScanClick(e);
        EXPECT_EQ(serial, f->SerialMode);
        f->setActiveField(1);
        f->WxNotebook->SetSelection(1);
        EXPECT_EQ("", f->WxMemo2->GetValue());
        return f;
    }

    /// Types text at the caret as the text box would get it (one change event per character).
    static void Type(Frame1* f, const wxString& chars) {
        for (wxUniChar c : chars) {
            f->WxMemo2->WriteText(wxString(c));
            wxYield(); // the box shows the tidied text on the next turn of the event loop
        }
    }
};

TEST_F(FieldKeysTest, TypedSpaceBecomesATokenAndTheCountLineFollows) {
    Frame1* f = Connect(false);
    Type(f, "a ");
    EXPECT_EQ("a<SPACE>", f->WxMemo2->GetValue());
    EXPECT_EQ(8, f->WxMemo2->GetInsertionPoint());
    EXPECT_EQ("a<SPACE>", f->Model.Field[1].keyText);
    EXPECT_EQ(2, f->Model.Field[1].keyCount);
    EXPECT_EQ(6, f->Model.DelimiterRoom);
    EXPECT_EQ("Keystrokes: 2 of 8 keystrokes used.", f->WxStaticMemory->GetLabel());
    EXPECT_EQ(wxColour(0, 128, 0), f->WxStaticMemory->GetForegroundColour());
    // Two bytes per keystroke, low byte first: "a" then Space.
    const unsigned char bytes[] = {0x04, 0x00, 0x2C, 0x00};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bytes[i], f->Model.Field[1].keydata[i]) << i;
}

TEST_F(FieldKeysTest, EnterIsEnterForUsbAndCarriageReturnForSerial) {
    Frame1* usb = Connect(false);
    Type(usb, "\n");
    EXPECT_EQ("<ENTER>", usb->WxMemo2->GetValue());
    Type(usb, "\t");
    EXPECT_EQ("<ENTER><TAB>", usb->WxMemo2->GetValue());
    DestroyFrame();

    Frame1* serial = Connect(true);
    Type(serial, "x\n");
    EXPECT_EQ("x<CR>", serial->WxMemo2->GetValue());
    EXPECT_EQ(2, serial->Model.Field[1].keyCount);
    EXPECT_EQ(0x0D, serial->Model.Field[1].keydata[1]);
    EXPECT_EQ("Keystrokes: 2 of 16 keystrokes used.", serial->WxStaticMemory->GetLabel());
}

TEST_F(FieldKeysTest, DeletingPartOfATokenRemovesTheWholeToken) {
    Frame1* f = Connect(false);
    Type(f, "a\nb");
    ASSERT_EQ("a<ENTER>b", f->WxMemo2->GetValue());
    // Backspace over the ">" of "<ENTER>".
    f->WxMemo2->SetInsertionPoint(8);
    f->WxMemo2->Remove(7, 8);
    wxYield();
    EXPECT_EQ("ab", f->WxMemo2->GetValue());
    EXPECT_EQ(1, f->WxMemo2->GetInsertionPoint());
    EXPECT_EQ("ab", f->Model.Field[1].keyText);
}

TEST_F(FieldKeysTest, AFullFieldRefusesMoreKeysButStillDeletes) {
    Frame1* f = Connect(false);
    Type(f, "abcdefgh");
    EXPECT_EQ(0, f->Model.DelimiterRoom);
    EXPECT_EQ("Keystrokes: 8 of 8 keystrokes used.", f->WxStaticMemory->GetLabel());
    EXPECT_EQ(wxColour(64, 64, 0), f->WxStaticMemory->GetForegroundColour());

    // The keystroke editor's insert: no room, so only the bell.
    f->PutKey("<TAB>");
    EXPECT_EQ("abcdefgh", f->WxMemo2->GetValue());

    // Keys typed on the keyboard: refused; Backspace still works.
    f->Raise();
    f->WxMemo2->SetFocus();
    f->WxMemo2->SetInsertionPointEnd();
    WaitFor("focus in the keystroke box", [&] { return wxWindow::FindFocus() == f->WxMemo2; });
    wxUIActionSimulator sim;
    sim.Char('x');
    wxYield();
    EXPECT_EQ("abcdefgh", f->WxMemo2->GetValue());
    sim.Char(WXK_BACK);
    WaitFor("backspace", [&] { return f->WxMemo2->GetValue() == "abcdefg"; });
    EXPECT_EQ(1, f->Model.DelimiterRoom);

    // With room again, PutKey inserts at the caret.
    f->PutKey("<TAB>");
    wxYield();
    EXPECT_EQ("abcdefg<TAB>", f->WxMemo2->GetValue());
    EXPECT_EQ(8, f->Model.Field[1].keyCount);
}

TEST_F(FieldKeysTest, ADisabledFieldKeepsItsTextButSendsNoKeys) {
    Frame1* f = Connect(false);
    Type(f, "ab");
    f->Model.Field[1].enable = false;
    f->ParseFieldKeys();
    EXPECT_EQ("ab", f->Model.Field[1].keyText);
    EXPECT_EQ(0, f->Model.Field[1].keyCount);
    for (unsigned char b : f->Model.Field[1].keydata)
        EXPECT_EQ(0, b);
}

TEST_F(FieldKeysTest, ClearAsksFirst) {
    Frame1* f = Connect(false);
    Type(f, "ab");
    wxCommandEvent e;
    wxTEST_DIALOG(f->WxButtonFieldClearKeysClick1(e),
                  ExpectBox("Confirm Clear Keystrokes",
                            "Do you want clear all keystrokes for this field?", wxID_NO));
    EXPECT_EQ("ab", f->WxMemo2->GetValue());
    wxTEST_DIALOG(f->WxButtonFieldClearKeysClick1(e),
                  ExpectBox("Confirm Clear Keystrokes", "", wxID_YES));
    wxYield();
    EXPECT_EQ("", f->WxMemo2->GetValue());
    EXPECT_EQ("", f->Model.Field[1].keyText);
    EXPECT_EQ(0, f->Model.Field[1].keyCount);
}

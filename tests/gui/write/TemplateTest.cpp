// Saving and loading .mag template files: what the file dialogs offer, what the files hold,
// the device-type question, damaged files, and that the settings file stays where it was.
#include "tests/gui/write/ExpectFile.h"
#include "tests/gui/write/WriteFixture.h"

#include <filesystem>
#include <wx/filefn.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads the whole file in binary mode, so a comparison sees its bytes exactly as written, line
// endings included.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// stat follows symbolic links, so a link counts as existing when its target does.
bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

/// A template text with its last line (the checksum) made to match again: an edit the checksum
/// does not catch, as a careful hand or another program would make it.
std::string Resealed(const std::string& text) {
    // The search starts at size() - 2 to step over the text's own trailing newline and land on the
    // newline that ends the next-to-last line. For "a\nb\ncrc32 X\n", last is the index just after
    // "b\n". With no earlier newline, rfind gives npos, npos + 1 wraps to 0, and the whole text
    // becomes the checksum line alone.
    const size_t last = text.rfind('\n', text.size() - 2) + 1;
    // A bitwise CRC-32 over every byte before the last line: start at all ones, fold in each byte
    // low bit first, and complement at the end.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < last; ++i) {
        crc ^= static_cast<unsigned char>(text[i]);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only on a set bit, without a branch.
        for (int b = 0; b < 8; ++b)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    char line[32];
    // Eight uppercase hex digits, in the same "crc32 " form that the replaced last line is taken
    // to have.
    std::snprintf(line, sizeof line, "crc32 %08X\n", ~crc);
    return text.substr(0, last) + line;
}

/// The line of field `n` in a template file.
std::string FieldLine(const std::string& text, int n) {
    // The leading newline anchors the match to the start of a line, and the trailing space keeps
    // "field 1 " from matching "field 10". So a field on the very first line of the text is never
    // found.
    const std::string start = "\nfield " + std::to_string(n) + " ";
    const size_t p = text.find(start);
    // The length runs from p + 1 up to and including the line's newline. If no newline follows,
    // npos - p is huge, so substr takes the rest of the text. A missing field gives an empty line,
    // on which every later find reports npos.
    return p == std::string::npos ? std::string() : text.substr(p + 1, text.find('\n', p + 1) - p);
}

} // namespace

// Save and Open click the toolbar and answer only the file dialog. Any other box, such as the
// question about unwritten edits, makes the test fail, so they suit states with nothing unwritten.
class TemplateTest : public WriteTest {
protected:
    void Save(const std::string& path) {
        wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick),
                      ExpectFile("Save .mag File", path));
    }
    void Open(const std::string& path) {
        wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileOpenClick),
                      ExpectFile("Open .mag File", path));
    }
};

TEST_F(TemplateTest, SaveThenOpenRoundTripsEverySetting) {
    Frame1* f = ConnectUsb();
    EditField(&Frame1::WxButtonField6Click, 3, 2, 4, 9);
    TypeKeys("x ");
    f->WxChoiceLEDGoodRead->SetSelection(VANTOR_COLOUR_AMBER);
    f->WxChoiceBeepGoodRead->SetStringSelection("1 Long Beep");
    SpinTo(f->WxSpinKeysReleaseTime, 40, &Frame1::WxSpinKeysReleaseTimeUpdated);
    f->WxCheckKeysUseSDK->SetValue(false);
    f->WxCheckTrack1Enable->SetValue(false);
    f->WxEditLuid->SetValue("77");
    // The library's image now holds the edits (field 1 still reads track 1: flashed as set).
    wxTEST_DIALOG(Write(), ExpectBox("Check Track Enables", "", wxID_NO));
    Save(dir_ + "/a.mag");
    ASSERT_TRUE(Exists(dir_ + "/a.mag"));

    // Back to the factory, then the template into the window.
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonPresentsClick),
                  ExpectBox("Confirm Factory Defaults", "", wxID_YES));
    // These checks make sure the factory reset really changed the values, so that the open below
    // has something to restore.
    ASSERT_EQ("Green", f->WxChoiceLEDGoodRead->GetStringSelection());
    ASSERT_FALSE(f->Model.Field[6].enable);
    // The event log is cleared so that Flashes() counts only what the open does.
    Sim().ClearEventLog();
    Open(dir_ + "/a.mag");

    EXPECT_EQ(1, f->activeField);
    EXPECT_TRUE(f->Model.Field[6].enable);
    EXPECT_EQ(3, f->Model.Field[6].track);
    EXPECT_EQ(4, f->Model.Field[6].offset);
    EXPECT_EQ("x<SPACE>", f->Model.Field[6].keyText);
    EXPECT_EQ("Amber", f->WxChoiceLEDGoodRead->GetStringSelection());
    EXPECT_EQ("1 Long Beep", f->WxChoiceBeepGoodRead->GetStringSelection());
    EXPECT_EQ(40, f->WxSpinKeysReleaseTime->GetValue());
    EXPECT_FALSE(f->WxCheckKeysUseSDK->GetValue());
    EXPECT_FALSE(f->WxCheckTrack1Enable->GetValue());
    // Only the window and the library's image: the reader still has its factory values.
    EXPECT_EQ(0, Flashes());
    EXPECT_EQ(0, SimFlash(1, "field6.enable"));
    // Saved again, the image gives the same file: nothing was lost on the way.
    Save(dir_ + "/b.mag");
    // Byte-for-byte equality of the two saves shows that every setting survived the file, the
    // window and the library's image.
    EXPECT_EQ(FileText(dir_ + "/a.mag"), FileText(dir_ + "/b.mag"));
    EXPECT_NE(std::string::npos, FileText(dir_ + "/a.mag").find("\nluid 77\n"));
}

TEST_F(TemplateTest, ASaveWithUnwrittenEditsAsksWhetherToWriteThemFirst) {
    const struct {
        const char* what;
        int answer;
        int track; // field 2's track in the reader and, when saved, in the file
        bool saved;
    } cases[] = {
        {"write and save: the reader and the file get the edits", wxID_YES, 3, true},
        {"save without them: the file holds the configuration as read", wxID_NO, 2, true},
        {"cancel: nothing saved, nothing flashed", wxID_CANCEL, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Frame1* f = ConnectUsb();
        // A change that goes to the reader at once is in the library's image already.
        f->WxChoiceLEDReady->SetSelection(VANTOR_COLOUR_AMBER);
        wxCommandEvent ready(wxEVT_CHOICE, f->WxChoiceLEDReady->GetId());
        ready.SetInt(VANTOR_COLOUR_AMBER);
        f->WxChoiceLEDReadySelected(ready);
        // Field 2 from track 2 to 3, with keystrokes before it: not written.
        Click(&Frame1::WxButtonField2Click);
        SpinTo(f->WxSpinTrack, 3, &Frame1::WxSpinTrackUpdated);
        TypeKeys("abc");
        // The file name is built from the answer, so each case writes its own file and a leftover
        // from an earlier case cannot pass the Exists check.
        const std::string file = dir_ + "/t" + std::to_string(c.answer) + ".mag";
        // Only Yes and No go on to the file dialog. On Cancel the dialog must not appear.
        if (c.saved) {
            wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick),
                          ExpectBox("Confirm Save", "", c.answer),
                          ExpectFile("Save .mag File", file));
        } else {
            wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick),
                          ExpectBox("Confirm Save", "", c.answer));
        }
        // The reader gets track 3 only when the person chose to write first.
        EXPECT_EQ(c.track, SimFlash(1, "field2.track"));
        ASSERT_EQ(c.saved, Exists(file));
        if (c.saved) {
            const std::string text = FileText(file);
            const std::string line = FieldLine(text, 2);
            EXPECT_NE(std::string::npos, line.find(" track=" + std::to_string(c.track) + " "))
                << line;
            // Field 2's line lacks "key-data=0000" exactly in the Yes case, which ties the typed
            // keystrokes in the file to their having been flashed.
            EXPECT_EQ(c.answer == wxID_YES, line.find("key-data=0000") == std::string::npos)
                << line;
            // The LED change made through its handler is in every saved file, even when the
            // unwritten field edits are left out.
            EXPECT_NE(std::string::npos, text.find(" ready=3")) << text;
        }
        // The window keeps what the person made in every case.
        EXPECT_EQ(3, f->WxSpinTrack->GetValue());
        // The frame goes first, so the next ConnectUsb starts a fresh window.
        DestroyFrame();
        // The next case starts from a reader with its factory flash.
        std::filesystem::remove_all(dir_ + "/sim");
    }
    // With nothing unwritten nobody is asked (an unexpected box fails the test).
    ConnectUsb();
    Save(dir_ + "/plain.mag");
    EXPECT_TRUE(Exists(dir_ + "/plain.mag"));
}

TEST_F(TemplateTest, ANameTypedWithoutAnExtensionGetsMagWithTheMagFileType) {
    ConnectUsb();
    // The dialog is given "front" without an extension, and the program adds ".mag" before it
    // writes.
    Save(dir_ + "/front");
    EXPECT_TRUE(Exists(dir_ + "/front.mag"));
    EXPECT_FALSE(Exists(dir_ + "/front"));
    // The dialog asked about "front", not "front.mag": replacing that is asked here.
    std::ofstream(dir_ + "/front.mag") << "mine";
    // The replace question comes from the program, since the dialog itself only saw "front".
    // Answering No must leave the file as it was.
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick),
                  ExpectFile("Save .mag File", dir_ + "/front"),
                  ExpectBox("Confirm Replace",
                            "front.mag already exists.\nDo you want to "
                            "replace it?",
                            wxID_NO));
    EXPECT_EQ("mine", FileText(dir_ + "/front.mag"));
    // A name with an extension of its own is kept as typed.
    Save(dir_ + "/front.txt");
    EXPECT_TRUE(Exists(dir_ + "/front.txt"));
}

TEST_F(TemplateTest, DialogsOfferTheNameAndFolderChosenLast) {
    ConnectUsb();
    ASSERT_EQ(0, mkdir((dir_ + "/other").c_str(), 0700));
    wxString dir, name;
    // On the first save the dialog offers the start folder and "noname.mag", and the answer moves
    // the file into "other".
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick),
                  ExpectFile("Save .mag File", dir_ + "/other/first.mag", &dir, &name));
    EXPECT_EQ(dir_, std::string(dir.utf8_str()));
    EXPECT_EQ("noname.mag", name);
    EXPECT_TRUE(Exists(dir_ + "/other/first.mag"));

    // An empty path makes ExpectFile cancel. This save only records what the dialog offers after
    // the first one.
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick),
                  ExpectFile("Save .mag File", wxString(), &dir, &name));
    EXPECT_EQ(dir_ + "/other", std::string(dir.utf8_str()));
    EXPECT_EQ("first.mag", name);

    // The open dialog starts in the same folder, with no name until one was opened.
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileOpenClick),
                  ExpectFile("Open .mag File", dir_ + "/other/first.mag", &dir, &name));
    EXPECT_EQ(dir_ + "/other", std::string(dir.utf8_str()));
    EXPECT_EQ("", name);
    // Cancelled again, it only shows that a successful open makes its file the name offered next.
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileOpenClick),
                  ExpectFile("Open .mag File", wxString(), &dir, &name));
    EXPECT_EQ("first.mag", name);
    // The working directory (where the settings file lives) never moved.
    EXPECT_EQ(dir_, std::string(wxGetCwd().utf8_str()));
}

TEST_F(TemplateTest, OtherReaderKindsTemplateAsksFirst) {
    const char* bench = "reader usb\nreader serial port=3\n";
    Frame1* f = Start(bench);
    // Reader 2 is the serial one in the bench, so its offset 7 reaches the saved file. The USB
    // reader keeps offset 0, which shows below whether the load took.
    SimSetFlash(2, "field1.offset", 7);
    Click(&Frame1::WxButtonConSerialScanClick);
    ASSERT_TRUE(f->SerialMode);
    Save(dir_ + "/serial.mag");
    Click(&Frame1::WxButtonConSerialDisconnectClick);
    Click(&Frame1::WxButtonConUsbScanClick);
    ASSERT_EQ(1, f->ReaderCount);
    ASSERT_FALSE(f->SerialMode);
    ASSERT_EQ(0, f->WxSpinMagOfs->GetValue());

    const char* const question =
        "This file contains delimters written by a different device type!\nDelimiters from "
        "SERIAL devices and USB devices are not compatible.\nUSB uses keyboard scan codes, "
        "SERIAL uses ASCII.\nYou may continue to load the file to get other settings.\n\nDo you "
        "want to continue?";
    const char* const caption = "Confirm Loading different device type parameters";
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileOpenClick),
                  ExpectFile("Open .mag File", dir_ + "/serial.mag"),
                  ExpectBox(caption, question, wxID_NO));
    EXPECT_EQ(0, f->WxSpinMagOfs->GetValue());
    EXPECT_EQ(0, f->Model.Field[1].offset);

    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileOpenClick),
                  ExpectFile("Open .mag File", dir_ + "/serial.mag"),
                  ExpectBox(caption, question, wxID_YES));
    EXPECT_EQ(7, f->WxSpinMagOfs->GetValue());
    EXPECT_EQ(7, f->Model.Field[1].offset);
}

TEST_F(TemplateTest, DamagedOrTruncatedFileIsRefusedWithItsReasonAndTheWindowKeepsItsValues) {
    Frame1* f = ConnectUsb();
    Save(dir_ + "/good.mag");
    const std::string good = FileText(dir_ + "/good.mag");
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        // A pattern that is not found fails the expectation and returns the good text unchanged.
        // That file would then fail its own row below rather than crash.
        const size_t at = text.find(from);
        EXPECT_NE(std::string::npos, at) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Half the file is cut off, which ends its text in the middle of a line.
    std::ofstream(dir_ + "/cut.mag") << good.substr(0, good.size() / 2);
    std::ofstream(dir_ + "/junk.mag") << "hello\n";
    // Changed without resealing, so only the checksum tells the edit apart.
    std::ofstream(dir_ + "/edited.mag") << replaced("\nluid 1\n", "\nluid 2\n");
    std::ofstream(dir_ + "/newer.mag")
        << Resealed(replaced("zentrik-config 1", "zentrik-config 9"));
    // Resealed as well, so the load gets past the checksum to the range check.
    std::ofstream(dir_ + "/range.mag") << Resealed(replaced(" track=1 ", " track=7 "));
    // The reader's offset 5 is read into the window so that it differs from the files' 0. Every
    // refusal must leave that 5 in place.
    SimSetFlash(1, "field1.offset", 5);
    Read();
    ASSERT_EQ(5, f->WxSpinMagOfs->GetValue());

    const struct {
        const char* name;
        const char* reason;
    } files[] = {
        {"cut.mag", "the file is not a reader configuration, or it is cut short or garbled"},
        {"junk.mag", "the file is not a reader configuration, or it is cut short or garbled"},
        {"edited.mag", "the file is damaged (its checksum does not match)"},
        {"newer.mag", "the file was made by a version the library does not know"},
        {"range.mag", "the file holds a value out of range"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        // The status bar shows exactly the box's first line, without the reason.
        const std::string text = std::string("Failed to open .mag file: ") + file.name;
        wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileOpenClick),
                      ExpectFile("Open .mag File", dir_ + "/" + file.name),
                      ExpectBox("Failed", text + "\n\nReason: " + file.reason + "."));
        EXPECT_EQ(text, Status());
        EXPECT_EQ(5, f->WxSpinMagOfs->GetValue());
        EXPECT_EQ(5, f->Model.Field[1].offset);
    }
}

TEST_F(TemplateTest, LoadingLeavesField1ActiveAndSavingTakesTheValuesLastRead) {
    Frame1* f = ConnectUsb();
    Click(&Frame1::WxButtonField1Click);
    SpinTo(f->WxSpinMagOfs, 5, &Frame1::WxSpinMagOfsUpdated); // not written
    // Answering No saves the configuration as last read, so field 1's offset in the file is 0 and
    // not the unwritten 5.
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick), ExpectBox("Confirm Save", "", wxID_NO),
                  ExpectFile("Save .mag File", dir_ + "/t.mag"));
    const std::string line = FieldLine(FileText(dir_ + "/t.mag"), 1);
    EXPECT_NE(std::string::npos, line.find(" offset=0 ")) << line;

    Click(&Frame1::WxButtonField4Click);
    ASSERT_EQ(4, f->activeField);
    // Loading from field 4 must switch back to field 1 and show its loaded offset.
    Open(dir_ + "/t.mag");
    EXPECT_EQ(1, f->activeField);
    EXPECT_EQ(0, f->WxSpinMagOfs->GetValue());
    // The buttons show the active field and the enable flags loaded.
    EXPECT_EQ(wxColour(255, 255, 255), f->WxButtonField1->GetForegroundColour());
    EXPECT_EQ(wxColour(64, 0, 0), f->WxButtonField4->GetForegroundColour());
}

TEST_F(TemplateTest, UnwritableSaveIsReportedAfterThreeAttempts) {
    ConnectUsb();
    // A name longer than the file system takes: the library cannot write the file (root
    // writes anywhere else, so permissions would not stop it).
    const std::string name = std::string(300, 'n') + ".mag";
    // The call log is switched on to count how many times the library tries to write the file.
    Sim().CallLog(1);
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick),
                  ExpectFile("Save .mag File", dir_ + "/" + name),
                  ExpectBox("Failed", "Failed to write .mag file: " + name));
    const std::string calls = SimCalls();
    Sim().CallLog(0);
    int attempts = 0;
    // Each search starts one character past the last hit, so every call name in the log is counted
    // once.
    for (size_t p = calls.find("WriteDevCfgToFile"); p != std::string::npos;
         p = calls.find("WriteDevCfgToFile", p + 1))
        ++attempts;
    EXPECT_EQ(3, attempts) << calls;
    // After the box, the status bar carries the system's message for a name that is too long.
    EXPECT_EQ("Failed writing .mag file: " + std::string(std::strerror(ENAMETOOLONG)), Status())
        << "the system's reason after the box";
}

TEST_F(TemplateTest, SaveRefusesATargetThatIsNoRegularFileAndLeavesItAlone) {
    ConnectUsb();
    // Three nodes that are no regular file. Their kinds are checked again after each refused save.
    ASSERT_EQ(0, mkfifo((dir_ + "/fifo.mag").c_str(), 0600));
    // stat follows the link, so this target's kind is the character device, not the link.
    ASSERT_EQ(0, symlink("/dev/null", (dir_ + "/null.mag").c_str()));
    ASSERT_EQ(0, mkdir((dir_ + "/folder.mag").c_str(), 0700));
    const struct {
        const char* name;
        const char* reason;
        mode_t kind;
    } targets[] = {
        {"fifo.mag", "It is a FIFO (named pipe), not a regular file.", S_IFIFO},
        {"null.mag", "It is a device, not a regular file.", S_IFCHR},
        {"folder.mag", "It is a folder, not a regular file.", S_IFDIR},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.name);
        Sim().CallLog(1);
        wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick),
                      ExpectFile("Save .mag File", dir_ + "/" + t.name),
                      ExpectBox("Failed", std::string("Failed to write .mag file: ") + t.name +
                                              "\n\n" + t.reason));
        // The refusal comes before the library is asked to write anything.
        EXPECT_EQ(std::string::npos, SimCalls().find("WriteDevCfgToFile"));
        Sim().CallLog(0);
        EXPECT_EQ("Failed writing .mag file", Status());
        struct stat st;
        ASSERT_EQ(0, stat((dir_ + "/" + t.name).c_str(), &st));
        EXPECT_EQ(t.kind, st.st_mode & S_IFMT) << "the node is still what it was";
    }
}

TEST_F(TemplateTest, EachCommandLeavesItsOwnResultInTheStatusBar) {
    Frame1* f = ConnectUsb();
    EXPECT_EQ("USB Readers Found: 1", Status());
    // Three failures in a row exhaust the write, which then disconnects the reader.
    Sim().FailFlash(1, 3);
    wxTEST_DIALOG(Write(), ExpectBox("Failed", ""));
    EXPECT_EQ("Device write/flash failed", Status());

    // Connected again, read, saved, loaded: each says what it did, no stale failure.
    Click(&Frame1::WxButtonConUsbScanClick);
    EXPECT_EQ("USB Readers Found: 1", Status());
    Read();
    EXPECT_EQ("Configuration read from the reader", Status());
    Save(dir_ + "/s.mag");
    EXPECT_EQ("Template saved: " + dir_ + "/s.mag", Status());
    Open(dir_ + "/s.mag");
    EXPECT_EQ("Template loaded: " + dir_ + "/s.mag", Status());
    EXPECT_EQ(1, f->ReaderCount);
}

TEST_F(TemplateTest, ThreeFailedFlashesShowTheConnectPage) {
    Frame1* f = ConnectUsb();
    // The second page is shown first, so the switch back to the connect page can be seen.
    f->WxNotebook->SetSelection(1);
    Sim().FailFlash(1, 3);
    wxTEST_DIALOG(Write(), ExpectBox("Failed", ""));
    EXPECT_EQ(0, f->ReaderCount);
    EXPECT_EQ(0, f->WxNotebook->GetSelection()) << "where the person can scan again";
    EXPECT_FALSE(f->WxNoteBookPageFields->IsEnabled());
}

TEST_F(TemplateTest, TooManyKeystrokesSaveNothing) {
    ConnectUsb();
    // Nine keystrokes: the save stops at the error box before any file dialog opens.
    TypeKeys("abcdefghi");
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick),
                  ExpectBox("Error: Too many keystrokes", ""));
    EXPECT_FALSE(Exists(dir_ + "/noname.mag"));
}

TEST_F(TemplateTest, SettingsFileStaysInTheStartFolderAfterADialogElsewhere) {
    Frame1* f = ConnectUsb();
    ASSERT_EQ(0, mkdir((dir_ + "/elsewhere").c_str(), 0700));
    Save(dir_ + "/elsewhere/t.mag");
    Open(dir_ + "/elsewhere/t.mag");
    // A value that goes into the settings file, so the next start can show where that file was
    // written.
    f->WxSpinConSerialComFrom->SetValue(5);

    // Answering Yes destroys the frame. ProcessIdle then lets its deferred destruction, and the
    // settings write, happen before the checks.
    wxTEST_DIALOG(f->Close(), ExpectBox("Confirm Exit", "", wxID_YES));
    frame_ = nullptr; // closing destroyed it
    wxTheApp->ProcessIdle();
    EXPECT_TRUE(Exists(dir_ + "/Zentrik.txt"));
    EXPECT_FALSE(Exists(dir_ + "/elsewhere/Zentrik.txt"));

    // The next start reads it.
    f = MakeFrame();
    EXPECT_EQ(5, f->WxSpinConSerialComFrom->GetValue());
}

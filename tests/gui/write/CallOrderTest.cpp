// The order in which the window calls the reader library for Scan/Connect, Read, Write,
// template save and open and factory defaults, with the pauses between the calls. The log of a
// whole session is held to a few ordering properties (a search before a selection, a read
// after a flash, nothing flashed by a template open, ...) rather than to a recording, so a
// sound change to a sequence does not mean recording it again. ZK_CALL_LOG_DIR=FOLDER writes
// the logs there, to compare two builds.
#include "tests/gui/write/ExpectFile.h"
#include "tests/gui/write/WriteFixture.h"

#include <wx/choice.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
    return text;
}

std::string*& gLog() {
    static std::string* log = nullptr;
    return log;
}

/// The calls of one command: the entry names in order, a pause written "sleep MS".
std::vector<std::string> Calls(const std::string& text) {
    std::vector<std::string> calls;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        calls.push_back(line.substr(0, line.find(' ')) == "sleep" ? line
                                                                  : line.substr(0, line.find(' ')));
    return calls;
}

int Find(const std::vector<std::string>& calls, const std::string& name, int from = 0) {
    for (int i = from; i < static_cast<int>(calls.size()); ++i)
        if (calls[i] == name)
            return i;
    return -1;
}

int Count(const std::vector<std::string>& calls, const std::string& name) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), name));
}

} // namespace

class CallOrderTest : public WriteTest {
protected:
    void SetUp() override {
        WriteTest::SetUp();
        // Each pause goes into the log between the calls it separates.
        platform::Seams().sleepMs = [](int ms) {
            if (!gLog())
                return;
            *gLog() += SimCalls() + "sleep " + std::to_string(ms) + "\n";
            Sim().CallLog(1);
        };
    }
    void TearDown() override {
        gLog() = nullptr;
        WriteTest::TearDown();
    }

    /// Runs one command with the call log on and keeps its calls under the command's name.
    void Logged(const char* command, const std::function<void()>& run) {
        std::string calls;
        gLog() = &calls;
        Sim().CallLog(1);
        run();
        calls += SimCalls();
        Sim().CallLog(0);
        gLog() = nullptr;
        commands_.push_back(command);
        logs_[command] = Replaced(calls, dir_, "<dir>");
    }

    /// The whole session: scan, read, change a field and the options, write, save the
    /// template, open it again, factory defaults.
    Frame1* Session(const char* bench, bool serial) {
        Frame1* f = Start(bench);
        Logged("scan", [&] {
            Click(serial ? &Frame1::WxButtonConSerialScanClick : &Frame1::WxButtonConUsbScanClick);
        });
        EXPECT_EQ(1, f->ReaderCount);
        Logged("read", [&] { Read(); });
        Logged("write", [&] {
            EditField(&Frame1::WxButtonField2Click, 1, 2, 0, 0);
            TypeKeys(f->SerialMode ? "AB" : "ab");
            f->WxChoiceLEDGoodRead->SetSelection(VANTOR_COLOUR_AMBER);
            f->WxEditLuid->SetValue("0x10");
            Write();
        });
        const std::string file = dir_ + "/calls.mag";
        Logged("template save", [&] {
            wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick),
                          ExpectFile("Save .mag File", file));
        });
        Logged("template open", [&] {
            wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileOpenClick),
                          ExpectFile("Open .mag File", file));
        });
        Logged("factory defaults", [&] {
            wxTEST_DIALOG(Click(&Frame1::WxToolButtonPresentsClick),
                          ExpectBox("Confirm Factory Defaults", "", wxID_YES));
        });
        if (const char* dir = std::getenv("ZK_CALL_LOG_DIR")) {
            std::ofstream out(std::string(dir) + "/window-" + (serial ? "serial" : "usb") + ".txt");
            for (const std::string& c : commands_)
                out << "== " << c << "\n" << logs_[c];
        }
        return f;
    }

    std::vector<std::string> Of(const char* command) { return Calls(logs_[command]); }

    /// What holds for either kind of reader.
    void CheckProperties(bool serial) {
        // Scan: the search is set up and run before any reader is selected, and the first
        // reader found is selected and shown without flashing anything.
        const std::vector<std::string> scan = Of("scan");
        const std::string connect = serial ? "ComConnect" : "USBConnect";
        const int search = Find(scan, connect);
        ASSERT_GE(search, 0);
        EXPECT_LT(Find(scan, "SetDevTypeSrch"), search);
        EXPECT_LT(search, Find(scan, "SetActDev"));
        EXPECT_LT(search, Find(scan, "GetDevCnt"));
        EXPECT_EQ(Count(scan, "WriteCfg"), 0);
        if (serial) {
            // The ports are closed and given a moment before they are searched again.
            const int closed = Find(scan, "ComDisconnect");
            EXPECT_LT(Find(scan, "SetComSrchRange"), search);
            EXPECT_LT(closed, search);
            EXPECT_EQ(scan[closed + 1], "sleep 500");
        }

        // Read: a pause, then the reader's flash into the library's image, then the image.
        const std::vector<std::string> read = Of("read");
        ASSERT_GE(read.size(), 3u);
        EXPECT_EQ(read[0], "sleep 1000");
        EXPECT_EQ(read[1], "ReadCfg");
        EXPECT_GT(Find(read, "ZentrikGetFieldKeyCount"), 1);
        EXPECT_EQ(Count(read, "WriteCfg"), 0);

        // Write: the image is filled before the flash; the flash once (it succeeds); then
        // the reader is read back and its image read, and nothing is written after that.
        const std::vector<std::string> write = Of("write");
        const int flash = Find(write, "WriteCfg");
        ASSERT_GE(flash, 0);
        EXPECT_EQ(Count(write, "WriteCfg"), 1);
        EXPECT_LT(Find(write, "ZentrikSetFieldKeydata"), flash);
        EXPECT_LT(Find(write, "SetLUID"), flash);
        const int readBack = Find(write, "ReadCfg", flash);
        EXPECT_GT(readBack, flash);
        EXPECT_GT(Find(write, "ZentrikGetFieldKeyCount", readBack), readBack);
        for (size_t i = readBack; i < write.size(); ++i)
            EXPECT_EQ(write[i].find("Set"), std::string::npos) << write[i];

        // Template save: the library writes the file once (it succeeds), and nothing else.
        EXPECT_EQ(Of("template save"), std::vector<std::string>{"WriteDevCfgToFile"});

        // Template open: the file's kind is asked before it is loaded, the reader's kind
        // compared, and the load reaches the window only: no flash, no reader read.
        const std::vector<std::string> open = Of("template open");
        const int kind = Find(open, "ReadDevTypeFromFile");
        const int load = Find(open, "ReadDevCfgFmFile");
        ASSERT_GE(kind, 0);
        EXPECT_LT(kind, Find(open, "GetDevType"));
        EXPECT_LT(Find(open, "GetDevType"), load);
        EXPECT_GT(Find(open, "ZentrikGetFieldKeyCount", load), load);
        EXPECT_EQ(Count(open, "WriteCfg") + Count(open, "ReadCfg"), 0);

        // Factory defaults: a pause, the reset, a pause, the read-back.
        const std::vector<std::string> reset = Of("factory defaults");
        ASSERT_GE(reset.size(), 5u);
        EXPECT_EQ(
            std::vector<std::string>(reset.begin(), reset.begin() + 4),
            (std::vector<std::string>{"sleep 1000", "ResetFactoryDflts", "sleep 1000", "ReadCfg"}));
        EXPECT_EQ(Count(reset, "WriteCfg"), 0);
    }

    std::vector<std::string> commands_;
    std::map<std::string, std::string> logs_;
};

TEST_F(CallOrderTest, UsbReaderSessionCallsTheLibraryInOrder) {
    Session("reader usb luid=9\n", false);
    CheckProperties(false);
}

TEST_F(CallOrderTest, SerialReaderSessionCallsTheLibraryInOrder) {
    Session("reader serial port=3 luid=9\n", true);
    CheckProperties(true);
}

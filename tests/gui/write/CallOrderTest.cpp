// The order in which the window calls the reader library for Read, Write, template save and
// open and factory defaults, held to a recorded log (tests/gui/write/calls/*.txt). A change to
// the window's code that changes what reaches the reader, or in which order, fails here; a
// change meant to do so records the logs again with ZK_RECORD_CALL_LOGS=1 and shows the
// difference in its commit.
#include "tests/gui/write/ExpectFile.h"
#include "tests/gui/write/WriteFixture.h"

#include <wx/choice.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
        text.replace(p, from.size(), to);
    return text;
}

std::string Recorded(const std::string& name) {
    std::ifstream in(std::string(ZK_TEST_CALL_LOGS) + "/" + name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

class CallOrderTest : public WriteTest {
protected:
    /// Runs one command with the call log on and adds its calls, under a heading, to the log.
    void Logged(const char* command, const std::function<void()>& run) {
        Sim().CallLog(1);
        run();
        log_ += std::string("== ") + command + "\n" + SimCalls();
        Sim().CallLog(0);
    }

    /// The whole session: read, change a field and the options, write, save the template,
    /// open it again, factory defaults.
    void Session(Frame1* f) {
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
    }

    /// Compares the log with the recorded one (the test's folder written as <dir>), or records
    /// it when ZK_RECORD_CALL_LOGS is set.
    void Check(const std::string& name) {
        const std::string log = Replaced(log_, dir_, "<dir>");
        if (std::getenv("ZK_RECORD_CALL_LOGS")) {
            std::ofstream(std::string(ZK_TEST_CALL_LOGS) + "/" + name) << log;
            return;
        }
        EXPECT_EQ(Recorded(name), log);
    }

    std::string log_;
};

TEST_F(CallOrderTest, UsbReaderSessionCallsTheLibraryAsRecorded) {
    Frame1* f = ConnectUsb("reader usb luid=9\n");
    Session(f);
    Check("usb.txt");
}

TEST_F(CallOrderTest, SerialReaderSessionCallsTheLibraryAsRecorded) {
    Frame1* f = ConnectSerial("reader serial port=3 luid=9\n");
    Session(f);
    Check("serial.txt");
}

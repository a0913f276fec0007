// The library calls of the window's Read, Write, template save and open and factory defaults,
// call for call, against the logs kept beside this file (tests/gui/write/calls/). Moving a
// sequence into shared code must not change what a reader is asked, in what order:
// ZK_RECORD_CALLS=1 writes the logs anew, for a change that means to alter them.
#include "tests/gui/write/WriteFixture.h"

#include <wx/filedlg.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

/// Answers the file dialog with a path.
class AnswerFile : public wxExpectModalBase<wxFileDialog, AnswerFile> {
public:
    explicit AnswerFile(const wxString& path) : path_(path) {}

protected:
    int OnInvoked(wxFileDialog* dlg) const override {
        dlg->SetPath(path_);
        return wxID_OK;
    }

private:
    wxString path_;
};

} // namespace

class CallOrderTest : public WriteTest {
protected:
    void StartRecording() { Sim().CallLog(1); }

    /// The calls since StartRecording, with the test's folder written as DIR, against the
    /// log `name` (or written to it when recording).
    void ExpectCalls(const std::string& name) {
        std::string calls = SimCalls();
        Sim().CallLog(0);
        for (size_t p; (p = calls.find(dir_)) != std::string::npos;)
            calls.replace(p, dir_.size(), "DIR");
        const std::string path = std::string(ZK_TEST_CALL_LOGS) + "/" + name + ".log";
        const char* record = std::getenv("ZK_RECORD_CALLS");
        if (record && std::string(record) == "1") {
            std::ofstream out(path, std::ios::binary);
            EXPECT_TRUE(out << calls) << path;
            return;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream want;
        want << in.rdbuf();
        EXPECT_FALSE(want.str().empty()) << path;
        EXPECT_TRUE(want.str() == calls) << name << ": the calls differ from " << path << "; now:\n"
                                         << calls;
    }
};

TEST_F(CallOrderTest, ReadWriteTemplatesAndFactoryDefaultsOfAUsbReader) {
    Frame1* f = ConnectUsb();
    StartRecording();
    Click(&Frame1::WxToolButtonDeviceReadClick);
    ExpectCalls("usb-read");

    f->WxChoiceLEDGoodRead->SetSelection(VANTOR_COLOUR_AMBER);
    TypeKeys("ab");
    StartRecording();
    Write();
    ExpectCalls("usb-write");

    const std::string tpl = dir_ + "/t.mag";
    StartRecording();
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick), AnswerFile(tpl));
    ExpectCalls("usb-template-save");

    StartRecording();
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileOpenClick), AnswerFile(tpl));
    ExpectCalls("usb-template-open");

    StartRecording();
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonPresentsClick),
                  ExpectBox("Confirm Factory Defaults", "", wxID_YES));
    ExpectCalls("usb-factory-defaults");
}

TEST_F(CallOrderTest, ReadAndWriteOfASerialReader) {
    Frame1* f = ConnectSerial();
    StartRecording();
    Click(&Frame1::WxToolButtonDeviceReadClick);
    ExpectCalls("serial-read");

    f->WxEditLuid->SetValue("0x10");
    TypeKeys("xy");
    StartRecording();
    Write();
    ExpectCalls("serial-write");
}

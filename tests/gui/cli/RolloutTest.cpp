// A template saved in the window, rolled out with zentrikctl, read back in the window: the two
// programs agree on what a configuration is.
#include "tests/gui/config/ConfigFixture.h"
#include "tests/gui/write/ExpectFile.h"

#include "keyeditor/KeystrokeCtrl.h"

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace {

const char kBench[] = "reader usb luid=1\nreader usb luid=2\n";

class Rollout : public ConfigTest {};

TEST_F(Rollout, TemplateSavedInTheWindowAppliedByZentrikctlReadsBackTheSame) {
    // Reader 1 carries a configuration of its own; reader 2 is as it left the factory.
    SimReset(kBench, dir_ + "/sim");
    SimSetFlash(1, "led2", VANTOR_COLOUR_AMBER);
    SimSetFlash(1, "beep-good", VANTOR_BEEP_LONG | 2);
    SimSetFlash(1, "field1.offset", 7);
    SimSetFlash(1, "field1.key-count", 1);
    SimSetFlash(1, "field1.key0", 0x28); // <ENTER>
    SimSetFlash(1, "key-press-ms", 12);

    Frame1* f = MakeFrame();
    f->TickCount = 10;
    Click(&Frame1::WxButtonConUsbScanClick);
    ASSERT_EQ(2, f->ReaderCount);
    const wxString path = dir_ + "/front-desk.mag";
    wxTEST_DIALOG(Click(&Frame1::WxToolButtonFileSaveClick), ExpectFile("Save .mag File", path));
    ASSERT_TRUE(wxFileExists(path));

    // zentrikctl runs as a script would, on the same bench and the same readers' flash.
    { std::ofstream(dir_ + "/bench") << kBench; }
    const std::string cmd = "env -u VANTORAPI_LIBRARY VANTORSIM_BENCH='" + dir_ +
                            "/bench' VANTORSIM_STATE='" + dir_ + "/sim' " ZENTRIKCTL " apply '" +
                            std::string(path.utf8_str()) + "' --reader usb:2 >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(0, WEXITSTATUS(status)) << cmd;

    // The library in this process knew the readers' flash from its start; starting it over
    // makes it see what the other program flashed, as a real reader would show it.
    SimReset(kBench, dir_ + "/sim");
    Click(&Frame1::WxButtonConUsbScanClick);
    ASSERT_EQ(2, f->ReaderCount);
    f->WxChoiceConUsbAdrList->SetSelection(1);
    Click(&Frame1::WxChoiceConUsbAdrListSelected);

    EXPECT_EQ("2", f->WxEditLuid->GetValue()) << "the reader keeps its own LUID";
    EXPECT_EQ("Amber", f->WxChoiceLEDGoodRead->GetStringSelection());
    EXPECT_EQ("2 Long Beeps", f->WxChoiceBeepGoodRead->GetStringSelection());
    EXPECT_EQ(12, f->WxSpinKeysPressTime->GetValue());
    EXPECT_EQ(1, f->activeField);
    EXPECT_EQ(7, f->WxSpinMagOfs->GetValue());
    EXPECT_EQ("<ENTER>", f->WxMemo2->GetValue());
}

} // namespace

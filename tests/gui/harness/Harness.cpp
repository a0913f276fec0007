// GUI test start-up: wx without a main loop, asserts and stray boxes as test failures, seams
// that never sleep or open anything, and a fresh working folder per test.
#include "tests/gui/harness/Harness.h"

#include "platform/Desktop.h"
#include "platform/Process.h"
#include "tests/gui/harness/Sim.h"
#include "ui/Frame1.h"
#include "ui/Translations.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/translation.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

long gSleptMs = 0;

namespace {

int gRealDialogs = 0;

/// Catches any modal box shown outside a wxTEST_DIALOG block: a failure, answered with Cancel.
class StrayBoxGuard : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dlg) override {
        if (RealDialogs::Active())
            return wxID_NONE; // shown for real
        wxString what = dlg->GetTitle();
        if (auto* m = dynamic_cast<wxMessageDialog*>(dlg))
            what += " / " + m->GetMessage();
        ADD_FAILURE() << "unexpected modal box: " << what.utf8_str();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void AssertToFailure(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg) {
    ADD_FAILURE() << "wx assert at " << file.utf8_str() << ":" << line << " in " << func.utf8_str()
                  << ": " << cond.utf8_str() << " " << msg.utf8_str();
}

/// GTK's warnings and criticals (a negative size, an assertion in a widget) fail the test that
/// caused them, or the whole run when they come outside a test; they are still printed. Every
/// message reaches the writer, whether GTK logged it the old way (g_log, g_return_if_fail) or
/// the structured way (g_critical in a library built for it), which log handlers never see.
GLogWriterOutput FailOnWarningWriter(GLogLevelFlags level, const GLogField* fields, gsize count,
                                     gpointer data) {
    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_ERROR)) {
        std::string domain, message;
        for (gsize i = 0; i < count; ++i) {
            const std::string key = fields[i].key;
            const char* value = static_cast<const char*>(fields[i].value);
            const size_t length = fields[i].length < 0 ? std::strlen(value) : fields[i].length;
            if (key == "GLIB_DOMAIN")
                domain.assign(value, length);
            else if (key == "MESSAGE")
                message.assign(value, length);
        }
        ADD_FAILURE() << domain << " warning: " << message;
    }
    return g_log_writer_default(level, fields, count, data);
}

void FailOnGtkWarnings() {
    g_log_set_writer_func(FailOnWarningWriter, nullptr, nullptr);
}

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

} // namespace

RealDialogs::RealDialogs() {
    ++gRealDialogs;
}
RealDialogs::~RealDialogs() {
    --gRealDialogs;
}
bool RealDialogs::Active() {
    return gRealDialogs > 0;
}

struct Repeat::Impl : wxTimer {
    std::function<bool()> step;
    void Notify() override {
        if (step())
            Stop();
    }
};

Repeat::Repeat(std::function<bool()> step) : impl_(new Impl) {
    impl_->step = std::move(step);
    impl_->Start(20);
}

Repeat::~Repeat() {
    impl_->Stop();
    delete impl_;
}

bool WaitFor(const char* what, const std::function<bool()>& cond, int timeoutMs) {
    wxStopWatch sw;
    while (!cond()) {
        if (sw.Time() > timeoutMs) {
            ADD_FAILURE() << "timed out waiting for " << what;
            return false;
        }
        wxYield();
        wxMilliSleep(5);
    }
    return true;
}

void GuiTest::SetUp() {
    char buf[4096];
    oldDir_ = getcwd(buf, sizeof buf) ? buf : "/tmp";
    char tmpl[] = "/tmp/zk_gui_XXXXXX";
    dir_ = mkdtemp(tmpl);
    ASSERT_EQ(0, chdir(dir_.c_str()));
    gSleptMs = 0;
    platform::ResetSeams();
    platform::Seams().sleepMs = [](int ms) { gSleptMs += ms; };
    platform::ResetDesktopSeams();
    platform::DesktopSeams().openDocument = [](const wxString&) { return true; };
    platform::DesktopSeams().openUrl = [](const wxString&) { return true; };
    Frame1::ShowSplash = false;
    Frame1::ShowTooltipsFlag = true;
    // Every test starts with the default bench and flash memory of its own.
    SimReset(nullptr, dir_ + "/simstate");
    // ZK_TEST_LANGUAGE=de runs every test's windows in that language. The checks of English
    // texts then fail; what the run is for is the toolkit's warnings, which fail a test in any
    // language (FailOnGtkWarnings).
    if (const char* language = std::getenv("ZK_TEST_LANGUAGE"); language && *language)
        StartLanguage(language);
}

void GuiTest::TearDown() {
    DestroyFrame();
    wxTranslations::Set(nullptr);
    unsetenv("LANGUAGE");
    if (chdir(oldDir_.c_str()) != 0)
        ADD_FAILURE() << "cannot return to " << oldDir_;
    std::string cmd = "rm -rf '" + dir_ + "'";
    if (std::system(cmd.c_str()) != 0)
        ADD_FAILURE() << "cannot remove " << dir_;
}

Frame1* GuiTest::MakeFrame(const char* library) {
    platform::SetLibraryOption(library ? library : ZK_TEST_SIMLIB);
    frame_ = new Frame1(nullptr);
    frame_->Show();
    wxYield();
    return frame_;
}

void GuiTest::DestroyFrame() {
    if (!frame_)
        return;
    frame_->Destroy();
    frame_ = nullptr;
    wxTheApp->ProcessIdle();
}

wxString GuiTest::StartLanguage(const char* language) {
    setenv("LANGUAGE", language, 1);
    return StartTranslationsFromEnvironment(ZK_TEST_PROGRAM_DIR, "");
}

void GuiTest::Click(void (Frame1::*handler)(wxCommandEvent&)) {
    wxCommandEvent e;
    (frame_->*handler)(e);
}

void GuiTest::Shoot(const char* name, wxWindow* window) {
    if (!window)
        window = frame_;
    window->Update();
    wxYield(); // sizes and positions settle; the layout checks need no more than this
    const char* dir = std::getenv("ZK_SCREENSHOT_DIR");
    if (!dir || !*dir)
        return;
    window->WarpPointer(0, 0); // no tooltip over the picture
    // Let the toolkit finish drawing before the screen is read.
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
    const wxRect r = window->GetScreenRect();
    const wxString cmd =
        wxString::Format("import -window root -crop %dx%d+%d+%d +repage '%s/%s.png'", r.width,
                         r.height, r.x, r.y, dir, name);
    EXPECT_EQ(0, std::system(cmd.utf8_str())) << cmd.utf8_str();
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Whatever the simulated library does on its own at load time stays in a folder of ours.
    char stateTmpl[] = "/tmp/zk_gui_state_XXXXXX";
    const std::string stateDir = mkdtemp(stateTmpl);
    setenv("VANTORSIM_STATE", stateDir.c_str(), 1);
    unsetenv("VANTORSIM_BENCH");
    // GTK's file chooser stores its settings; tests keep them in memory (no desktop settings
    // service here, and none of a person's settings touched).
    setenv("GSETTINGS_BACKEND", "memory", 1);
    FailOnGtkWarnings();
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start wx (is there a display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxImage::AddHandler(new wxXPMHandler);
    wxSetAssertHandler(AssertToFailure);
    StrayBoxGuard guard;
    guard.Register();
    int rc = RUN_ALL_TESTS();
    guard.Unregister();
    wxEntryCleanup();
    if (std::system(("rm -rf '" + stateDir + "'").c_str()) != 0)
        std::fprintf(stderr, "cannot remove %s\n", stateDir.c_str());
    return rc;
}

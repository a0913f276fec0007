// A running main window connected to the simulated USB reader, for the measurements of the
// preview and the poll tick. The simulated library beside the program is used, with a state
// folder of its own (VANTORSIM_STATE), so the vantorsim tool of the same folder can swipe cards
// into it from another process.
#pragma once

#include "ui/Frame1.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/timer.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace benchwindow {

class App : public wxApp {
public:
    bool OnInit() override { return true; }
};

/// The folder of this program (the library and vantorsim sit beside it).
inline std::string ProgramDir() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string path(buf, n > 0 ? size_t(n) : 0);
    return path.substr(0, path.rfind('/'));
}

/// Runs `vantorsim ARGS` from the program's folder; true when it succeeded.
inline bool Vantorsim(const std::string& args) {
    const std::string cmd = ProgramDir() + "/vantorsim " + args + " >/dev/null";
    return std::system(cmd.c_str()) == 0;
}

/// One tick of the poll timer, as the timer sends it.
inline void Tick(Frame1* f) {
    wxTimerEvent e(*f->WxTimer);
    f->Timer(e);
}

/// Resident memory of this process in KiB.
inline long RssKb() {
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmRSS: %ld", &kb) == 1)
                break;
        std::fclose(f);
    }
    return kb;
}

/// Starts wx in a fresh working folder (the settings file lives there) and a fresh simulator
/// state (unless VANTORSIM_STATE is set already), opens the main window and connects the USB
/// reader. Null, with a message, when something is missing.
inline Frame1* Start(int& argc, char** argv) {
    char tmpl[] = "/tmp/zk_bench_XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir || chdir(dir) != 0) {
        std::fprintf(stderr, "cannot make a working folder\n");
        return nullptr;
    }
    setenv("VANTORSIM_STATE", (std::string(dir) + "/sim").c_str(), 0);
    unsetenv("VANTORSIM_BENCH"); // the default bench: a USB reader first
    wxApp::SetInstance(new App);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start wx (is there a display? try xvfb-run)\n");
        return nullptr;
    }
    wxTheApp->CallOnInit();
    wxImage::AddHandler(new wxXPMHandler);
    Frame1::ShowSplash = false;
    Frame1* f = new Frame1(nullptr);
    f->Show();
    wxCommandEvent e;
    f->WxButtonConUsbScanClick(e);
    if (f->ReaderCount < 1) {
        std::fprintf(stderr, "no simulated USB reader connected\n");
        return nullptr;
    }
    // Only the caller's ticks run.
    f->WxTimer->Stop();
    for (int i = 0; i < 10; ++i)
        Tick(f);
    return f;
}

/// Closes the window and wx, and removes the working folder.
inline void Finish(Frame1* f) {
    char buf[4096];
    const std::string dir = getcwd(buf, sizeof buf) ? buf : "";
    if (f)
        f->Destroy();
    wxTheApp->ProcessIdle();
    wxEntryCleanup();
    if (dir.rfind("/tmp/zk_bench_", 0) != 0 || chdir("/tmp") != 0)
        return;
    if (std::system(("rm -rf '" + dir + "'").c_str()) != 0)
        std::fprintf(stderr, "cannot remove %s\n", dir.c_str());
}

} // namespace benchwindow

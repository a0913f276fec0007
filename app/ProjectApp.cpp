// ProjectApp: the application object, and the command line (read before the GUI starts, so
// --help and --version work without a display).
#include "platform/Desktop.h"
#include "platform/Process.h"
#include "ui/Frame1.h"
#include "ui/Translations.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/intl.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

class ProjectApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override { return wxApp::OnExit(); }
};

#ifndef ZK_INSTALL_LOCALEDIR
#define ZK_INSTALL_LOCALEDIR ""
#endif

bool ProjectApp::OnInit() {
    // The user's language, before the first text is looked up.
    StartTranslationsFromEnvironment(wxString::FromUTF8(platform::ExecutableDir()),
                                     wxString::FromUTF8(ZK_INSTALL_LOCALEDIR));
    platform::ShowMenuImages();
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);
    auto* frame = new Frame1(nullptr, ID_FRAME1, wxGetTranslation(kFrameTitle));
    frame->Show(true);
    return true;
}

wxIMPLEMENT_APP_NO_MAIN(ProjectApp);

namespace {

const char kUsage[] =
    "Usage: zentrikconfig [OPTIONS]\n"
    "Configure magnetic-stripe card readers.\n\n"
    "  --library PATH   load the reader library from PATH (also VANTORAPI_LIBRARY);\n"
    "                   by default " VANTOR_LIBRARY_FILE " beside the program, then the\n"
    "                   system's library path\n"
    "  --no-splash      start without the splash screen\n"
    "  --version        print the version and exit\n"
    "  --help           print this help and exit\n";

// Exit status of --help and --version: 1 when their text did not arrive (a full disk, a
// closed pipe), as a script relying on it must hear.
int Flushed() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "zentrikconfig: cannot write to standard output: %s\n",
                 errno ? std::strerror(errno) : "write error");
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    // The window draws nothing with OpenGL, but GDK probes it when it opens the display, which
    // loads a software renderer (tens of MB, a good part of the start-up time). A GDK_GL the
    // user set is kept.
    setenv("GDK_GL", "disable", 0);
    Frame1::DeferHiddenPages = true;
    // GTK options (--display and the like) are passed on to the toolkit untouched.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            std::fputs(kUsage, stdout);
            return Flushed();
        } else if (!std::strcmp(a, "--version")) {
            std::printf("%s %s\n", kAppName, kAppVersion);
            return Flushed();
        } else if (!std::strcmp(a, "--no-splash")) {
            Frame1::ShowSplash = false;
        } else if (!std::strcmp(a, "--library")) {
            if (i + 1 >= argc) {
                std::fputs("zentrikconfig: --library needs a PATH\n", stderr);
                return 2;
            }
            platform::SetLibraryOption(argv[++i]);
        } else if (!std::strncmp(a, "--library=", 10)) {
            platform::SetLibraryOption(a + 10);
        } else {
            rest.push_back(argv[i]);
        }
    }
    int n = static_cast<int>(rest.size());
    rest.push_back(nullptr);
    return wxEntry(n, rest.data());
}

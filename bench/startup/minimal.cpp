// The floor for start-up: the smallest wx/GTK 3 program with a window, a menu bar and a status
// bar, the same as the toolkit's own "minimal" sample. bench/startup.sh measures ZentrikConfig
// against it.
#include <wx/wx.h>

namespace {

class MinimalFrame : public wxFrame {
public:
    MinimalFrame() : wxFrame(nullptr, wxID_ANY, "Minimal wxWidgets App") {
        auto* file = new wxMenu;
        file->Append(wxID_EXIT, "E&xit\tAlt-X", "Quit this program");
        auto* help = new wxMenu;
        help->Append(wxID_ABOUT, "&About\tF1", "Show about dialog");
        auto* bar = new wxMenuBar;
        bar->Append(file, "&File");
        bar->Append(help, "&Help");
        SetMenuBar(bar);
        CreateStatusBar(2);
        SetStatusText("Welcome to wxWidgets!");
        Bind(
            wxEVT_MENU, [this](wxCommandEvent&) { Close(true); }, wxID_EXIT);
    }
};

class MinimalApp : public wxApp {
public:
    bool OnInit() override {
        (new MinimalFrame)->Show(true);
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(MinimalApp);

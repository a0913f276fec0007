// Soak run of the card polling: a connected main window ticks with its own poll timer (at a
// shorter period) while bench/soak.sh swipes cards into the simulated reader from another
// process. Prints the resident memory after connecting, after a warm-up tenth of the ticks and
// at the end, and how often the track buffers changed (two swipes within one tick, or two cards
// with the same tracks, make one change).
//   soak_polling [TICKS [PERIOD_MS]]     (default 600 ticks, ten minutes of the program's
//                                         one-second ticks, at 20 ms; needs a display)
#include "bench/preview/BenchWindow.h"

#include <wx/evtloop.h>

#include <cstring>

int main(int argc, char** argv) {
    const int ticks = argc > 1 ? std::atoi(argv[1]) : 600;
    const int periodMs = argc > 2 ? std::atoi(argv[2]) : 20;
    if (ticks < 10 || periodMs < 1) {
        std::fprintf(stderr, "usage: soak_polling [TICKS (10 or more) [PERIOD_MS]]\n");
        return 2;
    }
    int wxArgc = 1;
    Frame1* f = benchwindow::Start(wxArgc, argv);
    if (!f)
        return 1;
    const long rssConnected = benchwindow::RssKb();
    long rssWarm = 0;

    wxGUIEventLoop loop;
    int ticked = 0, changes = 0;
    unsigned char last[4][128] = {};
    // Runs before the window's own tick handler (bound handlers come first), so the check of the
    // previous tick's result and the count happen here, and the loop ends after the last tick.
    f->Bind(wxEVT_TIMER, [&](wxTimerEvent& e) {
        e.Skip();
        if (std::memcmp(last, f->Model.MagTrackData, sizeof last) != 0) {
            ++changes;
            std::memcpy(last, f->Model.MagTrackData, sizeof last);
        }
        if (++ticked == ticks / 10)
            rssWarm = benchwindow::RssKb();
        if (ticked == ticks)
            f->CallAfter([&] { loop.Exit(); });
    });
    f->WxTimer->Start(periodMs);
    loop.Run();
    f->WxTimer->Stop();
    const long rssEnd = benchwindow::RssKb();

    std::printf("ticks: %d at %d ms, track buffer changes: %d\n", ticked, periodMs, changes);
    std::printf("RSS connected: %ld KiB, after %d ticks: %ld KiB, at the end: %ld KiB\n",
                rssConnected, ticks / 10, rssWarm, rssEnd);
    std::printf("growth after the warm-up: %ld KiB\n", rssEnd - rssWarm);
    benchwindow::Finish(f);
    return 0;
}

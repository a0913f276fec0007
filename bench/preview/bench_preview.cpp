// Cost of one preview rebuild (field extraction and the styled text of three full tracks, in
// text and in hex) and of one idle poll tick while a reader is connected. Both run on the GUI
// thread once a second or on every key press in a field setting, so they must stay far below
// what a person notices. Needs a display: xvfb-run -a build/bin/bench_preview
#include "bench/preview/BenchWindow.h"

#include <wx/spinctrl.h>
#include <wx/tglbtn.h>

#include <benchmark/benchmark.h>

namespace {

Frame1* gFrame = nullptr;

void PreviewRebuild(benchmark::State& state) {
    gFrame->WxToggleFieldOutHex->SetValue(state.range(0) != 0);
    for (auto _ : state)
        gFrame->VisualStringUpdate();
}
// 0: text, 1: hex.
BENCHMARK(PreviewRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void IdleTick(benchmark::State& state) {
    for (auto _ : state)
        benchwindow::Tick(gFrame);
}
BENCHMARK(IdleTick)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    gFrame = benchwindow::Start(argc, argv);
    if (!gFrame)
        return 1;
    // Three tracks as long as a card holds them (78, 39 and 106 characters and an LRC each),
    // and a field in the middle of track 1.
    const std::string t1 = "%B4111111111111111^ZENTRIK/TEST CARD^" + std::string(40, '0') + "?";
    const std::string t2 = ";4111111111111111=" + std::string(20, '1') + "?";
    const std::string t3 = ";" + std::string(50, '2') + "=" + std::string(53, '3') + "?";
    if (!benchwindow::Vantorsim("swipe '" + t1 + "' '" + t2 + "' '" + t3 + "'")) {
        std::fprintf(stderr, "vantorsim swipe failed\n");
        return 1;
    }
    benchwindow::Tick(gFrame);
    gFrame->WxSpinTrack->SetValue(1);
    gFrame->WxSpinMagField->SetValue(2);
    gFrame->WxSpinMagOfs->SetValue(3);
    gFrame->WxSpinMagLen->SetValue(10);
    std::printf("track lengths: %zu %zu %zu\n",
                strlen(reinterpret_cast<const char*>(gFrame->Model.MagTrackData[1])),
                strlen(reinterpret_cast<const char*>(gFrame->Model.MagTrackData[2])),
                strlen(reinterpret_cast<const char*>(gFrame->Model.MagTrackData[3])));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    benchwindow::Finish(gFrame);
    return 0;
}

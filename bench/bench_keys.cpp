// Cost of the keystroke conversions on a full keystroke box (255 characters). They run on every
// key press in the box, so they must stay far below a millisecond.
#include "keys/Keys.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A 255-character text of the kind a user builds: named keys, modified keys, delays, plain and
// shifted characters.
wxString FieldText() {
    const char* items[] = {
        "ab",   "<ENTER>",           "<Ctrl+a>",           "A!", "<SingleDelay100>",
        "x",    "<Shift+SHIFT+F12>", "<KeyOn_Shift+Ctrl>", "9",  "<KeyOff>",
        "<TAB>"};
    wxString text;
    for (size_t i = 0;; ++i) {
        const wxString item = items[i % (sizeof items / sizeof items[0])];
        if (text.length() + item.length() > 255)
            break;
        text += item;
    }
    while (text.length() < 255)
        text += "z";
    return text;
}

void TokenizeScancode(benchmark::State& state) {
    const wxString text = FieldText();
    const int maxKeys = static_cast<int>(state.range(0));
    std::vector<unsigned char> bytes(2 * maxKeys);
    for (auto _ : state) {
        int count = 0;
        TokenizeStringToScancode(text, bytes.data(), count, maxKeys);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(bytes.data());
    }
}
// 8: what a field holds (the walk stops there); 255: the whole text is walked.
BENCHMARK(TokenizeScancode)->Arg(8)->Arg(255);

void TokenizeAscii(benchmark::State& state) {
    const wxString text = FieldText();
    const int maxKeys = static_cast<int>(state.range(0));
    std::vector<unsigned char> bytes(maxKeys);
    for (auto _ : state) {
        int count = 0;
        TokenizeStringToAscii(text, bytes.data(), count, maxKeys);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(TokenizeAscii)->Arg(16)->Arg(255);

// The clean-up of the whole box after a key press at its end: arg 0 scancode, 1 ASCII.
void Cleanup(benchmark::State& state) {
    const wxString text = FieldText();
    const bool ascii = state.range(0) != 0;
    for (auto _ : state) {
        int caret = static_cast<int>(text.length());
        bool changed = false;
        wxString result = CleanupTokenString(text, caret, changed, ascii);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(Cleanup)->Arg(0)->Arg(1);

// Backspace just took the ">" of the last token.
void CleanupCutToken(benchmark::State& state) {
    wxString text = FieldText();
    text.Truncate(text.length() - 30);
    text += "<Shift+SHIFT+F12";
    for (auto _ : state) {
        int caret = static_cast<int>(text.length());
        bool changed = false;
        wxString result = CleanupTokenString(text, caret, changed, false);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(CleanupCutToken);

// The most passes the clean-up can need on a full box: 255 "<" with the caret at the end, each
// removed in a pass of its own.
void CleanupWorstCase(benchmark::State& state) {
    const wxString text(wxUniChar('<'), 255);
    for (auto _ : state) {
        int caret = static_cast<int>(text.length());
        bool changed = false;
        wxString result = CleanupTokenString(text, caret, changed, false);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(CleanupWorstCase);

} // namespace

BENCHMARK_MAIN();

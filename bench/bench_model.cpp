// Drawing one net must stay far below a frame's time: the preview redraws it
// on every change. Target: at most 5 µs for 長形１号 with the frame.
#include <benchmark/benchmark.h>

#include "RecordingRenderer.h"
#include "model/EnvUnit.h"
#include "model/NetGeometry.h"

namespace {

void BM_DrawEnvelopeNetWithFrame(benchmark::State& state)
{
    EnvelopeKind kind;
    GetEnvelopeKind(1, kind);  // 長形１号, 142 x 332
    const float s = ToDrawingScale(600.0L / 25.4L);
    RecordingRenderer renderer;
    renderer.calls.reserve(256);
    for (auto _ : state) {
        renderer.calls.clear();
        DrawEnvelopeNet(renderer, kind.Width, kind.Height, Layout::Horizontal, s, 0, 0, true,
                        clRed);
        benchmark::DoNotOptimize(renderer.calls.data());
        benchmark::ClobberMemory();
    }
    state.counters["calls"] = static_cast<double>(renderer.calls.size());
}
BENCHMARK(BM_DrawEnvelopeNetWithFrame);

void BM_FillEnvelopeList(benchmark::State& state)
{
    for (auto _ : state) {
        const PaperSize paper = GetPaperSize(2);
        for (std::int32_t index = 1; index <= kEnvelopeKindCount; ++index) {
            EnvelopeKind kind;
            GetEnvelopeKind(index, kind);
            std::string text = EnvelopeListText(kind, FitTest(paper, kind));
            benchmark::DoNotOptimize(text.data());
        }
    }
}
BENCHMARK(BM_FillEnvelopeList);

}  // namespace

BENCHMARK_MAIN();

// Start-up to the first preview paint against a bare main window, and one
// preview paint with its settings-file reads.
#include <QApplication>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "BenchSettings.h"
#include "settings/Settings.h"
#include "ui/Controls.h"
#include "ui/Forms.h"
#include "ui/main.h"

namespace {

void BareMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        window.resize(640, 460);
        window.show();
        window.repaint();
        benchmark::DoNotOptimize(window.isVisible());
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BareMainWindow)->Unit(benchmark::kMillisecond);

void StartUpToFirstPreviewPaint(benchmark::State& state)
{
    for (auto _ : state) {
        auto forms = std::make_unique<TForms>();
        Mainform->show();
        Mainform->repaint();
        benchmark::DoNotOptimize(Mainform->isVisible());
        state.PauseTiming();
        forms.reset();   // stores the placement: not part of start-up
        state.ResumeTiming();
    }
}
BENCHMARK(StartUpToFirstPreviewPaint)->Unit(benchmark::kMillisecond);

void PreviewPaint600x800(benchmark::State& state)
{
    TMainform form;
    form.PaintBox1->resize(600, 800);
    for (auto _ : state)
        form.PaintBox1Paint();
}
BENCHMARK(PreviewPaint600x800)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);

    // A settings folder of its own, with a typical file.
    const std::filesystem::path folder = UseFreshSettingsFolder(
        "[Version]\nNo=1.21\n[MainWindow]\nWidth=640\nHeight=460\nTop=107\nLeft=200\n"
           "[Setting]\nEnv=2\nPaper=2\nZip=1\nOffSetX=3\nOffSetY=-2\nMaisuu=2\n");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}

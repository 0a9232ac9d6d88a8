// The user's own kinds: reading their section, and filling the main window's
// list (which reads it afresh), with none and with the most there can be.
// Compare each /100 with its /0 in the same run.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/EnvUnit.h"
#include "settings/Envelopes.h"
#include "settings/Settings.h"
#include "ui/main.h"

namespace {

// Shared by main and WriteSettings; main must set it and hand it to settings before a benchmark
// runs.
std::filesystem::path g_folder;

// Opening the stream truncates the file, so no kinds from an earlier run remain. With 0 the
// [Envelopes] section is left out altogether.
void WriteSettings(int ownKinds)
{
    std::ofstream file(g_folder / settings::kFileName);
    file << "[Version]\nNo=1.21\n[MainWindow]\nWidth=640\nHeight=460\nTop=107\nLeft=200\n"
            "[Setting]\nEnv=2\nPaper=2\n";
    if (ownKinds == 0)
        return;
    file << "[Envelopes]\nCount=" << ownKinds << "\n";
    // Keys count from 1 up to Count, so 100 kinds end with Name100, Width100, Height100 and
    // Comment100.
    for (int n = 1; n <= ownKinds; ++n)
        file << "Name" << n << "=角形２号の" << n << "\nWidth" << n << "=240\nHeight" << n
             << "=332\nComment" << n << "=A4版\n";
}

void ReadSection(benchmark::State& state)
{
    WriteSettings(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Opened inside the loop, so each timing covers opening the file as well as reading the
        // section.
        TIniFile ini = settings::Open();
        benchmark::DoNotOptimize(settings::ReadEnvelopeKinds(ini));
    }
}
BENCHMARK(ReadSection)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

void FillEnvelopeList(benchmark::State& state)
{
    WriteSettings(static_cast<int>(state.range(0)));
    // Built before the loop, so constructing the window is not timed.
    TMainform form;
    for (auto _ : state)
        form.FillEnvelopeList();
    // The user's kinds outlive the form; emptying them keeps this run's 100 out of the next.
    SetUserEnvelopeKinds({});
}
BENCHMARK(FillEnvelopeList)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform when constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "foldwise-bench-XXXXXX").string();
    g_folder = mkdtemp(pattern.data());
    settings::SetFolderForTesting(g_folder);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(g_folder);
    return 0;
}

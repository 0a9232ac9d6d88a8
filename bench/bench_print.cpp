// One print job from OK to the closed document: 長形１号 on A3 with the
// postal-code frame, one copy, to a PDF file at 1200 dpi. Target: at most
// 20 ms, so that a single copy never keeps the hourglass up noticeably.
#include <QApplication>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "settings/Settings.h"
#include "ui/main.h"
#include "ui/priansf.h"

namespace {

std::filesystem::path g_folder;

void BM_PrintOneCopyAt1200Dpi(benchmark::State& state)
{
    {
        TIniFile ini = settings::Open();
        ini.WriteInteger(settings::kSetting, settings::kPaper, 0);   // A3
        ini.WriteInteger(settings::kSetting, settings::kEnv, 0);     // 長形１号
        ini.WriteBool(settings::kSetting, settings::kZip, true);
    }
    TMainform mainform;
    Tpriansform dialog(mainform);

    QPrinter& device = Printer().Device();
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(QString::fromStdString((g_folder / "bench.pdf").string()));
    device.setResolution(1200);
    device.setPageSize(QPageSize(QPageSize::A3));
    device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);

    dialog.show();
    dialog.Edit1->setText(QStringLiteral("1"));
    for (auto _ : state) {
        dialog.Button1Click();
    }
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(g_folder / "bench.pdf"));
}
BENCHMARK(BM_PrintOneCopyAt1200Dpi)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);

    std::string pattern = (std::filesystem::temp_directory_path() / "foldwise-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        return 1;
    g_folder = pattern;
    settings::SetFolderForTesting(g_folder);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::filesystem::remove_all(g_folder);
    return 0;
}

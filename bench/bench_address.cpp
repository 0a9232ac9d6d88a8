// The address's cost, each figure a ratio in one run, interleaved pairs,
// medians, on Qt's offscreen platform:
//  - the preview's paint with an address against the same paint without
//    (the 宛名 window's preview switched on and off): at most 1.5;
//  - one printed copy (the page drawn on the printer's canvas and a PDF
//    file of it written at 600 dpi, as 印刷 does for a PDF printer) with
//    the address against without: at most 2.
//
//   bench_address [pairs]          (default 21)
#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "BenchSettings.h"
#include "Timing.h"
#include "model/EnvUnit.h"
#include "platform/QtPrinter.h"
#include "render/AddressRenderer.h"
#include "render/PrinterRenderer.h"
#include "ui/Controls.h"
#include "ui/main.h"

namespace {

constexpr double kBlockNs = 50e6;   // each timed block

// Medians of each side and of the pair ratios; the sides alternate first.
void Compare(const char* what, int pairs, const std::function<void()>& with,
             const std::function<void()>& without, double limit)
{
    const int withReps = RepsFor(with, kBlockNs);
    const int withoutReps = RepsFor(without, kBlockNs);
    std::vector<double> a, b, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        double x = 0;
        double y = 0;
        if (pair % 2 == 0) {
            x = TimePerCall(withReps, with);
            y = TimePerCall(withoutReps, without);
        } else {
            y = TimePerCall(withoutReps, without);
            x = TimePerCall(withReps, with);
        }
        a.push_back(x);
        b.push_back(y);
        ratios.push_back(x / y);
    }
    const double ratio = Median(ratios);
    std::printf("%-34s with %9.1f us  without %9.1f us  ratio %.3f (limit %.1f) %s\n", what,
                Median(a) / 1e3, Median(b) / 1e3, ratio, limit, ratio <= limit ? "ok" : "OVER");
    std::fflush(stdout);
}

AddressData SampleAddress(bool print)
{
    AddressData address;
    address.options.print = print;
    address.recipient = {"100-0001", "東京都千代田区千代田1-1-1", "千代田ビル3階",
                         "株式会社見本商事", "総務部", "山田太郎", "様"};
    address.sender = {"530-0001", "大阪府大阪市北区梅田2-3-4", "梅田マンション501号", "鈴木花子"};
    return address;
}

void PreviewPaint(int pairs)
{
    TMainform form;
    form.RadioGroup2->SetItemIndex(2);
    form.ListBox1->setCurrentRow(2);   // 長形３号
    const auto with = [&] {
        form.SetAddressPreview(SampleAddress(true));
        form.PaintBox1Paint();
    };
    const auto without = [&] {
        form.SetAddressPreview(SampleAddress(false));
        form.PaintBox1Paint();
    };
    for (const QSize size : {QSize(447, 300), QSize(1280, 720), QSize(1920, 1080)}) {
        form.PaintBox1->resize(size);
        char what[64];
        std::snprintf(what, sizeof what, "preview paint %dx%d", size.width(), size.height());
        Compare(what, pairs, with, without, 1.5);
    }
    form.SetAddressPreview(std::nullopt);
}

// One copy as 印刷 makes it for a PDF printer at 600 dpi: the page drawn on
// the printer's canvas, its PDF written and put in place as a file.
void PrintOneCopy(QtPrinter& printer, const EnvelopeKind& kind, const AddressDrawing& address)
{
    const PrinterParameters parameters = ComputePrinterParameters(printer.LogPixelsY(), 0, 0);
    printer.BeginJob();
    printer.BeginDoc();
    PrintAddressedNetPage(printer.Canvas(), kind, Layout::Horizontal, parameters, true, clRed,
                          address);
    printer.EndDoc();
    printer.EndJob();
}

// The file goes to memory where the machine has it, so that the disk's
// flush does not hide the document's own cost.
std::filesystem::path CopyFolder(const std::filesystem::path& fallback)
{
    std::string pattern = "/dev/shm/foldwise-bench-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr)
        return pattern;
    return fallback;
}

void PrintedCopy(int pairs, const std::filesystem::path& settingsFolder)
{
    EnvelopeKind kind;
    GetEnvelopeKind(3, kind);
    const AddressDrawing address = PlanAddressFor(SampleAddress(true), kind, Layout::Horizontal);
    const std::filesystem::path folder = CopyFolder(settingsFolder);
    QtPrinter printer;
    printer.SetDestination(true, QString::fromStdString((folder / "copy.pdf").string()));
    printer.Device().setResolution(600);
    printer.SetPageSize(QPageSize(QPageSize::B4));
    Compare("one printed copy (PDF, 600 dpi)", pairs, [&] { PrintOneCopy(printer, kind, address); },
            [&] { PrintOneCopy(printer, kind, AddressDrawing()); }, 2.0);
    if (folder != settingsFolder)
        std::filesystem::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    QApplication application(argc, argv);
    const std::filesystem::path folder = UseFreshSettingsFolder(
        "[Version]\nNo=1.21\n[MainWindow]\nWidth=640\nHeight=460\nTop=107\nLeft=200\n"
        "[Setting]\nEnv=2\nPaper=1\nZip=1\n");
    PreviewPaint(pairs);
    PrintedCopy(pairs, folder);
    std::filesystem::remove_all(folder);
    return 0;
}

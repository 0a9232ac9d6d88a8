// The preview's paint and the window's resize, each against plain Qt in the
// same run, interleaved, medians of pairs, on Qt's offscreen platform:
//  - PaintBox1Paint at four paint-box sizes against QPainter drawing the same
//    white sheet and net onto an image of that size;
//  - frames per second while the main window is dragged larger and smaller,
//    against the same-size Qt window of bench_baseline (BaselineWindow).
//
//   bench_paint [pairs]          (default 21)
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QListWidget>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "bench/BaselineWindow.h"
#include "bench/PlainNet.h"
#include "BenchSettings.h"
#include "Timing.h"
#include "settings/Settings.h"
#include "ui/Controls.h"
#include "ui/main.h"

namespace {

constexpr double kBlockNs = 20e6;   // each timed block

struct Pairs {
    std::vector<double> ours, plain, ratios;
    void Add(double o, double p)
    {
        ours.push_back(o);
        plain.push_back(p);
        ratios.push_back(o / p);
    }
};

// Runs the two sides alternately, the order swapped each pair.
Pairs Interleave(int pairs, const std::function<double()>& ours, const std::function<double()>& plain)
{
    Pairs result;
    for (int pair = 0; pair < pairs; ++pair) {
        double o = 0;
        double p = 0;
        if (pair % 2 == 0) {
            o = ours();
            p = plain();
        } else {
            p = plain();
            o = ours();
        }
        result.Add(o, p);
    }
    return result;
}

void PreviewPaint(int pairs)
{
    TMainform form;
    form.RadioGroup2->SetItemIndex(2);
    form.ListBox1->setCurrentRow(2);
    const QSize sizes[] = {{447, 300}, {1280, 720}, {1920, 1080}, {3840, 2160}};
    for (const QSize size : sizes) {
        form.PaintBox1->resize(size);
        const std::vector<PlainSegment> segments = PlainNetSegments(size);
        QImage image(size, QImage::Format_RGB32);
        auto ours = [&] { form.PaintBox1Paint(); };
        auto plain = [&] {
            QPainter painter(&image);
            PaintPlainNet(painter, size, segments);
        };
        const int oursReps = RepsFor(ours, kBlockNs);
        const int plainReps = RepsFor(plain, kBlockNs);
        const Pairs result = Interleave(
            pairs, [&] { return TimePerCall(oursReps, ours); },
            [&] { return TimePerCall(plainReps, plain); });
        std::printf("preview paint %4dx%-4d  PaintBox1Paint %8.1f us  QPainter %8.1f us  ratio %.3f"
                    " (median of pair ratios %.3f)\n",
                    size.width(), size.height(), Median(result.ours) / 1e3,
                    Median(result.plain) / 1e3, Median(result.ours) / Median(result.plain),
                    Median(result.ratios));
        std::fflush(stdout);
    }
}

// Counts the paint events of the preview widgets of both windows.
class FrameCounter : public QObject {
public:
    int frames = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint &&
            (std::strcmp(watched->metaObject()->className(), "TPaintBox") == 0 ||
             std::strcmp(watched->metaObject()->className(), "BaselinePreview") == 0))
            ++frames;
        return false;
    }
};

// One drag of the bottom-right corner out to 1600 x 1000 and back, a frame
// per step; frames per second.
double ResizeSweep(QWidget& window, FrameCounter& counter)
{
    std::vector<QSize> steps;
    for (int i = 0; i <= 60; ++i)
        steps.emplace_back(640 + i * 16, 460 + i * 9);
    for (int i = 59; i >= 0; --i)
        steps.emplace_back(640 + i * 16, 460 + i * 9);
    QElapsedTimer timer;
    timer.start();
    int frames = 0;
    for (const QSize& size : steps) {
        const int before = counter.frames;
        window.resize(size);
        for (int spin = 0; spin < 100 && counter.frames == before; ++spin)
            QCoreApplication::processEvents();
        frames += counter.frames > before ? 1 : 0;
    }
    return frames / (static_cast<double>(timer.nsecsElapsed()) / 1e9);
}

void ResizeFrameRate(int pairs)
{
    FrameCounter counter;
    qApp->installEventFilter(&counter);
    TMainform form;
    form.RadioGroup2->SetItemIndex(2);
    form.ListBox1->setCurrentRow(2);
    form.resize(640, 460);
    form.show();
    BaselineWindow baseline;
    baseline.show();
    QCoreApplication::processEvents();
    ResizeSweep(form, counter);
    ResizeSweep(baseline, counter);
    const Pairs result = Interleave(
        pairs, [&] { return ResizeSweep(form, counter); }, [&] { return ResizeSweep(baseline, counter); });
    std::printf("resize frames/s  Foldwise %.1f  Qt baseline %.1f  ratio %.3f (median of pair ratios"
                " %.3f)\n",
                Median(result.ours), Median(result.plain), Median(result.ours) / Median(result.plain),
                Median(result.ratios));
    qApp->removeEventFilter(&counter);
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    QApplication application(argc, argv);

    // A settings folder of its own, with a typical file.
    const std::filesystem::path folder = UseFreshSettingsFolder(
        "[Version]\nNo=1.21\n[MainWindow]\nWidth=640\nHeight=460\nTop=107\nLeft=200\n"
           "[Setting]\nEnv=2\nPaper=2\nZip=1\nOffSetX=3\nOffSetY=-2\nMaisuu=2\n");

    PreviewPaint(pairs);
    ResizeFrameRate(pairs);
    std::filesystem::remove_all(folder);
    return 0;
}

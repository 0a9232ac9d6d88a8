// The address's text: shaping a recipient's block cold against shaping it
// again from the cache, and painting its cached glyph runs against a plain
// QPainter::drawText of the same lines in the same face and size, each pair
// timed alternately in one run and reported as a ratio. The preview repaints
// the address on every change, so a repaint must cost no shaping and little
// more than Qt's own text drawing. Qt cannot set the lines vertically; its
// baseline draws them across, one call per line, the least a plain Qt
// program does for the same glyphs.
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "render/TextShaper.h"

namespace {

struct BlockLine {
    QString text;
    double sizeMm;
};

// A recipient as the address window would set it (digits already kanji).
const std::vector<BlockLine>& Block()
{
    static const std::vector<BlockLine> block = {
        {QStringLiteral("東京都千代田区丸の内一ー七ー二"), 6.0},
        {QStringLiteral("丸の内パークビルディング三〇一号室"), 5.0},
        {QStringLiteral("株式会社フォールドワイズ"), 5.5},
        {QStringLiteral("営業部　第一課"), 5.0},
        {QStringLiteral("山田　太郎　様"), 11.0},
    };
    return block;
}

std::vector<ShapedLine> ShapeBlock()
{
    std::vector<ShapedLine> lines;
    for (const BlockLine& line : Block())
        lines.push_back(ShapeLine(line.text, TypeFace::Mincho, line.sizeMm, LineDirection::Vertical));
    return lines;
}

double Seconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) * 1e-9;
}

// Times `ours` and `plain` alternately, the order swapped every iteration;
// reports ours as the benchmark's time and both with their ratio.
void Pair(benchmark::State& state, const std::function<void()>& ours,
          const std::function<void()>& plain)
{
    double oursTotal = 0;
    double plainTotal = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        double o = 0;
        double p = 0;
        if (oursFirst) {
            o = Seconds(ours);
            p = Seconds(plain);
        } else {
            p = Seconds(plain);
            o = Seconds(ours);
        }
        oursFirst = !oursFirst;
        state.SetIterationTime(o);
        oursTotal += o;
        plainTotal += p;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_us"] = oursTotal / n * 1e6;
    state.counters["baseline_us"] = plainTotal / n * 1e6;
    state.counters["ratio"] = oursTotal / plainTotal;
}

void BM_ShapeBlockColdVsCached(benchmark::State& state)
{
    ShapeBlock();  // the faces are loaded once per program, not per text
    Pair(
        state,
        [] {
            ClearShapeCache();
            benchmark::DoNotOptimize(ShapeBlock());
        },
        [] { benchmark::DoNotOptimize(ShapeBlock()); });
}
BENCHMARK(BM_ShapeBlockColdVsCached)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Painting at the preview's scale (pixels per mm), onto an image the size
// of a 1280 x 720 preview.
void BM_PaintGlyphRunsVsDrawText(benchmark::State& state)
{
    const double pixelsPerMm = static_cast<double>(state.range(0)) / 10;
    QImage image(1280, 720, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    std::vector<QFont> fonts;
    for (const BlockLine& line : Block()) {
        QFont font(RequestedFamily(TypeFace::Mincho));
        font.setPixelSize(std::max(1, static_cast<int>(line.sizeMm * pixelsPerMm + 0.5)));
        fonts.push_back(font);
    }
    auto ours = [&] {
        const std::vector<ShapedLine> lines = ShapeBlock();
        double x = 1000;
        for (const ShapedLine& line : lines) {
            DrawShapedLine(painter, line, QPointF(x, 40), pixelsPerMm);
            x -= line.acrossMm * 1.4 * pixelsPerMm;
        }
    };
    auto plain = [&] {
        double y = 40;
        for (std::size_t i = 0; i < Block().size(); ++i) {
            painter.setFont(fonts[i]);
            painter.drawText(QPointF(40, y), Block()[i].text);
            y += Block()[i].sizeMm * 1.4 * pixelsPerMm;
        }
    };
    ours();
    plain();  // both sides' glyph caches warm
    Pair(state, ours, plain);
}
BENCHMARK(BM_PaintGlyphRunsVsDrawText)
    ->Arg(24)   // a 720-pixel-high preview of an A4 sheet
    ->Arg(60)   // a 4K preview
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Turns a sheet and an envelope net into coloured line segments, then paints them.
 * PlainNetSegments scales the sheet to the box and lets DrawEnvelopeNet draw into a recorder,
 * which keeps lines instead of painting them. PaintPlainNet replays that list, so a repaint at an
 * unchanged size needs no new geometry.
 */
#include "bench/PlainNet.h"

#include <QPainter>
#include <QPen>

#include "model/EnvUnit.h"
#include "model/NetGeometry.h"

namespace {

// Red sits in the lowest byte, then green, then blue: 0x0000FF gives pure red.
QColor ToQColor(TColor colour)
{
    if (colour & 0x80000000U)
        return Qt::black;   // the system's button text
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

class SegmentRecorder : public NetRenderer {
public:
    std::vector<PlainSegment> segments;

    void SetPenColor(TColor colour) override { colour_ = ToQColor(colour); }
    void MoveTo(std::int64_t x, std::int64_t y) override { x_ = x; y_ = y; }
    void LineTo(std::int64_t x, std::int64_t y) override
    {
        segments.push_back({colour_, QLine(int(x_), int(y_), int(x), int(y))});
        MoveTo(x, y);
    }
    // Starts from the current point, so the pen must already be at `start`. From 0 to 100 the step
    // is 10: white to 5, dark to 10, white to 15, and so on.
    void DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed, bool vertical) override
    {
        const float step = static_cast<float>(static_cast<long double>(end - start) / 10.0L);
        auto along = [&](long double at) {
            const std::int64_t running = Rnd(static_cast<long double>(start) + at * step);
            vertical ? LineTo(fixed, running) : LineTo(running, fixed);
        };
        for (int i = 1; i <= 10; ++i) {
            SetPenColor(clWhite);
            along(i - 0.5L);
            SetPenColor(clBtnText);
            along(i);
        }
        SetPenColor(clBlack);
    }

private:
    QColor colour_ = Qt::black;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

}  // namespace

std::vector<PlainSegment> PlainNetSegments(QSize box, const PlainNetOptions& options)
{
    const PaperSize paper = GetPaperSize(options.paper);
    // Width decides first, height only if the sheet would then be too tall: 210 x 297 in a 447 x
    // 300 box gives about 2.08, too tall, so about 0.96.
    float s = ToDrawingScale(static_cast<long double>(box.width() - 10) / paper.Width);
    if (Rnd(paper.Height * static_cast<long double>(s)) > box.height() - 15)
        s = ToDrawingScale(static_cast<long double>(box.height() - 15) / paper.Height);

    SegmentRecorder recorder;
    recorder.SetPenColor(clBlue);
    OutlineRect(recorder, 5, 5, Rnd(paper.Width * static_cast<long double>(s)) + 5,
                Rnd(paper.Height * static_cast<long double>(s)) + 5);
    recorder.SetPenColor(clBlack);
    EnvelopeKind kind;
    // The option counts from 0, the catalogue from 1.
    GetEnvelopeKind(options.envelope + 1, kind);
    const std::int64_t ox = 5 + Rnd(options.offsetX * static_cast<long double>(s));
    const std::int64_t oy = 5 + Rnd(options.offsetY * static_cast<long double>(s));
    DrawEnvelopeNet(recorder, kind.Width, kind.Height, LayoutForFitCode(FitTest(paper, kind)), s,
                    ox, oy, options.zip, clRed);
    return recorder.segments;
}

void PaintPlainNet(QPainter& painter, QSize box, const std::vector<PlainSegment>& segments)
{
    painter.fillRect(QRect(QPoint(0, 0), box), Qt::white);
    QPen pen(Qt::black, 0);
    // Order matters: later segments, white dashes included, cover earlier ones.
    for (const PlainSegment& segment : segments) {
        pen.setColor(segment.colour);
        painter.setPen(pen);
        painter.drawLine(segment.line);
    }
}

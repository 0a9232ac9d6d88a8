#include "render/SheetRenderer.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "settings/Settings.h"

namespace {

// Keeps the box of every line the net draws instead of drawing it.
class ExtentRenderer : public NetRenderer {
public:
    NetExtent extent;

    void SetPenColor(TColor) override {}
    void MoveTo(std::int64_t x, std::int64_t y) override
    {
        x_ = x;
        y_ = y;
    }
    void LineTo(std::int64_t x, std::int64_t y) override
    {
        Add(x_, y_, x, y);
        MoveTo(x, y);
    }
    void DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed,
                    bool vertical) override
    {
        if (vertical)
            Add(fixed, start, fixed, end);
        else
            Add(start, fixed, end, fixed);
        // Where the printer's dashes leave the pen is near the far corner;
        // the next edge starts there, and its box covers the rest.
        if (vertical)
            MoveTo(fixed, end);
        else
            MoveTo(end, fixed);
    }

private:
    void Add(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
    {
        const PixelRect box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1,
                            std::max(y0, y1) + 1};
        extent.lines.push_back(box);
        PixelRect& b = extent.bounds;
        if (b.Empty()) {
            b = box;
            return;
        }
        b = {std::min(b.left, box.left), std::min(b.top, box.top), std::max(b.right, box.right),
             std::max(b.bottom, box.bottom)};
    }

    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

std::int64_t Pixels(float scale, long double mm) { return Rnd(static_cast<long double>(scale) * mm); }

QRect ToQRect(const PixelRect& r)
{
    return QRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.Width()),
                 static_cast<int>(r.Height()));
}

// Label text 3 mm high, in a band of 6 mm below the window.
constexpr long double kLabelHeightMm = 3;
constexpr long double kLabelBandMm = 6;
constexpr long double kMarkArmMm = 2.5;

}  // namespace

ScaleCorrection ReadScaleCorrection()
{
    const settings::PrintScale stored = settings::ReadPrintScale();
    return {stored.x, stored.y};
}

NetExtent MeasureNet(std::int32_t W, std::int32_t H, Layout layout,
                     const PrinterParameters& parameters, bool frame)
{
    ExtentRenderer renderer;
    DrawEnvelopeNet(renderer, W, H, layout, parameters.scale, parameters.scaleY, 0, 0, frame,
                    clBlack);
    return renderer.extent;
}

std::optional<SheetJob> PlanSheetJob(std::int32_t W, std::int32_t H, Layout layout,
                                     const PrinterParameters& parameters, bool frame,
                                     TColor frameColor, const PrintableAreas& areas,
                                     std::int32_t overlapMm)
{
    if (W <= 0 || H <= 0)
        return std::nullopt;
    const NetExtent extent = MeasureNet(W, H, layout, parameters, frame);
    SheetRequest request;
    request.net = extent.bounds;
    request.portraitWidth = areas.portraitWidth;
    request.portraitHeight = areas.portraitHeight;
    request.landscapeWidth = areas.landscapeWidth;
    request.landscapeHeight = areas.landscapeHeight;
    // The overlap runs across the join: across for a column, down for a row;
    // the larger of the two scales keeps it at least as wide as asked.
    request.overlap = Pixels(std::max(parameters.scale, parameters.scaleY), overlapMm);
    request.labelBand = Pixels(parameters.scaleY, kLabelBandMm);
    const std::optional<SheetPlan> plan = PlanSheets(request);
    if (!plan)
        return std::nullopt;

    SheetJob job;
    job.W = W;
    job.H = H;
    job.layout = layout;
    job.parameters = parameters;
    job.frame = frame;
    job.frameColor = frameColor;
    job.plan = *plan;
    job.markArm = std::max<std::int64_t>(Pixels(parameters.scale, kMarkArmMm), 1);
    job.labelHeight = std::max<std::int64_t>(Pixels(parameters.scaleY, kLabelHeightMm), 1);
    job.labelBand = request.labelBand;
    job.marks = PlanMarks(job.plan, job.markArm, extent.lines);
    return job;
}

void PrintSheetPage(TCanvas& canvas, const SheetJob& job, int sheet)
{
    const PixelRect window = job.plan.Window(sheet);
    const std::int64_t pageX = job.parameters.originX;   // the print offset
    const std::int64_t pageY = job.parameters.originY;
    // The net's origin on this page: the window's corner lands on the offset.
    const std::int64_t ox = pageX - window.left;
    const std::int64_t oy = pageY - window.top;

    canvas.SetClipRect(ToQRect({pageX, pageY, pageX + window.Width(), pageY + window.Height()}));
    // Marks first: the net is drawn over them, never under.
    canvas.SetPenColor(kMarkColour);
    const std::int64_t arm = job.markArm;
    for (const AlignmentMark& mark : job.marks) {
        if (!MarkBox(mark, arm).Intersects(window))
            continue;
        const std::int64_t x = mark.x + ox;
        const std::int64_t y = mark.y + oy;
        canvas.MoveTo(x - arm, y);
        canvas.LineTo(x + arm + 1, y);
        canvas.MoveTo(x, y - arm);
        canvas.LineTo(x, y + arm + 1);
    }
    canvas.SetPenColor(clBlack);
    PrinterRenderer renderer(canvas, job.parameters.period, job.parameters.periodY);
    DrawEnvelopeNet(renderer, job.W, job.H, job.layout, job.parameters.scale,
                    job.parameters.scaleY, ox, oy, job.frame, job.frameColor);
    canvas.SetClipRect(std::nullopt);

    canvas.SetPenColor(clBlack);
    canvas.TextOut(pageX, pageY + window.Height() + job.labelHeight / 2,
                   SheetLabel(job.plan, sheet), static_cast<int>(job.labelHeight));
}

// --- test page ----------------------------------------------------------------

void PrintTestPage(TCanvas& canvas, const TestPageInfo& info)
{
    const PrinterParameters& p = info.parameters;
    auto X = [&](long double mm) { return Pixels(p.scale, mm) + p.originX; };
    auto Y = [&](long double mm) { return Pixels(p.scaleY, mm) + p.originY; };
    auto line = [&](long double x0, long double y0, long double x1, long double y1) {
        canvas.MoveTo(X(x0), Y(y0));
        canvas.LineTo(X(x1), Y(y1));
    };
    const int text = static_cast<int>(std::max<std::int64_t>(Pixels(p.scaleY, 3), 1));
    const int small = static_cast<int>(std::max<std::int64_t>(Pixels(p.scaleY, 2.2L), 1));
    auto write = [&](long double x, long double y, const std::string& s, int height) {
        canvas.TextOut(X(x), Y(y), s, height);
    };

    canvas.SetPenColor(clBlack);
    // The origin: a corner mark two pixels thick, 10 mm each way.
    for (int d = 0; d < 2; ++d) {
        canvas.MoveTo(p.originX, p.originY + d);
        canvas.LineTo(X(10), p.originY + d);
        canvas.MoveTo(p.originX + d, p.originY);
        canvas.LineTo(p.originX + d, Y(10));
    }
    write(3, 3, "原点", small);

    // Rulers from (20, 20) mm: 100 mm across and down, a tick every mm.
    constexpr long double kRuler = 20;
    line(kRuler, kRuler, kRuler + 100, kRuler);
    line(kRuler, kRuler, kRuler, kRuler + 100);
    // The ticks at 100 mm set the rulers' end pixels.
    for (int mm = 0; mm <= 100; ++mm) {
        const long double length = mm % 10 == 0 ? 5 : mm % 5 == 0 ? 3.5L : 2;
        line(kRuler + mm, kRuler, kRuler + mm, kRuler + length);
        line(kRuler, kRuler + mm, kRuler + length, kRuler + mm);
        if (mm % 10 == 0 && mm > 0) {
            write(kRuler + mm - 1, kRuler - 4.5L, std::to_string(mm), small);
            write(kRuler - 8, kRuler + mm - 1, std::to_string(mm), small);
        }
    }

    // The square, every side drawn to its end pixel.
    const long double l = kTestSquareLeft;
    const long double t = kTestSquareTop;
    const long double r = l + kTestSquareSize;
    const long double b = t + kTestSquareSize;
    canvas.MoveTo(X(l), Y(t));
    canvas.LineTo(X(r), Y(t));
    canvas.LineTo(X(r), Y(b));
    canvas.LineTo(X(l), Y(b));
    canvas.LineTo(X(l), Y(t));
    write(l + 30, t + 47, "100 × 100 mm", text);

    const std::string scale =
        "倍率補正：横 " + FormatMeasuredLength(info.scale.x) + " mm　縦 " +
        FormatMeasuredLength(info.scale.y) + " mm";
    const std::vector<std::string> lines = {
        "Foldwise 印刷テスト",
        "プリンタ：" + info.printer,
        "解像度：" + std::to_string(info.resolution) + " dpi　用紙：" + info.paper,
        "印刷位置調整：水平 " + std::to_string(info.offsetX) + " mm　垂直 " +
            std::to_string(info.offsetY) + " mm",
        scale,
        "1. 正方形の横と縦の辺を定規で測って下さい。",
        "　 100 mm でなければ、測った長さを「印刷テスト」に入力して下さい。",
        "2. 原点の印は印刷できる範囲の左上の角に印刷されます。",
        "　 ずれていれば「印刷位置調整」で直して下さい。",
    };
    long double y = b + 10;
    for (const std::string& s : lines) {
        write(kRuler, y, s, text);
        y += 5.5L;
    }
}

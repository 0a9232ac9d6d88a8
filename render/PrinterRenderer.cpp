#include "render/PrinterRenderer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "settings/Settings.h"

namespace {

// A period of 0 would leave the dash count undefined.
[[noreturn]] void ResolutionTooLow(long long resolution)
{
    throw EPrinter(UserText{
        FOLDWISE_TEXT("PrinterRenderer", "プリンタの解像度 (%1 dpi) が低すぎるため、印刷できません。"),
        {std::to_string(resolution)}});
}

}  // namespace

void PrinterRenderer::DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed,
                                 bool vertical)
{
    const settings::FoldLines lines = settings::ReadFoldLines();
    auto lineTo = [&](std::int64_t running) {
        if (vertical)
            canvas_.LineTo(fixed, running);
        else
            canvas_.LineTo(running, fixed);
    };

    // Without fold lines the edge is traced once in white, corner to corner.
    if (!lines.on) {
        canvas_.SetPenColor(clWhite);
        lineTo(end);
        canvas_.SetPenColor(clBlack);
        return;
    }
    const std::int64_t period = vertical ? periodY_ : period_;
    // ComputePrinterParameters never gives such a period.
    if (period < 1)
        throw std::invalid_argument("PrinterRenderer: dash period below one pixel");

    // Dashes of a fixed period: the last one ends up to half a period short
    // of the far corner or beyond it.
    const long double length = static_cast<long double>(end) - static_cast<long double>(start);
    const std::int64_t q = Rnd(length / static_cast<long double>(period));
    const long double step = q < 0 ? -static_cast<long double>(period)
                                   : static_cast<long double>(period);
    const std::uint64_t count =
        q < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(q) : static_cast<std::uint64_t>(q);
    const auto first = static_cast<long double>(start);
    for (std::uint64_t i = 1; i <= count; ++i) {
        const auto at = static_cast<long double>(i);
        canvas_.SetPenColor(clWhite);
        lineTo(Rnd(first + (at - 0.5L) * step));
        canvas_.SetPenColor(lines.colour);
        lineTo(Rnd(first + at * step));
    }
    canvas_.SetPenColor(clBlack);
}

PrinterParameters ComputePrinterParameters(int resolution, std::int32_t offsetX,
                                           std::int32_t offsetY,
                                           const ScaleCorrection& correction,
                                           std::int32_t lineWidth)
{
    // Below 3 dpi the period, 5 mm, rounds to no pixel at all.
    if (resolution < 3)
        ResolutionTooLow(resolution);
    PrinterParameters parameters;
    const float scale = ToDrawingScale(static_cast<long double>(resolution) / 25.4L);
    parameters.scale = CorrectedScale(scale, correction.x);
    parameters.scaleY = CorrectedScale(scale, correction.y);
    const long double sx = parameters.scale;
    const long double sy = parameters.scaleY;
    parameters.period = Rnd(sx * 5);
    parameters.periodY = Rnd(sy * 5);
    if (parameters.period < 1 || parameters.periodY < 1)
        ResolutionTooLow(resolution);
    parameters.originX = Rnd(static_cast<long double>(offsetX) * sx);
    parameters.originY = Rnd(static_cast<long double>(offsetY) * sy);
    // Across the line, at the resolution itself: a scale correction moves
    // lines, it does not thicken them.
    if (lineWidth > 0)
        parameters.lineWidth =
            std::max(1.0, static_cast<double>(lineWidth) / 100.0 * resolution / 25.4);
    return parameters;
}

void PrintNetPage(TCanvas& canvas, std::int32_t W, std::int32_t H, Layout layout,
                  const PrinterParameters& parameters, bool frame, TColor frameColor)
{
    canvas.SetLineWidth(parameters.lineWidth);
    PrinterRenderer renderer(canvas, parameters.period, parameters.periodY);
    DrawEnvelopeNet(renderer, W, H, layout, parameters.scale, parameters.scaleY,
                    parameters.originX, parameters.originY, frame, frameColor);
}

namespace {

// Keeps the extent of every inked pixel: a line covers its start up to, not
// including, its end. Lines in white leave no mark on paper.
class BoundsCanvas : public TCanvas {
public:
    PixelBox box;
    void FillRect(const QRect&, TColor) override {}

protected:
    void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) override
    {
        if (NetColorToRGB(PenColor()) == NetColorToRGB(clWhite) || (x0 == x1 && y0 == y1))
            return;
        // The last pixel set is one step short of the end along the major axis.
        const std::int64_t dx = x1 - x0;
        const std::int64_t dy = y1 - y0;
        const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
        std::int64_t lx = x1;
        std::int64_t ly = y1;
        if (xMajor)
            lx -= dx > 0 ? 1 : -1;
        else
            ly -= dy > 0 ? 1 : -1;
        Add(x0, y0);
        Add(lx, ly);
    }

private:
    void Add(std::int64_t x, std::int64_t y)
    {
        if (box.Empty()) {
            box = {x, y, x, y};
            return;
        }
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
    }
};

}  // namespace

PixelBox PrintedNetBounds(std::int32_t W, std::int32_t H, Layout layout,
                          const PrinterParameters& parameters, bool frame)
{
    BoundsCanvas canvas;
    // The frame's colour does not move it; any non-white one marks it.
    PrintNetPage(canvas, W, H, layout, parameters, frame, clBlack);
    if (canvas.box.Empty())
        return canvas.box;
    // Half the extra width, to whole pixels, on every side.
    const auto reach = static_cast<std::int64_t>(std::ceil((parameters.lineWidth - 1) / 2));
    return {canvas.box.left - reach, canvas.box.top - reach, canvas.box.right + reach,
            canvas.box.bottom + reach};
}

Overhang OverhangOf(const PixelBox& net, const PixelBox& printable)
{
    if (net.Empty())
        return {};
    return {std::max<std::int64_t>(printable.left - net.left, 0),
            std::max<std::int64_t>(printable.top - net.top, 0),
            std::max<std::int64_t>(net.right - printable.right, 0),
            std::max<std::int64_t>(net.bottom - printable.bottom, 0)};
}

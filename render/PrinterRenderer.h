#pragma once
// The net on paper: the printer's canvas, with fold-line dashes of a fixed
// period P (5 mm at the drawing scale).
#include <cstdint>

#include "model/Sheets.h"
#include "render/CanvasRenderer.h"

class PrinterRenderer : public CanvasRenderer {
public:
    PrinterRenderer(TCanvas& canvas, std::int64_t period)
        : CanvasRenderer(canvas), period_(period), periodY_(period)
    {
    }
    // With a period of its own for the edges along y (a scale corrected per axis).
    PrinterRenderer(TCanvas& canvas, std::int64_t period, std::int64_t periodY)
        : CanvasRenderer(canvas), period_(period), periodY_(periodY)
    {
    }

    void DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed,
                    bool vertical) override;

private:
    std::int64_t period_;
    std::int64_t periodY_;
};

// Printer drawing parameters, computed once per job.
struct PrinterParameters {
    float scale = 0;            // pixels per mm (across, when corrected per axis)
    std::int64_t period = 0;    // dash period, pixels
    std::int64_t originX = 0;
    std::int64_t originY = 0;
    float scaleY = 0;           // pixels per mm down; `scale` without a correction
    std::int64_t periodY = 0;
    double lineWidth = 1;       // pixels; 1 is the finest line, one pixel
};
// `correction` is the test page's measured 100 mm lines; the default leaves
// every value as the resolution alone gives it. `lineWidth` is in hundredths
// of a millimetre (settings::ReadLineWidth), 0 for one pixel.
PrinterParameters ComputePrinterParameters(int resolution, std::int32_t offsetX,
                                           std::int32_t offsetY,
                                           const ScaleCorrection& correction = {},
                                           std::int32_t lineWidth = 0);

// Draws the net on the current page of `canvas`, with the parameters' line width.
void PrintNetPage(TCanvas& canvas, std::int32_t W, std::int32_t H, Layout layout,
                  const PrinterParameters& parameters, bool frame, TColor frameColor);

// A rectangle of device pixels, both corners included; empty when right <
// left or bottom < top.
struct PixelBox {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = -1;
    std::int64_t bottom = -1;
    bool Empty() const { return right < left || bottom < top; }
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The pixels that PrintNetPage marks on paper (white lines mark nothing),
// found by drawing the net onto a canvas that only measures; a wide line
// counts with the whole pixels it reaches.
PixelBox PrintedNetBounds(std::int32_t W, std::int32_t H, Layout layout,
                          const PrinterParameters& parameters, bool frame);

// How many pixels of `net` lie past each side of `printable`.
struct Overhang {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    bool Any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
    friend bool operator==(const Overhang&, const Overhang&) = default;
};
Overhang OverhangOf(const PixelBox& net, const PixelBox& printable);

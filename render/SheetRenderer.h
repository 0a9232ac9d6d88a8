#pragma once
// The net over several sheets, and the printer's test page. A sheet carries
// one window of the net exactly as one big sheet would carry it (the same
// DrawEnvelopeNet through the printer's renderer, moved by an even number of
// pixels and clipped to the window), alignment marks in light grey under
// the net, and its label in the band below the window.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Color.h"
#include "model/NetGeometry.h"
#include "model/Sheets.h"
#include "render/PrinterRenderer.h"

class TCanvas;

// The marks' light grey: it shows on white paper and prints under black.
inline constexpr TColor kMarkColour = 0xC0C0C0;

// The boxes the net's lines occupy, net pixels, drawn at origin (0, 0)
// through DrawEnvelopeNet; a fold-line edge counts whole.
struct NetExtent {
    PixelRect bounds;
    std::vector<PixelRect> lines;
};
NetExtent MeasureNet(std::int32_t W, std::int32_t H, Layout layout,
                     const PrinterParameters& parameters, bool frame);

struct SheetJob {
    std::int32_t W = 0;
    std::int32_t H = 0;
    Layout layout = Layout::Vertical;
    PrinterParameters parameters;   // origin = the print offset, for every sheet
    bool frame = false;
    TColor frameColor = clRed;
    SheetPlan plan;
    std::vector<AlignmentMark> marks;
    std::int64_t markArm = 0;       // pixels
    std::int64_t labelHeight = 0;   // pixels
    std::int64_t labelBand = 0;     // pixels below each window, for the label
};

// The printable areas a job is planned on, in printer pixels.
struct PrintableAreas {
    std::int64_t portraitWidth = 0;
    std::int64_t portraitHeight = 0;
    std::int64_t landscapeWidth = 0;
    std::int64_t landscapeHeight = 0;
};

// The stored test-page correction (section Setting, ScaleX and ScaleY).
ScaleCorrection ReadScaleCorrection();

// Plans the sheets for a net; nothing when the printable area is too small
// for the overlap and the label or the net would take too many sheets.
std::optional<SheetJob> PlanSheetJob(std::int32_t W, std::int32_t H, Layout layout,
                                     const PrinterParameters& parameters, bool frame,
                                     TColor frameColor, const PrintableAreas& areas,
                                     std::int32_t overlapMm);

// Draws sheet `sheet` (from 0) of the job on the current page of `canvas`,
// whose origin is the printable area's top-left corner.
void PrintSheetPage(TCanvas& canvas, const SheetJob& job, int sheet);

// What the test page tells about the printer.
struct TestPageInfo {
    PrinterParameters parameters;   // corrected scale; origin = the print offset
    std::string printer;
    int resolution = 0;
    std::string paper;
    std::int32_t offsetX = 0;       // mm, as stored
    std::int32_t offsetY = 0;
    ScaleCorrection scale;          // as stored
};

// Where the test page's square lies, in mm from the origin.
inline constexpr int kTestSquareLeft = 40;
inline constexpr int kTestSquareTop = 40;
inline constexpr int kTestSquareSize = 100;

// The test page: rulers of 100 mm with millimetre ticks across and down, a
// 100 x 100 mm square, the origin that the print offset gives, and what the
// user should measure and where to correct it.
void PrintTestPage(TCanvas& canvas, const TestPageInfo& info);

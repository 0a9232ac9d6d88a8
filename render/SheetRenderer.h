#pragma once
// The net over several sheets, and the printer's test page. A sheet carries
// one window of the net exactly as one big sheet would carry it (the same
// DrawEnvelopeNet through the printer's renderer, moved by a whole number of
// pixels and clipped to the window); under the net its glue areas lightly
// tinted, its trim lines and the alignment crosses in grey; and its label and
// instruction where the net leaves room (model/Sheets.h decides all places).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Color.h"
#include "model/NetGeometry.h"
#include "model/Sheets.h"
#include "render/AddressRenderer.h"
#include "render/PrinterRenderer.h"

namespace settings {
struct NetOptions;
}

class TCanvas;

// The marks' grey: it shows on white paper and prints under black.
inline constexpr TColor kMarkColour = 0xA0A0A0;
// The glue areas' tint, a pale yellow (0x00BBGGRR), far lighter than the marks.
inline constexpr TColor kGlueColour = 0xC8F8FF;

// The boxes the net's lines occupy, net pixels, drawn at origin (0, 0)
// through DrawEnvelopeNet; a fold-line edge counts whole. `shapes` are the
// boxes of each part drawn in one stroke (a panel, a flap, a frame box).
struct NetExtent {
    PixelRect bounds;
    std::vector<PixelRect> lines;
    std::vector<PixelRect> shapes;
};
NetExtent MeasureNet(std::int32_t W, std::int32_t H, Layout layout,
                     const PrinterParameters& parameters, bool frame);

struct SheetJob {
    std::int32_t W = 0;
    std::int32_t H = 0;
    Layout layout = Layout::Vertical;
    PrinterParameters parameters;   // origin = the print offset
    bool frame = false;
    TColor frameColor = clRed;
    SheetPlan plan;
    PixelRect usable;               // device pixels of every page that a window fills
    std::vector<AlignmentMark> marks;
    std::int64_t markArm = 0;       // pixels; 0: no crosses
    std::vector<JoinGuides> guides;                 // one per sheet
    std::vector<std::optional<SheetText>> texts;    // one per sheet
    AddressDrawing address;         // drawn on the net, across the joins like its lines
};

// The pages a job is planned on: the chosen paper portrait and landscape,
// as the printer reports them, device pixels.
struct SheetPages {
    SheetPage portrait;
    SheetPage landscape;
};

// The stored test-page correction (section Setting, ScaleX and ScaleY).
ScaleCorrection ReadScaleCorrection();

// The printer's parameters at `resolution` for the print offset in
// `options` (as the job read them), the stored test-page correction and line
// width.
PrinterParameters StoredPrinterParameters(int resolution, const settings::NetOptions& options);

// Plans the sheets for a net; nothing when the usable area is too small
// for the overlap or the net would take too many sheets.
std::optional<SheetJob> PlanSheetJob(std::int32_t W, std::int32_t H, Layout layout,
                                     const PrinterParameters& parameters, bool frame,
                                     TColor frameColor, const SheetPages& pages,
                                     std::int32_t overlapMm);

// Draws sheet `sheet` (from 0) of the job on the current page of `canvas`,
// whose origin is the printable area's top-left corner: the window at the
// usable area's corner.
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
    long double marginLeft = 0;     // mm the printer cannot print at the paper's left
    long double marginTop = 0;
};

// Where the test page's square lies, in mm from the origin.
inline constexpr int kTestSquareLeft = 40;
inline constexpr int kTestSquareTop = 40;
inline constexpr int kTestSquareSize = 100;

// The test page: rulers of 100 mm with millimetre ticks across and down,
// whose corner is the origin mark (kOriginMarkMm from the origin, so that
// any offset leaves it whole), a 100 x 100 mm square, and what the user
// should measure, what to expect and where to correct it.
void PrintTestPage(TCanvas& canvas, const TestPageInfo& info);

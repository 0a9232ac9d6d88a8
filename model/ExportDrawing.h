#pragma once
// One export: the net's layers placed on a page, in units of a thousandth of
// a millimetre, and the small rules every file format shares: which format a
// file name asks for, how a length is written, which colours the layers get.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/EnvUnit.h"
#include "model/NetLayers.h"
#include "platform/Colors.h"

struct ExportOptions {
    std::int32_t width = 0;    // the kind's W, mm
    std::int32_t height = 0;   // the kind's H, mm
    Layout layout = Layout::Vertical;
    FoldStyle fold = FoldStyle::Dashed;
    bool frame = false;
    bool offset = false;        // move the net by the print offset below
    std::int32_t offsetX = 0;   // mm, positive to the right
    std::int32_t offsetY = 0;   // mm, positive downwards
    // The page is this sheet; without one it is the net's own size.
    std::optional<PaperSize> paper;
};

struct ExportDrawing {
    std::int64_t pageWidth = 0;    // units
    std::int64_t pageHeight = 0;
    bool sheet = false;            // the page is a paper sheet, not the net's own size
    NetLayers layers;              // page coordinates, y downwards
};

// The net's millimetre point (0, 0) is the page's top-left corner, moved by
// the offset when it is applied. A page of the net's own size grows by a
// positive offset so that the net stays whole; a negative one moves the net
// off the page's top or left, as on paper.
ExportDrawing MakeExportDrawing(const ExportOptions& options);

enum class ExportFormat { Svg, Pdf, Dxf };

// By the file name's extension, in any case: .svg, .pdf or .dxf.
std::optional<ExportFormat> FormatForFileName(std::string_view fileName);

// A length in units as millimetres, exactly: "12.345", "-0.5", "12".
std::string MillimetreText(std::int64_t units);

struct ExportColours {
    Rgb cut{0, 0, 0};
    Rgb fold{0, 0, 255};
    Rgb frame{255, 0, 0};
};

// The frame keeps its own colour unless it would be taken for cut or fold.
ExportColours ColoursWithFrame(Rgb frame);

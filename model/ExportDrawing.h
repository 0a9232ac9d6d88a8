#pragma once
// One export: the net's layers placed on a page, in units of a thousandth of
// a millimetre, and the small rules every file format shares: which format a
// file name asks for, how a length is written, what the layers are called and
// which colours they get.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/EnvUnit.h"
#include "model/NetLayers.h"
#include "model/Color.h"

// Room round a page of the net's own size, so that no line's ink falls past
// the page's edge and a cutter has the net clear of the edge: 5 mm unless
// the user chooses another, from 0 to 50 mm.
inline constexpr std::int64_t kDefaultMargin = 5 * kUnitsPerMm;
inline constexpr std::int64_t kLargestMargin = 50 * kUnitsPerMm;

// A glyph's outline, kept once however often it is placed: closed contours
// of lines and cubic Bézier curves in the glyph's own units (y downwards,
// its origin at (0, 0)), filled with the nonzero winding rule. `id` names
// this outline among all a program hands to an export: the same glyph of
// the same face has the same id, another one another.
struct GlyphPoint {
    double x = 0;
    double y = 0;
};
struct OutlineStep {
    enum class Kind : std::uint8_t { Move, Line, Curve };
    Kind kind = Kind::Move;
    // Move and Line: to to[0]; Curve: controls to[0] and to[1], to to[2].
    std::array<GlyphPoint, 3> to{};
};
struct GlyphShape {
    std::uint32_t id = 0;
    std::vector<OutlineStep> outline;
};

// A glyph on the page: its point (x, y) lands on
// (xx·x + yx·y + dx, xy·x + yy·y + dy) in units.
struct PlacedGlyph {
    std::shared_ptr<const GlyphShape> shape;
    double xx = 1;
    double xy = 0;
    double yx = 0;
    double yy = 1;
    double dx = 0;
    double dy = 0;
};

struct ExportOptions {
    std::int32_t width = 0;    // the kind's W, mm
    std::int32_t height = 0;   // the kind's H, mm
    Layout layout = Layout::Vertical;
    FoldStyle fold = FoldStyle::Dashed;
    bool frame = false;
    bool offset = false;        // move the net by the print offset below
    std::int32_t offsetX = 0;   // mm, positive to the right
    std::int32_t offsetY = 0;   // mm, positive downwards
    // The page is this sheet; without one it is the net's own size with
    // `margin` (units) on every side.
    std::optional<PaperSize> paper;
    std::int64_t margin = kDefaultMargin;
    // The address's glyph outlines, closed paths in units from the net's
    // point (0, 0), to be filled; none: no address layer at all.
    std::vector<NetPath> address;
    // The address as placed glyphs, from the net's point (0, 0): written
    // with its curves and each glyph once where a format can (PDF), its
    // outlines flattened where not. An export takes this or `address`.
    std::vector<PlacedGlyph> glyphs;
};

struct ExportDrawing {
    std::int64_t pageWidth = 0;    // units
    std::int64_t pageHeight = 0;
    bool sheet = false;            // the page is a paper sheet, not the net's own size
    NetLayers layers;              // page coordinates, y downwards
    std::vector<NetPath> address;  // the same, filled; the layer kAddressLayerName
    std::vector<PlacedGlyph> glyphs;   // the same layer, placed on the page
    bool HasAddress() const { return !address.empty() || !glyphs.empty(); }
};

// On a sheet the net's millimetre point (0, 0) is the page's top-left
// corner, as on paper; on a page of the net's own size it lies the margin
// inside that corner. Either way the offset, when it is applied, moves the
// net: a page of the net's own size grows by a positive offset so that the
// net stays whole; a negative one moves the net towards the page's top or
// left, off it past the margin, as on paper.
ExportDrawing MakeExportDrawing(const ExportOptions& options);

// A margin as the user writes it in millimetres: digits with at most three
// decimals after a point ("5", "2.5", "0"); nothing for any other text or a
// margin past kLargestMargin.
std::optional<std::int64_t> MarginFromText(std::string_view text);

enum class ExportFormat { Svg, Pdf, Dxf };

// By the file name's extension, in any case: .svg, .pdf or .dxf.
std::optional<ExportFormat> FormatForFileName(std::string_view fileName);

// The file name the export proposes for a kind: its name as a plain file
// name ("角形２号.svg"), every "/" and control character turned into "_",
// so that it never names another folder.
std::string ProposedFileName(std::string_view kindName);

// A length in units as millimetres, exactly: "12.345", "-0.5", "12".
std::string MillimetreText(std::int64_t units);

// The layers by the names every format gives them, in the order files hold
// them. One set of names for all: DXF R12 allows only upper-case letters,
// digits, "$", "-" and "_".
inline constexpr const char* kCutLayerName = "CUT";
inline constexpr const char* kFoldLayerName = "FOLD";
inline constexpr const char* kFrameLayerName = "FRAME";
// Written after the three, and only when there is an address.
inline constexpr const char* kAddressLayerName = "ADDRESS";
struct NamedLayer {
    const char* name;
    const std::vector<NetPath>* paths;
};
std::array<NamedLayer, 3> NamedLayers(const NetLayers& layers);

struct ExportColours {
    Rgb cut{0, 0, 0};
    Rgb fold{0, 0, 255};
    Rgb frame{255, 0, 0};
};

// The frame keeps its own colour unless it would be taken for cut or fold.
ExportColours ColoursWithFrame(Rgb frame);

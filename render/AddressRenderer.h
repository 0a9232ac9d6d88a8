#pragma once
// The address on every canvas and in every export: the plan for the chosen
// kind (model/AddressLayout.h), measured with the shaper's own glyphs, and
// each line drawn as shaped glyphs turned the way the fold model says.
#include <QPainterPath>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/AddressLayout.h"
#include "model/EnvUnit.h"
#include "model/ExportDrawing.h"
#include "model/NetLayers.h"
#include "render/PrinterRenderer.h"
#include "render/TextShaper.h"

class TCanvas;

// Lengths of lines as the shaper sets them, from its cache.
class ShaperMeasure final : public TextMeasure {
public:
    explicit ShaperMeasure(AddressTypeface typeface) : typeface_(typeface) {}
    double Advance(const std::string& text, WritingDirection direction) const override;

private:
    AddressTypeface typeface_;
};

struct AddressRasterCache;   // the blocks as a raster canvas last showed them

struct AddressDrawing {
    AddressPlan plan;
    std::vector<ShapedLine> lines;   // each block's line, shaped at its size
    AddressTypeface typeface = AddressTypeface::Mincho;
    std::int32_t width = 0;   // the kind's W, for the frame's boxes
    Layout layout = Layout::Vertical;
    // Kept by DrawAddress on raster canvases, shared by copies of the drawing.
    std::shared_ptr<AddressRasterCache> raster;
    bool Empty() const { return plan.blocks.empty(); }
};

// The address planned for a kind in its layout; empty when it is not to be
// printed.
AddressDrawing PlanAddressFor(const AddressData& address, const EnvelopeKind& kind,
                              Layout layout);
// The same for the address the settings file holds.
AddressDrawing PlanStoredAddress(const EnvelopeKind& kind, Layout layout);

// The last plan made, planned again only when the address, the kind or the
// layout changes: the preview paints the same address on every resize, and
// fitting it through the fold model costs far more than drawing it.
class AddressPlanCache {
public:
    const AddressDrawing& PlanFor(const AddressData& address, const EnvelopeKind& kind,
                                  Layout layout);

private:
    struct Key {
        AddressData address;
        std::int16_t width = 0;
        std::int16_t height = 0;
        std::string name;   // the kind's direction follows its name
        Layout layout = Layout::Vertical;
        friend bool operator==(const Key&, const Key&) = default;
    };
    std::optional<Key> key_;
    AddressDrawing drawing_;
};

// Draws the address on `canvas` in black, with the scale and origin the net
// is drawn with (DrawEnvelopeNet): a postal-code digit lands on the centre of
// its box as this device draws the box.
//
// A raster canvas blends glyphs through a gamma table, pixel by pixel, which
// costs more than the whole net: there each block is drawn once into a small
// image and laid on again as long as the scale and the origin stay (the
// preview paints the same address on every expose). A canvas that takes
// glyphs (a printed document) gets them placed, each glyph's outline written
// once; any other gets the outlines filled.
void DrawAddress(TCanvas& canvas, const AddressDrawing& drawing, float sx, float sy,
                 std::int64_t ox, std::int64_t oy);

// One envelope on the current page of a printer's canvas: the net in black
// with the parameters' line width, then its address (none when empty).
void PrintAddressedNetPage(TCanvas& canvas, const EnvelopeKind& kind, Layout layout,
                           const PrinterParameters& parameters, bool frame, TColor frameColor,
                           const AddressDrawing& address);

// The glyphs' outlines in net millimetres, to be filled (winding rule), for
// the exports.
QPainterPath AddressOutlines(const AddressDrawing& drawing);

// The same outlines as closed paths in export units (kUnitsPerMm), the
// curves flattened to well under a hundredth of a millimetre.
std::vector<NetPath> AddressExportPaths(const AddressDrawing& drawing);

// The same glyphs, each placed in export units from the net's point (0, 0)
// with its outline in curves, kept once per glyph of a face for the
// program's life, so that a file of many envelopes can write each glyph
// once.
std::vector<PlacedGlyph> AddressExportGlyphs(const AddressDrawing& drawing);

// Placed glyphs as closed paths in units, flattened as AddressExportPaths
// flattens, for formats without curves.
std::vector<NetPath> FlattenedGlyphs(const std::vector<PlacedGlyph>& glyphs);

#pragma once
// The address on every canvas and in every export: the plan for the chosen
// kind (model/AddressLayout.h), measured with the shaper's own glyphs, and
// each line drawn as shaped glyphs turned the way the fold model says.
#include <QPainterPath>

#include <vector>

#include "model/AddressLayout.h"
#include "model/EnvUnit.h"
#include "model/ExportDrawing.h"
#include "model/NetLayers.h"

class TCanvas;

// Lengths of lines as the shaper sets them, from its cache.
class ShaperMeasure final : public TextMeasure {
public:
    explicit ShaperMeasure(AddressTypeface typeface) : typeface_(typeface) {}
    double Advance(const std::string& text, WritingDirection direction) const override;

private:
    AddressTypeface typeface_;
};

struct AddressDrawing {
    AddressPlan plan;
    AddressTypeface typeface = AddressTypeface::Mincho;
    std::int32_t width = 0;   // the kind's W, for the frame's boxes
    Layout layout = Layout::Vertical;
    bool Empty() const { return plan.blocks.empty(); }
};

// The address planned for a kind in its layout; empty when it is not to be
// printed.
AddressDrawing PlanAddressFor(const AddressData& address, const EnvelopeKind& kind,
                              Layout layout);
// The same for the address the settings file holds.
AddressDrawing PlanStoredAddress(const EnvelopeKind& kind, Layout layout);

// Draws the address on `canvas` in black, with the scale and origin the net
// is drawn with (DrawEnvelopeNet): a postal-code digit lands on the centre of
// its box as this device draws the box.
void DrawAddress(TCanvas& canvas, const AddressDrawing& drawing, float sx, float sy,
                 std::int64_t ox, std::int64_t oy);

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

#pragma once
// Glyphs in PDF files as forms, each glyph's outline written once per file
// and drawn by every place that shows it: the exports write them so, and a
// printed document gets them added to the pages Qt's PDF engine wrote
// (whose own way, embedding the font or filling every outline, costs more
// than the whole net).
#include <QByteArray>
#include <QRectF>

#include <optional>
#include <string>
#include <vector>

#include "model/Color.h"
#include "model/ExportDrawing.h"

// A real number with `decimals` places at most, trailing zeros dropped,
// never in exponent form (PDF has none) and never "-0".
std::string PdfReal(double value, int decimals);

// A glyph's outline as a form object's body, its curves kept: filled in the
// colour of the page that draws it. Compressed when asked.
std::string GlyphFormObject(const GlyphShape& shape, bool compressed = false);

// Glyphs to fill on one page of a printed document, placed in the page's
// device pixels (y downwards from its top-left corner), within `clip`.
struct PageGlyphs {
    int page = 0;   // from 0, in the document's order
    QRectF clip;
    Rgb colour;
    std::vector<PlacedGlyph> glyphs;
};

// `pdf` as Qt's PDF engine writes it, its pages `pointsPerPixel` points a
// device pixel, their device's top edge `top` points above the page's origin,
// with each of `glyphs` filled on its page over what is there: appended as
// an update of the file, each glyph's form once. Nothing to add gives `pdf`
// itself; a file it cannot read gives nothing.
std::optional<QByteArray> WithPageGlyphs(const QByteArray& pdf, const std::vector<PageGlyphs>& glyphs,
                                         double pointsPerPixel, double top);

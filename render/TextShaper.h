#pragma once
// Lines of Japanese text shaped by HarfBuzz and drawn through Qt. Qt lays
// text out only from left to right; a vertical line (縦書き) needs the font's
// vertical metrics and its vertical forms (、。ー, small kana and brackets
// turned and moved for a column), which HarfBuzz applies when it shapes top
// to bottom. Latin letters and digits stand upright in a vertical line, as
// HarfBuzz sets them; convert an address with ToVerticalText
// (model/AddressText.h) before shaping it vertically.
//
// A line is shaped once and kept: ShapeLine caches the shaping of each
// (text, face, direction) in em units and only scales it to the size asked
// for, so measuring a text at many sizes while fitting it, and painting the
// same address again, cost no shaping. Drawing goes through QGlyphRun and
// works on every canvas (screen, QImage, printer, QPdfWriter); the same
// glyphs as outlines (ShapedLinePath) serve the exports, which must open
// without the font.
//
// Coordinates are millimetres with y downwards, relative to the line's
// origin:
//  - Vertical: the origin is the top of the line on its centre line; the
//    glyphs run down from it, x from -acrossMm/2 to +acrossMm/2 and y from 0
//    to advanceMm (the em boxes of the glyphs, one below the other).
//  - Horizontal: the origin is the top-left corner of the line's em box;
//    x from 0 to advanceMm, y from 0 to acrossMm. The baseline lies at
//    baselineMm below the origin.
// Ink may reach slightly outside those boxes (inkMm tells where it lies).
//
// To draw a line turned by 180° (or any other way), turn the painter, not
// the line, and give the origin in the turned coordinates:
//     painter.save();
//     painter.translate(originDevice);
//     painter.rotate(180);
//     DrawShapedLine(painter, line, QPointF(0, 0), pixelsPerMm);
//     painter.restore();
// ShapedLinePath takes the same turn through QTransform::map.
//
// Fonts: 明朝 is "Noto Serif CJK JP", ゴシック "Noto Sans CJK JP" (Debian
// fonts-noto-cjk), the Japanese faces of their collections. When a family is
// not installed, the system's own fallback for Japanese text stands in for
// it (ShapedLine::family names the face used); when no font at all can be
// loaded, the line comes back with ok false and draws nothing.
//
// Everything here runs on the GUI thread only (QRawFont is not shared across
// threads); the caches live as long as the program.
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>

class QPainter;
struct ShaperFont;  // a loaded face (HarfBuzz face and Qt raw fonts), shared

enum class TypeFace { Mincho, Gothic };
enum class LineDirection { Vertical, Horizontal };

struct ShapedLine {
    bool ok = false;              // false: no font could be loaded, nothing to draw
    std::shared_ptr<const ShaperFont> font;
    LineDirection direction = LineDirection::Vertical;
    double sizeMm = 0;            // the em size
    QString family;               // the face actually used
    QList<std::uint32_t> glyphs;  // glyph indexes in that face
    QList<QPointF> positionsMm;   // each glyph's origin (its horizontal baseline-left point)
    double advanceMm = 0;         // length along the line
    double acrossMm = 0;          // extent across the line: the em box, = sizeMm
    double baselineMm = 0;        // horizontal lines: the baseline below the origin
    QRectF inkMm;                 // what the glyphs ink, empty for blank text
    int missingGlyphs = 0;        // characters the face has no glyph for (drawn as its empty box)
};

// Shapes `text` as one line (line breaks are not interpreted) in `face` at
// an em size of `sizeMm`. Vertical lines are shaped top to bottom (script
// from the text, language ja, features vert and vrt2), horizontal ones
// left to right (features from the font's defaults).
ShapedLine ShapeLine(const QString& text, TypeFace face, double sizeMm, LineDirection direction);

// The same in any installed family (or its fallback): for tests and tools.
ShapedLine ShapeLineInFamily(const QString& text, const QString& family, double sizeMm,
                             LineDirection direction);

// Length along and extent across the line, for fitting, without drawing.
struct LineMeasure {
    double advanceMm = 0;
    double acrossMm = 0;
};
LineMeasure MeasureLine(const QString& text, TypeFace face, double sizeMm,
                        LineDirection direction);

// Draws `line` with its origin at `originDevice` (device pixels in the
// painter's current coordinates) at `pixelsPerMm`, in the painter's pen
// colour (the pen's width and style do not matter). A size or scale that
// is not a positive finite number draws nothing.
void DrawShapedLine(QPainter& painter, const ShapedLine& line, QPointF originDevice,
                    double pixelsPerMm);

// The outlines of `line`'s glyphs placed as DrawShapedLine draws them, for
// exports (fill with the winding rule the path carries); empty where
// DrawShapedLine draws nothing.
QPainterPath ShapedLinePath(const ShapedLine& line, QPointF origin, double pixelsPerMm);

// Glyph `index` of `line` as its face draws it, in the face's own units
// (unitsPerEm to the em, y downwards, the glyph's origin at (0, 0)), for
// exports that write each glyph once and place it where the line has it:
// ShapedLinePath is these outlines scaled by sizeMm · pixelsPerMm /
// unitsPerEm, each moved to its position. `face` is the same for every
// glyph of one face, and another for another face.
struct GlyphDesign {
    const void* face = nullptr;
    std::uint32_t glyph = 0;
    QPainterPath outline;
    double unitsPerEm = 1000;
};
GlyphDesign ShapedGlyphDesign(const ShapedLine& line, qsizetype index);

// The family of the face a TypeFace asks for, and whether that family is
// installed (otherwise a fallback stands in for it).
QString RequestedFamily(TypeFace face);
bool FaceInstalled(TypeFace face);

// Forgets every cached shaping, for measuring the cost of a cold shaping.
void ClearShapeCache();

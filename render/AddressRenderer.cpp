#include "render/AddressRenderer.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "platform/Canvas.h"
#include "render/TextShaper.h"
#include "settings/Address.h"

namespace {

TypeFace FaceOf(AddressTypeface typeface)
{
    return typeface == AddressTypeface::Gothic ? TypeFace::Gothic : TypeFace::Mincho;
}

LineDirection DirectionOf(WritingDirection direction)
{
    return direction == WritingDirection::Vertical ? LineDirection::Vertical
                                                   : LineDirection::Horizontal;
}

ShapedLine Shape(const AddressBlock& block, AddressTypeface typeface)
{
    return ShapeLine(QString::fromStdString(block.text), FaceOf(typeface), block.sizeMm,
                     DirectionOf(block.direction));
}

// Where the line's own origin lies from the block's anchor point, in the
// line's millimetres: a digit's ink centred on the anchor, else the origin
// on it.
QPointF OriginFromAnchor(const AddressBlock& block, const ShapedLine& line)
{
    return block.centreInk ? -line.inkMm.center() : QPointF(0, 0);
}

QPointF Anchor(const AddressBlock& block)
{
    const MmPoint at = block.centreInk ? block.centre : block.origin;
    return {at.x, at.y};
}

}  // namespace

double ShaperMeasure::Advance(const std::string& text, WritingDirection direction) const
{
    return MeasureLine(QString::fromStdString(text), FaceOf(typeface_), 1.0,
                       DirectionOf(direction))
        .advanceMm;
}

AddressDrawing PlanAddressFor(const AddressData& address, const EnvelopeKind& kind, Layout layout)
{
    AddressDrawing drawing;
    if (!address.options.print || kind.Width <= 0 || kind.Height <= 0)
        return drawing;
    drawing.typeface = address.options.typeface;
    drawing.width = kind.Width;
    drawing.layout = layout;
    const ShaperMeasure measure(address.options.typeface);
    drawing.plan = PlanAddress(address, DirectionFor(address.options.direction, kind.Name),
                               kind.Width, kind.Height, layout, measure);
    return drawing;
}

AddressDrawing PlanStoredAddress(const EnvelopeKind& kind, Layout layout)
{
    return PlanAddressFor(settings::ReadAddress(), kind, layout);
}

void DrawAddress(TCanvas& canvas, const AddressDrawing& drawing, float sx, float sy,
                 std::int64_t ox, std::int64_t oy)
{
    if (drawing.Empty())
        return;
    const std::array<FrameBox, 7> boxes =
        PostalCodeFrameBoxes(drawing.width, drawing.layout, sx, sy, ox, oy);
    canvas.PaintWith([drawing, boxes, sx, sy, ox, oy](QPainter& painter) {
        painter.setPen(Qt::black);
        for (const AddressBlock& block : drawing.plan.blocks) {
            const ShapedLine line = Shape(block, drawing.typeface);
            if (!line.ok)
                continue;
            QPointF device;
            if (block.frameBox >= 0 && block.frameBox < static_cast<int>(boxes.size())) {
                // The box's pixels run from left to right inclusive.
                const FrameBox& box = boxes[static_cast<std::size_t>(block.frameBox)];
                device = QPointF((static_cast<double>(box.left) + static_cast<double>(box.right) + 1) / 2,
                                 (static_cast<double>(box.top) + static_cast<double>(box.bottom) + 1) / 2);
            } else {
                const QPointF anchor = Anchor(block);
                device = QPointF(static_cast<double>(ox) + sx * anchor.x(),
                                 static_cast<double>(oy) + sy * anchor.y());
            }
            painter.save();
            painter.translate(device);
            // A scale corrected per axis stretches the device's axes, before the turn.
            if (sy != sx)
                painter.scale(1, static_cast<double>(sy) / sx);
            painter.rotate(90.0 * QuarterTurns(block.net.up));
            DrawShapedLine(painter, line, OriginFromAnchor(block, line) * sx, sx);
            painter.restore();
        }
    });
}

QPainterPath AddressOutlines(const AddressDrawing& drawing)
{
    QPainterPath outlines;
    outlines.setFillRule(Qt::WindingFill);
    for (const AddressBlock& block : drawing.plan.blocks) {
        const ShapedLine line = Shape(block, drawing.typeface);
        if (!line.ok)
            continue;
        const QPointF anchor = Anchor(block);
        QTransform turn;
        turn.translate(anchor.x(), anchor.y());
        turn.rotate(90.0 * QuarterTurns(block.net.up));
        outlines.addPath(turn.map(ShapedLinePath(line, OriginFromAnchor(block, line), 1.0)));
    }
    return outlines;
}

namespace {

// Each outline as closed paths of whole units, flattened after `toUnits`,
// so that the flattening's tolerance (a fraction of a unit) holds in units.
void AppendFlattened(std::vector<NetPath>& paths, const QPainterPath& outline, const QTransform& toUnits)
{
    for (const QPolygonF& polygon : outline.toSubpathPolygons(toUnits)) {
        NetPath path;
        path.closed = true;
        for (const QPointF& p : polygon) {
            const UnitPoint unit{std::llround(p.x()), std::llround(p.y())};
            if (path.points.empty() || path.points.back() != unit)
                path.points.push_back(unit);
        }
        if (path.points.size() > 1 && path.points.front() == path.points.back())
            path.points.pop_back();
        if (path.points.size() >= 3)
            paths.push_back(std::move(path));
    }
}

GlyphShape ShapeOf(const QPainterPath& outline, std::uint32_t id)
{
    GlyphShape shape;
    shape.id = id;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        OutlineStep step;
        if (e.type == QPainterPath::CurveToElement && i + 2 < outline.elementCount()) {
            const QPainterPath::Element c = outline.elementAt(i + 1);
            const QPainterPath::Element end = outline.elementAt(i + 2);
            step.kind = OutlineStep::Kind::Curve;
            step.to = {GlyphPoint{e.x, e.y}, GlyphPoint{c.x, c.y}, GlyphPoint{end.x, end.y}};
            i += 2;
        } else {
            step.kind = e.type == QPainterPath::MoveToElement ? OutlineStep::Kind::Move : OutlineStep::Kind::Line;
            step.to[0] = {e.x, e.y};
        }
        shape.outline.push_back(step);
    }
    return shape;
}

// Each glyph of each face once, numbered as met.
std::shared_ptr<const GlyphShape> SharedShape(const GlyphDesign& design)
{
    static std::map<std::pair<const void*, std::uint32_t>, std::shared_ptr<const GlyphShape>> shapes;
    auto& shape = shapes[{design.face, design.glyph}];
    if (!shape)
        shape = std::make_shared<const GlyphShape>(
            ShapeOf(design.outline, static_cast<std::uint32_t>(shapes.size())));
    return shape;
}

QPainterPath PathOf(const GlyphShape& shape)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const OutlineStep& step : shape.outline) {
        const auto at = [&](int k) {
            return QPointF(step.to[static_cast<std::size_t>(k)].x, step.to[static_cast<std::size_t>(k)].y);
        };
        switch (step.kind) {
        case OutlineStep::Kind::Move:
            path.moveTo(at(0));
            break;
        case OutlineStep::Kind::Line:
            path.lineTo(at(0));
            break;
        case OutlineStep::Kind::Curve:
            path.cubicTo(at(0), at(1), at(2));
            break;
        }
    }
    return path;
}

}  // namespace

std::vector<NetPath> AddressExportPaths(const AddressDrawing& drawing)
{
    std::vector<NetPath> paths;
    if (drawing.Empty())
        return paths;
    AppendFlattened(paths, AddressOutlines(drawing), QTransform::fromScale(kUnitsPerMm, kUnitsPerMm));
    return paths;
}

std::vector<PlacedGlyph> AddressExportGlyphs(const AddressDrawing& drawing)
{
    std::vector<PlacedGlyph> glyphs;
    const QTransform toUnits = QTransform::fromScale(kUnitsPerMm, kUnitsPerMm);
    for (const AddressBlock& block : drawing.plan.blocks) {
        const ShapedLine line = Shape(block, drawing.typeface);
        if (!line.ok || !std::isfinite(line.sizeMm) || line.sizeMm <= 0)
            continue;
        const QPointF anchor = Anchor(block);
        QTransform turn;
        turn.translate(anchor.x(), anchor.y());
        turn.rotate(90.0 * QuarterTurns(block.net.up));
        const QPointF origin = OriginFromAnchor(block, line);
        for (qsizetype i = 0; i < line.glyphs.size(); ++i) {
            const GlyphDesign design = ShapedGlyphDesign(line, i);
            if (design.outline.isEmpty())
                continue;   // a space inks nothing
            const double scale = line.sizeMm / design.unitsPerEm;
            const QPointF at = origin + line.positionsMm[i];
            const QTransform place = QTransform(scale, 0, 0, scale, at.x(), at.y()) * turn * toUnits;
            glyphs.push_back({SharedShape(design), place.m11(), place.m12(), place.m21(), place.m22(),
                              place.dx(), place.dy()});
        }
    }
    return glyphs;
}

std::vector<NetPath> FlattenedGlyphs(const std::vector<PlacedGlyph>& glyphs)
{
    std::vector<NetPath> paths;
    for (const PlacedGlyph& glyph : glyphs)
        AppendFlattened(paths, PathOf(*glyph.shape),
                        QTransform(glyph.xx, glyph.xy, glyph.yx, glyph.yy, glyph.dx, glyph.dy));
    return paths;
}

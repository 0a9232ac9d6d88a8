#include "render/AddressRenderer.h"

#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <array>
#include <cmath>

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

std::vector<NetPath> AddressExportPaths(const AddressDrawing& drawing)
{
    std::vector<NetPath> paths;
    if (drawing.Empty())
        return paths;
    // Flattened at the export's own scale, so that its tolerance (a
    // fraction of a unit) holds in units.
    const QTransform toUnits = QTransform::fromScale(kUnitsPerMm, kUnitsPerMm);
    for (const QPolygonF& polygon : AddressOutlines(drawing).toSubpathPolygons(toUnits)) {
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
    return paths;
}

/*
 * Plans an envelope's address, shapes its lines and draws them or hands them out as outlines.
 * PlanAddressFor fills the plan's blocks and the shaped lines in step, and the drawing code pairs
 * them by index. DrawAddress passes glyphs to a canvas that takes them, uses cached images on an
 * unscaled raster image, and fills outlines on any other painter. The export functions use the
 * same anchors and turns in millimetres, without the device's frame boxes or its correction per
 * axis.
 */
#include "render/AddressRenderer.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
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
    // With ink from 1 to 3 mm across, the centre is at 2, so the origin goes 2 mm before the
    // anchor and the ink lies evenly around it.
    return block.centreInk ? -line.inkMm.center() : QPointF(0, 0);
}

QPointF Anchor(const AddressBlock& block)
{
    // The choice must follow the same flag as OriginFromAnchor: a centred digit is offset from its
    // centre, any other block starts at its origin.
    const MmPoint at = block.centreInk ? block.centre : block.origin;
    return {at.x, at.y};
}

}  // namespace

// The images of one drawing for one placement at a time. The key holds nothing about the text, so
// a cache must stay with the drawing it was made for; another scale, origin, shift or device size
// replaces all the images.
struct AddressRasterCache {
    struct Key {
        float sx = 0;
        float sy = 0;
        std::int64_t ox = 0;
        std::int64_t oy = 0;
        QTransform device;   // the painter's, a shift only
        QSize bounds;        // the device's
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Block {
        QPoint at;    // the image's top-left corner in device pixels
        QImage ink;   // premultiplied black ink
    };
    // Empty until the first raster drawing, so the first comparison with a real key always differs
    // and the images get made.
    std::optional<Key> key;
    std::vector<Block> blocks;
};

double ShaperMeasure::Advance(const std::string& text, WritingDirection direction) const
{
    // Shaped at a size of 1 mm, so the advance is relative to the type size.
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
    // Each plan gets a new cache, which keeps images of an earlier text from being drawn for this
    // one.
    drawing.raster = std::make_shared<AddressRasterCache>();
    drawing.lines.reserve(drawing.plan.blocks.size());
    // A line that failed to shape is stored as well, with ok unset; leaving it out would pair the
    // later lines with the wrong blocks.
    for (const AddressBlock& block : drawing.plan.blocks)
        drawing.lines.push_back(Shape(block, drawing.typeface));
    return drawing;
}

AddressDrawing PlanStoredAddress(const EnvelopeKind& kind, Layout layout)
{
    return PlanAddressFor(settings::ReadAddress(), kind, layout);
}

const AddressDrawing& AddressPlanCache::PlanFor(const AddressData& address,
                                                const EnvelopeKind& kind, Layout layout)
{
    // These are the values PlanAddressFor reads. If it comes to depend on another field of the
    // envelope, that field has to be compared and stored here too, or an outdated drawing is
    // returned.
    const bool same = key_ && key_->address == address && key_->width == kind.Width &&
                      key_->height == kind.Height && key_->name == kind.Name &&
                      key_->layout == layout;
    if (!same) {
        // Replaced before the key, so that if planning throws, drawing and key both still belong
        // to the earlier call. The reference returned below is to this member, whose content
        // changes with the next differing call.
        drawing_ = PlanAddressFor(address, kind, layout);
        key_ = Key{address, kind.Width, kind.Height, kind.Name, layout};
    }
    return drawing_;
}

namespace {

// How a block's line lies on the device: the turn from the line's own
// pixels to the device's (the painter's world before it), and the line's
// origin in the line's pixels.
struct DevicePlacement {
    QTransform turn;
    QPointF origin;
};

DevicePlacement PlaceOnDevice(const AddressBlock& block, const ShapedLine& line,
                              const std::array<FrameBox, 7>& boxes, float sx, float sy,
                              std::int64_t ox, std::int64_t oy)
{
    QPointF device;
    // An index outside the seven boxes, a negative one included, means that the block is placed by
    // its own anchor.
    if (block.frameBox >= 0 && block.frameBox < static_cast<int>(boxes.size())) {
        // The box's pixels run from left to right inclusive.
        const FrameBox& box = boxes[static_cast<std::size_t>(block.frameBox)];
        // A box from 10 to 19 covers ten pixels with its edges at 10 and 20, so its centre is (10
        // + 19 + 1) / 2 = 15. Without the added 1 the digit would sit half a pixel off.
        device = QPointF((static_cast<double>(box.left) + static_cast<double>(box.right) + 1) / 2,
                         (static_cast<double>(box.top) + static_cast<double>(box.bottom) + 1) / 2);
    } else {
        const QPointF anchor = Anchor(block);
        device = QPointF(static_cast<double>(ox) + sx * anchor.x(),
                         static_cast<double>(oy) + sy * anchor.y());
    }
    QTransform turn;
    // QTransform applies the last call first: a point is turned, then stretched, then moved to the
    // device position.
    turn.translate(device.x(), device.y());
    // A scale corrected per axis stretches the device's axes, before the turn.
    if (sy != sx)
        turn.scale(1, static_cast<double>(sy) / sx);
    turn.rotate(90.0 * QuarterTurns(block.net.up));
    // Only sx is used because the line's own pixels are square; the stretch in the turn above
    // supplies sy. With sx 10 and sy 11 it multiplies the device's y by 1.1.
    return {turn, OriginFromAnchor(block, line) * sx};
}

// Each line that shaped, with where it lies on the device.
template <typename Visit>
void EachPlacedLine(const AddressDrawing& drawing, float sx, float sy, std::int64_t ox,
                    std::int64_t oy, Visit visit)
{
    // Worked out from the same scale and origin as the lines, so a digit is centred on its box in
    // device pixels rather than on its rounded-off millimetre position.
    const std::array<FrameBox, 7> boxes =
        PostalCodeFrameBoxes(drawing.width, drawing.layout, sx, sy, ox, oy);
    for (std::size_t i = 0; i < drawing.plan.blocks.size(); ++i) {
        const ShapedLine& line = drawing.lines[i];
        if (line.ok)
            visit(line, PlaceOnDevice(drawing.plan.blocks[i], line, boxes, sx, sy, ox, oy));
    }
}

// Black on white as the device blends it, made into black ink over whatever
// lies below: laid on white it gives back the very same pixels.
QImage InkOf(const QImage& onWhite)
{
    constexpr QRgb kOpaqueWhite = 0xffffffff;
    const int width = onWhite.width();
    QImage ink(onWhite.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < onWhite.height(); ++y) {
        // Reading pixels as QRgb needs a 32-bit format; both formats that DrawOnRaster chooses
        // have one.
        const auto* from = reinterpret_cast<const QRgb*>(onWhite.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(ink.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = from[x];
            if (pixel == kOpaqueWhite) {   // most of a line's area
                to[x] = 0;
                continue;
            }
            const std::uint32_t r = (pixel >> 16) & 0xff;
            const std::uint32_t g = (pixel >> 8) & 0xff;
            const std::uint32_t b = pixel & 0xff;
            // The smallest channel is the white showing through, and the rest is the ink's cover.
            // A pixel (255, 128, 64) gives white 64, alpha 191 and colour (191, 64, 0); laid on
            // white, 64 is added back to each channel and the pixel returns. No colour value
            // exceeds alpha, as the premultiplied format requires.
            const std::uint32_t white = std::min(r, std::min(g, b));
            to[x] = (255 - white) << 24 | (r - white) << 16 | (g - white) << 8 | (b - white);
        }
    }
    return ink;
}

// The block's glyphs drawn alone where the device shows them, within the
// device; empty when no ink lies there.
AddressRasterCache::Block RasterBlock(const ShapedLine& line, const DevicePlacement& place,
                                      double pixelsPerMm, const QTransform& device,
                                      QImage::Format format, const QRect& bounds)
{
    // The left factor applies first: from the line's pixels to the painter's, then to the
    // device's.
    const QTransform toDevice = place.turn * device;
    const QRectF ink(place.origin + line.inkMm.topLeft() * pixelsPerMm,
                     line.inkMm.size() * pixelsPerMm);
    // Two pixels around the ink for the edges' shading.
    const QRectF onDevice = toDevice.mapRect(ink).adjusted(-2, -2, 2, 2);
    // Rounded outwards so that partly covered pixels are kept: edges at 8.3 and 22.2 give 8 and
    // 23, and the second corner belongs to the rectangle. The cut to the device's bounds avoids
    // making an image larger than what can be seen.
    const QRect area =
        QRect(QPoint(static_cast<int>(std::floor(onDevice.left())),
                     static_cast<int>(std::floor(onDevice.top()))),
              QPoint(static_cast<int>(std::ceil(onDevice.right())),
                     static_cast<int>(std::ceil(onDevice.bottom()))))
            .intersected(bounds);
    // The empty block carries a null image, by which DrawOnRaster knows to leave it out.
    if (line.inkMm.isEmpty() || area.isEmpty())
        return {};
    QImage onWhite(area.size(), format);
    onWhite.fill(Qt::white);
    {
        // The inner scope ends the painter before InkOf reads the image.
        QPainter painter(&onWhite);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::black);
        // Moves the area's corner to the image's own: with the area at (40, 30), device pixel (45,
        // 32) is drawn at (5, 2).
        painter.setTransform(toDevice * QTransform::fromTranslate(-area.left(), -area.top()));
        DrawShapedLine(painter, line, place.origin, pixelsPerMm);
    }
    return {area.topLeft(), InkOf(onWhite)};
}

// Whether the painter draws whole device pixels unscaled on a raster image.
bool OnRasterPixels(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    // The transform types are ordered, so this admits no transform or a plain shift. A scaled or
    // turned painter would resample the prepared images; it gets outlines instead.
    return engine != nullptr && engine->type() == QPaintEngine::Raster &&
           painter.combinedTransform().type() <= QTransform::TxTranslate &&
           painter.device() != nullptr && painter.device()->devType() == QInternal::Image;
}

void DrawOnRaster(QPainter& painter, const AddressDrawing& drawing, float sx, float sy,
                  std::int64_t ox, std::int64_t oy)
{
    // The cast holds only because OnRasterPixels has checked the device type, so that check must
    // come before any call to this function.
    const auto* image = static_cast<const QImage*>(painter.device());
    const AddressRasterCache::Key key{sx, sy, ox, oy, painter.combinedTransform(),
                                      image->size()};
    AddressRasterCache fresh;
    // A drawing without a cache uses the local one, and its images last for this call only.
    AddressRasterCache& cache = drawing.raster ? *drawing.raster : fresh;
    if (cache.key != key) {
        // The scratch image follows the device in having alpha or not, so that the edges are
        // shaded as on the device itself.
        const QImage::Format format = image->hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                : QImage::Format_RGB32;
        cache.blocks.clear();
        EachPlacedLine(drawing, sx, sy, ox, oy,
                       [&](const ShapedLine& line, const DevicePlacement& place) {
                           AddressRasterCache::Block block =
                               RasterBlock(line, place, sx, key.device, format,
                                           QRect(QPoint(0, 0), image->size()));
                           if (!block.ink.isNull())
                               cache.blocks.push_back(std::move(block));
                       });
        cache.key = key;
    }
    // The images are in device pixels: place them through the painter's shift.
    const QTransform back = key.device.inverted();
    for (const AddressRasterCache::Block& block : cache.blocks)
        painter.drawImage(back.map(QPointF(block.at)), block.ink);
}

void DrawOutlines(QPainter& painter, const AddressDrawing& drawing, float sx, float sy,
                  std::int64_t ox, std::int64_t oy)
{
    QPainterPath outlines;
    // With the default odd-even rule, places where strokes or glyphs overlap would turn into
    // holes.
    outlines.setFillRule(Qt::WindingFill);
    EachPlacedLine(drawing, sx, sy, ox, oy,
                   [&](const ShapedLine& line, const DevicePlacement& place) {
                       outlines.addPath(place.turn.map(ShapedLinePath(line, place.origin, sx)));
                   });
    painter.fillPath(outlines, Qt::black);
}

GlyphShape ShapeOf(const QPainterPath& outline, std::uint32_t id)
{
    GlyphShape shape;
    shape.id = id;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element e = outline.elementAt(i);
        OutlineStep step;
        // Qt stores a cubic curve as three elements in a row: two control points and the end. All
        // three go into one step, and the index skips the two already taken.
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
    // The entry is inserted before its number is taken from the map's size, so the first glyph
    // gets 1. Size is not part of the key because the outline is in the font's design units, and
    // one shape serves every size.
    auto& shape = shapes[{design.face, design.glyph}];
    if (!shape)
        shape = std::make_shared<const GlyphShape>(
            ShapeOf(design.outline, static_cast<std::uint32_t>(shapes.size())));
    return shape;
}

// Every line's glyphs placed in device pixels, as the outlines are drawn.
std::vector<PlacedGlyph> DeviceGlyphs(const AddressDrawing& drawing, float sx, float sy,
                                      std::int64_t ox, std::int64_t oy)
{
    std::vector<PlacedGlyph> glyphs;
    EachPlacedLine(drawing, sx, sy, ox, oy,
                   [&](const ShapedLine& line, const DevicePlacement& place) {
                       for (qsizetype i = 0; i < line.glyphs.size(); ++i) {
                           const GlyphDesign design = ShapedGlyphDesign(line, i);
                           // Pixels per design unit: a 4 mm line at 10 pixels per mm with 1000
                           // units to the em gives 0.04, so a stem 500 units long becomes 20
                           // pixels. A zero em gives no finite scale and is skipped below.
                           const double scale = line.sizeMm * sx / design.unitsPerEm;
                           if (design.outline.isEmpty() || !std::isfinite(scale) || scale <= 0)
                               continue;   // a space inks nothing
                           const QPointF at = place.origin + line.positionsMm[i] * sx;
                           // The glyph is scaled and set at its place in the line first, and the
                           // block's turn then carries it to the device.
                           const QTransform toDevice =
                               QTransform(scale, 0, 0, scale, at.x(), at.y()) * place.turn;
                           glyphs.push_back({SharedShape(design), toDevice.m11(), toDevice.m12(),
                                             toDevice.m21(), toDevice.m22(), toDevice.dx(),
                                             toDevice.dy()});
                       }
                   });
    return glyphs;
}

}  // namespace

void DrawAddress(TCanvas& canvas, const AddressDrawing& drawing, float sx, float sy,
                 std::int64_t ox, std::int64_t oy)
{
    if (drawing.Empty())
        return;
    if (canvas.TakesGlyphs()) {
        // In black whatever the net left the pen in (the frame's red).
        const TColor pen = canvas.PenColor();
        canvas.SetPenColor(clBlack);
        canvas.FillGlyphs(DeviceGlyphs(drawing, sx, sy, ox, oy));
        canvas.SetPenColor(pen);
        return;
    }
    // The painter's engine and transform can be looked at only in here, so the choice between
    // images and outlines is made at each painting.
    canvas.PaintWith([&drawing, sx, sy, ox, oy](QPainter& painter) {
        if (OnRasterPixels(painter))
            DrawOnRaster(painter, drawing, sx, sy, ox, oy);
        else
            DrawOutlines(painter, drawing, sx, sy, ox, oy);
    });
}

void PrintAddressedNetPage(TCanvas& canvas, const EnvelopeKind& kind, Layout layout,
                           const PrinterParameters& parameters, bool frame, TColor frameColor,
                           const AddressDrawing& address)
{
    canvas.SetPenColor(clBlack);
    // The net is drawn first so that the address lies on top of it; both take the same scale and
    // origin, which keeps them aligned on the page.
    PrintNetPage(canvas, kind.Width, kind.Height, layout, parameters, frame, frameColor);
    DrawAddress(canvas, address, parameters.scale, parameters.scaleY, parameters.originX,
                parameters.originY);
}

// Builds the address in the envelope's millimetres: the lines are outlined at scale 1 and turned
// about their anchors. Frame boxes exist only in device pixels, so a postal digit is placed here
// by its block's own anchor.
QPainterPath AddressOutlines(const AddressDrawing& drawing)
{
    QPainterPath outlines;
    outlines.setFillRule(Qt::WindingFill);
    for (std::size_t i = 0; i < drawing.plan.blocks.size(); ++i) {
        const AddressBlock& block = drawing.plan.blocks[i];
        const ShapedLine& line = drawing.lines[i];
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
            // Rounding can bring neighbours together: (10.2, 5.1) and (9.8, 4.9) both become (10,
            // 5), and the second is dropped.
            const UnitPoint unit{std::llround(p.x()), std::llround(p.y())};
            if (path.points.empty() || path.points.back() != unit)
                path.points.push_back(unit);
        }
        // The flattened polygon may repeat its first point at the end; the closed flag already
        // says so, and a repeat would add an edge of no length.
        if (path.points.size() > 1 && path.points.front() == path.points.back())
            path.points.pop_back();
        // Fewer than three points enclose no area, which happens when a tiny contour collapses in
        // rounding.
        if (path.points.size() >= 3)
            paths.push_back(std::move(path));
    }
}

// The reverse of ShapeOf: a move or line step uses only its first point, a curve both control
// points and the end.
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
    // The scale is handed on rather than applied to finished polygons, so curves are divided
    // finely enough for whole units and not for millimetres.
    AppendFlattened(paths, AddressOutlines(drawing), QTransform::fromScale(kUnitsPerMm, kUnitsPerMm));
    return paths;
}

std::vector<PlacedGlyph> AddressExportGlyphs(const AddressDrawing& drawing)
{
    std::vector<PlacedGlyph> glyphs;
    const QTransform toUnits = QTransform::fromScale(kUnitsPerMm, kUnitsPerMm);
    for (const AddressBlock& block : drawing.plan.blocks) {
        // Shaped again from the plan, so the result does not depend on the lines kept in the
        // drawing.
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
            // Read from left to right: design units to the line's millimetres, then the block's
            // turn and anchor on the envelope, then export units. Another order would turn the
            // glyph about the wrong point.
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
    // The six numbers go back into QTransform in the order in which the glyphs were filled from
    // it. Each glyph must have a shape, as those from SharedShape do.
    for (const PlacedGlyph& glyph : glyphs)
        AppendFlattened(paths, PathOf(*glyph.shape),
                        QTransform(glyph.xx, glyph.xy, glyph.yx, glyph.yy, glyph.dx, glyph.dy));
    return paths;
}

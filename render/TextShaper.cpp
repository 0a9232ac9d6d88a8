#include "render/TextShaper.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTransform>

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

// One face, loaded once: HarfBuzz reads its tables through Qt, so that both
// see the very face fontconfig chose (the Japanese one of a collection), and
// Qt draws it at each pixel size asked for.
struct ShaperFont {
    QString family;
    QRawFont design;          // at one pixel per font unit, unhinted: outlines
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    double unitsPerEm = 1000;
    double emTop = 880;       // the ideographic em box, font units above the baseline
    double emBottom = -120;
    // Drawing sizes, outlines and ink boxes met so far; they only grow, on
    // the GUI thread.
    mutable QHash<double, QRawFont> sized;
    mutable QHash<std::uint32_t, QPainterPath> outlines;
    mutable QHash<std::uint32_t, QRectF> inkBoxes;

    ShaperFont() = default;
    ShaperFont(const ShaperFont&) = delete;
    ShaperFont& operator=(const ShaperFont&) = delete;
    ~ShaperFont()
    {
        hb_font_destroy(font);
        hb_face_destroy(face);
    }
};

namespace {

// A table of the face as HarfBuzz asks for it; the blob owns Qt's copy.
hb_blob_t* ReferenceTable(hb_face_t*, hb_tag_t tag, void* userData)
{
    const auto* raw = static_cast<const QRawFont*>(userData);
    const char name[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    auto* bytes = new QByteArray(raw->fontTable(name));
    if (bytes->isEmpty()) {
        delete bytes;
        return nullptr;
    }
    return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()),
                          HB_MEMORY_MODE_READONLY, bytes,
                          [](void* data) { delete static_cast<QByteArray*>(data); });
}

// Loads `family`, or what the system shows Japanese text in when it lacks it.
std::shared_ptr<ShaperFont> LoadFont(const QString& family)
{
    QFont request(family);
    request.setHintingPreference(QFont::PreferNoHinting);
    request.setPixelSize(100);
    QRawFont raw = QRawFont::fromFont(request, QFontDatabase::Japanese);
    if (!raw.isValid())
        return nullptr;
    auto loaded = std::make_shared<ShaperFont>();
    loaded->family = raw.familyName();
    loaded->unitsPerEm = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 1000;
    raw.setPixelSize(loaded->unitsPerEm);
    loaded->design = raw;
    loaded->face = hb_face_create_for_tables(ReferenceTable, &loaded->design, nullptr);
    hb_face_set_upem(loaded->face, static_cast<unsigned>(loaded->unitsPerEm));
    loaded->font = hb_font_create(loaded->face);  // with HarfBuzz's own OpenType functions
    const int units = static_cast<int>(loaded->unitsPerEm);
    hb_font_set_scale(loaded->font, units, units);
    hb_position_t top = 0;
    hb_position_t bottom = 0;
    hb_ot_layout_get_baseline_with_fallback(loaded->font,
                                            HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_TOP_OR_RIGHT,
                                            HB_DIRECTION_LTR, HB_SCRIPT_HAN, HB_TAG_NONE, &top);
    hb_ot_layout_get_baseline_with_fallback(loaded->font,
                                            HB_OT_LAYOUT_BASELINE_TAG_IDEO_EMBOX_BOTTOM_OR_LEFT,
                                            HB_DIRECTION_LTR, HB_SCRIPT_HAN, HB_TAG_NONE, &bottom);
    if (top > bottom) {
        loaded->emTop = top;
        loaded->emBottom = bottom;
    } else {
        loaded->emTop = 0.88 * loaded->unitsPerEm;
        loaded->emBottom = -0.12 * loaded->unitsPerEm;
    }
    return loaded;
}

// Each family is loaded once; a family that failed stays failed.
std::shared_ptr<const ShaperFont> FontFor(const QString& family)
{
    static QHash<QString, std::shared_ptr<ShaperFont>> fonts;
    auto found = fonts.find(family);
    if (found == fonts.end())
        found = fonts.insert(family, LoadFont(family));
    return found.value();
}

// Shaping results at an em size of 1 mm, by text, family and direction.
QHash<QString, ShapedLine>& ShapeCache()
{
    static QHash<QString, ShapedLine> cache;
    return cache;
}

// An address is a few lines; beyond this many texts the cache starts again
// rather than grow with every text ever typed.
constexpr qsizetype kCacheLimit = 512;

QString CacheKey(const QString& text, const QString& family, LineDirection direction)
{
    // No family name holds a NUL, so the key cannot be read two ways.
    return family + QChar(u'\0') + QChar(direction == LineDirection::Vertical ? u'V' : u'H') + text;
}

// Where `glyph` inks when its origin lies at `origin` (em). Qt measures the
// outline: HarfBuzz would read the whole CFF table (tens of megabytes in a
// CJK face) to do the same, and needs nothing else of it to shape.
QRectF InkOf(const ShaperFont& font, std::uint32_t glyph, QPointF origin)
{
    auto found = font.inkBoxes.constFind(glyph);
    if (found == font.inkBoxes.constEnd())
        found = font.inkBoxes.insert(glyph, font.design.boundingRect(glyph));
    const QRectF box = found.value();
    const double em = font.unitsPerEm;
    return QRectF(origin + box.topLeft() / em, box.size() / em);
}

ShapedLine ShapeAtUnitSize(const QString& text, const std::shared_ptr<const ShaperFont>& font,
                           LineDirection direction)
{
    ShapedLine line;
    line.direction = direction;
    line.sizeMm = 1;
    if (!font)
        return line;
    line.ok = true;
    line.font = font;
    line.family = font->family;
    const double em = font->unitsPerEm;
    const bool vertical = direction == LineDirection::Vertical;
    line.acrossMm = vertical ? 1.0 : (font->emTop - font->emBottom) / em;
    line.baselineMm = vertical ? 0.0 : font->emTop / em;

    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(text.utf16()),
                        static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_direction(buffer, vertical ? HB_DIRECTION_TTB : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    // A vertical line is Japanese text whatever it starts with: the
    // ideographic script's lookups hold the vertical forms.
    if (vertical)
        hb_buffer_set_script(buffer, HB_SCRIPT_HAN);
    hb_buffer_guess_segment_properties(buffer);
    const hb_feature_t verticalFeatures[] = {
        {HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('v', 'r', 't', '2'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(font->font, buffer, vertical ? verticalFeatures : nullptr, vertical ? 2 : 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    line.glyphs.reserve(count);
    line.positionsMm.reserve(count);
    double penX = 0;
    double penY = 0;  // HarfBuzz's y grows upwards
    for (unsigned i = 0; i < count; ++i) {
        const std::uint32_t glyph = infos[i].codepoint;
        const QPointF origin((penX + positions[i].x_offset) / em,
                             (vertical ? 0.0 : font->emTop / em) -
                                 (penY + positions[i].y_offset) / em);
        line.glyphs.append(glyph);
        line.positionsMm.append(origin);
        if (glyph == 0)
            ++line.missingGlyphs;
        line.inkMm |= InkOf(*font, glyph, origin);
        penX += positions[i].x_advance;
        penY += positions[i].y_advance;
    }
    hb_buffer_destroy(buffer);
    line.advanceMm = vertical ? -penY / em : penX / em;
    return line;
}

// The cached unit-size shaping of `text`.
const ShapedLine& UnitLine(const QString& text, const QString& family, LineDirection direction)
{
    QHash<QString, ShapedLine>& cache = ShapeCache();
    const QString key = CacheKey(text, family, direction);
    auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return found.value();
    if (cache.size() >= kCacheLimit)
        cache.clear();
    return cache.insert(key, ShapeAtUnitSize(text, FontFor(family), direction)).value();
}

ShapedLine Scaled(const ShapedLine& unit, double sizeMm)
{
    ShapedLine line = unit;
    line.sizeMm = sizeMm;
    for (QPointF& position : line.positionsMm)
        position *= sizeMm;
    line.advanceMm *= sizeMm;
    line.acrossMm *= sizeMm;
    line.baselineMm *= sizeMm;
    line.inkMm = QRectF(unit.inkMm.topLeft() * sizeMm, unit.inkMm.size() * sizeMm);
    return line;
}

// The face at `pixelSize` for drawing; sizes are kept, since a preview
// paints again and again at the same few.
const QRawFont& SizedFont(const ShaperFont& font, double pixelSize)
{
    auto found = font.sized.constFind(pixelSize);
    if (found != font.sized.constEnd())
        return found.value();
    if (font.sized.size() >= 64)
        font.sized.clear();
    QRawFont sized = font.design;
    sized.setPixelSize(pixelSize);
    return font.sized.insert(pixelSize, sized).value();
}

const QPainterPath& GlyphOutline(const ShaperFont& font, std::uint32_t glyph)
{
    auto found = font.outlines.constFind(glyph);
    if (found != font.outlines.constEnd())
        return found.value();
    return font.outlines.insert(glyph, font.design.pathForGlyph(glyph)).value();
}

// Qt keeps glyph metrics in 26.6 fixed point in an int; far below that
// limit a glyph is larger than any page, and its outline draws it as well.
constexpr double kLargestFontPixels = 16384;

bool Drawable(const ShapedLine& line, double pixelsPerMm)
{
    const double pixelSize = line.sizeMm * pixelsPerMm;
    return line.ok && !line.glyphs.isEmpty() && std::isfinite(pixelSize) && pixelSize > 0;
}

QString FamilyOf(TypeFace face)
{
    return face == TypeFace::Mincho ? QStringLiteral("Noto Serif CJK JP")
                                    : QStringLiteral("Noto Sans CJK JP");
}

}  // namespace

ShapedLine ShapeLineInFamily(const QString& text, const QString& family, double sizeMm,
                             LineDirection direction)
{
    return Scaled(UnitLine(text, family, direction), sizeMm);
}

ShapedLine ShapeLine(const QString& text, TypeFace face, double sizeMm, LineDirection direction)
{
    return ShapeLineInFamily(text, FamilyOf(face), sizeMm, direction);
}

LineMeasure MeasureLine(const QString& text, TypeFace face, double sizeMm,
                        LineDirection direction)
{
    const ShapedLine& unit = UnitLine(text, FamilyOf(face), direction);
    return {unit.advanceMm * sizeMm, unit.acrossMm * sizeMm};
}

void DrawShapedLine(QPainter& painter, const ShapedLine& line, QPointF originDevice,
                    double pixelsPerMm)
{
    if (!Drawable(line, pixelsPerMm))
        return;
    const double pixelSize = line.sizeMm * pixelsPerMm;
    if (pixelSize > kLargestFontPixels) {
        painter.fillPath(ShapedLinePath(line, originDevice, pixelsPerMm), painter.pen().brush());
        return;
    }
    QList<QPointF> positions;
    positions.reserve(line.positionsMm.size());
    for (const QPointF& position : line.positionsMm)
        positions.append(originDevice + position * pixelsPerMm);
    QGlyphRun run;
    run.setRawFont(SizedFont(*line.font, pixelSize));
    run.setGlyphIndexes(line.glyphs);
    run.setPositions(positions);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

QPainterPath ShapedLinePath(const ShapedLine& line, QPointF origin, double pixelsPerMm)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (!Drawable(line, pixelsPerMm))
        return path;
    // Outlines are kept at one pixel per font unit and scaled here.
    const double scale = line.sizeMm * pixelsPerMm / line.font->unitsPerEm;
    for (qsizetype i = 0; i < line.glyphs.size(); ++i) {
        const QPointF at = origin + line.positionsMm[i] * pixelsPerMm;
        const QTransform place(scale, 0, 0, scale, at.x(), at.y());
        path.addPath(place.map(GlyphOutline(*line.font, line.glyphs[i])));
    }
    return path;
}

GlyphDesign ShapedGlyphDesign(const ShapedLine& line, qsizetype index)
{
    GlyphDesign design;
    if (!line.ok || index < 0 || index >= line.glyphs.size())
        return design;
    design.face = line.font.get();
    design.glyph = line.glyphs[index];
    design.outline = GlyphOutline(*line.font, design.glyph);
    design.unitsPerEm = line.font->unitsPerEm;
    return design;
}

QString RequestedFamily(TypeFace face)
{
    return FamilyOf(face);
}

bool FaceInstalled(TypeFace face)
{
    return QFontDatabase::families().contains(FamilyOf(face));
}

void ClearShapeCache()
{
    ShapeCache().clear();
}

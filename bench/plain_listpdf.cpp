// The plain Qt program bench_listpdf measures Foldwise against: it draws
// the same envelopes, page by page, straight onto QPdfWriter. Each page
// comes laid out (its net's lines, and each line of text with its size,
// place and turn); the program shapes every line itself with HarfBuzz
// (vertical lines top to bottom with the vertical forms) and draws the
// glyph runs and the lines with QPainter, as any Qt program printing
// Japanese addresses must.
//   bench_listpdf_plain PAGES OUT.pdf
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPolygonF>
#include <QRawFont>
#include <QTextStream>

#include <hb.h>

#include <cstdio>
#include <memory>

namespace {

// A face as HarfBuzz and Qt both see it: HarfBuzz reads Qt's tables.
struct Face {
    // HarfBuzz keeps a pointer to this member and reads tables through it, so a Face must stay
    // where Load made it; only the owning unique_ptr may move.
    QRawFont raw;
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    double unitsPerEm = 1000;
    // Font units from the top of the em box down to the baseline; DrawText lowers horizontal lines
    // by it.
    double emTop = 880;
};

// HarfBuzz asks for a table by its tag, four characters packed with the first in the top byte:
// 0x636D6170 unpacks to cmap. Null means the face has no such table.
hb_blob_t* Table(hb_face_t*, hb_tag_t tag, void* data)
{
    const char name[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
    // The bytes must outlive this call, so they sit on the heap until the blob's destroy callback
    // deletes them.
    auto* bytes = new QByteArray(static_cast<const QRawFont*>(data)->fontTable(name));
    if (bytes->isEmpty()) {
        delete bytes;
        return nullptr;
    }
    return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()), HB_MEMORY_MODE_READONLY,
                          bytes, [](void* b) { delete static_cast<QByteArray*>(b); });
}

std::unique_ptr<Face> Load(const QString& family)
{
    QFont request(family);
    request.setHintingPreference(QFont::PreferNoHinting);
    auto face = std::make_unique<Face>();
    face->raw = QRawFont::fromFont(request, QFontDatabase::Japanese);
    face->unitsPerEm = face->raw.unitsPerEm();
    face->raw.setPixelSize(face->unitsPerEm);
    face->face = hb_face_create_for_tables(Table, &face->raw, nullptr);
    hb_face_set_upem(face->face, static_cast<unsigned>(face->unitsPerEm));
    face->font = hb_font_create(face->face);
    const int units = static_cast<int>(face->unitsPerEm);
    // With the scale equal to the units per em, advances and offsets come back in font units, and
    // DrawText needs one factor to turn them into pixels.
    hb_font_set_scale(face->font, units, units);
    face->emTop = 0.88 * face->unitsPerEm;
    return face;
}

// `text` shaped and drawn with its origin at the painter's (0, 0).
void DrawText(QPainter& painter, const Face& face, const QString& text, bool vertical, double sizeMm,
              double pixelsPerMm)
{
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(text.utf16()), int(text.size()), 0,
                        int(text.size()));
    hb_buffer_set_direction(buffer, vertical ? HB_DIRECTION_TTB : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    if (vertical)
        hb_buffer_set_script(buffer, HB_SCRIPT_HAN);
    // Guessing fills only what is still unset, so it comes last: vertical text keeps Han,
    // horizontal text takes its script from its characters.
    hb_buffer_guess_segment_properties(buffer);
    const hb_feature_t features[] = {
        {HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('v', 'r', 't', '2'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    hb_shape(face.font, buffer, vertical ? features : nullptr, vertical ? 2 : 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // At 1200 dots per inch a millimetre is 47.24 pixels, so 5 mm text in a 1000-unit face gets
    // 236.2 / 1000 = 0.236 pixels per unit.
    const double pixels = sizeMm * pixelsPerMm / face.unitsPerEm;   // per font unit
    QList<quint32> glyphs;
    QList<QPointF> at;
    double x = 0;
    double y = 0;
    for (unsigned i = 0; i < count; ++i) {
        glyphs.append(infos[i].codepoint);
        // HarfBuzz's y grows upwards and Qt's downwards, hence the minus signs: a vertical advance
        // of -1000 puts the next glyph 1000 units lower.
        at.append(QPointF((x + positions[i].x_offset) * pixels,
                          ((vertical ? 0.0 : face.emTop) - y - positions[i].y_offset) * pixels));
        x += positions[i].x_advance;
        y += positions[i].y_advance;
    }
    hb_buffer_destroy(buffer);
    QRawFont sized = face.raw;
    sized.setPixelSize(sizeMm * pixelsPerMm);
    QGlyphRun run;
    run.setRawFont(sized);
    run.setGlyphIndexes(glyphs);
    run.setPositions(at);
    painter.drawGlyphRun(QPointF(0, 0), run);
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Counted after QGuiApplication has taken its own options out of argc.
    if (argc != 3)
        return 2;
    QFile pages(QString::fromLocal8Bit(argv[1]));
    if (!pages.open(QIODevice::ReadOnly))
        return 1;
    const std::unique_ptr<Face> faces[] = {Load(QStringLiteral("Noto Serif CJK JP")),
                                           Load(QStringLiteral("Noto Sans CJK JP"))};
    QTextStream in(&pages);
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    std::unique_ptr<QPainter> painter;
    const double pixelsPerMm = pdf.resolution() / 25.4;
    for (;;) {
        QString tag;
        in >> tag;
        if (tag.isEmpty())
            break;
        if (tag == QLatin1String("P")) {
            double width = 0;
            double height = 0;
            in >> width >> height;
            // A page's size must be set before it starts, whether the painter opens it or newPage
            // does. The painter is made here, so a P record has to precede any L or T.
            pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Millimeter));
            if (!painter)
                painter = std::make_unique<QPainter>(&pdf);
            else
                pdf.newPage();
        } else if (tag == QLatin1String("L")) {
            int red = 0, green = 0, blue = 0, closed = 0, points = 0;
            double width = 0;
            in >> red >> green >> blue >> width >> closed >> points;
            QPolygonF line;
            for (int i = 0; i < points; ++i) {
                double x = 0;
                double y = 0;
                in >> x >> y;
                line.append(QPointF(x, y) * pixelsPerMm);
            }
            painter->setPen(QPen(QColor(red, green, blue), width * pixelsPerMm, Qt::SolidLine, Qt::FlatCap,
                                 Qt::MiterJoin));
            // No brush is ever set, so a closed line is drawn as an outline without a fill.
            if (closed)
                painter->drawPolygon(line);
            else
                painter->drawPolyline(line);
        } else if (tag == QLatin1String("T")) {
            int face = 0, vertical = 0, turns = 0;
            double size = 0, x = 0, y = 0, dx = 0, dy = 0;
            QString text;
            in >> face >> vertical >> turns >> size >> x >> y >> dx >> dy;
            // The text is the rest of the record's line, since it may hold blanks at which >>
            // would stop.
            in.skipWhiteSpace();
            text = in.readLine();
            painter->save();
            painter->setPen(Qt::black);
            // The second shift happens in the turned frame: with turns = 1 the x axis points down
            // the page, so dx = 10 moves the text 10 mm down from (x, y).
            painter->translate(QPointF(x, y) * pixelsPerMm);
            painter->rotate(90.0 * turns);
            painter->translate(QPointF(dx, dy) * pixelsPerMm);
            DrawText(*painter, *faces[face & 1], text, vertical != 0, size, pixelsPerMm);
            painter->restore();
        }
    }
    // Ending the painter finishes the PDF; input without a P record has no painter and counts as a
    // failure.
    if (!painter || !painter->end())
        return 1;
    return 0;
}

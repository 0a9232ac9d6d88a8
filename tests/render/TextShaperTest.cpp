// Vertical lines as HarfBuzz shapes them and Qt draws them: the font's
// vertical forms, upright Latin letters, and ink exactly where the line's
// measures say, on an image, as outlines, turned, and in a PDF.
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RenderedPdf.h"
#include "TempFolder.h"
#include "render/TextShaper.h"

namespace {

// Draws shaped text lines and measures the ink they leave. ShapeLine gives glyphs, positions and
// measures in millimetres; the helpers below paint that line on a white image or fill its outline,
// and InkBox reduces the result to one rectangle. ExpectBoxNear then compares that rectangle with
// another drawing or with the line's own inkMm, which DeviceRect turns into pixels. At the 10
// pixels per mm set here, a character of 8 mm is 80 pixels high.
constexpr double kPixelsPerMm = 10;

// The bounding box of every pixel darker than mid grey.
QRect InkBox(const QImage& image)
{
    // One byte per pixel, so row[x] below is the brightness itself. Edge pixels lighter than mid
    // grey do not count as ink.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // Starts as a null rectangle: united with the first dark pixel it becomes that pixel alone.
    // With no ink at all it stays empty, which the tests read as nothing drawn.
    QRect box;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (row[x] < 128)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

QImage WhiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds arbitrary pixels, so without this InkBox could find ink that nobody drew.
    image.fill(Qt::white);
    return image;
}

QImage Drawn(const ShapedLine& line, QPointF origin, QSize size)
{
    QImage image = WhiteImage(size.width(), size.height());
    QPainter painter(&image);
    painter.setPen(Qt::black);
    // The origin is already in pixels, while the line is in millimetres and is scaled here.
    DrawShapedLine(painter, line, origin, kPixelsPerMm);
    return image;
}

QImage Filled(const QPainterPath& path, QSize size)
{
    QImage image = WhiteImage(size.width(), size.height());
    QPainter painter(&image);
    // Gives the outline soft edges, so that InkBox's mid-grey limit falls close to where it does
    // for drawn text.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, Qt::black);
    return image;
}

// `box` (pixels) matches `expected` (device units) within `tolerance` on every side.
void ExpectBoxNear(const QRect& box, const QRectF& expected, double tolerance)
{
    // An empty box has no meaningful edges to compare. The ASSERT leaves only this helper; the
    // calling test goes on.
    ASSERT_FALSE(box.isEmpty());
    EXPECT_NEAR(box.left(), expected.left(), tolerance);
    EXPECT_NEAR(box.top(), expected.top(), tolerance);
    // QRect::right() is the last pixel inside, while QRectF::right() is the edge itself. A box
    // over pixels 10 to 19 has right() 19 but ends at 20.
    EXPECT_NEAR(box.right() + 1, expected.right(), tolerance);
    EXPECT_NEAR(box.bottom() + 1, expected.bottom(), tolerance);
}

QRectF DeviceRect(const QRectF& mm, QPointF origin)
{
    // Only the millimetres are scaled. Ink that begins at x = -3 mm, with the origin at 100,
    // begins at pixel 70.
    return QRectF(origin + mm.topLeft() * kPixelsPerMm, mm.size() * kPixelsPerMm);
}

// The glyphs the font's character map gives, before any shaping.
QList<quint32> NominalGlyphs(const ShapedLine& line, const QString& text)
{
    // Takes the family the line really got, since glyph numbers can only be compared within one
    // font.
    QRawFont raw = QRawFont::fromFont(QFont(line.family));
    return raw.glyphIndexesForString(text);
}

class TextShaperFaces : public ::testing::TestWithParam<TypeFace> {};

TEST_P(TextShaperFaces, PunctuationLongMarkAndSmallKanaTakeTheirVerticalForms)
{
    ASSERT_TRUE(FaceInstalled(GetParam())) << RequestedFamily(GetParam()).toStdString();
    // Nine characters with a vertical form of their own, then 山 as the control without one. The
    // loop below stops before it.
    const QString text = QStringLiteral("、。ーゃュッァ「」山");
    const ShapedLine vertical = ShapeLine(text, GetParam(), 8, LineDirection::Vertical);
    const ShapedLine horizontal = ShapeLine(text, GetParam(), 8, LineDirection::Horizontal);
    ASSERT_TRUE(vertical.ok);
    EXPECT_EQ(vertical.family, RequestedFamily(GetParam()));
    const QList<quint32> nominal = NominalGlyphs(vertical, text);
    // The comparison goes by index, so both lines must have one glyph for each character before it
    // starts.
    ASSERT_EQ(vertical.glyphs.size(), text.size());
    ASSERT_EQ(horizontal.glyphs.size(), text.size());
    // Horizontal shaping changes nothing here, so the differences found below come from the
    // vertical direction alone.
    EXPECT_EQ(horizontal.glyphs, nominal);
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        EXPECT_NE(vertical.glyphs[i], horizontal.glyphs[i]) << "character " << i;
        // Glyph 0 is the font's missing-character glyph. It would pass the inequality above as
        // well, so it is ruled out separately.
        EXPECT_NE(vertical.glyphs[i], 0u) << "character " << i;
    }
    EXPECT_EQ(vertical.glyphs.back(), horizontal.glyphs.back()) << "山 has no vertical form";
    EXPECT_EQ(vertical.missingGlyphs, 0);
}

TEST_P(TextShaperFaces, VerticalCommaSitsInTheUpperRightOfItsCell)
{
    // Set across a line, 、 sits low at the left of its cell; down a column,
    // high at the right.
    const ShapedLine line = ShapeLine(QStringLiteral("、"), GetParam(), 8, LineDirection::Vertical);
    // For a vertical line the origin is the top of the column on its centre line. The cell here
    // covers x from 60 to 140 and y from 20 to 100, so its upper half ends at 60.
    const QPointF origin(100, 20);
    const QRect ink = InkBox(Drawn(line, origin, QSize(200, 140)));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.left(), origin.x()) << "right of the centre line";
    EXPECT_LT(ink.bottom(), origin.y() + 0.5 * 8 * kPixelsPerMm) << "upper half of the cell";
}

TEST_P(TextShaperFaces, LatinLettersStandUpright)
{
    const QString text = QStringLiteral("IT");
    const ShapedLine line = ShapeLine(text, GetParam(), 8, LineDirection::Vertical);
    // A font may offer Latin letters turned on their side for vertical text; equal glyph numbers
    // show that none was chosen.
    EXPECT_EQ(line.glyphs, NominalGlyphs(line, text)) << "no rotated alternates";
    // An upright I is a tall stroke; one turned on its side would be wide.
    const ShapedLine letter = ShapeLine(QStringLiteral("I"), GetParam(), 8, LineDirection::Vertical);
    const QRect ink = InkBox(Drawn(letter, QPointF(100, 20), QSize(200, 140)));
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_LT(std::abs(ink.center().x() - 100), 0.1 * 8 * kPixelsPerMm) << "centred on the line";
}

// The last argument names each run after its face. GoogleTest needs these names to be unique and
// to hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faces, TextShaperFaces, ::testing::Values(TypeFace::Mincho, TypeFace::Gothic),
                         [](const ::testing::TestParamInfo<TypeFace>& info) {
                             return info.param == TypeFace::Mincho ? "Mincho" : "Gothic";
                         });

TEST(TextShaper, VerticalAdvancesRunDownTheLineAndScaleWithTheSize)
{
    const QString text = QStringLiteral("東京都千代田区丸の内二ー七ー二");
    const ShapedLine line = ShapeLine(text, TypeFace::Mincho, 6, LineDirection::Vertical);
    ASSERT_EQ(line.glyphs.size(), text.size());
    // Every full-width character takes one em down the column.
    EXPECT_NEAR(line.advanceMm, 6.0 * text.size(), 1e-9);
    // Checks each step as well as the total, since one wide and one narrow step could still add up
    // to 90 mm for the fifteen characters.
    for (qsizetype i = 1; i < line.positionsMm.size(); ++i)
        EXPECT_NEAR(line.positionsMm[i].y() - line.positionsMm[i - 1].y(), 6, 1e-9);
    EXPECT_DOUBLE_EQ(line.acrossMm, 6);
    const LineMeasure measure = MeasureLine(text, TypeFace::Mincho, 9, LineDirection::Vertical);
    // From 6 mm to 9 mm is a factor of 1.5, so the column grows from 90 to 135 mm.
    EXPECT_NEAR(measure.advanceMm, line.advanceMm * 1.5, 1e-9);
    EXPECT_NEAR(measure.acrossMm, 9, 1e-9);
    // The ink stays in the column of em boxes.
    EXPECT_GE(line.inkMm.left(), -3.0);
    // The column is 6 mm wide around x = 0, so it reaches 3 mm to either side.
    EXPECT_LE(line.inkMm.right(), 3.0);
    EXPECT_GE(line.inkMm.top(), 0.0);
    EXPECT_LE(line.inkMm.bottom(), line.advanceMm);
}

TEST(TextShaper, DrawnInkLiesWhereTheLineSaysInBothDirections)
{
    for (const LineDirection direction : {LineDirection::Vertical, LineDirection::Horizontal}) {
        SCOPED_TRACE(direction == LineDirection::Vertical ? "vertical" : "horizontal");
        const ShapedLine line =
            ShapeLine(QStringLiteral("山田太郎様"), TypeFace::Gothic, 7, direction);
        const QPointF origin(120.5, 30.25);
        const QRect ink = InkBox(Drawn(line, origin, QSize(500, 450)));
        ExpectBoxNear(ink, DeviceRect(line.inkMm, origin), 1.5);
        // and that lies within the em boxes the layout reserves
        const QRectF body = direction == LineDirection::Vertical
                                ? QRectF(-line.acrossMm / 2, 0, line.acrossMm, line.advanceMm)
                                : QRectF(0, 0, line.advanceMm, line.acrossMm);
        // One pixel of slack, because InkBox counts an edge pixel whole even when the ink covers
        // it in part.
        EXPECT_TRUE(DeviceRect(body, origin).adjusted(-1, -1, 1, 1).contains(QRectF(ink)));
    }
}

TEST(TextShaper, OutlinesCoverWhatIsDrawnAlsoTurnedHalfRound)
{
    const ShapedLine line =
        ShapeLine(QStringLiteral("大阪市北区梅田一ー三ー一、ビル"), TypeFace::Mincho, 5, LineDirection::Vertical);
    const QPointF origin(60, 10);
    // Fifteen characters of 5 mm take 750 pixels: down from 10 to 760, and when turned up from 790
    // to 40, so both fit in 800.
    const QSize size(120, 800);
    ExpectBoxNear(InkBox(Filled(ShapedLinePath(line, origin, kPixelsPerMm), size)),
                  QRectF(InkBox(Drawn(line, origin, size))), 1.0);

    // Turned by 180° about a point as the header shows: drawn and outlined alike.
    const QPointF turnAt(60, 790);
    QTransform turn;
    // QTransform applies the last call first: a point is turned about the origin, then moved. So
    // (0, y) lands on (60, 790 - y), as with the painter calls below.
    turn.translate(turnAt.x(), turnAt.y());
    turn.rotate(180);
    QImage turned = WhiteImage(size.width(), size.height());
    {
        QPainter painter(&turned);
        painter.setPen(Qt::black);
        painter.translate(turnAt);
        painter.rotate(180);
        DrawShapedLine(painter, line, QPointF(0, 0), kPixelsPerMm);
    }
    const QRect turnedInk = InkBox(turned);
    ExpectBoxNear(turnedInk, QRectF(InkBox(Filled(turn.map(ShapedLinePath(line, {}, kPixelsPerMm)), size))),
                  1.0);
    // The half turn swaps the sides; mapRect gives back a rectangle with its edges in order, ready
    // to compare.
    ExpectBoxNear(turnedInk, turn.mapRect(DeviceRect(line.inkMm, {})), 1.5);
}

TEST(TextShaper, AFineScaleDrawsLikeACoarseOneAndNoSizeDrawsNothing)
{
    // An export draws at thousands of units per mm, past any font size: the
    // line looks the same as at the screen's scale.
    const ShapedLine line = ShapeLine(QStringLiteral("山田、ー"), TypeFace::Mincho, 8, LineDirection::Vertical);
    const QPointF origin(50, 10);
    const QSize size(100, 360);
    QImage fine = WhiteImage(size.width(), size.height());
    {
        QPainter painter(&fine);
        painter.setPen(Qt::black);
        // The painter shrinks by 300 what the call below enlarges by 300, so the result is again
        // 10 pixels per mm, though each character is drawn 24000 units high.
        painter.scale(1.0 / 300, 1.0 / 300);
        DrawShapedLine(painter, line, origin * 300, kPixelsPerMm * 300);
    }
    ExpectBoxNear(InkBox(fine), QRectF(InkBox(Drawn(line, origin, size))), 1.0);

    // NaN fails every ordered comparison, so a test for sizes of zero or less would not catch it.
    for (const double sizeMm : {0.0, -8.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
        const ShapedLine bad = ShapeLine(QStringLiteral("山"), TypeFace::Mincho, sizeMm, LineDirection::Vertical);
        EXPECT_TRUE(InkBox(Drawn(bad, origin, size)).isEmpty()) << sizeMm;
        EXPECT_TRUE(ShapedLinePath(bad, origin, kPixelsPerMm).isEmpty()) << sizeMm;
    }
}

TEST(TextShaper, PdfCarriesTheLineWhereTheImageHasIt)
{
    const TempFolder folder;
    const QString pdf = QString::fromStdString((folder.Path() / "line.pdf").string());
    const ShapedLine line = ShapeLine(QStringLiteral("郵便、ョ"), TypeFace::Mincho, 10, LineDirection::Vertical);
    constexpr int kDpi = 254;  // 10 pixels per mm
    const QPointF origin(300, 200);
    {
        // The block ends the painter and then the writer, which completes the file before it is
        // rendered.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A6));
        // With margins, the painter's origin would move inwards and the ink would no longer lie
        // where the whole page is measured.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(kDpi);
        QPainter painter(&writer);
        painter.setPen(Qt::black);
        DrawShapedLine(painter, line, origin, kPixelsPerMm);
    }
    const QRect inPdf = InkBox(RenderedPage::Whole(pdf, kDpi, QString::fromStdString(folder.Path().string())));
    ExpectBoxNear(inPdf, DeviceRect(line.inkMm, origin), 2.0);
}

TEST(TextShaper, MissingFamilyFallsBackAndMissingCharactersAreCounted)
{
    const ShapedLine fallback = ShapeLineInFamily(QStringLiteral("山田"), QStringLiteral("No Such Family Foldwise"),
                                                  8, LineDirection::Vertical);
    ASSERT_TRUE(fallback.ok);
    // Which family steps in depends on the machine, so only a different name and real glyphs for
    // both characters are asked for.
    EXPECT_NE(fallback.family, QStringLiteral("No Such Family Foldwise"));
    ASSERT_EQ(fallback.glyphs.size(), 2);
    EXPECT_EQ(fallback.missingGlyphs, 0) << fallback.family.toStdString();
    EXPECT_FALSE(InkBox(Drawn(fallback, QPointF(50, 10), QSize(100, 200))).isEmpty());

    // A private-use character no font here has.
    const ShapedLine missing = ShapeLine(QString(QChar(0xE123)) + QStringLiteral("山"), TypeFace::Gothic, 8,
                                         LineDirection::Vertical);
    // Exactly one: 山 in the same line is found and must not be counted.
    EXPECT_EQ(missing.missingGlyphs, 1);

    // A line that never found a font draws nothing and has no outline.
    const ShapedLine none;
    EXPECT_TRUE(InkBox(Drawn(none, QPointF(50, 10), QSize(100, 200))).isEmpty());
    EXPECT_TRUE(ShapedLinePath(none, {}, kPixelsPerMm).isEmpty());
}

}  // namespace

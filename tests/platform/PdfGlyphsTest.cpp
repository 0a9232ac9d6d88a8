// Glyphs added to the pages of a PDF Qt's engine wrote, as a printed
// document gets the address, read back by poppler.
#include "platform/PdfGlyphs.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "RenderedPdf.h"
#include "TempFolder.h"

namespace {

// A square 100 font units a side from the glyph's origin.
std::shared_ptr<const GlyphShape> Square()
{
    auto square = std::make_shared<GlyphShape>();
    square->id = 4242;
    using Kind = OutlineStep::Kind;
    for (const auto& [kind, x, y] : {std::tuple{Kind::Move, 0.0, 0.0}, std::tuple{Kind::Line, 100.0, 0.0},
                                     std::tuple{Kind::Line, 100.0, 100.0}, std::tuple{Kind::Line, 0.0, 100.0}}) {
        OutlineStep step;
        step.kind = kind;
        step.to[0] = {x, y};
        square->outline.push_back(step);
    }
    return square;
}

// `size` device pixels a side, its corner at (x, y).
PlacedGlyph SquareAt(double x, double y, double size)
{
    return {Square(), size / 100, 0, 0, size / 100, x, y};
}

// White A6 pages at 72 dpi (a point a pixel) as the printer's engine writes them.
QByteArray QtPdf(int pages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QPageSize::A6));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (int page = 1; page < pages; ++page)
            writer.newPage();
    }
    return buffer.data();
}

// A6 is 419.53 points high; Qt's page is 420, drawn down from its top.
constexpr double kTop = 420;

TEST(PdfGlyphs, NothingToAddLeavesTheFileAsItIs)
{
    const QByteArray pdf = QtPdf(1);
    EXPECT_EQ(WithPageGlyphs(pdf, {}, 1, kTop), pdf);
    EXPECT_EQ(WithPageGlyphs(pdf, {PageGlyphs{0, QRectF(0, 0, 100, 100), Rgb{}, {}}}, 1, kTop), pdf);
}

TEST(PdfGlyphs, AFileItCannotReadGivesNothing)
{
    const QByteArray pdf = QtPdf(1);
    const std::vector<PageGlyphs> glyphs{{0, QRectF(0, 0, 100, 100), Rgb{}, {SquareAt(10, 10, 20)}}};
    EXPECT_FALSE(WithPageGlyphs("not a PDF", glyphs, 1, kTop));
    EXPECT_FALSE(WithPageGlyphs(pdf.left(pdf.size() / 2), glyphs, 1, kTop));
    const std::vector<PageGlyphs> beyond{{1, QRectF(0, 0, 100, 100), Rgb{}, {SquareAt(10, 10, 20)}}};
    EXPECT_FALSE(WithPageGlyphs(pdf, beyond, 1, kTop));
}

// Each page shows its glyphs where they are placed, in their colour and
// within their clip, and the file holds the glyph's outline once.
TEST(PdfGlyphs, GlyphsShowOnTheirPagesWithinTheirClip)
{
    const std::vector<PageGlyphs> glyphs{
        {0, QRectF(0, 0, 170, 400), Rgb{}, {SquareAt(150, 150, 50), SquareAt(20, 300, 30)}},
        {1, QRectF(0, 0, 200, 200), Rgb{255, 0, 0}, {SquareAt(50, 60, 20)}}};
    const std::optional<QByteArray> pdf = WithPageGlyphs(QtPdf(2), glyphs, 1, kTop);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->count("/Subtype /Form"), 1);

    const TempFolder folder;
    const QString file = QString::fromStdString((folder.Path() / "glyphs.pdf").string());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(*pdf);
    out.close();
    ASSERT_EQ(PageCount(file), 2);
    const QString scratch = QString::fromStdString(folder.Path().string());
    const QImage first = RenderedPage::Whole(file, 72, scratch, 1);
    const QImage second = RenderedPage::Whole(file, 72, scratch, 2);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_LT(qGray(first.pixel(160, 170)), 64);    // inside the square, inside the clip
    EXPECT_GT(qGray(first.pixel(185, 170)), 192);   // inside the square, outside the clip
    EXPECT_LT(qGray(first.pixel(35, 315)), 64);
    EXPECT_GT(qGray(first.pixel(60, 70)), 192);     // the other page's square
    EXPECT_LT(qGray(second.pixel(60, 70)), 128);    // red, in grey
    EXPECT_GT(qGray(second.pixel(60, 70)), 32);
    EXPECT_GT(qGray(second.pixel(160, 170)), 192);
}

}  // namespace

// The printer page's canvas keeps the raster canvas's line rule: painted
// through QPainter onto an image, its axis-aligned lines set exactly the
// pixels that the raster canvas sets.
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/Canvas.h"
#include "platform/QtPrinter.h"

namespace {

constexpr int kSize = 40;
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct Line {
    std::int64_t x0, y0, x1, y1;
    TColor colour;
};

QImage PaintedByPainterCanvas(const std::vector<Line>& lines, double width = 1)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(&painter);
    canvas.SetLineWidth(width);
    for (const Line& line : lines) {
        canvas.SetPenColor(line.colour);
        canvas.MoveTo(line.x0, line.y0);
        canvas.LineTo(line.x1, line.y1);
    }
    painter.end();
    return image;
}

QImage PaintedByImageCanvas(const std::vector<Line>& lines)
{
    ImageCanvas canvas;
    canvas.Resize(kSize, kSize);
    for (const Line& line : lines) {
        canvas.SetPenColor(line.colour);
        canvas.MoveTo(line.x0, line.y0);
        canvas.LineTo(line.x1, line.y1);
    }
    return canvas.Image();
}

void ExpectSamePixels(const QImage& actual, const QImage& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    int differences = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && ++differences <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
    EXPECT_EQ(differences, 0);
}

TEST(PainterCanvas, AxisAlignedLinesSetThePixelsOfTheRasterRule)
{
    const std::vector<Line> lines = {
        {2, 3, 30, 3, clBlack},       // right: 2..29
        {30, 5, 2, 5, clRed},         // left: 30..3
        {7, 1, 7, 20, clBlue},        // down: 1..19
        {9, 20, 9, 1, 0x00AA00},      // up: 20..2
        {12, 12, 13, 12, clBlack},    // one pixel
        {14, 14, 14, 14, clRed},      // nothing
        {-10, 30, 100, 30, clBlack},  // beyond both sides
        {35, -50, 35, 39, clBlue},    // stops one short of the last row
        {20, 2, 20, 9, clBlack},      // overdrawn by the next, in white
        {20, 9, 20, 2, clWhite},      // 9..3: the first line's 2 stays black
    };
    ExpectSamePixels(PaintedByPainterCanvas(lines), PaintedByImageCanvas(lines));
}

TEST(PainterCanvas, CoordinatesFarOffThePageAreClippedNotOverflowed)
{
    const std::vector<Line> lines = {
        {kMin, 4, kMax, 4, clBlack},           // the whole row 4
        {6, kMax, 6, kMin, clBlack},           // the whole column 6, upwards
        {kMin, kMin, kMax, kMax, clRed},        // slanted, through the image
        {kMax, 10, kMax, 20, clBlack},         // far right: nothing
        {10, kMin, 20, kMin, clBlack},         // far above: nothing
    };
    const QImage image = PaintedByPainterCanvas(lines);
    // Row 4 and column 6, except where the red diagonal crosses them later.
    for (int i = 0; i < kSize; ++i) {
        if (i == 4 || i == 6)
            continue;
        EXPECT_EQ(image.pixel(i, 4), qRgb(0, 0, 0)) << i;
        EXPECT_EQ(image.pixel(6, i), qRgb(0, 0, 0)) << i;
    }
    EXPECT_EQ(image.pixel(6, 4), qRgb(0, 0, 0));
    // The diagonal lies on the image's diagonal.
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(30, 10), qRgb(255, 255, 255));
}

TEST(PainterCanvas, SlantedLineCoversItsStartButNotItsEnd)
{
    for (const Line& line : {Line{5, 5, 30, 15, clBlack}, Line{30, 30, 10, 5, clBlack},
                             Line{4, 30, 34, 20, clBlack}}) {
        const QImage image = PaintedByPainterCanvas({line});
        const QImage raster = PaintedByImageCanvas({line});
        const auto x0 = static_cast<int>(line.x0);
        const auto y0 = static_cast<int>(line.y0);
        const auto x1 = static_cast<int>(line.x1);
        const auto y1 = static_cast<int>(line.y1);
        EXPECT_EQ(image.pixel(x0, y0), qRgb(0, 0, 0));
        EXPECT_EQ(image.pixel(x1, y1), qRgb(255, 255, 255));
        // Close to the raster line: every raster pixel has an inked pixel at
        // most one step away.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (raster.pixel(x, y) != qRgb(0, 0, 0) || (x == x0 && y == y0))
                    continue;
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        near = near || (QRect(0, 0, kSize, kSize).contains(x + dx, y + dy) &&
                                        image.pixel(x + dx, y + dy) == qRgb(0, 0, 0));
                EXPECT_TRUE(near) << x << ", " << y;
            }
    }
}

// The pixels of `colour` in `image`, as a set of rectangles' union test.
QRect Bounds(const QImage& image, QRgb colour)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A line five pixels wide keeps the one-pixel line as its centre: it reaches
// two pixels to each side and, inked, two pixels past both ends, so that an
// outline's corner is closed; a white gap stops two pixels short of its ends,
// so it erases a wide line beneath it only along its own span. Widths of one
// pixel and below (and NaN) are the one-pixel rule.
TEST(PainterCanvas, WideLinesKeepTheirCentreAndCloseCorners)
{
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(Bounds(PaintedByPainterCanvas({{10, 20, 30, 20, clBlack}}, 5), black),
              QRect(QPoint(8, 18), QPoint(31, 22)));
    EXPECT_EQ(Bounds(PaintedByPainterCanvas({{20, 30, 20, 10, clBlack}}, 5), black),
              QRect(QPoint(18, 9), QPoint(22, 32)));

    // An outline corner: the wide lines meet without a notch.
    const QImage corner =
        PaintedByPainterCanvas({{10, 10, 30, 10, clBlack}, {30, 10, 30, 30, clBlack}}, 5);
    for (int y = 8; y <= 12; ++y)
        for (int x = 8; x <= 32; ++x)
            EXPECT_EQ(corner.pixel(x, y), black) << x << ", " << y;

    // A gap over a solid line: white exactly over 14..25 (16..27 short by
    // two at each end), and across the whole width of the line beneath.
    const QImage gap =
        PaintedByPainterCanvas({{5, 20, 35, 20, clBlack}, {12, 20, 28, 20, clWhite}}, 5);
    for (int x = 3; x <= 36; ++x)
        for (int y = 18; y <= 22; ++y)
            EXPECT_EQ(gap.pixel(x, y) == black, x < 14 || x > 25) << x << ", " << y;

    // The finest line is the one-pixel rule, whatever asks for less.
    const std::vector<Line> lines = {{2, 3, 30, 3, clBlack}, {7, 1, 7, 20, clBlue},
                                     {5, 5, 30, 15, clBlack}};
    for (const double width : {1.0, 0.5, 0.0, -3.0, std::numeric_limits<double>::quiet_NaN()})
        ExpectSamePixels(PaintedByPainterCanvas(lines, width), PaintedByPainterCanvas(lines));

    // A slanted wide line covers about its width across its middle.
    const QImage slanted = PaintedByPainterCanvas({{5, 20, 35, 20 + 1, clBlack}}, 7);
    int column = 0;
    for (int y = 0; y < kSize; ++y)
        column += slanted.pixel(20, y) == black ? 1 : 0;
    EXPECT_NEAR(column, 7, 1);
}

TEST(PainterCanvas, FillRectAndNoPainter)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterCanvas canvas(&painter);
        canvas.FillRect(QRect(3, 4, 5, 6), clBlue);
        canvas.SetPainter(nullptr);
        canvas.FillRect(QRect(20, 20, 5, 5), clBlack);
        canvas.LineTo(39, 39);
    }
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            EXPECT_EQ(image.pixel(x, y), QRect(3, 4, 5, 6).contains(x, y) ? qRgb(0, 0, 255)
                                                                         : qRgb(255, 255, 255))
                << x << ", " << y;
}

}  // namespace

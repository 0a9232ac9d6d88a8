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

QImage PaintedByPainterCanvas(const std::vector<Line>& lines)
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterCanvas canvas(&painter);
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

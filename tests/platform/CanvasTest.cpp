#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>;   // x, y
using PixelSet = std::set<Pixel>;

const QRgb kWhite = qRgb(255, 255, 255);

// Every pixel that is not the white the canvas starts with.
PixelSet Inked(const QImage& image)
{
    PixelSet inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kWhite)
                inked.insert({x, y});
    return inked;
}

int CountOf(const QImage& image, QRgb rgb)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == rgb ? 1 : 0;
    return count;
}

QRgb RgbOf(TColor colour)
{
    const Rgb rgb = ColorToRGB(colour);
    return qRgb(rgb.red, rgb.green, rgb.blue);
}

struct LineCase {
    const char* name;
    std::int64_t x0, y0, x1, y1;
    PixelSet expected;
};

void PrintTo(const LineCase& c, std::ostream* out)
{
    *out << c.name;
}

class LineRule : public testing::TestWithParam<LineCase> {};

TEST_P(LineRule, SetsEveryPixelButTheEndPoint)
{
    const LineCase& c = GetParam();
    ImageCanvas canvas;
    canvas.Resize(10, 10);
    canvas.MoveTo(c.x0, c.y0);
    canvas.LineTo(c.x1, c.y1);
    EXPECT_EQ(Inked(canvas.Image()), c.expected);
    EXPECT_EQ(canvas.PenX(), c.x1);
    EXPECT_EQ(canvas.PenY(), c.y1);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, LineRule,
    testing::Values(
        LineCase{"right", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        LineCase{"left", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        LineCase{"down", 4, 1, 4, 5, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
        LineCase{"up", 4, 5, 4, 1, {{4, 5}, {4, 4}, {4, 3}, {4, 2}}},
        // Half-way points round towards the start, in both directions.
        LineCase{"shallowDown", 0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        LineCase{"shallowBack", 4, 2, 0, 0, {{4, 2}, {3, 2}, {2, 1}, {1, 1}}},
        LineCase{"steep", 1, 1, 3, 6, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}}},
        LineCase{"steepBack", 3, 6, 1, 1, {{3, 6}, {3, 5}, {2, 4}, {2, 3}, {1, 2}}},
        LineCase{"risingDiagonal", 0, 5, 5, 0, {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}}},
        LineCase{"oneStep", 3, 3, 4, 4, {{3, 3}}},
        LineCase{"zeroLength", 3, 3, 3, 3, {}},
        LineCase{"endOnTheEdge", 7, 9, 10, 9, {{7, 9}, {8, 9}, {9, 9}}},
        LineCase{"startOutside", -3, 2, 2, 2, {{0, 2}, {1, 2}}}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Bresenham's invariants for every direction and slope from one centre
// point: one pixel per step of the major axis, start in, end out, neighbours
// touching, and no pixel more than half a pixel off the ideal line.
TEST(Canvas, LinesInEveryDirectionKeepBresenhamInvariants)
{
    const int cx = 15;
    const int cy = 15;
    ImageCanvas canvas;
    for (int x1 = 0; x1 < 31; ++x1) {
        for (int y1 = 0; y1 < 31; ++y1) {
            SCOPED_TRACE(testing::Message() << "to " << x1 << "," << y1);
            canvas.Resize(31, 31);
            canvas.MoveTo(cx, cy);
            canvas.LineTo(x1, y1);
            const PixelSet inked = Inked(canvas.Image());
            const int dx = x1 - cx;
            const int dy = y1 - cy;
            const int steps = std::max(std::abs(dx), std::abs(dy));
            ASSERT_EQ(static_cast<int>(inked.size()), steps);
            if (steps == 0)
                continue;
            EXPECT_TRUE(inked.count({cx, cy}));
            EXPECT_FALSE(inked.count({x1, y1}));
            for (const auto& [x, y] : inked) {
                // Distance from the ideal line along the minor axis, times steps.
                const bool xMajor = std::abs(dx) >= std::abs(dy);
                const int i = xMajor ? std::abs(x - cx) : std::abs(y - cy);
                const int minor = xMajor ? y - cy : x - cx;
                const int ideal = xMajor ? dy : dx;
                EXPECT_LE(std::abs(2 * (minor * steps - i * ideal)), steps) << x << "," << y;
                bool touches = i == 0;
                for (int ox = -1; ox <= 1 && !touches; ++ox)
                    for (int oy = -1; oy <= 1 && !touches; ++oy)
                        touches = (ox != 0 || oy != 0) && inked.count({x + ox, y + oy});
                EXPECT_TRUE(touches) << x << "," << y;
            }
        }
    }
}

struct RectCase {
    int x1, y1, x2, y2;
};

void PrintTo(const RectCase& r, std::ostream* out)
{
    *out << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ")";
}

class OutlineRect : public testing::TestWithParam<RectCase> {};

// Each edge in its own colour: every edge must add exactly its length in new
// pixels (no pixel set twice), and each corner belongs to the edge that
// starts there.
TEST_P(OutlineRect, SetsEachCornerOnce)
{
    const RectCase r = GetParam();
    const TColor colours[4] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0};
    const std::int64_t to[4][2] = {{r.x2, r.y1}, {r.x2, r.y2}, {r.x1, r.y2}, {r.x1, r.y1}};
    const int lengths[4] = {std::abs(r.x2 - r.x1), std::abs(r.y2 - r.y1),
                            std::abs(r.x2 - r.x1), std::abs(r.y2 - r.y1)};

    ImageCanvas canvas;
    canvas.Resize(12, 12);
    canvas.MoveTo(r.x1, r.y1);
    std::size_t inked = 0;
    for (int edge = 0; edge < 4; ++edge) {
        canvas.SetPenColor(colours[edge]);
        canvas.LineTo(to[edge][0], to[edge][1]);
        EXPECT_EQ(CountOf(canvas.Image(), RgbOf(colours[edge])), lengths[edge]) << "edge " << edge;
        inked += static_cast<std::size_t>(lengths[edge]);
        EXPECT_EQ(Inked(canvas.Image()).size(), inked) << "edge " << edge;
    }

    const QImage& image = canvas.Image();
    EXPECT_EQ(image.pixel(r.x1, r.y1), RgbOf(colours[0]));
    EXPECT_EQ(image.pixel(r.x2, r.y1), RgbOf(colours[1]));
    EXPECT_EQ(image.pixel(r.x2, r.y2), RgbOf(colours[2]));
    EXPECT_EQ(image.pixel(r.x1, r.y2), RgbOf(colours[3]));
}

INSTANTIATE_TEST_SUITE_P(Canvas, OutlineRect,
                         testing::Values(RectCase{2, 2, 8, 6}, RectCase{8, 6, 2, 2},
                                         RectCase{3, 9, 7, 4}, RectCase{1, 1, 2, 2}));

// Coordinates far beyond the image, as a hand-edited offset gives them.
TEST(Canvas, HugeCoordinatesDrawOnlyTheVisiblePart)
{
    constexpr std::int64_t kFar = 200'000'000'000;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const int width = 50;
    const int height = 20;

    auto draw = [&](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        ImageCanvas canvas;
        canvas.Resize(width, height);
        canvas.MoveTo(x0, y0);
        canvas.LineTo(x1, y1);
        return Inked(canvas.Image());
    };
    auto row = [&](int y, int from = 0) {
        PixelSet s;
        for (int x = from; x < width; ++x)
            s.insert({x, y});
        return s;
    };
    auto column = [&](int x) {
        PixelSet s;
        for (int y = 0; y < height; ++y)
            s.insert({x, y});
        return s;
    };
    auto diagonal = [&] {
        PixelSet s;
        for (int k = 0; k < height; ++k)
            s.insert({k, k});
        return s;
    };

    EXPECT_EQ(draw(-kFar, 7, kFar, 7), row(7));
    EXPECT_EQ(draw(kFar, 7, -kFar, 7), row(7));
    EXPECT_EQ(draw(kFar, 5, 3, 5), row(5, 4));   // the end pixel stays out
    EXPECT_EQ(draw(12, kFar, 12, -kFar), column(12));
    EXPECT_EQ(draw(-kFar, 25, kFar, 25), PixelSet{});
    EXPECT_EQ(draw(-kFar, -kFar, kFar, kFar), diagonal());
    EXPECT_EQ(draw(kMin, 3, kMax, 3), row(3));
    EXPECT_EQ(draw(kMax, kMax, kMin, kMin), diagonal());
    EXPECT_EQ(draw(kMin, kMax, kMax, kMin), PixelSet{});

    // Slope one half through the origin: y = x / 2, a half rounded towards
    // the start (downwards here).
    PixelSet half;
    for (int x = 0; x < 2 * height; ++x)
        half.insert({x, x / 2});
    EXPECT_EQ(draw(-kFar, -kFar / 2, kFar, kFar / 2), half);
}

// The part of a long line inside the image is the same as the same stretch
// of that line drawn whole on a canvas large enough to hold it.
TEST(Canvas, ClippingKeepsThePixelChoice)
{
    struct Long {
        std::int64_t x0, y0, x1, y1;
    };
    const Long lines[] = {{-600, -250, 700, 330}, {-90, -700, 150, 600}, {650, -20, -640, 71}};
    for (const Long& l : lines) {
        SCOPED_TRACE(testing::Message() << l.x0 << "," << l.y0 << " -> " << l.x1 << "," << l.y1);
        ImageCanvas small;
        small.Resize(100, 80);
        small.MoveTo(l.x0, l.y0);
        small.LineTo(l.x1, l.y1);

        // The big canvas holds the whole line, shifted by (700, 700).
        ImageCanvas big;
        big.Resize(1500, 1500);
        big.MoveTo(l.x0 + 700, l.y0 + 700);
        big.LineTo(l.x1 + 700, l.y1 + 700);
        const QImage crop = big.Image().copy(700, 700, 100, 80);
        ASSERT_FALSE(Inked(crop).empty());
        EXPECT_EQ(Inked(small.Image()), Inked(crop));
    }
}

TEST(Canvas, FillRectIsClippedToTheImage)
{
    ImageCanvas canvas;
    canvas.Resize(6, 4);
    canvas.FillRect(QRect(QPoint(4, -3), QPoint(9, 1)), clRed);
    EXPECT_EQ(Inked(canvas.Image()), (PixelSet{{4, 0}, {5, 0}, {4, 1}, {5, 1}}));
    EXPECT_EQ(canvas.Image().pixel(4, 0), qRgb(255, 0, 0));

    canvas.FillRect(QRect(QPoint(3, 3), QPoint(1, 3)), clBlack);   // right of left: empty
    EXPECT_EQ(Inked(canvas.Image()).size(), 4u);

    const int big = std::numeric_limits<int>::max();
    canvas.FillRect(QRect(QPoint(-big, 3), QPoint(big, 3)), clBlue);
    EXPECT_EQ(CountOf(canvas.Image(), qRgb(0, 0, 255)), 6);
}

TEST(Canvas, SizesBelowOneGiveAnImageThatIgnoresDrawing)
{
    const std::pair<int, int> sizes[] = {{0, 10}, {10, 0}, {-5, 3}, {0, 0}};
    for (const auto& [w, h] : sizes) {
        ImageCanvas canvas;
        canvas.Resize(w, h);
        EXPECT_TRUE(canvas.Image().isNull()) << w << "x" << h;
        canvas.MoveTo(0, 0);
        canvas.LineTo(5, 5);
        canvas.FillRect(QRect(0, 0, 5, 5), clRed);
        EXPECT_TRUE(canvas.Image().isNull());
        EXPECT_EQ(canvas.PenX(), 5);
    }

    ImageCanvas canvas;
    canvas.Resize(3, 2);
    canvas.Resize(0, 2);
    EXPECT_TRUE(canvas.Image().isNull());
    canvas.Resize(3, 2);
    EXPECT_EQ(canvas.Image().size(), QSize(3, 2));
    EXPECT_TRUE(Inked(canvas.Image()).empty());
}

// The canvas reuses its pixel memory across resizes; an image taken from it
// must still behave as a value: later drawing, white fills and resizes of the
// canvas leave the copy as it was, and every resize starts all white.
TEST(Canvas, ResizesStartWhiteAndLeaveEarlierCopiesAlone)
{
    ImageCanvas canvas;
    canvas.Resize(40, 30);
    canvas.FillRect(QRect(0, 0, 40, 30), clRed);
    canvas.SetPenColor(clBlue);
    canvas.MoveTo(0, 5);
    canvas.LineTo(40, 5);
    const QImage kept = canvas.Image();
    const QImage keptCopy = kept.copy();

    const QSize sizes[] = {{30, 20}, {40, 30}, {41, 31}, {8, 8}, {40, 30}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        canvas.Resize(size.width(), size.height());
        ASSERT_EQ(canvas.Image().size(), size);
        EXPECT_TRUE(Inked(canvas.Image()).empty());
        canvas.FillRect(QRect(QPoint(0, 0), size), 0x00C000);
        canvas.MoveTo(0, 1);
        canvas.LineTo(size.width(), 1);
        EXPECT_EQ(kept, keptCopy);
    }
    canvas.FillRect(QRect(0, 0, 40, 30), clWhite);
    EXPECT_TRUE(Inked(canvas.Image()).empty());

    // A white fill of a canvas just resized, then a line, then white again.
    canvas.Resize(12, 12);
    canvas.FillRect(QRect(0, 0, 12, 12), clWhite);
    canvas.MoveTo(0, 3);
    canvas.LineTo(12, 3);
    EXPECT_EQ(Inked(canvas.Image()).size(), 12u);
    canvas.FillRect(QRect(0, 0, 12, 12), clWhite);
    EXPECT_TRUE(Inked(canvas.Image()).empty());
}

// Runs of every colour, memset-able or not, along both axes and in parts.
TEST(Canvas, PartialFillsAndAxisLinesInAnyColour)
{
    const TColor colours[] = {clBlack, clWhite, 0x123456, 0x808080};
    for (const TColor colour : colours) {
        SCOPED_TRACE(colour);
        ImageCanvas canvas;
        canvas.Resize(10, 10);
        canvas.FillRect(QRect(QPoint(2, 3), QPoint(4, 4)), colour);
        canvas.SetPenColor(colour);
        canvas.MoveTo(9, 0);
        canvas.LineTo(9, 10);
        canvas.MoveTo(8, 9);
        canvas.LineTo(-1, 9);
        int painted = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                painted += canvas.Image().pixel(x, y) == RgbOf(colour) ? 1 : 0;
        EXPECT_EQ(painted, colour == clWhite ? 100 : 6 + 10 + 9);
    }
}

}  // namespace

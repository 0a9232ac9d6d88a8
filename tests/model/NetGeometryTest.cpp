/*
 * Checks the drawing of an envelope net, its rounding, its scale conversion and the boxes for the
 * postal code digits. The drawing tests run DrawEnvelopeNet into a RecordingRenderer and compare
 * the recorded calls with lists built by hand, in order, so a change in vertex order fails just as
 * a wrong coordinate does. Horizontal142x332 and Vertical120x235 hold the device coordinates for
 * 600 dots per inch with the origin at zero, and later tests reuse them, moved by Shifted. Some
 * tests read calls by fixed index, so an added or removed drawing call shifts those indices too.
 */
#include "model/NetGeometry.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "RecordingRenderer.h"

namespace {

using Calls = std::vector<RecordedCall>;
using Int64Limits = std::numeric_limits<std::int64_t>;

// Differs from black, so the test of the final pen colour can tell a drawn frame from one that was
// left out.
constexpr TColor kFrameColour = clRed;

// 600 dots per inch.
const float kScale600 = ToDrawingScale(600.0L / 25.4L);

// Expected call lists, written with the shapes' vertex orders.
void Outline(Calls& c, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    // Five calls: the last line returns to the start, so the rectangle is closed by an explicit
    // edge. The fixed indices used further down count on this length.
    c.insert(c.end(), {RecordedCall::Move(x1, y1), RecordedCall::Line(x2, y1),
                       RecordedCall::Line(x2, y2), RecordedCall::Line(x1, y2),
                       RecordedCall::Line(x1, y1)});
}

// Also five calls, but one move and four dashed edges. An edge is given by its start and end along
// its own axis, then its fixed coordinate on the other axis, then true if it runs along y. The
// last two edges run backwards, from x2 to x1 and from y2 to y1, because the outline is walked
// round in one direction.
void Dashed(Calls& c, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    c.insert(c.end(), {RecordedCall::Move(x1, y1), RecordedCall::Dash(x1, x2, y1, false),
                       RecordedCall::Dash(y1, y2, x2, true), RecordedCall::Dash(x2, x1, y2, false),
                       RecordedCall::Dash(y2, y1, x1, true)});
}

// Open polyline: unlike Outline it adds no line back to the first point. The flaps rely on this,
// as their fourth side is the fold already drawn by the dashed rectangle.
void Path(Calls& c, std::initializer_list<std::pair<std::int64_t, std::int64_t>> points)
{
    bool first = true;
    for (const auto& [x, y] : points) {
        c.push_back(first ? RecordedCall::Move(x, y) : RecordedCall::Line(x, y));
        first = false;
    }
}

// Uses a new recorder for each drawing, so no calls or pen colour carry over from an earlier one.
Calls Draw(std::int32_t W, std::int32_t H, Layout layout, float s, std::int64_t ox,
           std::int64_t oy, bool frame)
{
    RecordingRenderer r;
    DrawEnvelopeNet(r, W, H, layout, s, ox, oy, frame, kFrameColour);
    return r.calls;
}

// The worked examples at 600 dpi with the origin at (0, 0).
Calls Horizontal142x332(bool frame)
{
    // Coordinates are millimetres times about 23.622, rounded. With W = 142, W/2 = 71 gives
    // 1677.17, so 1677; 3W/2 = 213 gives 5031.50, so 5031; 2W + 10 = 294 gives 6944.88, so 6945.
    // In y, 15 gives 354 and H + 15 = 347 gives 8196.85, so 8197.
    Calls c;
    Outline(c, 0, 354, 1677, 8197);
    Outline(c, 5031, 354, 6709, 8197);
    Dashed(c, 1677, 354, 5031, 8197);
    Outline(c, 6709, 354, 6945, 8197);
    c.push_back(RecordedCall::Dash(354, 8197, 6709, true));   // the tab's fold
    Path(c, {{1677, 354}, {1913, 0}, {4795, 0}, {5031, 354}});
    Path(c, {{1677, 8197}, {1913, 8551}, {4795, 8551}, {5031, 8197}});
    // The frame comes last, so the list without it is simply the first 29 calls of the full one,
    // indices 0 to 28. The pen change is then call 29 and the first large box starts at call 30.
    if (!frame) {
        return c;
    }
    c.push_back(RecordedCall::Pen(kFrameColour));
    // The first box starts at 3W/2 - 56 = 157 mm, which is 3708.66 and so 3709; its top is at 28
    // mm, 661.42 and so 661. The second outline lies one pixel further in on each side, which
    // makes the three large boxes two pixels thick. The four small ones below get a single
    // outline.
    for (std::int64_t x : {3709, 3872, 4035}) {
        Outline(c, x, 661, x + 146, 862);
        Outline(c, x + 1, 662, x + 145, 861);
    }
    // Row 762 = rnd(761.5): the tie goes to the even neighbour.
    Path(c, {{4181, 762}, {4231, 762}});
    // This row is the rounded one plus 1, not a rounding of its own: the mean 761.5 + 1 = 762.5
    // would go to 762 and the two rows would fall together.
    Path(c, {{4181, 763}, {4231, 763}});
    for (std::int64_t x : {4230, 4390, 4550, 4710}) {
        Outline(c, x, 661, x + 139, 852);
    }
    return c;
}

Calls Vertical120x235(bool frame)
{
    // The same net with the axes exchanged. For W = 120 the folds lie at W/2 = 60 mm, 1417.32 and
    // so 1417, and at 3W/2 = 180 mm, 4251.97 and so 4252. The tab ends at 250 mm, 5905.51 and so
    // 5906.
    Calls c;
    Outline(c, 354, 0, 5906, 1417);
    Outline(c, 354, 4252, 5906, 5669);
    Dashed(c, 354, 1417, 5906, 4252);
    Outline(c, 354, 5669, 5906, 5906);
    c.push_back(RecordedCall::Dash(354, 5906, 5669, false));   // the tab's fold
    Path(c, {{354, 1417}, {0, 1654}, {0, 4016}, {354, 4252}});
    Path(c, {{5906, 1417}, {6260, 1654}, {6260, 4016}, {5906, 4252}});
    if (!frame) {
        return c;
    }
    c.push_back(RecordedCall::Pen(kFrameColour));
    // The boxes follow each other towards smaller y, and each is walked from its larger y to y -
    // 146, because the text direction runs up the sheet here. The hyphen bar's two lines therefore
    // stand side by side in x, at the mean of 661 and 862.
    for (std::int64_t y : {2723, 2560, 2397}) {
        Outline(c, 661, y, 862, y - 146);
        Outline(c, 662, y - 1, 861, y - 145);
    }
    Path(c, {{762, 2251}, {762, 2201}});
    Path(c, {{763, 2251}, {763, 2201}});
    for (std::int64_t y : {2202, 2042, 1882, 1722}) {
        Outline(c, 661, y, 852, y - 139);
    }
    return c;
}

// Moves every coordinate of a call list by a device offset.
Calls Shifted(Calls calls, std::int64_t dx, std::int64_t dy)
{
    for (RecordedCall& call : calls) {
        switch (call.op) {
        case RecordedCall::Op::MoveTo:
        case RecordedCall::Op::LineTo:
            call.a += dx;
            call.b += dy;
            break;
        // A dashed edge stores a and b along its own axis and c across it, so the flag decides
        // which offset each of them takes. Swapping them would only show in tests where dx and dy
        // differ.
        case RecordedCall::Op::DashedEdge:
            call.a += call.flag ? dy : dx;
            call.b += call.flag ? dy : dx;
            call.c += call.flag ? dx : dy;
            break;
        case RecordedCall::Op::SetPenColor:
            break;
        }
    }
    return calls;
}

void ExpectCalls(const Calls& actual, const Calls& expected)
{
    // Stops here on a length mismatch, since the loop indexes both lists. A fatal assertion leaves
    // only this helper, so the calling test still goes on to its next statement.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i], expected[i]) << "call " << i;
    }
}

TEST(Rnd, NearestWithTiesToEven)
{
    struct Case {
        long double value;
        std::int64_t want;
    };
    // Pairs such as 6.5 and 7.5, which go to 6 and 8, separate ties to even from rounding halves
    // up or away from zero. The values just beside 2.5 show that only an exact tie is treated so.
    const Case cases[] = {
        {6.5L, 6},     {7.5L, 8},     {-6.5L, -6},   {-7.5L, -8},   {0.5L, 0},
        {-0.5L, 0},    {1.5L, 2},     {761.5L, 762}, {762.5L, 762}, {2.4999999L, 2},
        {2.5000001L, 3}, {-2.5000001L, -3}, {0.0L, 0}, {-1677.165L, -1677},
        // 2^62 + 0.5 is held exactly and is a tie.
        {4611686018427387904.5L, 4611686018427387904},
        {4611686018427387905.5L, 4611686018427387906},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rnd(c.value), c.want) << static_cast<double>(c.value);
    }
}

TEST(Rnd, SaturatesOutsideInt64)
{
    const long double twoTo63 = 9223372036854775808.0L;
    EXPECT_EQ(Rnd(twoTo63), Int64Limits::max());
    EXPECT_EQ(Rnd(twoTo63 - 0.5L), Int64Limits::max());  // tie rounds up to 2^63
    // Half way between max - 2 + 1 and max, the tie goes to the even one, max - 1, and so stays in
    // range without saturating.
    EXPECT_EQ(Rnd(twoTo63 - 1.5L), Int64Limits::max() - 1);
    EXPECT_EQ(Rnd(-twoTo63), Int64Limits::min());
    EXPECT_EQ(Rnd(-twoTo63 - 1), Int64Limits::min());
    EXPECT_EQ(Rnd(1e30L), Int64Limits::max());
    EXPECT_EQ(Rnd(-1e30L), Int64Limits::min());
    EXPECT_EQ(Rnd(std::numeric_limits<long double>::infinity()), Int64Limits::max());
    EXPECT_EQ(Rnd(-std::numeric_limits<long double>::infinity()), Int64Limits::min());
    EXPECT_EQ(Rnd(std::numeric_limits<long double>::quiet_NaN()), 0);
}

TEST(Rnd, IgnoresTheFloatingPointRoundingMode)
{
    const int saved = std::fegetround();
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        // Volatile keeps the compiler from working out the results beforehand in the default
        // rounding mode, which would leave the changed mode untested.
        volatile long double tie = 6.5L;
        volatile long double above = 6.7L;
        const std::int64_t atTie = Rnd(tie);
        const std::int64_t atAbove = Rnd(above);
        const std::int64_t negative = Rnd(-above);
        // The saved mode is put back before the checks, so neither they nor the next test run
        // under a changed one.
        std::fesetround(saved);
        EXPECT_EQ(atTie, 6) << mode;
        EXPECT_EQ(atAbove, 7) << mode;
        EXPECT_EQ(negative, -7) << mode;
    }
}

TEST(ToDrawingScale, RoundsToFloat)
{
    // 600 / 25.4 is 23.6220472440..., and the nearest float is slightly larger. The expected
    // coordinates above are built on this float value.
    EXPECT_EQ(kScale600, 23.622047424316406f);
    EXPECT_EQ(ToDrawingScale(0.1L), 0.1f);
    // Finite values beyond the float range stop at the largest finite float with their sign, and
    // do not become infinite. NaN becomes zero.
    EXPECT_EQ(ToDrawingScale(1e300L), std::numeric_limits<float>::max());
    EXPECT_EQ(ToDrawingScale(-1e300L), -std::numeric_limits<float>::max());
    EXPECT_EQ(ToDrawingScale(std::numeric_limits<long double>::quiet_NaN()), 0.0f);
}

TEST(LayoutForFitCode, OnlyCodeOneIsHorizontal)
{
    EXPECT_EQ(LayoutForFitCode(1), Layout::Horizontal);
    for (std::int32_t code : {0, 2, 3}) {
        EXPECT_EQ(LayoutForFitCode(code), Layout::Vertical) << code;
    }
}

TEST(Shapes, VertexOrders)
{
    RecordingRenderer r;
    OutlineRect(r, 1, 2, 3, 4);
    DashedRect(r, 5, 6, 7, 8);
    // The horizontal flap takes four x values and then the fold's y and the outer y; the vertical
    // one takes its two x values first and then four y values. All arguments differ, so a swapped
    // pair shows up.
    HorizontalFlap(r, 10, 11, 12, 13, 14, 15);
    VerticalFlap(r, 20, 21, 22, 23, 24, 25);
    const Calls expected = {
        RecordedCall::Move(1, 2),  RecordedCall::Line(3, 2),  RecordedCall::Line(3, 4),
        RecordedCall::Line(1, 4),  RecordedCall::Line(1, 2),
        RecordedCall::Move(5, 6),  RecordedCall::Dash(5, 7, 6, false),
        RecordedCall::Dash(6, 8, 7, true), RecordedCall::Dash(7, 5, 8, false),
        RecordedCall::Dash(8, 6, 5, true),
        RecordedCall::Move(10, 14), RecordedCall::Line(11, 15), RecordedCall::Line(12, 15),
        RecordedCall::Line(13, 14),
        RecordedCall::Move(20, 22), RecordedCall::Line(21, 23), RecordedCall::Line(21, 24),
        RecordedCall::Line(20, 25),
    };
    ExpectCalls(r.calls, expected);
}

TEST(DrawEnvelopeNet, Horizontal142x332At600Dpi)
{
    ExpectCalls(Draw(142, 332, Layout::Horizontal, kScale600, 0, 0, true),
                Horizontal142x332(true));
    ExpectCalls(Draw(142, 332, Layout::Horizontal, kScale600, 0, 0, false),
                Horizontal142x332(false));
}

TEST(DrawEnvelopeNet, Vertical120x235At600Dpi)
{
    ExpectCalls(Draw(120, 235, Layout::Vertical, kScale600, 0, 0, true),
                Vertical120x235(true));
    ExpectCalls(Draw(120, 235, Layout::Vertical, kScale600, 0, 0, false),
                Vertical120x235(false));
}

TEST(DrawEnvelopeNet, PenEndsInFrameColourOrBlack)
{
    for (Layout layout : {Layout::Horizontal, Layout::Vertical}) {
        RecordingRenderer withFrame;
        DrawEnvelopeNet(withFrame, 142, 332, layout, kScale600, 0, 0, true, kFrameColour);
        EXPECT_EQ(withFrame.pen, kFrameColour);

        // The back halves take the pen as found; nothing but the dashed
        // edges changes it when the frame is off.
        RecordingRenderer withoutFrame;
        // Starts from a colour that is neither black nor the frame's. The pen still ends black
        // although no SetPenColor call is recorded, so the recorder changes its pen on a dashed
        // edge without listing a separate call.
        withoutFrame.pen = clBlue;
        DrawEnvelopeNet(withoutFrame, 142, 332, layout, kScale600, 0, 0, false, kFrameColour);
        EXPECT_EQ(withoutFrame.pen, clBlack);
        for (const RecordedCall& call : withoutFrame.calls) {
            EXPECT_NE(call.op, RecordedCall::Op::SetPenColor);
        }
    }
}

TEST(DrawEnvelopeNet, OriginMovesEveryCoordinateEvenWhenHuge)
{
    // About the largest origin a 32-bit millimetre offset gives at 2400 dpi.
    const std::int64_t far = 202894254968;  // 2147483647 x 94.48
    struct Case {
        std::int64_t ox;
        std::int64_t oy;
    };
    // Even offsets only: an odd one moves the hyphen bar's tie (see below).
    for (const Case& o : {Case{far, far}, Case{-far, far}, Case{-far, -far}, Case{4, -8}}) {
        SCOPED_TRACE(testing::Message() << o.ox << ", " << o.oy);
        ExpectCalls(Draw(142, 332, Layout::Horizontal, kScale600, o.ox, o.oy, true),
                    Shifted(Horizontal142x332(true), o.ox, o.oy));
        ExpectCalls(Draw(120, 235, Layout::Vertical, kScale600, o.ox, o.oy, true),
                    Shifted(Vertical120x235(true), o.ox, o.oy));
    }
}

TEST(DrawEnvelopeNet, HyphenBarRoundsTheMeanOfDeviceCoordinates)
{
    // Moved by one pixel, the boxes' edges 662 and 863 average to 762.5,
    // which rounds to 762 again: the bar stays where it was.
    const Calls horizontal = Draw(142, 332, Layout::Horizontal, kScale600, 0, 1, true);
    ASSERT_EQ(horizontal.size(), Horizontal142x332(true).size());
    // Calls 60 to 63 are the bar's two lines: 29 for the net, one for the pen and 30 for the three
    // large boxes come before them. The small boxes start at 64.
    EXPECT_EQ(horizontal[60], RecordedCall::Move(4181, 762));
    EXPECT_EQ(horizontal[63], RecordedCall::Line(4231, 763));
    EXPECT_EQ(horizontal[65], RecordedCall::Line(4369, 662));  // first small box moved

    const Calls vertical = Draw(120, 235, Layout::Vertical, kScale600, 3, 0, true);
    ASSERT_EQ(vertical.size(), Vertical120x235(true).size());
    // Here the bar does move, by 2 for an offset of 3: the mean 764.5 goes to 764, where the
    // unmoved 761.5 had gone to 762.
    EXPECT_EQ(vertical[60], RecordedCall::Move(764, 2251));  // mean of 664 and 865
    EXPECT_EQ(vertical[63], RecordedCall::Line(765, 2201));
}

TEST(DrawEnvelopeNet, LargeScaleAndSizeStayExactIn64Bits)
{
    // 1e9 is exact as a float; every net coordinate is a whole multiple.
    const float s = 1e9f;
    // The largest W is odd, so W/2 must keep its half: 1073741823.5 x 1e9. Also 2W + 10 no longer
    // fits in 32 bits, so the sums must be formed in a wider type.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const Calls calls = Draw(big, big, Layout::Horizontal, s, 0, 0, true);
    ASSERT_GE(calls.size(), 30u);
    const std::int64_t xb = 1073741823500000000;  // s x W/2
    const std::int64_t yb = 15000000000;
    const std::int64_t yc = 2147483662000000000;  // s x (H + 15)
    EXPECT_EQ(calls[0], RecordedCall::Move(0, yb));
    EXPECT_EQ(calls[1], RecordedCall::Line(xb, yb));
    EXPECT_EQ(calls[2], RecordedCall::Line(xb, yc));
    // Glue tab to 2W + 10 = 4294967304 mm.
    EXPECT_EQ(calls[16], RecordedCall::Line(4294967304000000000, yb));
    // Bottom flap's outer edge from W/2 + 10 at H + 30.
    EXPECT_EQ(calls[26], RecordedCall::Line(1073741833500000000, 2147483677000000000));
    // First large box: s x (3W/2 - 56 - 0.7f) rounded to 64 bits, then the gap.
    EXPECT_EQ(calls[30], RecordedCall::Move(3221225414500000000, 28000000000));
}

TEST(DrawEnvelopeNet, SaturatesInsteadOfOverflowing)
{
    const std::int64_t max = Int64Limits::max();
    const std::int64_t min = Int64Limits::min();
    const float huge = std::numeric_limits<float>::max();
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();

    // The origin's y is only 5 below the limit, so adding the scaled 15 mm must stop at max and
    // not wrap round. At x = 0 the scale adds nothing and the origin's 5 comes through unchanged.
    const Calls up = Draw(big, big, Layout::Horizontal, huge, 5, max - 5, true);
    ASSERT_FALSE(up.empty());
    EXPECT_EQ(up[0], RecordedCall::Move(5, max));  // X(0) is the origin itself
    EXPECT_EQ(up[1], RecordedCall::Line(max, max));

    // A negative scale drives the net towards the lower limit. The first vertex is at x = 15 mm,
    // which saturates to min, and at y = 0, which stays on the origin.
    const Calls down = Draw(big, big, Layout::Vertical, -huge, min + 5, 0, true);
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down[0], RecordedCall::Move(min, 0));
    EXPECT_EQ(down[1], RecordedCall::Line(min, 0));
    EXPECT_EQ(down[2], RecordedCall::Line(min, min));

    // An infinite scale still leaves the origin where it is.
    const Calls infinite =
        Draw(142, 332, Layout::Vertical, std::numeric_limits<float>::infinity(), 9, 9, false);
    ASSERT_FALSE(infinite.empty());
    // Zero times infinity is NaN in floating point, yet a net coordinate of 0 has to land on the
    // origin: here y of the first vertex, and below x of the flap's outer edge.
    EXPECT_EQ(infinite[0], RecordedCall::Move(max, 9));
    EXPECT_EQ(infinite[22], RecordedCall::Line(9, max));  // top flap's outer edge
}

// A scale of its own per axis: with both equal it is the one-scale net call
// for call; otherwise every x follows sx and every y follows sy.
TEST(DrawEnvelopeNet, ScalePerAxis)
{
    for (Layout layout : {Layout::Horizontal, Layout::Vertical}) {
        RecordingRenderer same;
        DrawEnvelopeNet(same, 142, 332, layout, kScale600, kScale600, 3, 4, true, kFrameColour);
        EXPECT_EQ(same.calls, Draw(142, 332, layout, kScale600, 3, 4, true));

        // The two factors lie about half a percent below and above the common scale, roughly
        // 23.505 and 23.741, so mixing up the axes changes the coordinates.
        const float sx = ToDrawingScale(kScale600 * 10000.0L / 10050);
        const float sy = ToDrawingScale(kScale600 * 10000.0L / 9950);
        RecordingRenderer both;
        DrawEnvelopeNet(both, 142, 332, layout, sx, sy, 0, 0, true, kFrameColour);
        // One drawing at sx and one at sy serve as references. The order of calls does not depend
        // on the scale, so the call at the same index gives the expected x from the first and the
        // expected y from the second.
        const Calls xs = Draw(142, 332, layout, sx, 0, 0, true);
        const Calls ys = Draw(142, 332, layout, sy, 0, 0, true);
        ASSERT_EQ(both.calls.size(), xs.size());
        for (std::size_t i = 0; i < xs.size(); ++i) {
            SCOPED_TRACE(i);
            const RecordedCall& c = both.calls[i];
            if (c.op == RecordedCall::Op::MoveTo || c.op == RecordedCall::Op::LineTo) {
                EXPECT_EQ(c.a, xs[i].a);
                EXPECT_EQ(c.b, ys[i].b);
            } else if (c.op == RecordedCall::Op::DashedEdge) {
                const bool alongY = c.flag;
                // Along y, the start a is a y value and the fixed coordinate c is an x value;
                // along x it is the other way round. The references are chosen to match.
                EXPECT_EQ(c.a, alongY ? ys[i].a : xs[i].a);
                EXPECT_EQ(c.c, alongY ? xs[i].c : ys[i].c);
            }
        }
    }
}

}  // namespace

namespace {

// The boxes that an address's postal code is written into are the drawn ones.
TEST(PostalCodeFrameBoxes, AreTheBoxesTheFrameDraws)
{
    // Each box is left, top, right, bottom. These are the outer outlines of the drawn frame: the
    // first is 3709 to 3709 + 146 across and 661 to 862 down.
    const std::array<FrameBox, 7> horizontal =
        PostalCodeFrameBoxes(142, Layout::Horizontal, kScale600, kScale600, 0, 0);
    const std::array<FrameBox, 7> expectedHorizontal{{{3709, 661, 3855, 862},
                                                      {3872, 661, 4018, 862},
                                                      {4035, 661, 4181, 862},
                                                      {4230, 661, 4369, 852},
                                                      {4390, 661, 4529, 852},
                                                      {4550, 661, 4689, 852},
                                                      {4710, 661, 4849, 852}}};
    EXPECT_EQ(horizontal, expectedHorizontal);

    const std::array<FrameBox, 7> vertical =
        PostalCodeFrameBoxes(120, Layout::Vertical, kScale600, kScale600, 0, 0);
    // The order of digits is kept, so y falls from box to box, but within a box the smaller y
    // comes first although the outline is drawn from the larger: 2723 - 146 = 2577 is the top of
    // the first one.
    const std::array<FrameBox, 7> expectedVertical{{{661, 2577, 862, 2723},
                                                    {661, 2414, 862, 2560},
                                                    {661, 2251, 862, 2397},
                                                    {661, 2063, 852, 2202},
                                                    {661, 1903, 852, 2042},
                                                    {661, 1743, 852, 1882},
                                                    {661, 1583, 852, 1722}}};
    EXPECT_EQ(vertical, expectedVertical);

    // The origin moves them whole.
    const std::array<FrameBox, 7> moved =
        PostalCodeFrameBoxes(120, Layout::Vertical, kScale600, kScale600, 10, -20);
    EXPECT_EQ(moved[0], (FrameBox{671, 2557, 872, 2703}));
}

}  // namespace

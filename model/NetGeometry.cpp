/*
 * Turns an envelope's size in millimetres into the pen calls that draw its net on a NetRenderer,
 * with the postal-code frame on top if wanted. DrawEnvelopeNet sets up one Axis across and one
 * down, which scale a length, round it once and add the origin, and then draws panels, tab and
 * flaps from those coordinates. The frame's boxes come from the functions that
 * PostalCodeFrameBoxes also uses, so a caller asking for their places gets the pixels that are
 * drawn. Sums of coordinates saturate at the ends of int64. The order of pen calls matters,
 * because a dashed edge starts where the previous call left the pen.
 */
#include "model/NetGeometry.h"

#include <array>
#include <cmath>
#include <limits>

#include "model/EnvUnit.h"

namespace {

using Int64Limits = std::numeric_limits<std::int64_t>;

// 2^63 is exact in long double; every value below it and not below -2^63
// converts to int64 without overflow.
constexpr long double kTwoTo63 = 9223372036854775808.0L;

// Device coordinates saturate at the ends of int64 instead of wrapping, so
// no scale or origin can overflow.
std::int64_t Add(std::int64_t a, std::int64_t b)
{
    // The test comes before the sum because signed overflow is undefined; with b positive, max - b
    // cannot overflow itself.
    if (b > 0 && a > Int64Limits::max() - b) {
        return Int64Limits::max();
    }
    if (b < 0 && a < Int64Limits::min() - b) {
        return Int64Limits::min();
    }
    return a + b;
}

std::int64_t Sub(std::int64_t a, std::int64_t b)
{
    // The smallest int64 has no negation, so a - b is formed as a + max + 1: a = -5 gives max - 4,
    // and a >= 0 ends at max.
    if (b == Int64Limits::min()) {
        return Add(Add(a, Int64Limits::max()), 1);
    }
    return Add(a, -b);
}

// The mean of two device coordinates, ties to even, without forming a sum
// that could overflow.
std::int64_t Mean(std::int64_t a, std::int64_t b)
{
    // The shifts round each half down, for negative values too, and rest counts the odd inputs. 3
    // and 4 give half 3 and rest 1, and as 3 is odd the tie goes up to 4; 5 and 8 give half 6,
    // which is even and stays.
    const std::int64_t half = (a >> 1) + (b >> 1);
    const std::int64_t rest = (a & 1) + (b & 1);
    if (rest == 2 || (rest == 1 && (half & 1) != 0)) {
        return half + 1;
    }
    return half;
}

// The postal-code frame's sizes in millimetres, held as 32-bit floats.
constexpr float kFrameDistance = 13.0f;
// Measured back from the panel edge that the boxes run towards: x = 1.5 W in the horizontal
// layout, y = W / 2 in the vertical one.
constexpr float kFrameLead = 56.0f;
constexpr float kLargeBoxWidth = 6.2f;
constexpr float kLargeBoxGap = 0.7f;
constexpr float kLargeBoxHeight = 8.5f;
constexpr float kSmallBoxWidth = 5.9f;
constexpr float kSmallBoxGap = 0.9f;
constexpr float kSmallBoxHeight = 8.1f;
// Comes on top of a small gap, so the third and fourth boxes stand 1.2 + 0.9 = 2.1 mm apart before
// rounding, the length of the bar drawn between them.
constexpr long double kHyphenGap = 1.2L;
constexpr int kLargeBoxCount = 3;
constexpr int kSmallBoxCount = 4;
constexpr long double kFlapInset = 10;

// Millimetres to device pixels along one axis: every value is formed in
// millimetres first and rounded once.
class Axis {
public:
    Axis(float s, std::int64_t origin) : scale_(s), origin_(origin) {}
    // The origin is added after rounding, so moving it shifts the drawing by whole pixels and,
    // short of saturation, leaves the sizes alone.
    std::int64_t At(long double mm) const { return Add(Size(mm), origin_); }
    std::int64_t Size(long double mm) const { return Rnd(scale_ * mm); }

private:
    long double scale_;
    std::int64_t origin_;
};

// The boxes by the frame's own rounding: each gap and width rounded by
// itself, the positions advancing in device pixels.
std::array<FrameBox, 7> HorizontalFrameBoxes(long double w, const Axis& ax, const Axis& ay)
{
    const std::int64_t t = ay.At(kFlapDepth + kFrameDistance);
    const std::int64_t b = Add(t, ay.Size(kLargeBoxHeight));
    const std::int64_t b4 = Add(t, ay.Size(kSmallBoxHeight));

    // The start lies one gap before the first box because the loop adds the gap first. With W =
    // 220, scale 1 and origin 0, lead is 330 - 56 - 0.7 = 273.3 and x becomes 273; the gap rounds
    // to 1 and the width to 6, so the large boxes span 274 to 280, 281 to 287 and 288 to 294.
    long double lead = 1.5L * w;
    lead -= kFrameLead;
    lead -= kLargeBoxGap;
    std::int64_t x = ax.At(lead);

    std::array<FrameBox, 7> boxes;
    for (int i = 0; i < kLargeBoxCount; ++i) {
        x = Add(x, ax.Size(kLargeBoxGap));
        const std::int64_t x2 = Add(x, ax.Size(kLargeBoxWidth));
        boxes[static_cast<std::size_t>(i)] = {x, t, x2, b};
        x = x2;
    }
    // The next loop adds a small gap to this one: in the example above, 294 + 1 + 1 puts the
    // fourth box at 296.
    x = Add(x, ax.Size(kHyphenGap));
    for (int i = kLargeBoxCount; i < kLargeBoxCount + kSmallBoxCount; ++i) {
        x = Add(x, ax.Size(kSmallBoxGap));
        const std::int64_t x2 = Add(x, ax.Size(kSmallBoxWidth));
        boxes[static_cast<std::size_t>(i)] = {x, t, x2, b4};
        x = x2;
    }
    return boxes;
}

std::array<FrameBox, 7> VerticalFrameBoxes(long double w, const Axis& ax, const Axis& ay)
{
    const std::int64_t l = ax.At(kFlapDepth + kFrameDistance);
    const std::int64_t rt = Add(l, ax.Size(kLargeBoxHeight));
    const std::int64_t r4 = Add(l, ax.Size(kSmallBoxHeight));

    // Here W runs down the sheet and the boxes climb from this point. With W = 220, scale 1 and
    // origin 0, y starts at 166, the gap brings it to 165 and the first box spans 159 to 165. The
    // new y2 is the smaller value, so it is stored as top.
    std::int64_t y = ay.At(w / 2 + kFrameLead);
    std::array<FrameBox, 7> boxes;
    for (int i = 0; i < kLargeBoxCount; ++i) {
        y = Sub(y, ay.Size(kLargeBoxGap));
        const std::int64_t y2 = Sub(y, ay.Size(kLargeBoxWidth));
        boxes[static_cast<std::size_t>(i)] = {l, y2, rt, y};
        y = y2;
    }
    y = Sub(y, ay.Size(kHyphenGap));
    for (int i = kLargeBoxCount; i < kLargeBoxCount + kSmallBoxCount; ++i) {
        y = Sub(y, ay.Size(kSmallBoxGap));
        const std::int64_t y2 = Sub(y, ay.Size(kSmallBoxWidth));
        boxes[static_cast<std::size_t>(i)] = {l, y2, r4, y};
        y = y2;
    }
    return boxes;
}

void DrawHorizontalFrame(NetRenderer& r, long double w, const Axis& ax, const Axis& ay)
{
    const std::array<FrameBox, 7> boxes = HorizontalFrameBoxes(w, ax, ay);
    for (int i = 0; i < kLargeBoxCount; ++i) {
        const FrameBox& box = boxes[static_cast<std::size_t>(i)];
        OutlineRect(r, box.left, box.top, box.right, box.bottom);
        // A second outline one pixel further in makes the lines of the large boxes two pixels
        // thick; the small boxes get a single outline.
        OutlineRect(r, Add(box.left, 1), Add(box.top, 1), Sub(box.right, 1), Sub(box.bottom, 1));
    }

    const FrameBox& third = boxes[kLargeBoxCount - 1];
    const std::int64_t x = third.right;
    // The bar is placed from the finished third box, not from millimetres, so it stays attached to
    // that box however the rounding fell. Two lines one pixel apart give it its thickness.
    const std::int64_t m = Mean(third.top, third.bottom);
    const std::int64_t bar = ax.Size(kSmallBoxGap + kHyphenGap);
    r.MoveTo(x, m);
    r.LineTo(Add(x, bar), m);
    r.MoveTo(x, Add(m, 1));
    r.LineTo(Add(x, bar), Add(m, 1));

    for (int i = kLargeBoxCount; i < kLargeBoxCount + kSmallBoxCount; ++i) {
        const FrameBox& box = boxes[static_cast<std::size_t>(i)];
        OutlineRect(r, box.left, box.top, box.right, box.bottom);
    }
}

// The boxes run towards smaller y, each outline drawn from its lower edge.
void DrawVerticalFrame(NetRenderer& r, long double w, const Axis& ax, const Axis& ay)
{
    const std::array<FrameBox, 7> boxes = VerticalFrameBoxes(w, ax, ay);
    for (int i = 0; i < kLargeBoxCount; ++i) {
        const FrameBox& box = boxes[static_cast<std::size_t>(i)];
        // With bottom passed as y1 the outline starts at the lower left corner, so moving the
        // inner one inwards means subtracting from bottom and adding to top.
        OutlineRect(r, box.left, box.bottom, box.right, box.top);
        OutlineRect(r, Add(box.left, 1), Sub(box.bottom, 1), Sub(box.right, 1), Add(box.top, 1));
    }

    const FrameBox& third = boxes[kLargeBoxCount - 1];
    const std::int64_t y = third.top;
    const std::int64_t m = Mean(third.left, third.right);
    const std::int64_t bar = ay.Size(kSmallBoxGap + kHyphenGap);
    r.MoveTo(m, y);
    r.LineTo(m, Sub(y, bar));
    r.MoveTo(Add(m, 1), y);
    r.LineTo(Add(m, 1), Sub(y, bar));

    for (int i = kLargeBoxCount; i < kLargeBoxCount + kSmallBoxCount; ++i) {
        const FrameBox& box = boxes[static_cast<std::size_t>(i)];
        OutlineRect(r, box.left, box.bottom, box.right, box.top);
    }
}

}  // namespace

std::int64_t Rnd(long double value)
{
    // This has to come first: every comparison with NaN is false, so it would pass both range
    // checks and reach a conversion that is undefined for it.
    if (std::isnan(value)) {
        return 0;  // only an infinite scale times zero gets here
    }
    if (value >= kTwoTo63) {
        return Int64Limits::max();
    }
    if (value < -kTwoTo63) {
        return Int64Limits::min();
    }
    // Truncation and the fraction v - floor(v) are exact, so the result does
    // not depend on the current rounding mode.
    std::int64_t below = static_cast<std::int64_t>(value);
    // Truncation goes towards zero, so a negative value with a fraction needs one step down to
    // reach its floor. For -2.5 it gives -2, below becomes -3, and as -3 is odd the tie goes up to
    // -2; 2.5 has below 2 and stays at 2.
    if (static_cast<long double>(below) > value) {
        --below;
    }
    const long double fraction = value - static_cast<long double>(below);
    if (fraction > 0.5L || (fraction == 0.5L && (below & 1) != 0)) {
        // Where long double has a 64-bit mantissa, 2^63 - 0.5 gets here: below is then the int64
        // maximum, which is odd, and adding 1 would overflow.
        return below == Int64Limits::max() ? below : below + 1;
    }
    return below;
}

// The result is finite for every input: NaN becomes 0, which makes every Axis size zero, and
// infinities become the largest float of their sign.
float ToDrawingScale(long double value)
{
    constexpr long double kMax = std::numeric_limits<float>::max();
    if (std::isnan(value)) {
        return 0.0f;
    }
    // Out of the float range the conversion would be undefined.
    if (value > kMax) {
        return std::numeric_limits<float>::max();
    }
    if (value < -kMax) {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

// Ends where it began, with the pen at (x1, y1), and DrawEnvelopeNet builds on that for the tab's
// fold line. LineTo leaves out its end pixel, so each corner is set by the side that starts there.
void OutlineRect(NetRenderer& r, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                 std::int64_t y2)
{
    r.MoveTo(x1, y1);
    r.LineTo(x2, y1);
    r.LineTo(x2, y2);
    r.LineTo(x1, y2);
    r.LineTo(x1, y1);
}

// Goes round in one direction, so for x1 < x2 and y1 < y2 the last two edges run from the larger
// coordinate to the smaller. Each edge starts where the one before ended, so a renderer has to
// move its position along.
void DashedRect(NetRenderer& r, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                std::int64_t y2)
{
    r.MoveTo(x1, y1);
    r.DashedEdge(x1, x2, y1, false);
    r.DashedEdge(y1, y2, x2, true);
    r.DashedEdge(x2, x1, y2, false);
    r.DashedEdge(y2, y1, x1, true);
}

// The base from (bx2, by) back to (bx1, by) is left open, because it is a fold and DashedRect
// draws it as a side of the front panel.
void HorizontalFlap(NetRenderer& r, std::int64_t bx1, std::int64_t tx1, std::int64_t tx2,
                    std::int64_t bx2, std::int64_t by, std::int64_t ty)
{
    r.MoveTo(bx1, by);
    r.LineTo(tx1, ty);
    r.LineTo(tx2, ty);
    r.LineTo(bx2, by);
}

void VerticalFlap(NetRenderer& r, std::int64_t bx, std::int64_t tx, std::int64_t by1,
                  std::int64_t ty1, std::int64_t ty2, std::int64_t by2)
{
    r.MoveTo(bx, by1);
    r.LineTo(tx, ty1);
    r.LineTo(tx, ty2);
    r.LineTo(bx, by2);
}

void DrawEnvelopeNet(NetRenderer& renderer, std::int32_t W, std::int32_t H, Layout layout,
                     float s, std::int64_t ox, std::int64_t oy, bool frame, TColor frameColor)
{
    DrawEnvelopeNet(renderer, W, H, layout, s, s, ox, oy, frame, frameColor);
}

void DrawEnvelopeNet(NetRenderer& renderer, std::int32_t W, std::int32_t H, Layout layout,
                     float sx, float sy, std::int64_t ox, std::int64_t oy, bool frame,
                     TColor frameColor)
{
    // Every millimetre value below is exact in long double, and so is its
    // product with a 32-bit float scale.
    const long double w = W;
    const long double h = H;
    const long double halfW = w / 2;
    const long double threeHalvesW = 1.5L * w;
    const long double flap = kFlapDepth;
    const Axis ax(sx, ox);
    const Axis ay(sy, oy);

    if (layout == Layout::Horizontal) {
        const std::int64_t xa = ox;
        const std::int64_t xb = ax.At(halfW);
        const std::int64_t xc = ax.At(threeHalvesW);
        const std::int64_t xd = ax.At(2 * w);
        const std::int64_t xe = ax.At(2 * w + kGlueTab);
        // The flaps narrow by 10 mm at each end: with W = 220 the base runs from 110 to 330 mm and
        // the outer edge from 120 to 320 mm.
        const std::int64_t xf = ax.At(halfW + kFlapInset);
        const std::int64_t xg = ax.At(threeHalvesW - kFlapInset);
        const std::int64_t ya = oy;
        const std::int64_t yb = ay.At(flap);
        const std::int64_t yc = ay.At(h + flap);
        const std::int64_t yd = ay.At(h + 2 * flap);

        OutlineRect(renderer, xa, yb, xb, yc);
        OutlineRect(renderer, xc, yb, xd, yc);
        DashedRect(renderer, xb, yb, xc, yc);
        OutlineRect(renderer, xd, yb, xe, yc);
        // The tab folds against the second back half: its shared edge is a
        // fold line, drawn from the corner where the outline left the pen.
        renderer.DashedEdge(yb, yc, xd, true);
        HorizontalFlap(renderer, xb, xf, xg, xc, yb, ya);
        HorizontalFlap(renderer, xb, xf, xg, xc, yc, yd);
        if (frame) {
            // The frame comes last because the pen colour is not set back here. LayerRenderer also
            // depends on this order, as it files the strokes that follow a colour change under the
            // frame.
            renderer.SetPenColor(frameColor);
            DrawHorizontalFrame(renderer, w, ax, ay);
        }
        return;
    }

    // The same net with the axes exchanged: H and the flaps run along x, W and the tab along y.
    // The scales stay with the sheet's directions, so sx applies to H here.
    const std::int64_t ua = ox;
    const std::int64_t ub = ax.At(flap);
    const std::int64_t uc = ax.At(h + flap);
    const std::int64_t ud = ax.At(h + 2 * flap);
    const std::int64_t va = oy;
    const std::int64_t vb = ay.At(halfW);
    const std::int64_t vc = ay.At(threeHalvesW);
    const std::int64_t vd = ay.At(2 * w);
    const std::int64_t ve = ay.At(2 * w + kGlueTab);
    const std::int64_t vf = ay.At(halfW + kFlapInset);
    const std::int64_t vg = ay.At(threeHalvesW - kFlapInset);

    OutlineRect(renderer, ub, va, uc, vb);
    OutlineRect(renderer, ub, vc, uc, vd);
    DashedRect(renderer, ub, vb, uc, vc);
    OutlineRect(renderer, ub, vd, uc, ve);
    renderer.DashedEdge(ub, uc, vd, false);
    VerticalFlap(renderer, ub, ua, vb, vf, vg, vc);
    VerticalFlap(renderer, uc, ud, vb, vf, vg, vc);
    if (frame) {
        renderer.SetPenColor(frameColor);
        DrawVerticalFrame(renderer, w, ax, ay);
    }
}

// H is not needed, since the boxes' places follow from W, the flap depth and the frame's own
// sizes.
std::array<FrameBox, 7> PostalCodeFrameBoxes(std::int32_t W, Layout layout, float sx, float sy,
                                             std::int64_t ox, std::int64_t oy)
{
    const Axis ax(sx, ox);
    const Axis ay(sy, oy);
    return layout == Layout::Horizontal ? HorizontalFrameBoxes(W, ax, ay)
                                        : VerticalFrameBoxes(W, ax, ay);
}

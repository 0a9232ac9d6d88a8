/*
 * Works out how an envelope's flat net folds, so that a point or rectangle on the finished front
 * or back can be traced to the net and the other way round. Net points pass through canonical
 * coordinates, where both layouts put the front panel at the same place, and from there through a
 * map for each part onto its face. Fold follows that path; Unfold runs it in reverse, trying the
 * outermost part first; Place uses both to set a rectangle on a single part.
 */
#include "model/FoldModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "model/EnvUnit.h"

namespace {

// How far each flap's outer edge is set in from the front panel's corners.
constexpr double kFlapInset = 10;

double Cross(MmPoint o, MmPoint a, MmPoint b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside or on the border of a convex outline, whichever way it turns.
bool InConvex(const std::vector<MmPoint>& outline, MmPoint p, bool strict)
{
    // The point is outside when it lies on different sides of two edges. With strict, lying on the
    // line of an edge is already a no, so a border point counts as outside.
    bool positive = false;
    bool negative = false;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const double c = Cross(outline[i], outline[(i + 1) % outline.size()], p);
        if (c > 0)
            positive = true;
        else if (c < 0)
            negative = true;
        else if (strict)
            return false;
    }
    return !(positive && negative);
}

std::vector<MmPoint> Corners(const MmRect& r)
{
    return {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
}

// Whether two convex outlines share more than their borders: no axis of
// either separates them.
bool Overlap(const std::vector<MmPoint>& a, const std::vector<MmPoint>& b)
{
    for (const auto* shape : {&a, &b}) {
        for (std::size_t i = 0; i < shape->size(); ++i) {
            const MmPoint p = (*shape)[i];
            const MmPoint q = (*shape)[(i + 1) % shape->size()];
            const MmPoint normal{q.y - p.y, p.x - q.x};
            auto project = [&](const std::vector<MmPoint>& s, double& low, double& high) {
                low = std::numeric_limits<double>::infinity();
                high = -low;
                for (const MmPoint& v : s) {
                    const double d = normal.x * v.x + normal.y * v.y;
                    low = std::min(low, d);
                    high = std::max(high, d);
                }
            };
            double aLow = 0, aHigh = 0, bLow = 0, bHigh = 0;
            project(a, aLow, aHigh);
            project(b, bLow, bHigh);
            // Equal ends mean a shared border, which does not count as overlap: spans 0..15 and
            // 15..30 are apart.
            if (aHigh <= bLow || bHigh <= aLow)
                return false;
        }
    }
    return true;
}

double PointToSegment(MmPoint p, const MmSegment& s)
{
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    const double length2 = dx * dx + dy * dy;
    // The foot of the perpendicular as a share of the segment, held to 0..1 so that a point past
    // an end is measured to that end. A segment of no length keeps 0.
    double t = 0;
    if (length2 > 0)
        t = std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - (s.from.x + t * dx), p.y - (s.from.y + t * dy));
}

double PointToRect(MmPoint p, const MmRect& r)
{
    // Each difference is 0 between its two sides. For a rectangle 0..10 both ways, the point (13,
    // 14) gives 3 and 4, so 5.
    const double dx = std::max({r.left - p.x, 0.0, p.x - r.right});
    const double dy = std::max({r.top - p.y, 0.0, p.y - r.bottom});
    return std::hypot(dx, dy);
}

// Whether the segment meets the closed rectangle (Liang-Barsky clipping).
bool Crosses(const MmSegment& s, const MmRect& r)
{
    double t0 = 0;
    double t1 = 1;
    const double dx = s.to.x - s.from.x;
    const double dy = s.to.y - s.from.y;
    // t0..t1 is the stretch of the segment still inside. Negative p means entering across that
    // side, positive p leaving. From (-5, 5) to (15, 5) against 0..10 both ways, the left side
    // raises t0 to 0.25 and the right side lowers t1 to 0.75: they meet.
    const std::array<double, 4> p{-dx, dx, -dy, dy};
    const std::array<double, 4> q{s.from.x - r.left, r.right - s.from.x, s.from.y - r.top,
                                  r.bottom - s.from.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

double SegmentToRect(const MmSegment& s, const MmRect& r)
{
    if (Crosses(s, r))
        return 0;
    // Two convex shapes that do not meet are nearest at a corner of one of them, so both ends and
    // the four corners are enough.
    double nearest = std::min(PointToRect(s.from, r), PointToRect(s.to, r));
    for (const MmPoint& corner : Corners(r))
        nearest = std::min(nearest, PointToSegment(corner, s));
    return nearest;
}

}  // namespace

int QuarterTurns(SheetDirection up)
{
    switch (up) {
    case SheetDirection::Up:
        return 0;
    case SheetDirection::Right:
        return 1;
    case SheetDirection::Down:
        return 2;
    case SheetDirection::Left:
        return 3;
    }
    return 0;
}

FoldModel::FoldModel(std::int32_t W, std::int32_t H, Layout layout)
    : w_(W), h_(H), layout_(layout)
{
}

// Canonical coordinates: the front panel at u 0..W, v 0..H, read with the top
// flap up, the same for both layouts. The horizontal layout is the canonical
// one moved; the vertical layout is it turned a quarter, which puts the
// first back half on the front panel's right and the tab on the far left.
FoldModel::Canonical FoldModel::ToCanonical(MmPoint net) const
{
    // With W = 120 the front panel's top-left corner, u = v = 0, is net (60, 15) in the horizontal
    // layout and net (15, 180) in the vertical one, where net y falls as u grows. ToNet is the
    // exact reverse; change both together.
    if (layout_ == Layout::Horizontal)
        return {net.x - w_ / 2, net.y - kFlapDepth};
    return {1.5 * w_ - net.y, net.x - kFlapDepth};
}

MmPoint FoldModel::ToNet(Canonical c) const
{
    if (layout_ == Layout::Horizontal)
        return {c.u + w_ / 2, c.v + kFlapDepth};
    return {c.v + kFlapDepth, 1.5 * w_ - c.u};
}

// The tab hangs on the second half and goes under the first, in either layout. Unfold's order and
// CoverAt's answer for the tab rest on this.
NetPart FoldModel::TabHalf() const { return NetPart::SecondBackHalf; }
NetPart FoldModel::OuterHalf() const { return NetPart::FirstBackHalf; }

std::vector<FoldModel::Canonical> FoldModel::CanonicalOutline(NetPart part) const
{
    // Corners run round the outline in order, as InConvex and Overlap need. With W = 120 the
    // horizontal layout has the first half at u -60..0, the second at 120..180 and the tab at
    // 180..190; the vertical one has them at 120..180, -60..0 and -70..-60.
    const double w = w_;
    const double h = h_;
    const double flap = kFlapDepth;
    const bool tabRight = layout_ == Layout::Horizontal;
    auto rect = [](double u1, double u2, double v1, double v2) {
        return std::vector<Canonical>{{u1, v1}, {u2, v1}, {u2, v2}, {u1, v2}};
    };
    switch (part) {
    case NetPart::FrontPanel:
        return rect(0, w, 0, h);
    case NetPart::FirstBackHalf:
    case NetPart::SecondBackHalf:
        return LiesLeft(part) ? rect(-w / 2, 0, 0, h) : rect(w, 1.5 * w, 0, h);
    case NetPart::GlueTab:
        return tabRight ? rect(1.5 * w, 1.5 * w + kGlueTab, 0, h)
                        : rect(-w / 2 - kGlueTab, -w / 2, 0, h);
    case NetPart::TopFlap:
        return {{0, 0}, {kFlapInset, -flap}, {w - kFlapInset, -flap}, {w, 0}};
    case NetPart::BottomFlap:
        return {{0, h}, {kFlapInset, h + flap}, {w - kFlapInset, h + flap}, {w, h}};
    case NetPart::None:
        break;
    }
    return {};
}

NetPart FoldModel::PartAt(Canonical c) const
{
    // On a fold the front panel wins, then the back halves: the order of the
    // list below.
    for (NetPart part : {NetPart::FrontPanel, NetPart::FirstBackHalf, NetPart::SecondBackHalf,
                         NetPart::GlueTab, NetPart::TopFlap, NetPart::BottomFlap}) {
        std::vector<MmPoint> outline;
        for (const Canonical& p : CanonicalOutline(part))
            outline.push_back({p.u, p.v});
        if (InConvex(outline, {c.u, c.v}, false))
            return part;
    }
    return NetPart::None;
}

// Whether a back half, or the tab with the half it hangs on, lies left of
// the front panel on the net: the first half does when the tab is on the
// right.
bool FoldModel::LiesLeft(NetPart half) const
{
    // The tab gets the second half's answer. So would a flap or the front panel, for which it
    // means nothing: ask about the halves and the tab only.
    const bool tabRight = layout_ == Layout::Horizontal;
    return half == NetPart::FirstBackHalf ? tabRight : !tabRight;
}

// Folding behind the front panel about its left edge (u = 0) sends u to -u,
// about its right edge (u = W) to 2W - u; turning the envelope over left to
// right then sends a point x of the back to W - x. So a back half moves by W,
// and the other maps are their own inverses (FromFace).
MmPoint FoldModel::FaceOf(NetPart part, Canonical c) const
{
    switch (part) {
    case NetPart::FrontPanel:
    case NetPart::None:
        return {c.u, c.v};
    // With W = 120 and H = 235, (30, -10) on the top flap lands on the back at (90, 10), and (30,
    // 245) on the bottom flap at (90, 225).
    case NetPart::TopFlap:
        return {w_ - c.u, -c.v};
    case NetPart::BottomFlap:
        return {w_ - c.u, 2 * h_ - c.v};
    case NetPart::FirstBackHalf:
    case NetPart::SecondBackHalf:
    case NetPart::GlueTab:
        break;
    }
    // With W = 120 a left half at -60..0 lands on 60..120 and a right half at 120..180 on 0..60,
    // so the two meet in the middle of the back.
    return LiesLeft(part) ? MmPoint{w_ + c.u, c.v} : MmPoint{c.u - w_, c.v};
}

FoldModel::Canonical FoldModel::FromFace(NetPart part, MmPoint at) const
{
    const bool backHalf = part == NetPart::FirstBackHalf || part == NetPart::SecondBackHalf ||
                          part == NetPart::GlueTab;
    // A shift is undone by the opposite shift, while the flap maps are half turns and undo
    // themselves. Whether the point lies on the part is left to the caller.
    if (backHalf)
        return LiesLeft(part) ? Canonical{at.x - w_, at.y} : Canonical{at.x + w_, at.y};
    const MmPoint c = FaceOf(part, {at.x, at.y});
    return {c.x, c.y};
}

SheetDirection FoldModel::UpOf(NetPart part) const
{
    // Up on the face is -v for every part but the flaps, which fold over
    // the edge and so turn half round.
    const bool flap = part == NetPart::TopFlap || part == NetPart::BottomFlap;
    if (layout_ == Layout::Horizontal)
        return flap ? SheetDirection::Down : SheetDirection::Up;
    return flap ? SheetDirection::Right : SheetDirection::Left;
}

std::vector<PartRegion> FoldModel::BackCovers() const
{
    std::vector<PartRegion> covers;
    for (NetPart flap : {NetPart::TopFlap, NetPart::BottomFlap}) {
        PartRegion region{flap, {}};
        for (const Canonical& c : CanonicalOutline(flap))
            region.outline.push_back(FaceOf(flap, c));
        covers.push_back(std::move(region));
    }
    return covers;
}

PartRegion FoldModel::TabUnderneath() const
{
    PartRegion region{NetPart::GlueTab, {}};
    for (const Canonical& c : CanonicalOutline(NetPart::GlueTab))
        region.outline.push_back(FaceOf(NetPart::GlueTab, c));
    return region;
}

NetPart FoldModel::CoverAt(NetPart part, MmPoint onBack) const
{
    // Nothing lies over the front or the flaps. For the rest the flaps are asked first, being
    // outermost, and strictly, so that a point on a flap's edge stays uncovered by it. The tab as
    // a whole is taken to lie under the outer half.
    if (part == NetPart::FrontPanel || part == NetPart::TopFlap ||
        part == NetPart::BottomFlap || part == NetPart::None)
        return NetPart::None;
    for (const PartRegion& cover : BackCovers()) {
        if (InConvex(cover.outline, onBack, true))
            return cover.part;
    }
    return part == NetPart::GlueTab ? OuterHalf() : NetPart::None;
}

FoldedPoint FoldModel::Fold(MmPoint net) const
{
    // In the horizontal layout with W = 120 and H = 235, net (190, 100) becomes u 130, v 85: the
    // second back half, at (10, 85) on the back, uncovered. Outside the net the part is None and
    // the rest keeps its defaults.
    const Canonical c = ToCanonical(net);
    FoldedPoint folded;
    folded.part = PartAt(c);
    if (folded.part == NetPart::None)
        return folded;
    folded.face = folded.part == NetPart::FrontPanel ? Face::Front : Face::Back;
    folded.at = FaceOf(folded.part, c);
    folded.up = UpOf(folded.part);
    folded.coveredBy = CoverAt(folded.part, folded.at);
    return folded;
}

std::optional<MmPoint> FoldModel::Unfold(Face face, MmPoint at) const
{
    if (at.x < 0 || at.x > w_ || at.y < 0 || at.y > h_)
        return std::nullopt;
    if (face == Face::Front)
        return ToNet({at.x, at.y});
    // Outermost first.
    for (NetPart part : {NetPart::TopFlap, NetPart::BottomFlap, OuterHalf(), TabHalf()}) {
        // The tab is not a candidate: a point above it belongs to the outer half that hides it. On
        // the seam, where both halves match, the outer one is taken.
        const Canonical c = FromFace(part, at);
        std::vector<MmPoint> outline;
        for (const Canonical& p : CanonicalOutline(part))
            outline.push_back({p.u, p.v});
        if (InConvex(outline, {c.u, c.v}, false))
            return ToNet(c);
    }
    return std::nullopt;
}

std::optional<NetPlacement> FoldModel::Place(Face face, const MmRect& rect) const
{
    if (rect.right < rect.left || rect.bottom < rect.top)
        return std::nullopt;
    // The centre picks the part and the corners are then held to it, so a rectangle across the
    // seam is refused: some of its corners fall on the other half.
    const MmPoint centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    const std::optional<MmPoint> net = Unfold(face, centre);
    if (!net)
        return std::nullopt;
    const FoldedPoint folded = Fold(*net);
    // A point on a fold is the front panel's; the face decides.
    if (folded.face != face || folded.part == NetPart::None)
        return std::nullopt;
    const NetPart part = folded.part;

    std::vector<MmPoint> outline;
    for (const Canonical& c : CanonicalOutline(part))
        outline.push_back(FaceOf(part, c));
    for (const MmPoint& corner : Corners(rect)) {
        if (!InConvex(outline, corner, false))
            return std::nullopt;
    }
    // A rectangle centred on a half may still reach under a flap with an edge or corner. One that
    // just touches the flap is allowed.
    if (face == Face::Back && part != NetPart::TopFlap && part != NetPart::BottomFlap) {
        for (const PartRegion& cover : BackCovers()) {
            if (Overlap(Corners(rect), cover.outline))
                return std::nullopt;
        }
    }

    // The maps may turn the rectangle, hence min and max. In the horizontal layout with W = 120,
    // 30..40 by 2..8 on the top flap gives the net corners (150, 13) and (140, 7), so 140..150 by
    // 7..13.
    const MmPoint a = ToNet(FromFace(part, {rect.left, rect.top}));
    const MmPoint b = ToNet(FromFace(part, {rect.right, rect.bottom}));
    NetPlacement placement;
    placement.part = part;
    placement.net = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                     std::max(a.y, b.y)};
    placement.up = UpOf(part);
    return placement;
}

MmPoint FoldModel::NetPointOn(NetPart part, MmPoint at) const
{
    // Unlike Unfold, goes by the part the caller names, so it also reaches covered places such as
    // the tab.
    return ToNet(FromFace(part, at));
}

std::vector<PartRegion> FoldModel::Parts() const
{
    std::vector<PartRegion> parts;
    for (NetPart part : {NetPart::FrontPanel, NetPart::FirstBackHalf, NetPart::SecondBackHalf,
                         NetPart::GlueTab, NetPart::TopFlap, NetPart::BottomFlap}) {
        PartRegion region{part, {}};
        for (const Canonical& c : CanonicalOutline(part))
            region.outline.push_back(ToNet(c));
        parts.push_back(std::move(region));
    }
    return parts;
}

std::vector<MmSegment> FoldModel::FoldLines() const
{
    std::vector<MmSegment> folds;
    const std::vector<Canonical> front = CanonicalOutline(NetPart::FrontPanel);
    for (std::size_t i = 0; i < front.size(); ++i)
        folds.push_back({ToNet(front[i]), ToNet(front[(i + 1) % front.size()])});
    // The tab's edge on its half: the half's outer edge.
    const double u = layout_ == Layout::Horizontal ? 1.5 * w_ : -w_ / 2;
    folds.push_back({ToNet({u, 0}), ToNet({u, h_})});
    return folds;
}

std::vector<MmSegment> FoldModel::CutEdges() const
{
    // The corners are spelled out here, not taken from CanonicalOutline, so a change to a part's
    // shape has to be made in both.
    const double w = w_;
    const double h = h_;
    const double flap = kFlapDepth;
    const double tab = kGlueTab;
    // The outline, clockwise in canonical coordinates from the left half's
    // top-left corner.
    const bool tabRight = layout_ == Layout::Horizontal;
    const std::vector<Canonical> top{{-w / 2, 0},         {0, 0}, {kFlapInset, -flap},
                                     {w - kFlapInset, -flap}, {w, 0}, {1.5 * w, 0}};
    const std::vector<Canonical> rightTab{{1.5 * w + tab, 0}, {1.5 * w + tab, h}};
    const std::vector<Canonical> bottom{{1.5 * w, h},           {w, h},
                                        {w - kFlapInset, h + flap}, {kFlapInset, h + flap},
                                        {0, h},                 {-w / 2, h}};
    const std::vector<Canonical> leftTab{{-w / 2 - tab, h}, {-w / 2 - tab, 0}};
    std::vector<Canonical> outline;
    // The side without a tab adds no corners; its edge comes from joining the top and bottom runs,
    // on the left through the closing edge back to the first corner.
    for (const auto* run : {&top, tabRight ? &rightTab : nullptr, &bottom,
                            tabRight ? nullptr : &leftTab}) {
        if (run != nullptr)
            outline.insert(outline.end(), run->begin(), run->end());
    }
    std::vector<MmSegment> edges;
    for (std::size_t i = 0; i < outline.size(); ++i)
        edges.push_back({ToNet(outline[i]), ToNet(outline[(i + 1) % outline.size()])});
    return edges;
}

MmSegment FoldModel::Seam() const { return {{w_ / 2, 0}, {w_ / 2, h_}}; }

std::vector<FaceLine> FoldModel::VisibleLines() const
{
    std::vector<FaceLine> lines;
    for (NetPart part : {NetPart::FrontPanel, NetPart::FirstBackHalf, NetPart::SecondBackHalf,
                         NetPart::GlueTab, NetPart::TopFlap, NetPart::BottomFlap}) {
        const std::vector<Canonical> outline = CanonicalOutline(part);
        Canonical centre;
        for (const Canonical& c : outline) {
            centre.u += c.u / static_cast<double>(outline.size());
            centre.v += c.v / static_cast<double>(outline.size());
        }
        const Face face = part == NetPart::FrontPanel ? Face::Front : Face::Back;
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Canonical a = outline[i];
            const Canonical b = outline[(i + 1) % outline.size()];
            // The edge shows unless the part is covered just inside it.
            constexpr double kInside = 0.01;
            // The edge's middle, moved a hundredth of the way to the part's centre. On a half with
            // H = 235 the top edge's probe sits 1.175 mm down, under the top flap, so that edge is
            // dropped; on the edge itself the strict test would find no cover. One probe decides
            // the whole edge.
            Canonical probe{(a.u + b.u) / 2, (a.v + b.v) / 2};
            probe.u += (centre.u - probe.u) * kInside;
            probe.v += (centre.v - probe.v) * kInside;
            // The tab drops out here entirely, while the seam comes out twice, once from each
            // half.
            if (CoverAt(part, FaceOf(part, probe)) != NetPart::None)
                continue;
            lines.push_back({face, {FaceOf(part, a), FaceOf(part, b)}});
        }
    }
    return lines;
}

double FoldModel::Clearance(Face face, const MmRect& rect) const
{
    // Flap edges on the back count like the envelope's own. A line that touches, crosses or lies
    // within the rectangle gives 0.
    double nearest = std::numeric_limits<double>::infinity();
    for (const FaceLine& line : VisibleLines()) {
        if (line.face == face)
            nearest = std::min(nearest, SegmentToRect(line.line, rect));
    }
    return nearest;
}

bool FoldModel::IsClear(Face face, const MmRect& rect, double margin) const
{
    // Clearance alone would pass a rectangle far off the envelope, so Place has to confirm that it
    // lies whole and uncovered on one part. A distance equal to the margin is enough.
    return Place(face, rect).has_value() && Clearance(face, rect) >= margin;
}

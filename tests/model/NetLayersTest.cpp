#include "model/NetLayers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <utility>
#include <vector>

#include "model/EnvUnit.h"

std::ostream& operator<<(std::ostream& out, const UnitPoint& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

std::ostream& operator<<(std::ostream& out, const UnitSegment& s)
{
    return out << s.from << "-" << s.to;
}

std::ostream& operator<<(std::ostream& out, const NetPath& path)
{
    for (const UnitPoint& p : path.points)
        out << p;
    return out << (path.closed ? " closed" : "") << (path.heavy ? " heavy" : "");
}

namespace {

using Dashes = std::vector<std::pair<std::int64_t, std::int64_t>>;
using Segments = std::vector<UnitSegment>;
using Paths = std::vector<NetPath>;

UnitSegment Seg(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2)
{
    return {{x1, y1}, {x2, y2}};
}

NetPath Open(std::vector<UnitPoint> points, bool heavy = false)
{
    return {std::move(points), false, heavy};
}

NetPath Closed(std::vector<UnitPoint> points, bool heavy = false)
{
    return {std::move(points), true, heavy};
}

NetPath Box(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, bool heavy = false)
{
    return Closed({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, heavy);
}

// --- the printed dash rule ---------------------------------------------------

struct DashCase {
    const char* name;
    std::int64_t start;
    std::int64_t end;
    std::int64_t count;
    std::pair<std::int64_t, std::int64_t> last;
};

TEST(FoldDashes, FollowThePrintedRuleAndStopAtTheFarEnd)
{
    const DashCase cases[] = {
        // 28.4 periods: 28 dashes, the last 2 mm short of the corner.
        {"short of the corner", 0, 142000, 28, {137500, 140000}},
        // 23.8 periods: 24 dashes; the last would run 1 mm past the corner.
        {"cut at the corner", 0, 119000, 24, {117500, 119000}},
        // 23.5 periods round to 24, whose dash would begin at the corner.
        {"tie whose last dash would lie beyond", 0, 117500, 23, {112500, 115000}},
        {"backwards", 250000, 15000, 47, {17500, 15000}},
        {"from a shifted start", 1000, 11000, 2, {8500, 11000}},
    };
    for (const DashCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Dashes dashes = FoldDashes(c.start, c.end, kDashPeriod);
        ASSERT_EQ(static_cast<std::int64_t>(dashes.size()), c.count);
        EXPECT_EQ(dashes.back(), c.last);
        const std::int64_t step = c.end > c.start ? kDashPeriod : -kDashPeriod;
        // Each dash is the second half of its period.
        EXPECT_EQ(dashes.front(), std::make_pair(c.start + step / 2, c.start + step));
    }
    EXPECT_TRUE(FoldDashes(0, 2500, kDashPeriod).empty()) << "half a period rounds to none";
    EXPECT_TRUE(FoldDashes(0, 0, kDashPeriod).empty());
    EXPECT_TRUE(FoldDashes(0, 50000, 0).empty()) << "no period, no dashes";
}

// --- one piece of each line, none on a fold -----------------------------------------

struct PlanarCase {
    const char* name;
    Segments segments;
    Segments removed;
    Segments expected;
};

TEST(PlanarSegments, MergeRepeatsTakeAwayFoldsAndSplitAtJunctions)
{
    const PlanarCase cases[] = {
        {"a repeated edge, drawn both ways", {Seg(0, 0, 0, 10), Seg(0, 10, 0, 0)}, {},
         {Seg(0, 0, 0, 10)}},
        {"overlapping and touching pieces of one line",
         {Seg(0, 0, 6, 0), Seg(4, 0, 9, 0), Seg(9, 0, 12, 0)}, {}, {Seg(0, 0, 12, 0)}},
        {"a fold in the middle", {Seg(0, 5, 30, 5)}, {Seg(10, 5, 20, 5)},
         {Seg(0, 5, 10, 5), Seg(20, 5, 30, 5)}},
        {"a fold over the whole edge", {Seg(10, 0, 10, 40)}, {Seg(10, 50, 10, -5)}, {}},
        {"a fold on a parallel line takes nothing", {Seg(0, 0, 10, 0)}, {Seg(0, 1, 10, 1)},
         {Seg(0, 0, 10, 0)}},
        {"a fold that only touches an end", {Seg(0, 0, 10, 0)}, {Seg(10, 0, 20, 0)},
         {Seg(0, 0, 10, 0)}},
        {"split where another line ends on it", {Seg(0, 0, 20, 0), Seg(8, 0, 8, 9)}, {},
         {Seg(0, 0, 8, 0), Seg(8, 0, 20, 0), Seg(8, 0, 8, 9)}},
        {"a slanted line merges like any other", {Seg(0, 0, 20, 30), Seg(40, 60, 10, 15)}, {},
         {Seg(0, 0, 40, 60)}},
        {"points are no lines", {Seg(3, 3, 3, 3)}, {}, {}},
    };
    for (const PlanarCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanarSegments(c.segments, c.removed), c.expected);
    }
}

// --- paths --------------------------------------------------------------------------

struct JoinCase {
    const char* name;
    Segments segments;
    Paths expected;
};

TEST(JoinIntoPaths, OutlineClosedTheRestOpen)
{
    const JoinCase cases[] = {
        {"a square in any order and direction",
         {Seg(10, 0, 10, 10), Seg(0, 0, 10, 0), Seg(0, 10, 0, 0), Seg(10, 10, 0, 10)},
         {Closed({{0, 0}, {10, 0}, {10, 10}, {0, 10}})}},
        {"two rectangles sharing an edge: one outline and the shared edge",
         {Seg(0, 0, 10, 0), Seg(10, 0, 14, 0), Seg(14, 0, 14, 5), Seg(14, 5, 10, 5),
          Seg(10, 5, 0, 5), Seg(0, 5, 0, 0), Seg(10, 0, 10, 5)},
         {Closed({{0, 0}, {14, 0}, {14, 5}, {0, 5}}), Open({{10, 0}, {10, 5}})}},
        {"a line", {Seg(5, 5, 1, 1)}, {Open({{1, 1}, {5, 5}})}},
        {"a bent line, straight points dropped",
         {Seg(0, 0, 5, 0), Seg(5, 0, 10, 0), Seg(10, 0, 10, 7)},
         {Open({{0, 0}, {10, 0}, {10, 7}})}},
        {"two apart, leftmost first",
         {Seg(20, 0, 30, 0), Seg(0, 0, 3, 4)},
         {Open({{0, 0}, {3, 4}}), Open({{20, 0}, {30, 0}})}},
        // The outer boundary runs out along the tail and back, so it is no
        // simple loop; the square still comes round as a closed path.
        {"a square with a tail: the tail is its own path",
         {Seg(0, 0, 4, 0), Seg(4, 0, 4, 4), Seg(4, 4, 0, 4), Seg(0, 4, 0, 0), Seg(4, 4, 9, 9)},
         {Closed({{4, 4}, {4, 0}, {0, 0}, {0, 4}}), Open({{4, 4}, {9, 9}})}},
        {"nothing", {}, {}},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JoinIntoPaths(c.segments), c.expected);
    }
}

// --- the frame's thickenings ---------------------------------------------------

TEST(FramePaths, ALineRepeatedOneUnitBesideIsOneHeavyLine)
{
    const std::vector<NetStroke> strokes = {
        {{{0, 0}, {99, 0}}, false},   // not the frame's
        {{{10, 10}, {20, 10}, {20, 30}, {10, 30}, {10, 10}}, true},
        {{{11, 11}, {19, 11}, {19, 29}, {11, 29}, {11, 11}}, true},   // inner outline
        {{{20, 20}, {22, 20}}, true},
        {{{20, 21}, {22, 21}}, true},   // the hyphen's second line
        {{{30, 10}, {40, 10}, {40, 30}, {30, 30}, {30, 10}}, true},
        {{{30, 10}, {40, 10}, {40, 30}, {30, 30}, {30, 10}}, true},   // drawn twice alike
        {{{45, 10}, {47, 10}, {47, 12}, {45, 12}, {45, 10}}, true},   // a smaller box beside
        {{{60, 60}, {60, 60}}, true},   // a point
    };
    const Paths expected = {
        Box(10, 10, 20, 30, true),
        Open({{20, 20}, {22, 20}}, true),
        Box(30, 10, 40, 30),
        Box(45, 10, 47, 12),
    };
    EXPECT_EQ(FramePaths(strokes), expected);
}

// --- the whole net -----------------------------------------------------------

// 長形３号 in the vertical layout, in units of 0.001 mm.
TEST(DrawNetLayers, Naga3VerticalLayersAsTheCutterNeedsThem)
{
    const NetLayers layers = DrawNetLayers(120, 235, Layout::Vertical, true, FoldStyle::Score);

    // The outline runs round the flaps, the back halves and the glue tab but
    // never along the front panel; the edge the glue tab shares with the
    // second back half is a fold, so the outline is all there is to cut.
    const Paths cut = {
        Closed({{0, 70000},
                {15000, 60000},
                {15000, 0},
                {250000, 0},
                {250000, 60000},
                {265000, 70000},
                {265000, 170000},
                {250000, 180000},
                {250000, 250000},
                {15000, 250000},
                {15000, 180000},
                {0, 170000}}),
    };
    EXPECT_EQ(layers.cut, cut);
    const Paths fold = {Box(15000, 60000, 250000, 180000),
                        Open({{15000, 240000}, {250000, 240000}})};
    EXPECT_EQ(layers.fold, fold);

    const Paths frame = {
        Box(28000, 115300, 36500, 109100, true),
        Box(28000, 108400, 36500, 102200, true),
        Box(28000, 101500, 36500, 95300, true),
        Open({{32250, 95300}, {32250, 93200}}, true),
        Box(28000, 93200, 36100, 87300),
        Box(28000, 86400, 36100, 80500),
        Box(28000, 79600, 36100, 73700),
        Box(28000, 72800, 36100, 66900),
    };
    EXPECT_EQ(layers.frame, frame);
}

TEST(DrawNetLayers, FoldStylesAndNoFrame)
{
    const NetLayers none = DrawNetLayers(142, 332, Layout::Horizontal, false, FoldStyle::None);
    EXPECT_TRUE(none.fold.empty());
    EXPECT_TRUE(none.frame.empty());
    // No fold lines in the file still means no cut along the folds.
    const NetLayers score = DrawNetLayers(142, 332, Layout::Horizontal, false, FoldStyle::Score);
    EXPECT_EQ(none.cut, score.cut);

    // 142 mm across: 28 dashes each way; 332 mm down: 66 (66.4 periods),
    // on both sides of the front panel and along the glue tab.
    const NetLayers dashed = DrawNetLayers(142, 332, Layout::Horizontal, false, FoldStyle::Dashed);
    EXPECT_EQ(dashed.fold.size(), 2u * 28u + 3u * 66u);
    // The left edge is drawn upwards from the bottom corner: its last dash,
    // the topmost, stops 2 mm short of the top corner.
    EXPECT_EQ(dashed.fold.front(), Open({{71000, 17000}, {71000, 19500}}));
}

// Over every kind and layout: the cut layer is the outline alone, one closed
// path, and no cut line lies on a fold line, not even in part.
TEST(DrawNetLayers, NoKindCutsAlongAFold)
{
    for (std::int32_t index = 1; index <= kEnvelopeKindCount; ++index) {
        EnvelopeKind kind;
        GetEnvelopeKind(index, kind);
        for (Layout layout : {Layout::Horizontal, Layout::Vertical}) {
            SCOPED_TRACE(kind.Name + (layout == Layout::Horizontal ? " horizontal" : " vertical"));
            const NetLayers layers =
                DrawNetLayers(kind.Width, kind.Height, layout, true, FoldStyle::Score);
            ASSERT_EQ(layers.cut.size(), 1u);
            EXPECT_TRUE(layers.cut[0].closed);
            EXPECT_EQ(layers.cut[0].points.size(), 12u);
            ASSERT_EQ(layers.fold.size(), 2u) << "the front panel and the glue tab's edge";

            Segments cut;
            for (const NetPath& path : layers.cut) {
                const std::size_t n = path.points.size();
                for (std::size_t i = 0; i + 1 < n + (path.closed ? 1 : 0); ++i)
                    cut.push_back({path.points[i], path.points[(i + 1) % n]});
            }
            Segments fold;
            for (const NetPath& path : layers.fold) {
                const std::size_t n = path.points.size();
                for (std::size_t i = 0; i + 1 < n + (path.closed ? 1 : 0); ++i)
                    fold.push_back({path.points[i], path.points[(i + 1) % n]});
            }
            EXPECT_EQ(PlanarSegments(cut, fold), PlanarSegments(cut, {}));
        }
    }
}

}  // namespace

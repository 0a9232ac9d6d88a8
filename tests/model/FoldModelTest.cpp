#include "model/FoldModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "model/NetLayers.h"

namespace {

constexpr double kNear = 1e-9;

// --- where net points end up: 長形３号 (120 x 235) in both layouts ------------

struct FoldCase {
    const char* name;
    Layout layout;
    MmPoint net;
    NetPart part;
    Face face;
    MmPoint at;
    SheetDirection up;
    NetPart coveredBy;
};

constexpr auto H = Layout::Horizontal;
constexpr auto V = Layout::Vertical;
constexpr auto kFront = NetPart::FrontPanel;
constexpr auto kFirst = NetPart::FirstBackHalf;
constexpr auto kSecond = NetPart::SecondBackHalf;
constexpr auto kTab = NetPart::GlueTab;
constexpr auto kTop = NetPart::TopFlap;
constexpr auto kBottom = NetPart::BottomFlap;
constexpr auto kNone = NetPart::None;
constexpr auto kUp = SheetDirection::Up;
constexpr auto kDown = SheetDirection::Down;
constexpr auto kLeft = SheetDirection::Left;
constexpr auto kRight = SheetDirection::Right;

const FoldCase kFoldCases[] = {
    // Horizontal: front panel x 60..180, y 15..250; first back half on its
    // left, second back half and tab on its right.
    {"front top left", H, {60, 15}, kFront, Face::Front, {0, 0}, kUp, kNone},
    {"front top right", H, {180, 15}, kFront, Face::Front, {120, 0}, kUp, kNone},
    {"front bottom right", H, {180, 250}, kFront, Face::Front, {120, 235}, kUp, kNone},
    {"front bottom left", H, {60, 250}, kFront, Face::Front, {0, 235}, kUp, kNone},
    {"first half outer top", H, {0, 15}, kFirst, Face::Back, {60, 0}, kUp, kNone},
    {"first half outer bottom", H, {0, 250}, kFirst, Face::Back, {60, 235}, kUp, kNone},
    {"first half by the fold", H, {59, 100}, kFirst, Face::Back, {119, 85}, kUp, kNone},
    {"first half under the top flap", H, {59, 16}, kFirst, Face::Back, {119, 1}, kUp, kTop},
    {"second half by the fold", H, {181, 40}, kSecond, Face::Back, {1, 25}, kUp, kNone},
    {"second half outer top", H, {240, 15}, kSecond, Face::Back, {60, 0}, kUp, kNone},
    {"second half under the bottom flap", H, {200, 248}, kSecond, Face::Back, {20, 233}, kUp, kBottom},
    {"tab", H, {245, 100}, kTab, Face::Back, {65, 85}, kUp, kFirst},
    {"tab outer corner", H, {250, 250}, kTab, Face::Back, {70, 235}, kUp, kFirst},
    {"tab under the top flap", H, {245, 16}, kTab, Face::Back, {65, 1}, kUp, kTop},
    {"top flap outer left", H, {70, 0}, kTop, Face::Back, {110, 15}, kDown, kNone},
    {"top flap outer right", H, {170, 0}, kTop, Face::Back, {10, 15}, kDown, kNone},
    {"bottom flap outer left", H, {70, 265}, kBottom, Face::Back, {110, 220}, kDown, kNone},
    {"bottom flap middle", H, {120, 260}, kBottom, Face::Back, {60, 225}, kDown, kNone},
    {"beside the top flap", H, {61, 1}, kNone, Face::Front, {0, 0}, kUp, kNone},
    // Vertical: front panel x 15..250, y 60..180, read with the sheet turned
    // a quarter clockwise; first back half above it, second half and tab below.
    {"front top left", V, {15, 180}, kFront, Face::Front, {0, 0}, kLeft, kNone},
    {"front top right", V, {15, 60}, kFront, Face::Front, {120, 0}, kLeft, kNone},
    {"front bottom right", V, {250, 60}, kFront, Face::Front, {120, 235}, kLeft, kNone},
    {"front bottom left", V, {250, 180}, kFront, Face::Front, {0, 235}, kLeft, kNone},
    {"first half outer top", V, {15, 0}, kFirst, Face::Back, {60, 0}, kLeft, kNone},
    {"first half by the fold", V, {100, 59}, kFirst, Face::Back, {1, 85}, kLeft, kNone},
    {"first half under the bottom flap", V, {249, 40}, kFirst, Face::Back, {20, 234}, kLeft, kBottom},
    {"second half by the fold", V, {40, 181}, kSecond, Face::Back, {119, 25}, kLeft, kNone},
    {"second half outer bottom", V, {250, 240}, kSecond, Face::Back, {60, 235}, kLeft, kNone},
    {"tab", V, {100, 245}, kTab, Face::Back, {55, 85}, kLeft, kFirst},
    {"tab outer corner", V, {15, 250}, kTab, Face::Back, {50, 0}, kLeft, kFirst},
    {"top flap outer", V, {0, 170}, kTop, Face::Back, {110, 15}, kRight, kNone},
    {"bottom flap outer", V, {265, 70}, kBottom, Face::Back, {10, 220}, kRight, kNone},
    {"off the net", V, {1, 59}, kNone, Face::Front, {0, 0}, kUp, kNone},
};

TEST(FoldModel, EveryPartEndsOnItsFaceTheRightWayUp)
{
    for (const FoldCase& c : kFoldCases) {
        SCOPED_TRACE(std::string(c.layout == H ? "horizontal: " : "vertical: ") + c.name);
        const FoldModel model(120, 235, c.layout);
        const FoldedPoint folded = model.Fold(c.net);
        EXPECT_EQ(folded.part, c.part);
        if (c.part == kNone)
            continue;
        EXPECT_EQ(folded.face, c.face);
        EXPECT_NEAR(folded.at.x, c.at.x, kNear);
        EXPECT_NEAR(folded.at.y, c.at.y, kNear);
        EXPECT_EQ(folded.up, c.up);
        EXPECT_EQ(folded.coveredBy, c.coveredBy);
    }
}

// Whatever shows on a face unfolds to the net point it came from: both
// layouts of a kind with a half millimetre in W/2 (角形４号, 197 x 267).
TEST(FoldModel, WhatShowsUnfoldsToWhereItWasPrinted)
{
    for (Layout layout : {H, V}) {
        const FoldModel model(197, 267, layout);
        int shown = 0;
        for (double x = 0.25; x < 420; x += 2.5) {
            for (double y = 0.25; y < 420; y += 2.5) {
                const FoldedPoint folded = model.Fold({x, y});
                if (folded.part == kNone || folded.Hidden())
                    continue;
                ++shown;
                const std::optional<MmPoint> back = model.Unfold(folded.face, folded.at);
                ASSERT_TRUE(back) << x << ", " << y;
                EXPECT_NEAR(back->x, x, kNear);
                EXPECT_NEAR(back->y, y, kNear);
            }
        }
        // The front and the back, W x H each, a point every 2.5 mm.
        EXPECT_NEAR(shown, 2 * 197 * 267 / 6.25, 200);
    }
}

// --- the regions ---------------------------------------------------------------

TEST(FoldModel, SeamFlapsAndTabLieOnTheBackWhereTheyFold)
{
    const FoldModel horizontal(120, 235, H);
    const FoldModel vertical(120, 235, V);
    for (const FoldModel* model : {&horizontal, &vertical}) {
        const MmSegment seam = model->Seam();
        EXPECT_EQ(seam.from, (MmPoint{60, 0}));
        EXPECT_EQ(seam.to, (MmPoint{60, 235}));
        const std::vector<PartRegion> covers = model->BackCovers();
        ASSERT_EQ(covers.size(), 2u);
        EXPECT_EQ(covers[0].part, kTop);
        EXPECT_EQ(covers[0].outline,
                  (std::vector<MmPoint>{{120, 0}, {110, 15}, {10, 15}, {0, 0}}));
        EXPECT_EQ(covers[1].part, kBottom);
        EXPECT_EQ(covers[1].outline,
                  (std::vector<MmPoint>{{120, 235}, {110, 220}, {10, 220}, {0, 235}}));
    }
    // The tab reaches 10 mm past the seam under the outer half: to the right
    // of it in the horizontal layout, to the left in the vertical one.
    EXPECT_EQ(horizontal.TabUnderneath().outline,
              (std::vector<MmPoint>{{60, 0}, {70, 0}, {70, 235}, {60, 235}}));
    EXPECT_EQ(vertical.TabUnderneath().outline,
              (std::vector<MmPoint>{{50, 0}, {60, 0}, {60, 235}, {50, 235}}));
}

std::set<std::pair<std::int64_t, std::int64_t>> Units(const std::vector<MmPoint>& points)
{
    std::set<std::pair<std::int64_t, std::int64_t>> units;
    for (const MmPoint& p : points)
        units.insert({std::llround(p.x * kUnitsPerMm), std::llround(p.y * kUnitsPerMm)});
    return units;
}

// The model's parts, folds and cut edges are the lines DrawEnvelopeNet draws.
TEST(FoldModel, LinesAreTheNetsOwn)
{
    for (Layout layout : {H, V}) {
        for (auto [w, h] : {std::pair{120, 235}, std::pair{197, 267}, std::pair{92, 165}}) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            const FoldModel model(w, h, layout);
            const NetLayers layers = DrawNetLayers(w, h, layout, false, FoldStyle::Score);

            // The cut outline's corners: ours less the points where it runs straight on.
            std::vector<MmPoint> corners;
            const std::vector<MmSegment> cuts = model.CutEdges();
            for (std::size_t i = 0; i < cuts.size(); ++i) {
                const MmSegment& in = cuts[(i + cuts.size() - 1) % cuts.size()];
                const MmSegment& out = cuts[i];
                const double cross = (in.to.x - in.from.x) * (out.to.y - out.from.y) -
                                     (in.to.y - in.from.y) * (out.to.x - out.from.x);
                EXPECT_EQ(in.to, out.from);
                if (cross != 0)
                    corners.push_back(out.from);
            }
            ASSERT_FALSE(layers.cut.empty());
            std::vector<MmPoint> drawn;
            for (const UnitPoint& p : layers.cut.front().points)
                drawn.push_back({p.x / 1000.0, p.y / 1000.0});
            EXPECT_TRUE(layers.cut.front().closed);
            EXPECT_EQ(Units(corners), Units(drawn));

            LayerRenderer renderer;
            DrawEnvelopeNet(renderer, w, h, layout, 1000.0f, 0, 0, false, clRed);
            std::set<std::pair<std::pair<std::int64_t, std::int64_t>,
                               std::pair<std::int64_t, std::int64_t>>>
                folds;
            for (const UnitSegment& s : renderer.FoldEdges()) {
                auto a = std::pair{s.from.x, s.from.y};
                auto b = std::pair{s.to.x, s.to.y};
                folds.insert({std::min(a, b), std::max(a, b)});
            }
            std::set<std::pair<std::pair<std::int64_t, std::int64_t>,
                               std::pair<std::int64_t, std::int64_t>>>
                ours;
            for (const MmSegment& s : model.FoldLines()) {
                auto a = *Units({s.from}).begin();
                auto b = *Units({s.to}).begin();
                ours.insert({std::min(a, b), std::max(a, b)});
            }
            EXPECT_EQ(ours, folds);
        }
    }
}

// --- placing rectangles --------------------------------------------------------

TEST(FoldModel, PlacesAFaceRectangleOnOnePartOnly)
{
    const FoldModel horizontal(120, 235, H);
    const FoldModel vertical(120, 235, V);

    // The lower left quarter of the back, left of the seam: the second back
    // half in the horizontal layout, upright on the sheet.
    const MmRect lowerLeft{10, 150, 50, 200};
    std::optional<NetPlacement> placed = horizontal.Place(Face::Back, lowerLeft);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->part, kSecond);
    EXPECT_EQ(placed->net, (MmRect{190, 165, 230, 215}));
    EXPECT_EQ(placed->up, kUp);
    // In the vertical layout the first back half, turned a quarter.
    placed = vertical.Place(Face::Back, lowerLeft);
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->part, kFirst);
    EXPECT_EQ(placed->net, (MmRect{165, 10, 215, 50}));
    EXPECT_EQ(placed->up, kLeft);

    placed = vertical.Place(Face::Front, {10, 20, 30, 40});
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->net, (MmRect{35, 150, 55, 170}));

    // Across the seam, under a flap, off the face: nowhere.
    EXPECT_FALSE(horizontal.Place(Face::Back, {50, 100, 70, 120}));
    EXPECT_FALSE(horizontal.Place(Face::Back, {20, 10, 40, 30}));
    EXPECT_FALSE(vertical.Place(Face::Back, {80, 225, 100, 240}));
    EXPECT_FALSE(vertical.Place(Face::Front, {-1, 20, 30, 40}));
}

TEST(FoldModel, ClearanceCountsTheLinesThatShow)
{
    for (Layout layout : {H, V}) {
        const FoldModel model(120, 235, layout);
        // Front: only its edges.
        EXPECT_NEAR(model.Clearance(Face::Front, {10, 20, 100, 200}), 10, kNear);
        // Back: the seam 4 mm away; the tab's hidden edge 6 mm on the other
        // side does not count.
        EXPECT_NEAR(model.Clearance(Face::Back, {64, 100, 100, 200}), 4, kNear);
        EXPECT_NEAR(model.Clearance(Face::Back, {20, 100, 56, 200}), 4, kNear);
        // The top flap's outer edge lies on the back at y = 15.
        EXPECT_NEAR(model.Clearance(Face::Back, {20, 17, 50, 30}), 2, kNear);
        EXPECT_TRUE(model.IsClear(Face::Back, {20, 18, 50, 30}, 3));
        EXPECT_FALSE(model.IsClear(Face::Back, {20, 17, 50, 30}, 3));
        EXPECT_FALSE(model.IsClear(Face::Back, {40, 100, 58, 120}, 3));
    }
}

TEST(FoldModel, QuarterTurnsFollowTheDirectionThatIsUp)
{
    EXPECT_EQ(QuarterTurns(kUp), 0);
    EXPECT_EQ(QuarterTurns(kRight), 1);
    EXPECT_EQ(QuarterTurns(kDown), 2);
    EXPECT_EQ(QuarterTurns(kLeft), 3);
}

}  // namespace

// Printing over several sheets: the tiling, the marks, the labels and the
// scale correction, as pure decisions.
#include "model/Sheets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/EnvUnit.h"
#include "model/NetGeometry.h"

namespace {

const float kScale600 = ToDrawingScale(600.0L / 25.4L);

std::int64_t Px(long double mm) { return Rnd(static_cast<long double>(kScale600) * mm); }

// A printer at 600 dpi that cannot print the outer 5 mm of the sheet; the
// default overlap of 10 mm and a label band of 6 mm.
SheetRequest Request(const PixelRect& net, const PaperSize& paper)
{
    SheetRequest r;
    r.net = net;
    r.portraitWidth = Px(paper.Width - 10);
    r.portraitHeight = Px(paper.Height - 10);
    r.landscapeWidth = r.portraitHeight;
    r.landscapeHeight = r.portraitWidth;
    r.overlap = Px(10);
    r.labelBand = Px(6);
    return r;
}

// The net's inked pixels at origin (0, 0): its outline from 0 to the far
// corner, both ends included, in the layout the paper's fit code picks.
PixelRect NetOf(const EnvelopeKind& kind, Layout layout)
{
    const long double across = layout == Layout::Horizontal ? 2 * kind.Width + 10 : kind.Height + 30;
    const long double down = layout == Layout::Horizontal ? kind.Height + 30 : 2 * kind.Width + 10;
    return {0, 0, Px(across) + 1, Px(down) + 1};
}

struct TableCase {
    int kind;   // catalogue index
    struct {
        char orientation;   // 'P' or 'L'
        int columns;
        int rows;
    } paper[4];             // A3, B4, A4, B5
};

// Every kind on every paper: the fewest sheets, portrait on a tie. A kind
// that fits the sheet by the fit test may still need two once the printer's
// margins and the label band are taken off (長形１号 on A3).
const TableCase kTable[] = {
    {1, {{'P', 2, 1}, {'P', 2, 1}, {'P', 2, 2}, {'L', 2, 2}}},
    {2, {{'P', 1, 1}, {'P', 2, 1}, {'P', 2, 1}, {'P', 2, 2}}},
    {3, {{'P', 1, 1}, {'P', 2, 1}, {'P', 2, 1}, {'P', 2, 2}}},
    {4, {{'P', 1, 1}, {'P', 1, 1}, {'P', 1, 1}, {'P', 2, 1}}},
    {5, {{'L', 1, 2}, {'L', 1, 2}, {'P', 2, 2}, {'P', 2, 2}}},
    {6, {{'P', 1, 1}, {'L', 1, 2}, {'L', 1, 3}, {'P', 2, 2}}},
    {7, {{'P', 1, 1}, {'P', 2, 1}, {'L', 1, 2}, {'P', 2, 2}}},
    {8, {{'P', 1, 1}, {'P', 1, 1}, {'L', 1, 2}, {'L', 1, 2}}},
    {9, {{'P', 1, 1}, {'P', 1, 1}, {'P', 2, 1}, {'L', 1, 2}}},
    {10, {{'P', 1, 1}, {'P', 1, 1}, {'P', 2, 1}, {'L', 1, 2}}},
    {11, {{'P', 1, 1}, {'P', 1, 1}, {'P', 1, 1}, {'P', 2, 1}}},
    {12, {{'P', 1, 1}, {'P', 1, 1}, {'P', 1, 1}, {'P', 2, 1}}},
    {13, {{'P', 1, 1}, {'P', 1, 1}, {'P', 2, 1}, {'P', 2, 1}}},
    {14, {{'P', 1, 1}, {'P', 1, 1}, {'P', 2, 1}, {'P', 2, 1}}},
    {15, {{'P', 1, 1}, {'P', 1, 1}, {'P', 1, 1}, {'P', 2, 1}}},
};

// What every plan must be: windows on even pixels, covering the net, each
// neighbour sharing at least the overlap, and no sheet to spare.
void ExpectSoundPlan(const SheetPlan& plan, const SheetRequest& r)
{
    const bool portrait = plan.orientation == SheetOrientation::Portrait;
    EXPECT_EQ(plan.width, portrait ? r.portraitWidth : r.landscapeWidth);
    EXPECT_EQ(plan.height, (portrait ? r.portraitHeight : r.landscapeHeight) - r.labelBand);
    EXPECT_EQ(plan.left % 2, 0);
    EXPECT_EQ(plan.top % 2, 0);
    EXPECT_EQ(plan.stepX % 2, 0);
    EXPECT_EQ(plan.stepY % 2, 0);
    const PixelRect first = plan.Window(0);
    const PixelRect last = plan.Window(plan.Count() - 1);
    EXPECT_LE(first.left, r.net.left);
    EXPECT_LE(first.top, r.net.top);
    EXPECT_GE(last.right, r.net.right);
    EXPECT_GE(last.bottom, r.net.bottom);
    if (plan.columns > 1) {
        EXPECT_GE(plan.width - plan.stepX, r.overlap);
        // One column fewer would not reach, even from the best even start.
        EXPECT_LT((plan.columns - 2) * plan.stepX + plan.width, r.net.right - (r.net.left & ~1));
    }
    if (plan.rows > 1) {
        EXPECT_GE(plan.height - plan.stepY, r.overlap);
        EXPECT_LT((plan.rows - 2) * plan.stepY + plan.height, r.net.bottom - (r.net.top & ~1));
    }
}

TEST(PlanSheets, EveryKindOnEveryPaper)
{
    const char* const paperNames[] = {"A3", "B4", "A4", "B5"};
    for (const TableCase& c : kTable) {
        EnvelopeKind kind;
        GetEnvelopeKind(c.kind, kind);
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE(kind.Name + " on " + paperNames[p]);
            const PaperSize paper = GetPaperSize(p);
            const Layout layout = LayoutForFitCode(FitTest(paper, kind));
            const SheetRequest r = Request(NetOf(kind, layout), paper);
            const auto plan = PlanSheets(r);
            ASSERT_TRUE(plan.has_value());
            EXPECT_EQ(plan->orientation == SheetOrientation::Portrait ? 'P' : 'L',
                      c.paper[p].orientation);
            EXPECT_EQ(plan->columns, c.paper[p].columns);
            EXPECT_EQ(plan->rows, c.paper[p].rows);
            ExpectSoundPlan(*plan, r);
        }
    }
}

TEST(PlanSheets, EdgesOfTheSheet)
{
    SheetRequest r;
    r.portraitWidth = 1000;
    r.portraitHeight = 1500;
    r.landscapeWidth = 1500;
    r.landscapeHeight = 1000;
    r.overlap = 100;
    r.labelBand = 50;
    struct Case {
        const char* name;
        PixelRect net;
        int columns, rows;
        SheetOrientation orientation;
    };
    const Case cases[] = {
        {"exactly the window", {0, 0, 1000, 1450}, 1, 1, SheetOrientation::Portrait},
        {"one pixel wider", {0, 0, 1001, 1450}, 2, 1, SheetOrientation::Portrait},
        {"one pixel taller", {0, 0, 1000, 1451}, 1, 2, SheetOrientation::Portrait},
        // An odd first pixel cannot start a window: the window starts a pixel
        // before it and is one pixel short.
        {"exactly the window from an odd pixel", {1, 0, 1001, 1200}, 2, 1,
         SheetOrientation::Portrait},
        {"wide and low: landscape", {0, 0, 1400, 900}, 1, 1, SheetOrientation::Landscape},
        {"a tie stays portrait", {0, 0, 1200, 1000}, 2, 1, SheetOrientation::Portrait},
        {"negative corner", {-300, -20, 600, 700}, 1, 1, SheetOrientation::Portrait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r.net = c.net;
        const auto plan = PlanSheets(r);
        ASSERT_TRUE(plan.has_value());
        EXPECT_EQ(plan->columns, c.columns);
        EXPECT_EQ(plan->rows, c.rows);
        EXPECT_EQ(plan->orientation, c.orientation);
        ExpectSoundPlan(*plan, r);
    }
}

TEST(PlanSheets, RefusesWhatNoSheetCanCarry)
{
    SheetRequest r;
    r.net = {0, 0, 3000, 3000};
    r.portraitWidth = r.landscapeHeight = 1000;
    r.portraitHeight = r.landscapeWidth = 1500;
    r.overlap = 100;
    r.labelBand = 50;
    ASSERT_TRUE(PlanSheets(r).has_value());

    struct Case {
        const char* name;
        void (*change)(SheetRequest&);
    };
    const Case cases[] = {
        {"no net", [](SheetRequest& q) { q.net = {}; }},
        {"overlap as wide as the sheet",
         [](SheetRequest& q) { q.overlap = 1500; }},
        {"label band taller than the sheet",
         [](SheetRequest& q) { q.labelBand = 2000; }},
        {"no printable area",
         [](SheetRequest& q) { q.portraitWidth = q.portraitHeight = q.landscapeWidth = q.landscapeHeight = 0; }},
        {"more than 20 sheets a row", [](SheetRequest& q) { q.net.right = 40000; }},
        {"negative overlap", [](SheetRequest& q) { q.overlap = -1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetRequest changed = r;
        c.change(changed);
        EXPECT_FALSE(PlanSheets(changed).has_value());
    }
}

// Two columns and two rows of 1000 x 1000 windows sharing 200 pixels.
SheetPlan TwoByTwo()
{
    SheetPlan plan;
    plan.columns = 2;
    plan.rows = 2;
    plan.width = plan.height = 1000;
    plan.stepX = plan.stepY = 800;
    return plan;
}

TEST(PlanMarks, CrossesSitInTheOverlapOnBothNeighbours)
{
    const SheetPlan plan = TwoByTwo();
    const std::int64_t arm = 50;
    const std::vector<AlignmentMark> marks = PlanMarks(plan, arm, {});
    // Three per join, four joins.
    ASSERT_EQ(marks.size(), 12u);
    for (const AlignmentMark& mark : marks) {
        SCOPED_TRACE(std::to_string(mark.x) + ", " + std::to_string(mark.y));
        int carriers = 0;
        for (int sheet = 0; sheet < plan.Count(); ++sheet) {
            const PixelRect window = plan.Window(sheet);
            const PixelRect box = MarkBox(mark, arm);
            if (box.Intersects(window)) {
                // Whole on every sheet that shows it.
                EXPECT_GE(box.left, window.left);
                EXPECT_LE(box.right, window.right);
                EXPECT_GE(box.top, window.top);
                EXPECT_LE(box.bottom, window.bottom);
                ++carriers;
            }
        }
        EXPECT_GE(carriers, 2);
        // On the centre line of an overlap, 800..1000.
        EXPECT_TRUE(mark.x == 899 || mark.y == 899);
    }
}

TEST(PlanMarks, KeepOffTheNetsLinesWhereThereIsRoom)
{
    SheetPlan plan = TwoByTwo();
    plan.rows = 1;
    const std::int64_t arm = 50;
    // A horizontal line across the overlap at y = 500, and one at y = 100.
    const std::vector<PixelRect> lines = {{0, 500, 2000, 501}, {0, 100, 2000, 101}};
    const std::vector<AlignmentMark> marks = PlanMarks(plan, arm, lines);
    ASSERT_FALSE(marks.empty());
    for (const AlignmentMark& mark : marks)
        for (const PixelRect& line : lines)
            EXPECT_FALSE(MarkBox(mark, arm).Intersects(line)) << mark.y;

    // A line that runs down the whole overlap leaves no room: one mark, under it.
    const std::vector<PixelRect> blocking = {{850, 0, 950, 1000}};
    const std::vector<AlignmentMark> under = PlanMarks(plan, arm, blocking);
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0].x, 899);
}

TEST(PlanMarks, NoneOnASingleSheet)
{
    SheetPlan plan = TwoByTwo();
    plan.columns = plan.rows = 1;
    EXPECT_TRUE(PlanMarks(plan, 50, {}).empty());
}

TEST(SheetLabel, NumberAndNeighbours)
{
    const SheetPlan plan = TwoByTwo();
    EXPECT_EQ(SheetLabel(plan, 0), "1/4　右：2　下：3");
    EXPECT_EQ(SheetLabel(plan, 1), "2/4　左：1　下：4");
    EXPECT_EQ(SheetLabel(plan, 2), "3/4　右：4　上：1");
    EXPECT_EQ(SheetLabel(plan, 3), "4/4　左：3　上：2");
    SheetPlan single = plan;
    single.columns = single.rows = 1;
    EXPECT_EQ(SheetLabel(single, 0), "1/1");
}

// --- scale correction ---------------------------------------------------------

TEST(ScaleCorrection, DefaultLeavesTheScaleBitForBit)
{
    for (int dpi : {72, 300, 360, 600, 720, 1200}) {
        const float s = ToDrawingScale(dpi / 25.4L);
        EXPECT_EQ(CorrectedScale(s, kScaleDefault), s) << dpi;
    }
}

TEST(ScaleCorrection, MeasuredLengthScalesInverselyAndOnlyWithinRange)
{
    for (std::int32_t measured : {10050, 9000, 11000, 9950}) {
        SCOPED_TRACE(measured);
        const float corrected = CorrectedScale(kScale600, measured);
        EXPECT_EQ(corrected, ToDrawingScale(static_cast<long double>(kScale600) * 10000 / measured));
        EXPECT_NEAR(corrected * measured / 10000.0, kScale600, 1e-5);
    }
    // Out of range (a hand-edited file): no correction at all.
    for (std::int32_t measured : {8999, 11001, 0, -10000, 2147483647})
        EXPECT_EQ(CorrectedScale(kScale600, measured), kScale600) << measured;
    EXPECT_EQ(UsableScale(10050), 10050);
    EXPECT_EQ(UsableScale(8999), kScaleDefault);
}

TEST(ScaleCorrection, ParseAndFormatMeasuredLengths)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"100", 10000}, {"100.0", 10000}, {"100.5", 10050}, {" 99.75 ", 9975},
        {"100.05", 10005}, {"090", 9000}, {"110.00", 11000}, {"0", 0},
        {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt},
        {"100.", std::nullopt}, {".5", std::nullopt}, {"100.125", std::nullopt},
        {"-100", std::nullopt}, {"+100", std::nullopt}, {"100mm", std::nullopt},
        {"1,5", std::nullopt}, {"1e2", std::nullopt}, {"9999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseMeasuredLength(c.text), c.value);
    }
    EXPECT_EQ(FormatMeasuredLength(10000), "100.0");
    EXPECT_EQ(FormatMeasuredLength(10050), "100.5");
    EXPECT_EQ(FormatMeasuredLength(10025), "100.25");
    EXPECT_EQ(FormatMeasuredLength(10005), "100.05");
    EXPECT_EQ(FormatMeasuredLength(9000), "90.0");
    EXPECT_EQ(FormatMeasuredLength(-150), "-1.5");
    EXPECT_EQ(FormatMeasuredLength(-2147483647 - 1), "-21474836.48");
    for (std::int32_t v : {9000, 9001, 9999, 10000, 10010, 10099, 11000})
        EXPECT_EQ(ParseMeasuredLength(FormatMeasuredLength(v)), v) << v;
}

}  // namespace

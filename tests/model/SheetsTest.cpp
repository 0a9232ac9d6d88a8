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
// default overlap of 10 mm.
SheetRequest Request(const PixelRect& net, const PaperSize& paper)
{
    SheetRequest r;
    r.net = net;
    r.portraitWidth = Px(paper.Width - 10);
    r.portraitHeight = Px(paper.Height - 10);
    r.landscapeWidth = r.portraitHeight;
    r.landscapeHeight = r.portraitWidth;
    r.overlap = Px(10);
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
    {5, {{'P', 2, 1}, {'L', 1, 2}, {'P', 2, 2}, {'P', 2, 2}}},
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
    EXPECT_EQ(plan.height, portrait ? r.portraitHeight : r.landscapeHeight);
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
    struct Case {
        const char* name;
        PixelRect net;
        int columns, rows;
        SheetOrientation orientation;
    };
    const Case cases[] = {
        // The window is the whole usable area: no band is kept for a label.
        {"exactly the window", {0, 0, 1000, 1500}, 1, 1, SheetOrientation::Portrait},
        {"one pixel wider", {0, 0, 1001, 1500}, 2, 1, SheetOrientation::Portrait},
        {"one pixel taller", {0, 0, 1000, 1501}, 1, 2, SheetOrientation::Portrait},
        // An odd first pixel cannot start a window: the window starts a pixel
        // before it and is one pixel short.
        {"exactly the window from an odd pixel", {1, 0, 1001, 1200}, 2, 1,
         SheetOrientation::Portrait},
        {"wide and low: landscape", {0, 0, 1400, 900}, 1, 1, SheetOrientation::Landscape},
        {"a tie stays portrait", {0, 0, 1600, 1000}, 2, 1, SheetOrientation::Portrait},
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
    ASSERT_TRUE(PlanSheets(r).has_value());

    struct Case {
        const char* name;
        void (*change)(SheetRequest&);
    };
    const Case cases[] = {
        {"no net", [](SheetRequest& q) { q.net = {}; }},
        {"overlap as wide as the sheet",
         [](SheetRequest& q) { q.overlap = 1500; }},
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

// A printer that prints to the paper's edge: the net fills the sheet's
// height, and no band for the label costs a second row.
TEST(PlanSheets, NoBandForTheLabel)
{
    EnvelopeKind kind;
    GetEnvelopeKind(1, kind);   // 長形１号, 294 mm down on A4
    const PaperSize a4 = GetPaperSize(2);
    SheetRequest r = Request(NetOf(kind, LayoutForFitCode(FitTest(a4, kind))), a4);
    r.portraitWidth = r.landscapeHeight = Px(a4.Width);
    r.portraitHeight = r.landscapeWidth = Px(a4.Height);
    const auto plan = PlanSheets(r);
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->Count(), 2);
}

// Page corners in device pixels: portrait margins 10 left and right, 20 top
// and bottom; the landscape page reported with the same margins unturned.
TEST(UsableArea, TurnedWithTheSheetAndShrunkByTheOffset)
{
    const SheetPage portrait{{-10, -20, 90, 180}, {0, 0, 80, 160}};
    const SheetPage landscape{{-10, -20, 190, 80}, {0, 0, 180, 60}};
    // Margins 1, 2, 3, 4 (left, top, right, bottom) tell which way it turns.
    const SheetPage uneven{{-1, -2, 99, 198}, {0, 0, 96, 194}};
    const SheetPage unevenLandscape{{-1, -2, 199, 98}, {0, 0, 196, 94}};
    struct Case {
        const char* name;
        SheetPage portrait;
        SheetPage page;
        SheetOrientation orientation;
        std::int64_t dx, dy;
        PixelRect usable;
    };
    const Case cases[] = {
        {"portrait", portrait, portrait, SheetOrientation::Portrait, 0, 0, {0, 0, 80, 160}},
        {"moved right and down", portrait, portrait, SheetOrientation::Portrait, 15, 15,
         {15, 15, 80, 160}},
        {"moved left and up", portrait, portrait, SheetOrientation::Portrait, -20, -20,
         {0, 0, 60, 140}},
        // Left 20 (the bottom margin), top 10 (the left one) from the paper.
        {"landscape", portrait, landscape, SheetOrientation::Landscape, 0, 0, {10, 0, 170, 60}},
        {"landscape moved", portrait, landscape, SheetOrientation::Landscape, 5, -3,
         {15, 0, 170, 57}},
        {"landscape, each margin its own", uneven, unevenLandscape, SheetOrientation::Landscape,
         0, 0, {3, 0, 196, 94}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UsableArea(c.portrait, c.page, c.orientation, c.dx, c.dy), c.usable);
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
    const std::int64_t gap = 10;
    const std::vector<AlignmentMark> marks = PlanMarks(plan, arm, gap, {});
    // Three per join, four joins.
    ASSERT_EQ(marks.size(), 12u);
    for (const AlignmentMark& mark : marks) {
        SCOPED_TRACE(std::to_string(mark.x) + ", " + std::to_string(mark.y));
        int carriers = 0;
        for (int sheet = 0; sheet < plan.Count(); ++sheet) {
            const PixelRect window = plan.Window(sheet);
            const PixelRect box = MarkBox(mark, arm);
            if (box.Intersects(window)) {
                // Whole on every sheet that shows it, `gap` inside.
                EXPECT_GE(box.left, window.left + gap);
                EXPECT_LE(box.right, window.right - gap);
                EXPECT_GE(box.top, window.top + gap);
                EXPECT_LE(box.bottom, window.bottom - gap);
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
    const std::vector<AlignmentMark> marks = PlanMarks(plan, arm, 10, lines);
    ASSERT_FALSE(marks.empty());
    for (const AlignmentMark& mark : marks)
        for (const PixelRect& line : lines)
            EXPECT_FALSE(MarkBox(mark, arm).Intersects(line)) << mark.y;

    // A line that runs down the whole overlap leaves no room: one mark, under it.
    const std::vector<PixelRect> blocking = {{850, 0, 950, 1000}};
    const std::vector<AlignmentMark> under = PlanMarks(plan, arm, 10, blocking);
    ASSERT_EQ(under.size(), 1u);
    EXPECT_EQ(under[0].x, 899);
}

TEST(PlanMarks, NoneOnASingleSheet)
{
    SheetPlan plan = TwoByTwo();
    plan.columns = plan.rows = 1;
    EXPECT_TRUE(PlanMarks(plan, 50, 10, {}).empty());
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

TEST(MarkArm, KeepsTheCrossInsideBothWindows)
{
    EXPECT_EQ(MarkArm(50, 200, 10), 50);
    EXPECT_EQ(MarkArm(120, 200, 10), 89);   // (200 - 1) / 2 - 10
    EXPECT_EQ(MarkArm(50, 10, 10), 0);
    EXPECT_EQ(MarkArm(50, 0, 10), 0);
}

// The right and the lower sheet lie on top: they carry the trim lines, the
// sheets under them the glue areas, from the trim line on.
TEST(SheetGuides, TrimOnTheUpperSheetGlueOnTheLower)
{
    const SheetPlan plan = TwoByTwo();
    const std::int64_t gap = 10;
    struct Case {
        int sheet;
        std::vector<PixelRect> trims;
        std::vector<PixelRect> glue;
    };
    const Case cases[] = {
        {0, {}, {{899, 10, 990, 990}, {10, 899, 990, 990}}},
        {1, {{899, 10, 900, 990}}, {{810, 899, 1790, 990}}},
        {2, {{10, 899, 990, 900}}, {{899, 810, 990, 1790}}},
        {3, {{810, 899, 1790, 900}, {899, 810, 900, 1790}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        const JoinGuides guides = SheetGuides(plan, c.sheet, gap);
        EXPECT_EQ(guides.trims, c.trims);
        EXPECT_EQ(guides.glue, c.glue);
    }
    // An overlap too narrow for the gap: edge to edge, nothing to trim or tint.
    SheetPlan narrow = plan;
    narrow.stepX = narrow.stepY = 990;
    for (int sheet = 0; sheet < narrow.Count(); ++sheet) {
        const JoinGuides guides = SheetGuides(narrow, sheet, gap);
        EXPECT_TRUE(guides.trims.empty());
        EXPECT_TRUE(guides.glue.empty());
    }
}

TEST(SheetInstruction, SaysWhatToCutAndWhereToGlue)
{
    const SheetPlan plan = TwoByTwo();
    EXPECT_EQ(SheetInstruction(plan, 0, true), "色の部分にのりを付け、十字を合わせて2と3を重ねて下さい。");
    EXPECT_EQ(SheetInstruction(plan, 1, true),
              "灰色の切り取り線で切って1に重ね、色の部分には4を重ねて下さい。");
    EXPECT_EQ(SheetInstruction(plan, 3, true), "灰色の切り取り線で切り、十字を合わせて2と3に重ねて貼って下さい。");
    EXPECT_EQ(SheetInstruction(plan, 3, false), "線がつながるように、となりの用紙と突き合わせて貼って下さい。");
    SheetPlan single = plan;
    single.columns = single.rows = 1;
    EXPECT_EQ(SheetInstruction(single, 0, true), "");
    EXPECT_EQ(SheetNumber(plan, 1), "2/4");
    EXPECT_EQ(SheetNeighbours(plan, 1), "左：1　下：4");
}

TEST(WrapText, BreaksByWidthAndKeepsPunctuationWithItsWord)
{
    EXPECT_EQ(TextWidth("2/4", 10), 21);
    EXPECT_EQ(TextWidth("左：1", 10), 27);
    EXPECT_EQ(WrapText("切り取り線で切り、貼る", 10, 40),
              (std::vector<std::string>{"切り取り", "線で切り、", "貼る"}));
    EXPECT_EQ(WrapText("abc", 10, 5), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(WrapText("", 10, 40).empty());
}

// The texts of sheet 1 (top left) of two by two, with the net filling all
// but the given part of the window.
TEST(PlaceSheetText, BesideTheNetElseInTheOverlapElseOffTheLines)
{
    const SheetPlan plan = TwoByTwo();
    const std::int64_t gap = 10;
    const std::int64_t arm = 20;
    const std::vector<AlignmentMark> marks = PlanMarks(plan, arm, gap, {});
    const JoinGuides guides = SheetGuides(plan, 0, gap);
    TextRoom room;
    room.labelEm = 30;
    room.instructionEm = 20;
    room.gap = gap;
    room.clearance = 8;
    auto expectClear = [&](const SheetText& text, const std::vector<PixelRect>& keepOff) {
        const PixelRect w = plan.Window(0);
        EXPECT_GE(text.box.left, w.left + gap);
        EXPECT_GE(text.box.top, w.top + gap);
        EXPECT_LE(text.box.right, w.right - gap);
        EXPECT_LE(text.box.bottom, w.bottom - gap);
        for (const PixelRect& r : keepOff)
            EXPECT_FALSE(text.box.Intersects(r));
        for (const AlignmentMark& mark : marks)
            EXPECT_FALSE(text.box.Intersects(MarkBox(mark, arm)));
        ASSERT_GE(text.lines.size(), 2u);
        EXPECT_EQ(text.lines[0].em, 30);
        EXPECT_EQ(text.lines.back().em, 20);
        for (const TextLine& line : text.lines) {
            EXPECT_GE(line.x, text.box.left);
            EXPECT_LE(line.x + TextWidth(line.text, line.em), text.box.right);
            EXPECT_LE(line.y + line.em, text.box.bottom);
        }
    };
    {
        SCOPED_TRACE("room beside the net, outside the overlaps");
        room.shapes = {{300, 0, 800, 800}};
        room.lines = room.shapes;
        const auto text = PlaceSheetText(plan, 0, marks, arm, guides, room);
        ASSERT_TRUE(text.has_value());
        expectClear(*text, {{292, 0, 808, 808}, {800, 0, 1000, 1000}, {0, 800, 1000, 1000}});
    }
    {
        SCOPED_TRACE("the net's parts fill the sheet; its lines leave the overlap free");
        room.shapes = {{0, 0, 1000, 1000}};
        room.lines = {{0, 400, 1000, 401}};
        const auto text = PlaceSheetText(plan, 0, marks, arm, guides, room);
        ASSERT_TRUE(text.has_value());
        const bool inStrip = text->box.left >= 800 || text->box.top >= 800;
        EXPECT_TRUE(inStrip);
        expectClear(*text, {{0, 392, 1000, 409}});
    }
    {
        SCOPED_TRACE("lines everywhere: no place");
        room.lines.clear();
        for (std::int64_t y = 0; y < 1000; y += 20)
            room.lines.push_back({0, y, 1000, y + 1});
        EXPECT_FALSE(PlaceSheetText(plan, 0, marks, arm, guides, room).has_value());
    }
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

TEST(ScaleCorrection, ASecondPageBuildsOnTheCorrectionInForce)
{
    EXPECT_EQ(ComposeScale(10100, 10020), 10120);   // 101.0 in force, 100.2 measured
    EXPECT_EQ(ComposeScale(10000, 9950), 9950);
    EXPECT_EQ(ComposeScale(9000, 9000), 8100);      // the caller refuses it
    EXPECT_EQ(ComposeScale(5000, 10020), 10020);    // out of range: not in force
    EXPECT_EQ(ComposeScale(10050, 10050), 10100);   // 101.0025
}

TEST(TestPageTexts, ScaleAppliedAndWhereTheOriginMarkShouldBe)
{
    EXPECT_EQ(ScaleLines({10050, 10000}),
              (std::vector<std::string>{"倍率補正：横 100.5 mm　縦 100.0 mm"}));
    const std::vector<std::string> ignored = ScaleLines({5000, 10000});
    ASSERT_EQ(ignored.size(), 2u);
    EXPECT_EQ(ignored[0], "倍率補正：横 100.0 mm　縦 100.0 mm");
    EXPECT_NE(ignored[1].find("横 50.0 mm は90.0～110.0 mmの範囲外のため使っていません"),
              std::string::npos);
    const std::vector<std::string> origin = OriginLines(6.35L, 12.7L, -2, 3);
    ASSERT_EQ(origin.size(), 3u);
    EXPECT_EQ(origin[1], "　 予定は左端から 24.4 mm、上端から 35.7 mm です。");
    EXPECT_NE(origin[2].find("長ければ差の分だけ「印刷位置調整」の値を減らし"), std::string::npos);
}

}  // namespace

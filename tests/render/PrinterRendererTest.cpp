// The printer's drawing parameters and its fold-line rule: dashes of a fixed
// period, counted by rounding, drawn on a canvas that records every line.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "model/NetGeometry.h"
#include "platform/Canvas.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "render/PrinterRenderer.h"
#include "settings/Settings.h"

namespace {

constexpr TColor kFold = 0x00AA00;   // a fold colour no other line uses
constexpr TColor kFrame = clRed;

struct Segment {
    std::int64_t x0, y0, x1, y1;
    TColor colour;
    friend bool operator==(const Segment&, const Segment&) = default;
};

std::ostream& operator<<(std::ostream& out, const Segment& s)
{
    return out << "(" << s.x0 << "," << s.y0 << ")->(" << s.x1 << "," << s.y1 << ") 0x"
               << std::hex << s.colour << std::dec;
}

// Keeps every line the canvas is asked to draw, with the pen it had.
class RecordingCanvas : public TCanvas {
public:
    std::vector<Segment> segments;
    void FillRect(const QRect&, TColor) override {}

protected:
    void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) override
    {
        segments.push_back({x0, y0, x1, y1, PenColor()});
    }
};

class PrinterRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::SetFolderForTesting(temp_.Path());
        SetFoldLines(true, kFold);
    }
    void SetFoldLines(bool on, TColor colour)
    {
        TIniFile ini = settings::Open();
        ini.WriteBool(settings::kSetting, settings::kOrime, on);
        ini.WriteInteger(settings::kSetting, settings::kOrimeColor, colour);
    }

    // Lines drawn in the fold colour, in order.
    std::vector<Segment> Dashes() const
    {
        std::vector<Segment> dashes;
        for (const Segment& s : canvas.segments)
            if (s.colour == kFold)
                dashes.push_back(s);
        return dashes;
    }

    TempFolder temp_;
    RecordingCanvas canvas;
};

TEST(PrinterParameters, FollowTheResolution)
{
    struct Case {
        int dpi;
        float scale;
        std::int64_t period;
    };
    const Case cases[] = {
        {72, 2.8346457481384277f, 14},   {300, 11.811023712158203f, 59},
        {360, 14.17322826385498f, 71},   {600, 23.622047424316406f, 118},
        {720, 28.34645652770996f, 142},  {1200, 47.24409484863281f, 236},
        {3, 0.11811023950576782f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const PrinterParameters p = ComputePrinterParameters(c.dpi, 0, 0);
        EXPECT_EQ(p.scale, c.scale);
        EXPECT_EQ(p.period, c.period);
        EXPECT_EQ(p.originX, 0);
        EXPECT_EQ(p.originY, 0);
    }
}

TEST(PrinterParameters, OriginIsTheRoundedOffset)
{
    const PrinterParameters p = ComputePrinterParameters(600, -20, 50);
    EXPECT_EQ(p.originX, -472);   // -472.44
    EXPECT_EQ(p.originY, 1181);   // 1181.10
    // No range test here: the extremes of the stored offset are carried.
    const PrinterParameters far = ComputePrinterParameters(
        1200, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    EXPECT_LT(far.originX, -100'000'000'000LL);
    EXPECT_GT(far.originY, 100'000'000'000LL);
}

// The test page's correction: none by default (every value as before, bit
// for bit); a measured 100.5 mm across shrinks the scale across only, and
// the dash period and the offset follow the scale of their own axis.
TEST(PrinterParameters, ScaleCorrectionPerAxis)
{
    const PrinterParameters plain = ComputePrinterParameters(600, 3, -7);
    const PrinterParameters same = ComputePrinterParameters(600, 3, -7, ScaleCorrection{});
    EXPECT_EQ(same.scale, plain.scale);
    EXPECT_EQ(same.scaleY, plain.scale);
    EXPECT_EQ(same.period, plain.period);
    EXPECT_EQ(same.periodY, plain.period);
    EXPECT_EQ(same.originX, plain.originX);
    EXPECT_EQ(same.originY, plain.originY);

    const PrinterParameters corrected = ComputePrinterParameters(600, 20, 20, {10050, 9000});
    EXPECT_EQ(corrected.scale, ToDrawingScale(plain.scale * 10000.0L / 10050));
    EXPECT_EQ(corrected.scaleY, ToDrawingScale(plain.scale * 10000.0L / 9000));
    EXPECT_EQ(corrected.period, Rnd(corrected.scale * 5.0L));
    EXPECT_EQ(corrected.periodY, Rnd(corrected.scaleY * 5.0L));
    EXPECT_EQ(corrected.originX, Rnd(corrected.scale * 20.0L));
    EXPECT_EQ(corrected.originY, Rnd(corrected.scaleY * 20.0L));

    // Values no dialog accepts are no correction at all.
    const PrinterParameters bad = ComputePrinterParameters(600, 3, -7, {0, -5});
    EXPECT_EQ(bad.scale, plain.scale);
    EXPECT_EQ(bad.scaleY, plain.scale);
}

TEST(PrinterParameters, ResolutionBelowThreeIsAnError)
{
    for (int dpi : {2, 1, 0, -600, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(dpi);
        try {
            ComputePrinterParameters(dpi, 0, 0);
            ADD_FAILURE() << "no error";
        } catch (const EPrinter& error) {
            EXPECT_NE(std::string(error.what()).find("解像度"), std::string::npos);
        }
    }
}

// The front panel of the 600 dpi horizontal example, edge by edge: each edge
// starts where the previous one's last dash stopped.
TEST_F(PrinterRendererTest, FrontPanelAt600Dpi)
{
    PrinterRenderer renderer(canvas, 118);
    canvas.MoveTo(1677, 354);
    DashedRect(renderer, 1677, 354, 5031, 8197);

    const std::vector<Segment> dashes = Dashes();
    ASSERT_EQ(dashes.size(), 28u + 66u + 28u + 66u);
    EXPECT_EQ(dashes[27], (Segment{4922, 354, 4981, 354, kFold}));       // top: 50 short
    EXPECT_EQ(dashes[28 + 65], (Segment{5031, 8083, 5031, 8142, kFold}));  // right: 55 short
    EXPECT_EQ(dashes[94 + 27], (Segment{1786, 8197, 1727, 8197, kFold}));  // bottom, q = -28
    EXPECT_EQ(dashes[122 + 65], (Segment{1677, 468, 1677, 409, kFold}));   // left, q = -66

    // The right edge's first gap runs slantwise from the top edge's last
    // dash across the corner.
    const auto firstRightGap = canvas.segments[2 * 28];
    EXPECT_EQ(firstRightGap, (Segment{4981, 354, 5031, 413, clWhite}));

    // Gaps white, dashes the fold colour, strictly alternating; pen black after.
    for (std::size_t i = 0; i < canvas.segments.size(); ++i)
        EXPECT_EQ(canvas.segments[i].colour, i % 2 == 0 ? clWhite : kFold) << i;
    EXPECT_EQ(canvas.PenColor(), clBlack);
}

TEST_F(PrinterRendererTest, DashCountRoundsTiesToEven)
{
    struct Case {
        std::int64_t length;
        std::size_t dashes;
    };
    // 2.5, 1.5 and 0.5 periods of 118, both ways.
    const Case cases[] = {{295, 2}, {177, 2}, {59, 0}, {-295, 2}, {-177, 2}, {-59, 0},
                          {60, 1},  {0, 0}};
    PrinterRenderer renderer(canvas, 118);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        canvas.segments.clear();
        canvas.MoveTo(1000, 7);
        canvas.SetPenColor(kFrame);
        renderer.DashedEdge(1000, 1000 + c.length, 7, false);
        EXPECT_EQ(Dashes().size(), c.dashes);
        EXPECT_EQ(canvas.segments.size(), 2 * c.dashes);
        EXPECT_EQ(canvas.PenColor(), clBlack);
        if (c.dashes == 0) {
            // Nothing drawn, and the current position stays where it was.
            EXPECT_EQ(canvas.PenX(), 1000);
            EXPECT_EQ(canvas.PenY(), 7);
        }
    }
}

TEST_F(PrinterRendererTest, OddPeriodSendsHalfPixelsToTheEvenNeighbour)
{
    PrinterRenderer renderer(canvas, 59);   // 300 dpi
    canvas.MoveTo(100, 40);
    renderer.DashedEdge(100, 277, 40, false);
    const std::vector<Segment> forward = {
        {100, 40, 130, 40, clWhite}, {130, 40, 159, 40, kFold},
        {159, 40, 188, 40, clWhite}, {188, 40, 218, 40, kFold},
        {218, 40, 248, 40, clWhite}, {248, 40, 277, 40, kFold},
    };
    EXPECT_EQ(canvas.segments, forward);

    // Back along y: 277 - 29.5 = 247.5 goes to 248, 188.5 to 188, 129.5 to 130.
    canvas.segments.clear();
    renderer.DashedEdge(277, 100, 40, true);
    const std::vector<Segment> backward = {
        {277, 40, 40, 248, clWhite}, {40, 248, 40, 218, kFold},
        {40, 218, 40, 188, clWhite}, {40, 188, 40, 159, kFold},
        {40, 159, 40, 130, clWhite}, {40, 130, 40, 100, kFold},
    };
    EXPECT_EQ(canvas.segments, backward);
}

TEST_F(PrinterRendererTest, FoldLinesOffTraceEachEdgeOnceInWhite)
{
    SetFoldLines(false, kFold);
    for (std::int64_t period : {1, 59, 118, 236}) {
        SCOPED_TRACE(period);
        canvas.segments.clear();
        PrinterRenderer renderer(canvas, period);
        canvas.MoveTo(1677, 354);
        DashedRect(renderer, 1677, 354, 5031, 8197);
        const std::vector<Segment> expected = {
            {1677, 354, 5031, 354, clWhite},
            {5031, 354, 5031, 8197, clWhite},
            {5031, 8197, 1677, 8197, clWhite},
            {1677, 8197, 1677, 354, clWhite},
        };
        EXPECT_EQ(canvas.segments, expected);
        EXPECT_EQ(canvas.PenColor(), clBlack);
    }
}

TEST_F(PrinterRendererTest, EachEdgeReadsTheFoldLineSettingsAnew)
{
    PrinterRenderer renderer(canvas, 10);
    canvas.MoveTo(0, 0);
    renderer.DashedEdge(0, 20, 0, false);
    SetFoldLines(true, clBlue);
    renderer.DashedEdge(0, 20, 20, true);
    SetFoldLines(false, kFold);
    renderer.DashedEdge(20, 0, 20, false);

    const std::vector<Segment> expected = {
        {0, 0, 5, 0, clWhite},     {5, 0, 10, 0, kFold},
        {10, 0, 15, 0, clWhite},   {15, 0, 20, 0, kFold},
        {20, 0, 20, 5, clWhite},   {20, 5, 20, 10, clBlue},
        {20, 10, 20, 15, clWhite}, {20, 15, 20, 20, clBlue},
        {20, 20, 0, 20, clWhite},
    };
    EXPECT_EQ(canvas.segments, expected);
}

TEST_F(PrinterRendererTest, APeriodBelowOnePixelIsRefused)
{
    PrinterRenderer renderer(canvas, 0);
    EXPECT_ANY_THROW(renderer.DashedEdge(0, 100, 0, false));
    EXPECT_TRUE(canvas.segments.empty());
}

// The whole page: the net of the 600 dpi example, black outlines, the frame
// in its colour, and the pen left in the frame colour only when it was drawn.
TEST_F(PrinterRendererTest, PrintNetPageDrawsTheNet)
{
    const PrinterParameters parameters = ComputePrinterParameters(600, 0, 0);
    for (bool frame : {false, true}) {
        SCOPED_TRACE(frame);
        canvas.segments.clear();
        canvas.SetPenColor(clBlack);
        PrintNetPage(canvas, 142, 332, Layout::Horizontal, parameters, frame, kFrame);

        // First back half, corner to corner, in black.
        const std::vector<Segment> backHalf(canvas.segments.begin(), canvas.segments.begin() + 4);
        const std::vector<Segment> expected = {
            {0, 354, 1677, 354, clBlack},
            {1677, 354, 1677, 8197, clBlack},
            {1677, 8197, 0, 8197, clBlack},
            {0, 8197, 0, 354, clBlack},
        };
        EXPECT_EQ(backHalf, expected);
        // The front panel's 188 dashes, then the glue tab's fold: 332 mm, 66 more.
        EXPECT_EQ(Dashes().size(), 188u + 66u);

        std::size_t framed = 0;
        for (const Segment& s : canvas.segments)
            framed += s.colour == kFrame ? 1 : 0;
        // 3 large boxes of two outlines, 2 hyphen lines, 4 small boxes.
        EXPECT_EQ(framed, frame ? 3u * 8 + 2 + 4 * 4 : 0u);
        if (frame) {
            const Segment firstBoxTop{3709, 661, 3855, 661, kFrame};
            bool found = false;
            for (const Segment& s : canvas.segments)
                found = found || s == firstBoxTop;
            EXPECT_TRUE(found);
        }
        EXPECT_EQ(canvas.PenColor(), frame ? kFrame : clBlack);
    }
}

}  // namespace

namespace {

// What lies past each side, in pixels; nothing past any side is no overhang.
TEST(Overhang, CountsThePixelsPastEachSide)
{
    const PixelBox printable{0, 0, 999, 1999};
    struct Case {
        const char* name;
        PixelBox net;
        Overhang lost;
    };
    const Case cases[] = {
        {"inside", {0, 0, 999, 1999}, {}},
        {"left and top", {-20, -5, 500, 600}, {20, 5, 0, 0}},
        {"right and bottom", {10, 10, 1003, 2099}, {0, 0, 4, 100}},
        {"all round", {-1, -2, 1002, 2003}, {1, 2, 3, 4}},
        {"nothing drawn", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OverhangOf(c.net, printable), c.lost) << c.name;
        EXPECT_EQ(OverhangOf(c.net, printable).Any(), c.lost != Overhang{}) << c.name;
    }
}

// The net's inked extent starts at its origin and moves with it; white
// pieces (fold lines switched off) mark nothing beyond the outline.
TEST_F(PrinterRendererTest, NetBoundsStartAtTheOrigin)
{
    const PrinterParameters at0 = ComputePrinterParameters(600, 0, 0);
    const PrinterParameters moved = ComputePrinterParameters(600, -20, 7);
    const PixelBox a = PrintedNetBounds(142, 332, Layout::Horizontal, at0, true);
    const PixelBox b = PrintedNetBounds(142, 332, Layout::Horizontal, moved, true);
    EXPECT_EQ(a.left, 0);
    EXPECT_EQ(a.top, 0);
    // 長形１号, horizontal: 294 mm across, 362 mm down, end pixels left out.
    EXPECT_EQ(a.right, Rnd(294 * static_cast<long double>(at0.scale)));
    EXPECT_EQ(a.bottom, Rnd(362 * static_cast<long double>(at0.scale)));
    EXPECT_EQ(b.left, a.left + moved.originX);
    EXPECT_EQ(b.top, a.top + moved.originY);
    EXPECT_EQ(b.right, a.right + moved.originX);
    SetFoldLines(false, kFold);
    EXPECT_EQ(PrintedNetBounds(142, 332, Layout::Horizontal, at0, true), a);
}

// The line width on paper is taken at the printer's resolution and never
// drops below one pixel; the finest line (0) is one pixel, as printing
// always drew. The net's extent grows by the whole pixels a wide line reaches.
TEST_F(PrinterRendererTest, LineWidthInPixels)
{
    struct Case {
        int dpi;
        std::int32_t hundredths;
        double pixels;
    };
    for (const Case c : {Case{600, 0, 1}, Case{1200, 0, 1}, Case{600, 10, 600 * 0.1 / 25.4},
                         Case{600, 30, 600 * 0.3 / 25.4}, Case{1200, 20, 1200 * 0.2 / 25.4},
                         Case{150, 10, 1}}) {
        SCOPED_TRACE(c.dpi);
        SCOPED_TRACE(c.hundredths);
        EXPECT_DOUBLE_EQ(ComputePrinterParameters(c.dpi, 0, 0, {}, c.hundredths).lineWidth,
                         c.pixels);
    }
    // A corrected scale moves the lines; their width stays the resolution's.
    EXPECT_DOUBLE_EQ(ComputePrinterParameters(600, 0, 0, {10100, 9900}, 30).lineWidth,
                     600 * 0.3 / 25.4);

    const PrinterParameters thin = ComputePrinterParameters(600, 5, 5);
    const PrinterParameters wide = ComputePrinterParameters(600, 5, 5, {}, 30);   // 7.09 px
    const PixelBox a = PrintedNetBounds(142, 332, Layout::Horizontal, thin, false);
    const PixelBox b = PrintedNetBounds(142, 332, Layout::Horizontal, wide, false);
    EXPECT_EQ(b, (PixelBox{a.left - 4, a.top - 4, a.right + 4, a.bottom + 4}));
}

}  // namespace

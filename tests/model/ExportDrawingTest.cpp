/*
 * Checks how export options become a drawing, and the small text, name and colour helpers that go
 * with exporting it. MakeExportDrawing() turns envelope size, layout, paper, margin and offset
 * into a page size and three layers of paths: cut, fold and frame. Paper sizes and offsets go in
 * as whole millimetres, while margins, page sizes and points count thousandths of a millimetre, so
 * 5 mm is 5000. MarginFromText() and MillimetreText() convert between those units and decimal
 * text.
 */
#include "model/ExportDrawing.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

// A 120 x 235 mm envelope with the other options at their defaults, which give a net of 250 x 265
// mm laid horizontally.
ExportOptions Naga3(Layout layout)
{
    ExportOptions options;
    options.width = 120;
    options.height = 235;
    options.layout = layout;
    return options;
}

// The first point of the first cut path stands for the placement of the whole net; at() throws if
// the layer or path is empty.
UnitPoint OutlineStart(const ExportDrawing& drawing) { return drawing.layers.cut.at(0).points.at(0); }

struct PageCase {
    const char* name;
    Layout layout;
    std::optional<PaperSize> paper;
    bool offset;
    std::int32_t offsetX;
    std::int32_t offsetY;
    std::int64_t margin;
    std::int64_t pageWidth;
    std::int64_t pageHeight;
    UnitPoint outlineStart;   // (0, 70) mm in the vertical layout, unmoved
};

// On the net's own page the margin is added on both sides, and a positive offset widens the page
// while a negative one leaves its size alone. With offset 20 and margin 2.5 mm the width is 265 +
// 20 + 2 * 2.5 = 290 mm, and the outline starts at x = 22.5. A paper sheet keeps its own size and
// ignores the margin; the offset then only moves the net.
TEST(MakeExportDrawing, PageAndPlacement)
{
    const PageCase cases[] = {
        {"the net's own size, vertical", Layout::Vertical, std::nullopt, false, 5, 5, 0, 265000,
         250000, {0, 70000}},
        {"the net's own size, horizontal", Layout::Horizontal, std::nullopt, false, 0, 0, 0,
         250000, 265000, {0, 15000}},
        {"the default margin all round", Layout::Vertical, std::nullopt, false, 0, 0,
         kDefaultMargin, 275000, 260000, {5000, 75000}},
        {"a margin of 0.125 mm", Layout::Horizontal, std::nullopt, false, 0, 0, 125, 250250,
         265250, {125, 15125}},
        {"an A3 sheet has no margin", Layout::Vertical, PaperSize{297, 420}, false, 0, 0,
         kDefaultMargin, 297000, 420000, {0, 70000}},
        {"offset on a sheet", Layout::Vertical, PaperSize{297, 420}, true, 3, -7, kDefaultMargin,
         297000, 420000, {3000, 63000}},
        {"a positive offset widens the net's page", Layout::Vertical, std::nullopt, true, 20, 4, 0,
         285000, 254000, {20000, 74000}},
        {"the same within a margin", Layout::Vertical, std::nullopt, true, 20, 4, 2500, 290000,
         259000, {22500, 76500}},
        {"a negative offset moves the net off its page", Layout::Vertical, std::nullopt, true,
         -20, -1, 0, 265000, 250000, {-20000, 69000}},
        {"or into its margin", Layout::Vertical, std::nullopt, true, -5, -1, kDefaultMargin,
         275000, 260000, {0, 74000}},
        {"an offset not applied", Layout::Vertical, std::nullopt, false, -20, 9, 0, 265000, 250000,
         {0, 70000}},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExportOptions options = Naga3(c.layout);
        options.paper = c.paper;
        options.offset = c.offset;
        options.offsetX = c.offsetX;
        options.offsetY = c.offsetY;
        options.margin = c.margin;
        const ExportDrawing drawing = MakeExportDrawing(options);
        EXPECT_EQ(drawing.pageWidth, c.pageWidth);
        EXPECT_EQ(drawing.pageHeight, c.pageHeight);
        EXPECT_EQ(OutlineStart(drawing), c.outlineStart);
    }
}

TEST(MakeExportDrawing, TheOffsetMovesEveryLayer)
{
    ExportOptions options = Naga3(Layout::Vertical);
    // Without the frame its layer could be empty, and the check for empty layers below would stop
    // the test.
    options.frame = true;
    const ExportDrawing still = MakeExportDrawing(options);
    options.offset = true;
    options.offsetX = -3;
    options.offsetY = 11;
    const ExportDrawing moved = MakeExportDrawing(options);
    for (auto layer : {&NetLayers::cut, &NetLayers::fold, &NetLayers::frame}) {
        // Equal counts must hold before the loops index both drawings side by side, and an empty
        // layer would let them pass without comparing a point.
        ASSERT_EQ((moved.layers.*layer).size(), (still.layers.*layer).size());
        ASSERT_FALSE((still.layers.*layer).empty());
        for (std::size_t i = 0; i < (still.layers.*layer).size(); ++i) {
            const NetPath& a = (still.layers.*layer)[i];
            const NetPath& b = (moved.layers.*layer)[i];
            ASSERT_EQ(a.points.size(), b.points.size());
            for (std::size_t j = 0; j < a.points.size(); ++j)
                EXPECT_EQ(b.points[j], (UnitPoint{a.points[j].x - 3000, a.points[j].y + 11000}));
        }
    }
}

// The whole text must be ASCII digits, optionally followed by a point and one to three more
// digits, and the value must lie from 0 to 50 mm inclusive. Decimals are scaled by place, so "2.5"
// is 2500 and "0.125" is 125; "50.001" is one unit too many.
TEST(MarginFromText, MillimetresWithUpToThreeDecimals)
{
    const struct {
        const char* text;
        std::optional<std::int64_t> units;
    } cases[] = {
        {"5", 5000},     {"0", 0},         {"2.5", 2500},    {"0.125", 125},
        {"007", 7000},   {"50", 50000},    {"50.000", 50000}, {"50.001", std::nullopt},
        {"51", std::nullopt},  {"1000", std::nullopt}, {"", std::nullopt},
        {"-1", std::nullopt},  {"+1", std::nullopt},   {"1.", std::nullopt},
        {".5", std::nullopt},  {"1.2345", std::nullopt}, {"1e1", std::nullopt},
        {"1,5", std::nullopt}, {" 5", std::nullopt},   {"5mm", std::nullopt},
        {"\xEF\xBC\x95", std::nullopt},   // a full-width 5
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarginFromText(c.text), c.units) << c.text;
}

// One set of names for every format, each a valid DXF R12 layer name.
TEST(NamedLayers, OneSetOfNamesThatDxfR12Takes)
{
    const NetLayers layers;
    // The entries point into layers rather than hold copies of the paths, so layers must outlive
    // them.
    const std::array<NamedLayer, 3> named = NamedLayers(layers);
    EXPECT_STREQ(named[0].name, "CUT");
    EXPECT_STREQ(named[1].name, "FOLD");
    EXPECT_STREQ(named[2].name, "FRAME");
    EXPECT_EQ(named[0].paths, &layers.cut);
    EXPECT_EQ(named[1].paths, &layers.fold);
    EXPECT_EQ(named[2].paths, &layers.frame);
    for (const NamedLayer& layer : named) {
        const std::string name = layer.name;
        EXPECT_TRUE(!name.empty() && name.size() <= 31) << name;
        for (char c : name)
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '$' || c == '-' ||
                        c == '_')
                << name;
    }
}

// What counts is the text after the last dot of the last path component, and it needs a name
// before it: ".svg" alone has no format, nor does a file inside a folder called dir.svg.
TEST(FormatForFileName, ByTheExtensionInAnyCase)
{
    const struct {
        const char* name;
        std::optional<ExportFormat> format;
    } cases[] = {
        {"envelope.svg", ExportFormat::Svg},
        {"/tmp/a.b/ENVELOPE.PDF", ExportFormat::Pdf},
        {"長形３号.Dxf", ExportFormat::Dxf},
        {"envelope.svg.txt", std::nullopt},
        {"envelope", std::nullopt},
        {"/tmp/dir.svg/envelope", std::nullopt},
        {".svg", std::nullopt},
        {"envelope.", std::nullopt},
        {"envelope.svgz", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatForFileName(c.name), c.format) << c.name;
}

// The proposal lies in the folder it is offered in, whatever the kind's name.
TEST(ProposedFileName, IsAPlainFileName)
{
    EXPECT_EQ(ProposedFileName("角形２号"), "角形２号.svg");
    // Slashes and control characters become underscores, but dots stay: with the suffix added,
    // even ".." turns into an ordinary name.
    EXPECT_EQ(ProposedFileName("../../x"), ".._.._x.svg");
    EXPECT_EQ(ProposedFileName(".."), "...svg");
    EXPECT_EQ(ProposedFileName("a\tb\x7F"), "a_b_.svg");
}

// Trailing zeros go, and the point with them when nothing follows it. The sign needs its own
// handling, because -500 has a whole part of 0, and the smallest 64-bit value cannot be negated
// within its type.
TEST(MillimetreText, ExactDecimals)
{
    const struct {
        std::int64_t units;
        const char* text;
    } cases[] = {
        {0, "0"},
        {12000, "12"},
        {12345, "12.345"},
        {12300, "12.3"},
        {5, "0.005"},
        {-500, "-0.5"},
        {-265000, "-265"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775.808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MillimetreText(c.units), c.text) << c.units;
}

// Cut lines are black and fold lines blue; a frame asked for in either colour turns red instead,
// and another colour such as {0, 128, 0} is kept.
TEST(ColoursWithFrame, TheFrameNeverLooksLikeCutOrFold)
{
    EXPECT_EQ(ColoursWithFrame({0, 128, 0}).frame, (Rgb{0, 128, 0}));
    EXPECT_EQ(ColoursWithFrame({0, 0, 0}).frame, (Rgb{255, 0, 0}));
    EXPECT_EQ(ColoursWithFrame({0, 0, 255}).frame, (Rgb{255, 0, 0}));
    const ExportColours colours = ColoursWithFrame({255, 0, 0});
    EXPECT_EQ(colours.cut, (Rgb{0, 0, 0}));
    EXPECT_EQ(colours.fold, (Rgb{0, 0, 255}));
}

}  // namespace

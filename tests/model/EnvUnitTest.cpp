/*
 * Pins down the envelope catalogue, the paper sizes, the test of whether an envelope's unfolded
 * net fits a sheet, and the text of a list entry. Catalogue rows and paper sizes feed the fit
 * test, and the resulting fit code picks the mark in the list text. A fit code has two bits: 1
 * means the vertical layout does not fit, 2 means the horizontal one does not, so 0 fits both ways
 * and 3 neither way. Sizes are whole millimetres.
 */
#include "model/EnvUnit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <string>

namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Indexes as GetPaperSize() takes them; the enum is unscoped, so its names convert to std::int32_t
// in the case tables.
enum Paper : std::int32_t { A3 = 0, B4 = 1, A4 = 2, B5 = 3 };

// Meant for indexes 1 to 15: outside that range GetEnvelopeKind() writes nothing, and the record
// would come back as declared.
EnvelopeKind Kind(std::int32_t index)
{
    EnvelopeKind kind;
    GetEnvelopeKind(index, kind);
    return kind;
}

struct CatalogueEntry {
    std::int16_t width;
    std::int16_t height;
    const char* name;
    bool standardSize;
    const char* comment;
};

// Row n holds catalogue index n + 1. The order matters beyond this table, since the fit cases
// below name kinds by number: 5 is 197 x 267, 12 is 98 x 148.
const std::array<CatalogueEntry, 15> kExpectedCatalogue{{
    {142, 332, "長形１号", false, "B4版横3つ折り A4版縦2つ折り"},
    {119, 277, "長形２号", false, "B5版横2つ折り A4版縦3つ折り"},
    {120, 235, "長形３号", true, "A4版縦3つ折り DM"},
    {90, 205, "長形４号", true, "B5版横4つ折り"},
    {197, 267, "角形４号", false, "B5版 新株割当通知"},
    {190, 240, "角形５号", false, "A5版 書籍 雑誌"},
    {162, 229, "角形６号", false, "A5版"},
    {142, 205, "角形７号", false, "B6版 B4版横\u30FB縦4つ折り"},
    {119, 197, "角形８号", true, "給料袋\u3000DM"},
    {120, 176, "洋形１号", true, "カード"},
    {114, 162, "洋形２号", true, "はがき A4版縦4つ折り"},
    {98, 148, "洋形３号", true, "B5版横\u30FB縦4つ折り"},
    {105, 235, "洋形４号", true, "A4版縦3つ折り"},
    {98, 190, "洋形６号", true, "B5版横3つ折り"},
    {92, 165, "洋形７号", true, "A5版横3つ折り"},
}};

TEST(EnvelopeCatalogue, EveryIndexFillsItsRow)
{
    ASSERT_EQ(kEnvelopeKindCount, 15);
    for (std::int32_t index = 1; index <= kEnvelopeKindCount; ++index) {
        SCOPED_TRACE(index);
        const CatalogueEntry& want = kExpectedCatalogue[static_cast<std::size_t>(index - 1)];
        // Start from a filled record so that every field must be overwritten.
        EnvelopeKind kind{1, 2, "stale", !want.standardSize, "stale"};
        GetEnvelopeKind(index, kind);
        EXPECT_EQ(kind.Width, want.width);
        EXPECT_EQ(kind.Height, want.height);
        EXPECT_EQ(kind.Name, want.name);
        EXPECT_EQ(kind.StandardSize, want.standardSize);
        EXPECT_EQ(kind.Comment, want.comment);
    }
}

// Both limits are inclusive: index 4 sits on the least width, 90 mm, and index 3 on the greatest
// width and height, 120 x 235. Index 2 fails on its height alone, 277 mm.
TEST(EnvelopeCatalogue, StandardSizeFlagFollowsLetterMailLimits)
{
    for (std::int32_t index = 1; index <= kEnvelopeKindCount; ++index) {
        const EnvelopeKind kind = Kind(index);
        const bool withinLimits = kind.Width >= 90 && kind.Width <= 120 && kind.Height >= 140 &&
                                  kind.Height <= 235;
        EXPECT_EQ(kind.StandardSize, withinLimits) << kind.Name;
        EXPECT_LT(kind.Width, kind.Height) << kind.Name;
    }
}

TEST(EnvelopeCatalogue, IndexOutsideCatalogueLeavesRecordUntouched)
{
    // Starting from a filled record exposes a lookup that clears its output before it checks the
    // index.
    const EnvelopeKind filled = Kind(9);
    for (std::int32_t index : {0, -1, 16, kInt32Min, kInt32Max}) {
        SCOPED_TRACE(index);
        EnvelopeKind kind = filled;
        GetEnvelopeKind(index, kind);
        EXPECT_EQ(kind.Width, filled.Width);
        EXPECT_EQ(kind.Height, filled.Height);
        EXPECT_EQ(kind.Name, filled.Name);
        EXPECT_EQ(kind.StandardSize, filled.StandardSize);
        EXPECT_EQ(kind.Comment, filled.Comment);
    }
}

TEST(PaperSizes, FourSheetsAndA4ForAnyOtherIndex)
{
    struct Case {
        std::int32_t index;
        std::int16_t width;
        std::int16_t height;
    };
    const Case cases[] = {
        {A3, 297, 420}, {B4, 257, 364}, {A4, 210, 297}, {B5, 182, 257},
        {-1, 210, 297}, {4, 210, 297},  {kInt32Min, 210, 297}, {kInt32Max, 210, 297},
    };
    for (const Case& c : cases) {
        const PaperSize paper = GetPaperSize(c.index);
        EXPECT_EQ(paper.Width, c.width) << c.index;
        EXPECT_EQ(paper.Height, c.height) << c.index;
    }
}

// A catalogued net measures 2 * width + 10 mm by height + 30 mm, with the first measure across in
// the horizontal layout. Index 3 (120 x 235) gives 250 x 265, so B4 (257 x 364) takes it
// horizontally but not turned, which is code 1.
TEST(FitTest, CataloguedKindsOnPaper)
{
    struct Case {
        std::int32_t kind;
        std::int32_t paper;
        std::int32_t code;
    };
    const Case cases[] = {
        {5, A3, 2},   // 角形４号: vertical needs exactly the 297 mm across
        {3, A3, 0},   // 長形３号
        {3, B4, 1},   // 250 mm across fits 257, 265 mm does not
        {3, A4, 3},
        {3, B5, 3},
        {12, A3, 0},  // 洋形３号
        {12, B4, 0},
        {12, A4, 0},
        {12, B5, 2},
        {4, A4, 1},   // 長形４号: 235 mm across only fits turned
        {1, A3, 1},   // 長形１号
        {1, A4, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitTest(GetPaperSize(c.paper), Kind(c.kind)), c.code)
            << "kind " << c.kind << " paper " << c.paper;
    }
}

// Index 12 needs 206 x 178 mm, and turned its 178 mm goes across the 182 mm of B5. On A3, index 5
// leaves no slack: turned, it takes the full 297 mm.
TEST(FitTest, EveryKindFitsA3AndOnlyYokei3FitsB5)
{
    for (std::int32_t index = 1; index <= kEnvelopeKindCount; ++index) {
        const EnvelopeKind kind = Kind(index);
        EXPECT_NE(FitTest(GetPaperSize(A3), kind), 3) << kind.Name;
        EXPECT_EQ(FitTest(GetPaperSize(B5), kind) != 3, index == 12) << kind.Name;
    }
}

TEST(FitTest, EqualSizeFitsAndOneMillimetreLessDoesNot)
{
    // 197 x 267 needs 404 x 297 laid horizontally, 297 x 404 turned.
    const EnvelopeKind kind = Kind(5);
    struct Case {
        PaperSize paper;
        std::int32_t code;
    };
    const Case cases[] = {
        {{404, 297}, 1}, {{403, 297}, 3}, {{404, 296}, 3},
        {{297, 404}, 2}, {{296, 404}, 3}, {{297, 403}, 3},
        {{404, 404}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitTest(c.paper, kind), c.code) << c.paper.Width << "x" << c.paper.Height;
    }
}

TEST(FitTest, BitsFollowEachArgument)
{
    // paper 100 x 200, envelope 40 x 60, tab 5, flaps 7 + 8: L = 85, H + S = 75.
    EXPECT_EQ(FitTest(100, 200, 40, 60, 5, 7, 8), 0);
    // Laid horizontally, 85 across and 75 down fit; turned, the net needs 85 down and finds 84.
    EXPECT_EQ(FitTest(200, 84, 40, 60, 5, 7, 8), 1);
    EXPECT_EQ(FitTest(84, 200, 40, 60, 5, 7, 8), 2);
    EXPECT_EQ(FitTest(74, 200, 40, 60, 5, 7, 8), 3);
    EXPECT_EQ(FitTest(200, 74, 40, 60, 5, 7, 8), 3);
    // At 75 x 85 only the vertical layout fits, exactly; one more millimetre of
    // any size stops it.
    EXPECT_EQ(FitTest(75, 85, 40, 60, 5, 7, 8), 2);
    EXPECT_EQ(FitTest(75, 85, 40, 60, 5, 7, 9), 3);
    EXPECT_EQ(FitTest(75, 85, 40, 60, 5, 8, 8), 3);
    EXPECT_EQ(FitTest(75, 85, 40, 60, 6, 7, 8), 3);
    // The width counts twice, so 41 lengthens the net by 2 mm, from 85 to 87; the other sizes add
    // 1 mm each.
    EXPECT_EQ(FitTest(75, 85, 41, 60, 5, 7, 8), 3);
    EXPECT_EQ(FitTest(75, 85, 40, 61, 5, 7, 8), 3);
}

TEST(FitTest, ExtremeInputsDoNotWrap)
{
    // In 32 bits 2 * max + max and max + max + max would wrap negative and fit.
    EXPECT_EQ(FitTest(kInt32Max, kInt32Max, kInt32Max, kInt32Max, kInt32Max, kInt32Max,
                      kInt32Max),
              3);
    // 2 * 1073741823 + 1 is exactly the largest 32-bit value and still fits; a tab of 2 goes one
    // past it.
    EXPECT_EQ(FitTest(kInt32Max, kInt32Max, kInt32Max / 2, 1, 1, 0, 0), 0);
    EXPECT_EQ(FitTest(kInt32Max, kInt32Max, kInt32Max / 2, 1, 2, 0, 0), 3);
    // Hugely negative nets fit anything; wrapping would make them huge.
    EXPECT_EQ(FitTest(0, 0, kInt32Min, kInt32Min, kInt32Min, kInt32Min, kInt32Min), 0);
    EXPECT_EQ(FitTest(kInt32Min, kInt32Min, 0, 0, 0, 0, 0), 3);
}

// The length is a minimum, not a limit: a longer number is kept whole, and a zero or negative
// length adds nothing. The minus sign takes a place, so -5 in three places gets one space.
TEST(PadNumber, RightAlignsWithSingleByteSpaces)
{
    struct Case {
        std::int32_t number;
        std::int32_t length;
        const char* text;
    };
    const Case cases[] = {
        {92, 3, " 92"},   {165, 3, "165"},  {1234, 3, "1234"}, {0, 3, "  0"},
        {-5, 3, " -5"},   {-50, 3, "-50"},  {-500, 3, "-500"}, {7, 0, "7"},
        {7, -4, "7"},     {7, 1, "7"},      {kInt32Min, 12, " -2147483648"},
        {kInt32Max, 3, "2147483647"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PadNumber(c.number, c.length), c.text) << c.number << " " << c.length;
    }
}

TEST(EnvelopeListText, MarksFitAndPadsSizes)
{
    EXPECT_EQ(EnvelopeListText(Kind(15), FitTest(GetPaperSize(A4), Kind(15))),
              "○ 洋形７号\u3000( 92mm×165mm)");
    EXPECT_EQ(EnvelopeListText(Kind(1), FitTest(GetPaperSize(A4), Kind(1))),
              "× 長形１号\u3000(142mm×332mm)");
}

// The mark changes between 2 and 3: code 4 gets the cross too, and -1 the circle.
TEST(EnvelopeListText, OnlyFitCodeThreeGivesCross)
{
    const EnvelopeKind kind = Kind(3);
    const std::string tail = "長形３号\u3000(120mm×235mm)";
    for (std::int32_t code : {0, 1, 2, -1}) {
        EXPECT_EQ(EnvelopeListText(kind, code), "\u25CB " + tail) << code;
    }
    for (std::int32_t code : {3, 4}) {
        EXPECT_EQ(EnvelopeListText(kind, code), "\u00D7 " + tail) << code;
    }
}

}  // namespace

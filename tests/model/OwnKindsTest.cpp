// The user's own kinds behind the built-in fifteen: one lookup serves both.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "model/Cp932.h"
#include "model/EnvUnit.h"

namespace {

// StandardSize is not set here. Two kinds built this way can therefore read back with different
// values only if the catalogue works the flag out itself.
EnvelopeKind Own(std::int16_t width, std::int16_t height, std::string name, std::string comment = {})
{
    EnvelopeKind kind;
    kind.Width = width;
    kind.Height = height;
    kind.Name = std::move(name);
    kind.Comment = std::move(comment);
    return kind;
}

// The installed kinds are shared state that outlives a test, so each test on this fixture clears
// them when it ends. Without that, a later test would count 16 or more kinds, and names expected
// to be missing could be found.
class OwnKinds : public ::testing::Test {
protected:
    void TearDown() override { SetUserEnvelopeKinds({}); }
};

TEST_F(OwnKinds, WithoutOwnKindsTheCatalogueIsTheFifteen)
{
    EXPECT_EQ(EnvelopeKindCount(), 15);
    EXPECT_FALSE(IsUserEnvelopeKind(16));
    EXPECT_EQ(FindEnvelopeKind("洋形７号"), 15);
    EXPECT_EQ(FindEnvelopeKind("角形２号"), 0);
}

TEST(KindNames, DigitFormAndPlainNumbers)
{
    EXPECT_EQ(AsciiDigitForm("長形３号"), "長形3号");
    EXPECT_EQ(AsciiDigitForm("１２３４５６７８９０"), "1234567890");
    EXPECT_EQ(AsciiDigitForm("角形A4号"), "角形A4号");
    EXPECT_EQ(AsciiDigitForm("ｶｰﾄﾞ"), "ｶｰﾄﾞ");   // EF BD ..: no digit
    // These are the first two bytes of a three-byte UTF-8 character, so the conversion must not
    // look for a third and has to hand them back unchanged.
    EXPECT_EQ(AsciiDigitForm("\xEF\xBC"), "\xEF\xBC");   // cut short
    EXPECT_EQ(AsciiDigitForm(""), "");
    EXPECT_TRUE(IsPlainNumber("16"));
    EXPECT_TRUE(IsPlainNumber("１６"));
    EXPECT_TRUE(IsPlainNumber("1６"));
    EXPECT_FALSE(IsPlainNumber(""));
    EXPECT_FALSE(IsPlainNumber("16号"));
    EXPECT_FALSE(IsPlainNumber("-1"));
}

TEST_F(OwnKinds, OwnKindsFollowTheFifteenByIndexAndName)
{
    // Own kinds take their indexes in the order given, starting after the fifteen: the first
    // becomes 16 and the second 17.
    SetUserEnvelopeKinds({Own(240, 332, "角形２号", "A4版"), Own(100, 150, "カード封筒")});
    EXPECT_EQ(EnvelopeKindCount(), 17);

    EnvelopeKind kind;
    GetEnvelopeKind(16, kind);
    EXPECT_EQ(kind.Name, "角形２号");
    EXPECT_EQ(kind.Width, 240);
    EXPECT_EQ(kind.Height, 332);
    EXPECT_EQ(kind.Comment, "A4版");
    EXPECT_FALSE(kind.StandardSize);
    GetEnvelopeKind(17, kind);
    EXPECT_EQ(kind.Name, "カード封筒");
    EXPECT_TRUE(kind.StandardSize);   // 100 x 150 lies within the letter-mail limits

    EXPECT_EQ(FindEnvelopeKind("角形２号"), 16);
    EXPECT_EQ(FindEnvelopeKind("カード封筒"), 17);
    EXPECT_EQ(FindEnvelopeKind("長形１号"), 1);
    // A name has to match whole. This one is only the beginning of the kind at 17.
    EXPECT_EQ(FindEnvelopeKind("カード"), 0);
    EXPECT_EQ(FindEnvelopeKind(""), 0);

    // The fifteen are untouched by what follows them.
    GetEnvelopeKind(15, kind);
    EXPECT_EQ(kind.Name, "洋形７号");
    EXPECT_EQ(kind.Width, 92);
}

TEST_F(OwnKinds, IndexesPastTheLastOwnKindLeaveTheRecordUntouched)
{
    SetUserEnvelopeKinds({Own(100, 150, "カード封筒")});
    // With one own kind, 16 is the last valid index, so 17 is the first one past it. The two
    // extremes would expose index arithmetic that overflows before the range check.
    for (std::int32_t index : {0, -1, 17, 18, std::numeric_limits<std::int32_t>::max(),
                               std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(index);
        // The record starts with recognisable values, so a partial write or a reset to defaults
        // would show.
        EnvelopeKind kind = Own(1, 2, "stale", "stale");
        GetEnvelopeKind(index, kind);
        EXPECT_EQ(kind.Name, "stale");
        EXPECT_EQ(kind.Width, 1);
        EXPECT_EQ(kind.Comment, "stale");
    }
    EXPECT_TRUE(IsUserEnvelopeKind(16));
    EXPECT_FALSE(IsUserEnvelopeKind(17));
    EXPECT_FALSE(IsUserEnvelopeKind(15));
}

TEST_F(OwnKinds, InstallingAgainReplacesTheSet)
{
    SetUserEnvelopeKinds({Own(100, 150, "A"), Own(120, 235, "B")});
    // Installing replaces and does not append: the count is 15 + 1 = 16, and C takes the index
    // that A held.
    SetUserEnvelopeKinds({Own(90, 225, "C")});
    EXPECT_EQ(EnvelopeKindCount(), 16);
    EXPECT_EQ(FindEnvelopeKind("A"), 0);
    EXPECT_EQ(FindEnvelopeKind("C"), 16);
    SetUserEnvelopeKinds({});
    EXPECT_EQ(EnvelopeKindCount(), 15);
}

TEST_F(OwnKinds, OwnKindsListAndFitLikeBuiltInOnes)
{
    SetUserEnvelopeKinds({Own(240, 332, "角形２号"), Own(92, 235, "長形３０号")});
    EnvelopeKind kaku2;
    GetEnvelopeKind(16, kaku2);
    EnvelopeKind naga30;
    GetEnvelopeKind(17, naga30);
    // 角形２号 needs 362 x 490 turned or 490 x 362 flat: more than A3 either way.
    EXPECT_EQ(FitTest(GetPaperSize(0), kaku2), 3);
    EXPECT_EQ(EnvelopeListText(kaku2, 3), "× 角形２号　(240mm×332mm)");
    // A4 is 210 x 297 mm. The net needs 2 x 92 + 10 = 194 across and 235 + 30 = 265 down, so it
    // fits unturned, which is code 1.
    EXPECT_EQ(FitTest(GetPaperSize(2), naga30), 1);   // 194 across, 265 down
    // The width is padded to three places, so 92 gets a leading space and lines up with 240.
    EXPECT_EQ(EnvelopeListText(naga30, 1), "○ 長形３０号　( 92mm×235mm)");
}

TEST(CommonSizes, TheEightSizesTheCatalogueLacks)
{
    ASSERT_EQ(std::size(kCommonEnvelopeSizes), 8u);
    for (const CommonEnvelopeSize& size : kCommonEnvelopeSizes) {
        SCOPED_TRACE(size.Name);
        EXPECT_LT(size.Width, size.Height);
        // This holds only while no own kinds are installed, since a user may add one under the
        // same name.
        EXPECT_EQ(FindEnvelopeKind(size.Name), 0);
    }
    EXPECT_STREQ(kCommonEnvelopeSizes[2].Name, "角形２号");
    EXPECT_EQ(kCommonEnvelopeSizes[2].Width, 240);
    EXPECT_EQ(kCommonEnvelopeSizes[2].Height, 332);
}

TEST(Cp932Length, CountsCodePage932Bytes)
{
    struct Case {
        const char* text;
        // No value means the text cannot be encoded, which differs from 0, the valid length of an
        // empty text.
        std::optional<std::size_t> bytes;
    };
    const Case cases[] = {
        {"", 0},
        {"ABC 123", 7},
        {"長形３号", 8},                 // full-width digits are two bytes
        {"\u3000(", 3},                  // full-width space, single-byte parenthesis
        {"ｶｰﾄﾞ", 4},                     // half-width katakana are one byte each
        {"○×", 4},
        {"①", 2},                        // NEC special characters are in 932
        {"\U0001F600", std::nullopt},    // an emoji has no code
        {"\xE9", std::nullopt},           // not UTF-8
        {"髙", 2},                        // IBM extension
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Cp932Length(c.text), c.bytes);
    }
    // Longer than the converter's buffer: counted whole.
    std::string many;
    // Each character takes two bytes in code page 932, so 300 of them make 600.
    for (int i = 0; i < 300; ++i)
        many += "封";
    EXPECT_EQ(Cp932Length(many), 600u);
}

}  // namespace

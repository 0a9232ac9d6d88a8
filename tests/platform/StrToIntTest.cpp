#include "platform/StrToInt.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace {

struct Case {
    std::string text;
    std::optional<std::int32_t> expected;  // nullopt: refused
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << testing::PrintToString(c.text);
}

const Case kCases[] = {
    {"0", 0},
    {"12", 12},
    {"  12", 12},
    {"\t 7", 7},
    {"+5", 5},
    {"-5", -5},
    {"007", 7},
    {"2147483647", 2147483647},
    {"-2147483648", INT32_MIN},
    {"$FF", 255},
    {"$ff", 255},
    {"0xFF", 255},
    {"0XfF", 255},
    {" 0x10", 16},
    {"0x7fffffff", 2147483647},
    {"$FFFFFFFF", -1},
    {"0x80000012", static_cast<std::int32_t>(0x80000012U)},
    {"$00000001", 1},

    {"", std::nullopt},
    {"   ", std::nullopt},
    {"abc", std::nullopt},
    {"2.5", std::nullopt},
    {"3枚", std::nullopt},
    {"3 ", std::nullopt},
    {"1 2", std::nullopt},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"0X", std::nullopt},
    {"$100000000", std::nullopt},
    {"0x000000001", std::nullopt},
    {"$FG", std::nullopt},
    {"$-1", std::nullopt},
    {"0x-1", std::nullopt},
    {"0x+1", std::nullopt},
    {"-$1", std::nullopt},
    {"-0x1", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    {"-+1", std::nullopt},
    {"++1", std::nullopt},
    {"+ 1", std::nullopt},
    {"1e3", std::nullopt},
    {"\n1", std::nullopt},
    {"１２", std::nullopt},  // full-width digits
    {std::string("1\0", 2), std::nullopt},
};

class StrToIntTable : public testing::TestWithParam<Case> {};

TEST_P(StrToIntTable, AcceptsOrRefuses)
{
    const Case& c = GetParam();
    EXPECT_EQ(TryStrToInt(c.text), c.expected);
    if (c.expected) {
        EXPECT_EQ(StrToInt(c.text), *c.expected);
    } else {
        EXPECT_THROW(StrToInt(c.text), EConvertError);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StrToIntTable, testing::ValuesIn(kCases));

TEST(StrToInt, ErrorNamesTheTextAsTyped)
{
    try {
        StrToInt(" abc");
        FAIL() << "no exception";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "' abc' は整数ではありません");
    }
}

// Typed with the input method on: full-width digits, signs, stop and space
// become half-width; anything else stays, so the rule still refuses it.
TEST(HalfWidthNumber, TurnsFullWidthDigitsSignsAndSpacesIntoAscii)
{
    const std::pair<const char*, const char*> cases[] = {
        {"\uFF10\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16\uFF17\uFF18\uFF19", "0123456789"},
        {"\uFF0B\uFF15", "+5"},
        {"\uFF0D\uFF15", "-5"},
        {"\u2212\uFF15", "-5"},                 // the minus sign some input methods give
        {"\u3000\u3000\uFF17", "  7"},         // ideographic spaces
        {"\uFF11\uFF10\uFF10\uFF0E\uFF15", "100.5"},
        {"12", "12"},
        {"", ""},
        {"\uFF13\u679A", "3\u679A"},             // ３枚: the 枚 stays
        {"\uFF4F", "\uFF4F"},                     // a full-width letter stays
        {"\xEF\xBC", "\xEF\xBC"},               // a cut sequence stays as it was
        {"\uFF1A", "\uFF1A"},                     // ：, a neighbour of the digits
    };
    for (const auto& [typed, half] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(HalfWidthNumber(typed), half);
    }
    // The rule itself is unchanged: a trailing space still fails.
    EXPECT_EQ(TryStrToInt(HalfWidthNumber("\uFF13\u3000")), std::nullopt);
    EXPECT_EQ(TryStrToInt(HalfWidthNumber("\u3000\uFF0D\uFF13")), -3);
}

}  // namespace

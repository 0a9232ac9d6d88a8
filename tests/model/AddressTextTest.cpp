// Address text for vertical lines: one kanji numeral per digit, every kind
// of hyphen or dash the long mark, everything else as typed.
#include "model/AddressText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string input;
    VerticalTextOptions options;
    std::string expected;
};

class ToVerticalTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(ToVerticalTextTest, Converts)
{
    EXPECT_EQ(ToVerticalText(GetParam().input, GetParam().options), GetParam().expected);
}

constexpr VerticalTextOptions kBoth{};
constexpr VerticalTextOptions kDigitsKept{.kanjiNumerals = false, .longMarkForDashes = true};
constexpr VerticalTextOptions kNothing{.kanjiNumerals = false, .longMarkForDashes = false};

INSTANTIATE_TEST_SUITE_P(
    Cases, ToVerticalTextTest,
    ::testing::Values(
        Case{"BlockNumber", "1-2-3", kBoth, "一ー二ー三"},
        Case{"EachDigitOneNumeral", "12番地", kBoth, "一二番地"},
        Case{"EveryDigit", "0123456789", kBoth, "〇一二三四五六七八九"},
        Case{"FullWidthDigits", "１０２号室", kBoth, "一〇二号室"},
        Case{"EveryDash", "-‐‑‒–—―−－", kBoth, "ーーーーーーーーー"},
        Case{"Address", "東京都千代田区丸の内２丁目７－２　ＡＢＣビル10F", kBoth,
             "東京都千代田区丸の内二丁目七ー二　ＡＢＣビル一〇F"},
        Case{"LatinAndKanaKept", "ABCマンション ｱ、。ー〜", kBoth, "ABCマンション ｱ、。ー〜"},
        Case{"DigitsKeptDashesStillMarked", "1-2", kDigitsKept, "1ー2"},
        Case{"NothingConverted", "１-2", kNothing, "１-2"},
        Case{"Empty", "", kBoth, ""},
        // Broken UTF-8 (a lone continuation byte, a cut sequence, an
        // overlong slash, a surrogate) passes through byte for byte.
        Case{"InvalidBytesKept", std::string("1\x80-\xE3\x81") + "\xC0\xAF" + "\xED\xA0\x80" + "2",
             kBoth, std::string("一\x80ー\xE3\x81") + "\xC0\xAF" + "\xED\xA0\x80" + "二"},
        Case{"FourByteCharacterKept", "𠮷野家1", kBoth, "𠮷野家一"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

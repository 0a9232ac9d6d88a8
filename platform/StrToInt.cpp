/*
 * Turns typed text into a signed 32-bit number and can first make full-width characters
 * half-width. TryStrToInt skips leading blanks and chooses hex or decimal by the prefix; both ways
 * end in ParseWhole, which refuses anything left over. StrToInt takes the same path and turns the
 * empty result into an exception. The parsers do not call HalfWidthNumber, so a caller that
 * accepts full-width input runs it first.
 */
#include "platform/StrToInt.h"

#include <charconv>
#include <string>
#include <system_error>

namespace {

// Leading zeros count too: "$000000001" has nine digits and is refused although its value is 1.
constexpr std::size_t kMaxHexDigits = 8;

bool IsLeadingBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Parses all of `digits` in `base`; any character left over is a refusal.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view digits, int base)
{
    Number value{};
    const char* const end = digits.data() + digits.size();
    // An empty view is an error to from_chars, so blank input ends here, and so does a value that
    // does not fit Number: 2147483648 is refused in decimal.
    const auto [ptr, error] = std::from_chars(digits.data(), end, value, base);
    if (error != std::errc{} || ptr != end)
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> ParseHex(std::string_view digits)
{
    // from_chars would take a sign for us here; hex numbers have none.
    if (digits.empty() || digits.size() > kMaxHexDigits || digits.front() == '-')
        return std::nullopt;
    const auto value = ParseWhole<std::uint32_t>(digits, 16);
    if (!value)
        return std::nullopt;
    // The bit pattern is the value: "$FFFFFFFF" is -1 (well defined since C++20).
    return static_cast<std::int32_t>(*value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view text)
{
    // from_chars knows '-' but not '+'; after '+' a digit must follow so
    // that "+-1" is not read as -1.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || !IsDigit(text.front()))
            return std::nullopt;
    }
    return ParseWhole<std::int32_t>(text, 10);
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && IsLeadingBlank(text[start]))
        ++start;
    // Only blanks in front are skipped. "12 " keeps its last blank and is refused as a leftover,
    // while text of blanks alone becomes an empty view.
    const std::string_view rest = text.substr(start);

    if (rest.starts_with('$'))
        return ParseHex(rest.substr(1));
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        return ParseHex(rest.substr(2));
    return ParseDecimal(rest);
}

std::string HalfWidthNumber(std::string_view text)
{
    struct Wide {
        std::string_view utf8;
        char ascii;
    };
    // Each entry is longer in UTF-8 than its one ASCII byte, so the result never outgrows the
    // space reserved below.
    static constexpr Wide kWide[] = {
        {"\uFF0B", '+'}, {"\uFF0D", '-'}, {"\u2212", '-'}, {"\uFF0E", '.'}, {"\u3000", ' '},
    };
    std::string half;
    half.reserve(text.size());
    while (!text.empty()) {
        // U+FF10..U+FF19 are EF BC 90..99.
        if (text.size() >= 3 && text.substr(0, 2) == "\xEF\xBC" &&
            static_cast<unsigned char>(text[2]) >= 0x90 &&
            static_cast<unsigned char>(text[2]) <= 0x99) {
            half += static_cast<char>('0' + (static_cast<unsigned char>(text[2]) - 0x90));
            text.remove_prefix(3);
            continue;
        }
        bool replaced = false;
        for (const Wide& wide : kWide) {
            if (text.starts_with(wide.utf8)) {
                half += wide.ascii;
                text.remove_prefix(wide.utf8.size());
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            // Other characters are copied byte by byte. The later bytes of a UTF-8 character
            // cannot match the table, whose entries all begin with a lead byte.
            half += text.front();
            text.remove_prefix(1);
        }
    }
    return half;
}

std::int32_t StrToInt(std::string_view text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw EConvertError(UserText{FOLDWISE_TEXT("StrToInt", "'%1' は整数ではありません"), {std::string(text)}});
}

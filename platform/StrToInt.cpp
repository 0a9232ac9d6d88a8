#include "platform/StrToInt.h"

#include <charconv>
#include <string>
#include <system_error>

namespace {

constexpr std::size_t kMaxHexDigits = 8;

bool IsLeadingBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Parses all of `digits` in `base`; any character left over is a refusal.
template <typename Number>
std::optional<Number> ParseWhole(std::string_view digits, int base)
{
    Number value{};
    const char* const end = digits.data() + digits.size();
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
    const std::string_view rest = text.substr(start);

    if (rest.starts_with('$'))
        return ParseHex(rest.substr(1));
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        return ParseHex(rest.substr(2));
    return ParseDecimal(rest);
}

std::int32_t StrToInt(std::string_view text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    throw EConvertError("'" + std::string(text) + "' は整数ではありません");
}

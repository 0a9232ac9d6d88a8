// StrToInt against a plain reading of its rule: leading blanks, then either
// an optional sign and decimal digits within the signed 32-bit range, or "$",
// "0x" or "0X" and one to eight hex digits taken as a 32-bit pattern.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/StrToInt.h"

namespace {

// Gives -1 for a character that is no hex digit; the caller tests for it before casting to
// unsigned.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::int32_t> Reference(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    std::string_view digits;
    if (text.starts_with('$'))
        digits = text.substr(1);
    else if (text.starts_with("0x") || text.starts_with("0X"))
        digits = text.substr(2);
    // Prefixes are tested before the sign, so "-$1" goes to the decimal branch and is refused at
    // '$'.
    if (text.starts_with('$') || text.starts_with("0x") || text.starts_with("0X")) {
        // Eight digits fill 32 bits exactly, so the shifting below loses none. A bare prefix is
        // refused here too.
        if (digits.empty() || digits.size() > 8)
            return std::nullopt;
        std::uint32_t value = 0;
        for (const char c : digits) {
            if (HexDigit(c) < 0)
                return std::nullopt;
            value = value * 16 + static_cast<std::uint32_t>(HexDigit(c));
        }
        // "$FFFFFFFF" comes back as -1.
        return static_cast<std::int32_t>(value);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one past the largest int32 because the sign is not applied yet:
        // "-2147483648" must pass. Testing after each digit also keeps a long run of digits from
        // overflowing the 64-bit value.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // Refuses "2147483648" without a minus, which the loop lets through.
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> value = TryStrToInt(text);
    if (value != Reference(text))
        std::abort();
    bool threw = false;
    try {
        // When TryStrToInt gave nothing, any number returned here differs from the empty optional
        // and aborts.
        if (StrToInt(text) != value)
            std::abort();
    } catch (const EConvertError&) {
        threw = true;
    }
    // Exactly one must hold: StrToInt threw, or TryStrToInt gave a value.
    if (threw == value.has_value())
        std::abort();
    return 0;
}

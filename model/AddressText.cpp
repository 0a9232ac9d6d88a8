/*
 * Rewrites text in a single pass over its code points: each is decoded, tested as a digit and then
 * as a dash, and either replaced by a three-byte character or copied with its original bytes. The
 * helpers only classify a code point, and ToVerticalText alone builds the result. No state is kept
 * between calls.
 */
#include "model/AddressText.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<std::string_view, 10> kKanjiNumerals = {
    "〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr std::string_view kLongMark = "ー";

// The length of the UTF-8 sequence that starts `text`, with its code point;
// 0 when it is not a valid sequence.
std::size_t DecodeOne(std::string_view text, char32_t& code)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    // Reads the first byte without a check, so `text` must not be empty; the loop in
    // ToVerticalText ensures that.
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Rejects overlong forms, values past Unicode's end and surrogates. For example C0 AF decodes
    // to 0x2F, below the two-byte minimum 0x80.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

// The digit 0-9 that `code` writes, ASCII or full width, or -1.
int DigitValue(char32_t code)
{
    if (code >= U'0' && code <= U'9')
        return static_cast<int>(code - U'0');
    if (code >= U'０' && code <= U'９')
        return static_cast<int>(code - U'０');
    return -1;
}

bool IsDash(char32_t code)
{
    return code == U'-' || (code >= 0x2010 && code <= 0x2015) || code == 0x2212 ||
           code == 0xFF0D;
}

}  // namespace

std::string ToVerticalText(std::string_view utf8, VerticalTextOptions options)
{
    std::string result;
    // The largest growth is one byte to three, an ASCII digit or hyphen replaced, so the result
    // never has to reallocate.
    result.reserve(utf8.size() * 3);
    while (!utf8.empty()) {
        char32_t code = 0;
        std::size_t length = DecodeOne(utf8, code);
        if (length == 0) {
            // Only one byte is passed over, so a valid character right after a broken sequence is
            // still recognised.
            result += utf8.front();
            utf8.remove_prefix(1);
            continue;
        }
        const int digit = DigitValue(code);
        if (options.kanjiNumerals && digit >= 0)
            result += kKanjiNumerals[static_cast<std::size_t>(digit)];
        else if (options.longMarkForDashes && IsDash(code))
            result += kLongMark;
        else
            result += utf8.substr(0, length);
        utf8.remove_prefix(length);
    }
    return result;
}

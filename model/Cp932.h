#pragma once
// Code page 932 (Shift-JIS as Windows writes it): the limits of envelope
// names are counted in its bytes, as the catalogue's own names are, and
// address lists from Japanese spreadsheets arrive in it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The length in CP932 bytes of UTF-8 text, or nothing when the text is not
// valid UTF-8 or holds a character that CP932 cannot write.
std::optional<std::size_t> Cp932Length(std::string_view utf8);

// Appends CP932 text to `utf8` as UTF-8. False when a byte or a pair of
// bytes has no character in CP932 (what was appended then is incomplete).
bool AppendCp932AsUtf8(std::string_view cp932, std::string& utf8);

// Whether the byte starts a two-byte character in CP932.
constexpr bool IsCp932LeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

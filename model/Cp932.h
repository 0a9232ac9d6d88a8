#pragma once
// Code page 932 (Shift-JIS as Windows writes it): the limits of envelope
// names are counted in its bytes, as the catalogue's own names are.
#include <cstddef>
#include <optional>
#include <string_view>

// The length in CP932 bytes of UTF-8 text, or nothing when the text is not
// valid UTF-8 or holds a character that CP932 cannot write.
std::optional<std::size_t> Cp932Length(std::string_view utf8);

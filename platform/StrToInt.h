#pragma once
// The strict whole-number conversion used for everything a user types and
// for integer values in the settings file.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/UserText.h"

class EConvertError : public UserTextError {
public:
    using UserTextError::UserTextError;
};

// Leading blanks, an optional sign and decimal digits within the signed
// 32-bit range; or "$", "0x", "0X" and up to 8 hex digits read as an
// unsigned 32-bit value. Anything else throws EConvertError.
std::int32_t StrToInt(std::string_view text);

// The same rule without the exception.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// A number typed with the input method on, in UTF-8, made half-width before
// any rule reads it: full-width digits, plus and minus signs (and the minus
// sign U+2212), the full-width full stop and the ideographic space become
// their ASCII forms; every other character stays as it is.
std::string HalfWidthNumber(std::string_view text);

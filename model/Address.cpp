/*
 * Settles the writing direction from the user's choice or the kind's name, and reduces a typed
 * postal code to ASCII digits, from the arguments alone.
 */
#include "model/Address.h"

WritingDirection DirectionFor(DirectionChoice choice, std::string_view kindName)
{
    switch (choice) {
    case DirectionChoice::Vertical:
        return WritingDirection::Vertical;
    case DirectionChoice::Horizontal:
        return WritingDirection::Horizontal;
    case DirectionChoice::ByKind:
        break;
    }
    // A prefix test on UTF-8 bytes; an empty name gives Vertical.
    return kindName.starts_with("洋形") ? WritingDirection::Horizontal
                                        : WritingDirection::Vertical;
}

std::string PostalDigits(std::string_view typed)
{
    // Full-width digits are U+FF10..U+FF19: EF BC 90..99 in UTF-8.
    std::string digits;
    for (std::size_t i = 0; i < typed.size() && digits.size() < 7; ++i) {
        const auto c = static_cast<unsigned char>(typed[i]);
        if (c >= '0' && c <= '9') {
            digits += static_cast<char>(c);
        } else if (c == 0xEF && i + 2 < typed.size() &&
                   static_cast<unsigned char>(typed[i + 1]) == 0xBC) {
            const auto last = static_cast<unsigned char>(typed[i + 2]);
            if (last >= 0x90 && last <= 0x99) {
                digits += static_cast<char>('0' + (last - 0x90));
                // With the loop's own step this passes the whole three-byte character. Other
                // characters are stepped through byte by byte, as UTF-8 continuation bytes match
                // neither an ASCII digit nor 0xEF.
                i += 2;
            }
        }
    }
    return digits;
}

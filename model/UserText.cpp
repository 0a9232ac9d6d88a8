/*
 * Puts values into a text's numbered markers and makes error messages from the untranslated
 * result.
 */
#include "model/UserText.h"

#include <utility>

std::string FillIn(std::string_view pattern, const std::vector<std::string>& values)
{
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // One digit counts: "%12" gives values[0] followed by "2".
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                // Appended and not scanned again, so a "%2" inside a value stays literal.
                text += values[index];
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

std::string UserText::Japanese() const { return FillIn(source, values); }

// The base is initialised before text_, so Japanese() runs before the move.
UserTextError::UserTextError(UserText text)
    : std::runtime_error(text.Japanese()), text_(std::move(text))
{
}

UserTextError::UserTextError(const std::string& japanese) : std::runtime_error(japanese) {}

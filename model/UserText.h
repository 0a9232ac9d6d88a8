#pragma once
// Texts for the user from the layers without Qt (the model, the settings
// file, the file writers). They are written in Japanese, the program's own
// language, and kept as their source and the values that go into it, so that
// the layer that shows them translates the source through Qt's catalogues
// (platform/UserTexts.h) and only then puts the values in. Read without that,
// they are Japanese.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A source for lupdate, which reads both as Qt's QT_TRANSLATE_NOOP (see
// translations/CMakeLists.txt): FOLDWISE_TEXT gives context and source, as
// the first two members of a UserText; FOLDWISE_SOURCE gives the source alone.
#define FOLDWISE_TEXT(context, source) context, source
#define FOLDWISE_SOURCE(context, source) source

struct UserText {
    const char* context = "";
    const char* source = "";            // "%1".."%9" stand for the values
    std::vector<std::string> values;

    std::string Japanese() const;
};

// `pattern` with each %1..%9 replaced by values[0..8]; a marker without a
// value stays as it is.
std::string FillIn(std::string_view pattern, const std::vector<std::string>& values);

// An error whose text is a UserText; what() is its Japanese form. Made from a
// plain string it has no source: shown as it is.
class UserTextError : public std::runtime_error {
public:
    explicit UserTextError(UserText text);
    explicit UserTextError(const std::string& japanese);
    // The text to translate; nullptr for an error made from a plain string.
    const UserText* Text() const { return text_.source[0] != '\0' ? &text_ : nullptr; }

private:
    UserText text_;
};

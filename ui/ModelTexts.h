#pragma once
// The model's texts as the windows show them, in the language the program
// speaks: the model writes Japanese and knows no translations, so they are
// translated here, where they are shown.
#include <QString>

#include <cstdint>
#include <string>

#include "model/EnvUnit.h"

// A kind's name: the built-in kinds' and the common sizes' translated
// (English keeps the Japanese name beside it); an own kind's as the user
// wrote it.
QString KindName(const std::string& name);
// A built-in kind's comment translated; an own kind's as written.
QString KindComment(const std::string& comment);
// One line of the envelope list, "○ 洋形７号　( 92mm×165mm)": the mark of
// the fit code, the name and the sizes (EnvelopeListText in Japanese).
QString EnvelopeListLine(const EnvelopeKind& kind, std::int32_t fitCode);

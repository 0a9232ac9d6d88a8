#pragma once
// The texts of the layers without Qt (model/UserText.h) in the language the
// program speaks: the source translated, then the values put in.
#include <QString>

#include <exception>

#include "model/UserText.h"

QString Translated(const UserText& text);
// Qt's translate() for a context and source given as plain strings.
QString Translated(const char* context, const char* source);
// An error's text: a UserTextError's translated, any other's as it is.
QString ErrorText(const std::exception& error);

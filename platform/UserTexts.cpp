/*
 * Translates texts and errors by context and source, filling in the values only after translation
 * so that the catalogue lookup sees the unchanged pattern.
 */
#include "platform/UserTexts.h"

#include <QCoreApplication>

QString Translated(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

QString Translated(const UserText& text)
{
    // Held in a variable because the view given to FillIn points into its bytes.
    const QByteArray pattern = Translated(text.context, text.source).toUtf8();
    return QString::fromStdString(
        FillIn(std::string_view(pattern.constData(), static_cast<std::size_t>(pattern.size())),
               text.values));
}

QString ErrorText(const std::exception& error)
{
    if (const auto* userError = dynamic_cast<const UserTextError*>(&error);
        userError != nullptr && userError->Text() != nullptr)
        return Translated(*userError->Text());
    return QString::fromUtf8(error.what());
}

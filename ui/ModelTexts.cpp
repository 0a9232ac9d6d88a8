#include "ui/ModelTexts.h"

#include <QCoreApplication>

QString KindName(const std::string& name)
{
    return QCoreApplication::translate("EnvelopeKinds", name.c_str());
}

QString KindComment(const std::string& comment)
{
    return QCoreApplication::translate("EnvelopeKinds", comment.c_str());
}

QString EnvelopeListLine(const EnvelopeKind& kind, std::int32_t fitCode)
{
    // One arg() for all four, so that a name holding "%1" stays as it is.
    return QCoreApplication::translate("EnvelopeList", "%1 %2　(%3mm×%4mm)")
        .arg(fitCode > 2 ? QStringLiteral("×") : QStringLiteral("○"), KindName(kind.Name),
             QString::fromStdString(PadNumber(kind.Width, 3)),
             QString::fromStdString(PadNumber(kind.Height, 3)));
}

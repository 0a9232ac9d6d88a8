/*
 * Maps paper indexes to Qt page sizes and labels them for the user; the label takes its
 * measurements from the same mapping, so both switches need the same cases.
 */
#include "platform/Printer.h"

#include <QCoreApplication>
#include <QSizeF>

QPageSize PaperPageSize(int paperIndex)
{
    switch (paperIndex) {
    case 0:
        return QPageSize(QPageSize::A3);
    case 1:
        // Qt's plain B4 is the ISO size, 250 by 353 mm, not the JIS one of 257 by 364 mm.
        return QPageSize(QPageSize::JisB4);
    case 3:
        return QPageSize(QPageSize::JisB5);
    default:
        return QPageSize(QPageSize::A4);
    }
}

QString PaperDisplayName(int paperIndex)
{
    const QSizeF mm = PaperPageSize(paperIndex).size(QPageSize::Millimeter);
    const QString size = QStringLiteral("%1mm×%2mm").arg(qRound(mm.width())).arg(qRound(mm.height()));
    switch (paperIndex) {
    case 0:
        return QCoreApplication::translate("Printer", "A3（%1）").arg(size);
    case 1:
        return QCoreApplication::translate("Printer", "B4（JIS、%1）").arg(size);
    case 3:
        return QCoreApplication::translate("Printer", "B5（JIS、%1）").arg(size);
    default:
        return QCoreApplication::translate("Printer", "A4（%1）").arg(size);
    }
}

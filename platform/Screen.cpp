#include "platform/Screen.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace {

// Kept here as well as in Qt's override stack so the state reads the same
// without a display or before the application object exists.
TCursor g_cursor = crDefault;

bool HaveGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

namespace Screen {

void SetCursor(TCursor cursor)
{
    if (cursor == crHourGlass) {
        // Setting the hourglass twice must not need two restores.
        if (g_cursor == crHourGlass)
            return;
        if (HaveGuiApplication())
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        g_cursor = crHourGlass;
        return;
    }
    if (HaveGuiApplication()) {
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }
    g_cursor = crDefault;
}

TCursor Cursor()
{
    return g_cursor;
}

}  // namespace Screen

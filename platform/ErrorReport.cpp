/*
 * Shows an error's text modally over the active window, with no parent if none is.
 */
#include "platform/ErrorReport.h"

#include <QApplication>

#include "platform/Modal.h"
#include "platform/UserTexts.h"

void ShowException(const std::exception& error)
{
    MessageBox(QApplication::activeWindow(), ErrorText(error), QStringLiteral("Foldwise"),
               MB_OK | MB_ICONERROR);
}

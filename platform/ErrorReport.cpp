#include "platform/ErrorReport.h"

#include <QApplication>

#include "platform/Modal.h"

void ShowException(const std::exception& error)
{
    MessageBox(QApplication::activeWindow(), error.what(), "Foldwise", MB_OK | MB_ICONERROR);
}

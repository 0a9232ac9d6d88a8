#include "ui/Forms.h"

#include <QWidget>

TMainform* Mainform = nullptr;
TAboutBox* AboutBox = nullptr;
Thoseiform* hoseiform = nullptr;
Tpriansform* priansform = nullptr;
TSetEnvForm* SetEnvForm = nullptr;
TOpForm* OpForm = nullptr;
TEnvInputForm* EnvInputForm = nullptr;

void ShowModeless(QWidget* window)
{
    if (window == nullptr)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

#include "ui/Forms.h"

#include <QWidget>

#include "ui/About.h"
#include "ui/EnvInF.h"
#include "ui/Opf.h"
#include "ui/SetEnvF.h"
#include "ui/bunkatsu.h"
#include "ui/hosei.h"
#include "ui/main.h"
#include "ui/priansf.h"
#include "ui/testpage.h"

TMainform* Mainform = nullptr;
TAboutBox* AboutBox = nullptr;
Thoseiform* hoseiform = nullptr;
Tpriansform* priansform = nullptr;
TSetEnvForm* SetEnvForm = nullptr;
TOpForm* OpForm = nullptr;
TEnvInputForm* EnvInputForm = nullptr;
Tbunkatsuform* bunkatsuform = nullptr;
Ttestpageform* testpageform = nullptr;

// The main window is created and placed first: the dialogs that place
// themselves at creation read its position.
TForms::TForms()
{
    mainform_ = std::make_unique<TMainform>();
    Mainform = mainform_.get();
    aboutBox_ = std::make_unique<TAboutBox>(Mainform);
    AboutBox = aboutBox_.get();
    hoseiform_ = std::make_unique<Thoseiform>(*Mainform);
    hoseiform = hoseiform_.get();
    priansform_ = std::make_unique<Tpriansform>(*Mainform);
    priansform = priansform_.get();
    setEnvForm_ = std::make_unique<TSetEnvForm>(*Mainform, Mainform);
    SetEnvForm = setEnvForm_.get();
    opForm_ = std::make_unique<TOpForm>(*Mainform);
    OpForm = opForm_.get();
    envInputForm_ = std::make_unique<TEnvInputForm>(SetEnvForm);
    EnvInputForm = envInputForm_.get();
    SetEnvForm->SetInputForm(*EnvInputForm);
    bunkatsuform_ = std::make_unique<Tbunkatsuform>(*Mainform);
    bunkatsuform = bunkatsuform_.get();
    testpageform_ = std::make_unique<Ttestpageform>(*Mainform);
    testpageform = testpageform_.get();
}

TForms::~TForms()
{
    mainform_.reset();
    Mainform = nullptr;
    AboutBox = nullptr;
    hoseiform = nullptr;
    priansform = nullptr;
    SetEnvForm = nullptr;
    OpForm = nullptr;
    EnvInputForm = nullptr;
    bunkatsuform = nullptr;
    testpageform = nullptr;
}

void ShowModeless(QWidget* window)
{
    if (window == nullptr)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

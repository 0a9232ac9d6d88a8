/*
 * Creates the program's windows and publishes them through global pointers. TForms owns the
 * start-up windows and sets each pointer as soon as its window exists, so later constructors can
 * use it. The TLazyForm objects own theirs and build them on first use, which needs Mainform to be
 * set.
 */
#include "ui/Forms.h"

#include <QWidget>

#include "ui/About.h"
#include "ui/AddressF.h"
#include "ui/AddressListF.h"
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
TLazyForm<Tbunkatsuform> bunkatsuform;
TLazyForm<Ttestpageform> testpageform;
TLazyForm<TAddressForm> atenaform;
TLazyForm<TAddressListForm> listform;

template <class Form>
Form* TLazyForm<Form>::Get()
{
    // Without a main window nothing is built and null is returned; a later call tries again.
    if (form_ == nullptr && Mainform != nullptr)
        form_ = std::make_unique<Form>(*Mainform);
    return form_.get();
}

template <class Form>
void TLazyForm<Form>::Destroy()
{
    form_.reset();
}

// The member definitions are visible only here, and the header declares these instances extern. A
// further lazy window needs its line in both places, or linking fails.
template class TLazyForm<Tbunkatsuform>;
template class TLazyForm<Ttestpageform>;
template class TLazyForm<TAddressForm>;
template class TLazyForm<TAddressListForm>;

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
    // Takes SetEnvForm as its parent, so it comes after that window.
    envInputForm_ = std::make_unique<TEnvInputForm>(SetEnvForm);
    EnvInputForm = envInputForm_.get();
    SetEnvForm->SetInputForm(*EnvInputForm);
}

TForms::~TForms()
{
    // Once Mainform is null, Get() cannot build a lazy window anew during the shutdown.
    mainform_.reset();
    Mainform = nullptr;
    listform.Destroy();
    atenaform.Destroy();
    testpageform.Destroy();
    bunkatsuform.Destroy();
    AboutBox = nullptr;
    hoseiform = nullptr;
    priansform = nullptr;
    SetEnvForm = nullptr;
    OpForm = nullptr;
    EnvInputForm = nullptr;
}

void ShowModeless(QWidget* window)
{
    if (window == nullptr)
        return;
    // No effect on a window already visible; the next two calls then bring it forward.
    window->show();
    window->raise();
    window->activateWindow();
}

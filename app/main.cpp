// Start-up: the application object, its title, the seven windows created
// once in a fixed order, then the event loop.
#include <QApplication>
#include <QIcon>

#include <exception>
#include <memory>

#include "platform/ErrorReport.h"
#include "ui/About.h"
#include "ui/EnvInF.h"
#include "ui/Forms.h"
#include "ui/Opf.h"
#include "ui/SetEnvF.h"
#include "ui/hosei.h"
#include "ui/main.h"
#include "ui/priansf.h"

namespace {

// The last line of the standard error report: an error that escapes an
// event handler not already guarded is shown, and the event loop goes on.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            ShowException(error);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Foldwise"));
    QApplication::setApplicationDisplayName(QStringLiteral("Foldwise"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/foldwise.png")));

    // FormCreate of the main window has placed it before the dialogs that
    // place themselves from it are created.
    auto mainform = std::make_unique<TMainform>();
    Mainform = mainform.get();
    auto aboutBox = std::make_unique<TAboutBox>();
    AboutBox = aboutBox.get();
    auto hosei = std::make_unique<Thoseiform>(*Mainform);
    hoseiform = hosei.get();
    auto prians = std::make_unique<Tpriansform>(*Mainform);
    priansform = prians.get();
    auto setEnv = std::make_unique<TSetEnvForm>();
    SetEnvForm = setEnv.get();
    auto options = std::make_unique<TOpForm>(*Mainform);
    OpForm = options.get();
    auto envInput = std::make_unique<TEnvInputForm>();
    EnvInputForm = envInput.get();

    Mainform->show();
    const int result = QApplication::exec();

    // The main window goes first: its destruction stores the placement.
    mainform.reset();
    Mainform = nullptr;
    return result;
}

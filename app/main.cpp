// Start-up: the application object, its title, the seven windows created
// once in a fixed order, then the event loop.
#include <QApplication>

#include <exception>

#include "app/CommandLine.h"
#include "platform/ErrorReport.h"
#include "platform/Translations.h"
#include "settings/Settings.h"
#include "ui/Forms.h"
#include "ui/Icons.h"
#include "ui/main.h"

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
    if (IsCommandLineRequest(argc, argv))
        return RunCommandLine(argc, argv);   // the export; no window
    TApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Foldwise"));
    QGuiApplication::setDesktopFileName(QStringLiteral(FOLDWISE_APP_ID));   // icon and name on Wayland
    QApplication::setWindowIcon(ApplicationIcon());
    LoadTranslations(application,
                     ChooseLanguage(settings::ReadLanguage(), DesktopLanguages()));

    const TForms forms;
    Mainform->show();
    return QApplication::exec();
}

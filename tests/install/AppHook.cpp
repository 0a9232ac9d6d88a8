// A hook that tests and the screenshot script preload into the real program
// (LD_PRELOAD), so that a run can be driven from outside without giving the
// program an option for it. It acts only on what its variables ask:
//   FOLDWISE_HOOK_LOG       a file that gets a line for each message box shown
//                           ("message: <text>", the box is then dismissed), for
//                           each window shown ("window: <title>") and for each
//                           file the program asks the desktop to open
//                           ("open: <path>", nothing is started)
//   FOLDWISE_HOOK_TRIGGER   menu commands to run once the main window is up,
//                           by their text as in the menu, separated by "|"
//   FOLDWISE_HOOK_CLOSE_MS  closes every window that many milliseconds after
//                           start-up: the program ends as if the user closed it
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdlib>

namespace {

QString Variable(const char* name) { return QString::fromUtf8(std::getenv(name)); }

class Hook : public QObject {
    Q_OBJECT
public:
    explicit Hook(QObject* parent) : QObject(parent) {}

    Q_INVOKABLE void Open(const QUrl& url) { Log(QStringLiteral("open: ") + url.toLocalFile()); }

    void Log(const QString& line)
    {
        QFile file(Variable("FOLDWISE_HOOK_LOG"));
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write((line + QLatin1Char('\n')).toUtf8());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* window = qobject_cast<QWidget*>(watched); window != nullptr && window->isWindow())
                Log(QStringLiteral("window: ") + window->windowTitle());
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                Log(QStringLiteral("message: ") + box->text());
                QTimer::singleShot(0, box, [box] { box->reject(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void Trigger(const QStringList& texts)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window) == nullptr)
            continue;
        for (const QString& text : texts)
            for (QAction* action : window->findChildren<QAction*>())
                if (action->menu() == nullptr && action->text() == text)
                    action->trigger();
    }
}

void CloseAll()
{
    // Dialogs first, so that the main window is the last one and its closing
    // ends the event loop as it does for a user.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMainWindow*>(window) == nullptr)
            window->close();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            window->close();
}

void Install()
{
    auto* hook = new Hook(QCoreApplication::instance());
    if (!Variable("FOLDWISE_HOOK_LOG").isEmpty()) {
        QCoreApplication::instance()->installEventFilter(hook);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), hook, "Open");
    }
    const QString trigger = Variable("FOLDWISE_HOOK_TRIGGER");
    if (!trigger.isEmpty())
        QTimer::singleShot(300, hook, [trigger] { Trigger(trigger.split(QLatin1Char('|'))); });
    bool ok = false;
    const int closeAfter = Variable("FOLDWISE_HOOK_CLOSE_MS").toInt(&ok);
    if (ok)
        QTimer::singleShot(closeAfter, hook, &CloseAll);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)

#include "AppHook.moc"

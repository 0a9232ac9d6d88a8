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
//   FOLDWISE_HOOK_FILL      answers for windows, separated by "|", each
//                           "TITLE;LABEL=VALUE;...;BUTTON": when a window of
//                           that title first shows, the field each label
//                           names (its buddy) gets the value (a combo box the
//                           item of that text, a line edit the text), then the
//                           button of that text is clicked
//   FOLDWISE_HOOK_CLOSE_MS  closes every window that many milliseconds after
//                           start-up: the program ends as if the user closed it
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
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

// Fills the labelled fields of `window` and clicks its button, as
// FOLDWISE_HOOK_FILL describes: `answer` is "LABEL=VALUE;...;BUTTON".
void Fill(QWidget* window, const QStringList& answer)
{
    for (qsizetype i = 0; i + 1 < answer.size(); ++i) {
        const QString label = answer[i].section(QLatin1Char('='), 0, 0);
        const QString value = answer[i].section(QLatin1Char('='), 1);
        for (QLabel* candidate : window->findChildren<QLabel*>()) {
            if (candidate->text() != label)
                continue;
            if (auto* combo = qobject_cast<QComboBox*>(candidate->buddy()))
                combo->setCurrentIndex(combo->findText(value));
            else if (auto* edit = qobject_cast<QLineEdit*>(candidate->buddy()))
                edit->setText(value);
        }
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!answer.isEmpty() && button->text() == answer.constLast()) {
            button->click();
            return;
        }
}

class Hook : public QObject {
    Q_OBJECT
public:
    explicit Hook(QObject* parent) : QObject(parent)
    {
        const QString fill = Variable("FOLDWISE_HOOK_FILL");
        for (const QString& entry : fill.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            QStringList fields = entry.split(QLatin1Char(';'));
            const QString title = fields.takeFirst();
            answers_.append({title, fields});
        }
    }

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
            Answer(qobject_cast<QWidget*>(watched));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Answer(QWidget* window)
    {
        if (window == nullptr || !window->isWindow())
            return;
        for (qsizetype i = 0; i < answers_.size(); ++i) {
            if (answers_[i].first != window->windowTitle())
                continue;
            const QStringList answer = answers_.takeAt(i).second;
            QTimer::singleShot(0, window, [window, answer] { Fill(window, answer); });
            return;
        }
    }

    QList<QPair<QString, QStringList>> answers_;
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
    if (!Variable("FOLDWISE_HOOK_LOG").isEmpty() || !Variable("FOLDWISE_HOOK_FILL").isEmpty())
        QCoreApplication::instance()->installEventFilter(hook);
    if (!Variable("FOLDWISE_HOOK_LOG").isEmpty())
        QDesktopServices::setUrlHandler(QStringLiteral("file"), hook, "Open");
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

/*
 * Exercises the modal box functions in two ways. While a ModalScript is in scope, each call takes
 * the next answer queued for its kind and is recorded in shown, so no window opens. The fixtures
 * that hold a RealModalBoxes let the Qt dialogs open; such a call blocks until the dialog ends, so
 * OnNextModal has to be armed before it to inspect and answer the dialog from a timer. The error
 * report tests use the scripted side to see what RunHandler and Guarded show for an escaping
 * exception.
 */
#include "platform/ErrorReport.h"
#include "platform/Modal.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Qt strings compared as UTF-8, so a failure prints readable text.
std::string U8(const QString& text)
{
    return text.toStdString();
}

// Scripted boxes ---------------------------------------------------------

TEST(ModalScript, AnswersEachKindInOrderAndRecordsWhatWasShown)
{
    ModalScript script;
    // Each kind has a queue of its own, so the order matters only within a kind. An empty optional
    // in the input and colour queues stands for Cancel.
    script.messageAnswers = {IDNO, IDYES};
    script.inputAnswers = {std::string("12"), std::nullopt};
    script.colorAnswers = {0x00123456, std::nullopt};
    QPrinter* seen = nullptr;
    // The printer answer is a function that receives the caller's printer and returns the result.
    // Keeping the address proves that the caller's own object is passed on and not a copy.
    script.printerAnswers = {[&](QPrinter& p) {
        seen = &p;
        return true;
    }};

    EXPECT_EQ(MessageBox(nullptr, "続行しますか？", "警告", MB_YESNO | MB_ICONWARNING), IDNO);
    // The script hands back IDYES although this box has only an OK button: answers are not matched
    // against the flags.
    EXPECT_EQ(MessageBox(nullptr, "a\r\nb", "c", MB_OK), IDYES);

    std::string text = "abc";
    EXPECT_TRUE(InputQuery("印刷枚数", "印刷枚数を入力して下さい。", text));
    EXPECT_EQ(text, "12");
    EXPECT_FALSE(InputQuery("印刷枚数", "印刷枚数を入力して下さい。", text));
    EXPECT_EQ(text, "12");   // Cancel leaves the text alone

    TColor colour = clBtnText;
    EXPECT_TRUE(ExecuteColorDialog(nullptr, colour));
    EXPECT_EQ(colour, 0x00123456);
    EXPECT_FALSE(ExecuteColorDialog(nullptr, colour));
    EXPECT_EQ(colour, 0x00123456);

    QPrinter printer;
    EXPECT_TRUE(ExecutePrinterSetup(nullptr, printer));
    EXPECT_EQ(seen, &printer);

    // Two message, two input, two colour boxes and one printer box make seven. The ASSERT stops
    // the test here if the count is wrong, since the indexing below would run past the end.
    ASSERT_EQ(script.shown.size(), 7u);
    const auto& s = script.shown;
    EXPECT_EQ(s[0].kind, "message");
    EXPECT_EQ(s[0].text, "続行しますか？");
    EXPECT_EQ(s[0].caption, "警告");
    EXPECT_EQ(s[0].flags, MB_YESNO | MB_ICONWARNING);
    EXPECT_EQ(s[1].text, "a\r\nb");
    EXPECT_EQ(s[2].kind, "input");
    EXPECT_EQ(s[2].text, "印刷枚数を入力して下さい。");
    EXPECT_EQ(s[2].caption, "印刷枚数");
    EXPECT_EQ(s[2].value, "abc");
    EXPECT_EQ(s[3].value, "12");   // the box comes back with the last text
    EXPECT_EQ(s[4].kind, "color");
    // The colour on entry is recorded as a signed decimal number, and clBtnText is 0x80000012,
    // which reads as -2147483630.
    EXPECT_EQ(s[4].value, "-2147483630");
    EXPECT_EQ(s[5].value, std::to_string(0x00123456));
    EXPECT_EQ(s[6].kind, "printer");
    EXPECT_TRUE(script.messageAnswers.empty());
}

// With empty queues each kind of box must throw std::logic_error, naming the kind and the text so
// that a failing test tells which box was not expected. Waiting for a user would hang the run.
TEST(ModalScript, ABoxWithoutAnAnswerThrowsInsteadOfWaiting)
{
    ModalScript script;
    std::string text;
    TColor colour = clRed;
    QPrinter printer;
    try {
        MessageBox(nullptr, "foldwise.chmファイルが見つかりません！", "警告", MB_ICONWARNING);
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "no scripted answer for message: foldwise.chmファイルが見つかりません！");
    }
    EXPECT_THROW(InputQuery("c", "p", text), std::logic_error);
    EXPECT_THROW(ExecuteColorDialog(nullptr, colour), std::logic_error);
    EXPECT_THROW(ExecutePrinterSetup(nullptr, printer), std::logic_error);
    EXPECT_EQ(script.shown.size(), 4u);   // each box is still recorded
    EXPECT_EQ(colour, clRed);
}

// The standard error report -----------------------------------------------

struct Handlers {
    int calls = 0;
    void Fail(int code)
    {
        // Counted before the throw, so the test can tell that the method ran exactly once.
        ++calls;
        throw std::runtime_error("failed " + std::to_string(code));
    }
};

// Covers both ways in: RunHandler calls the function at once, while Guarded wraps a member
// function and passes its argument through, so 7 comes back as "failed 7". In both cases the
// exception must end in a box and not reach the test.
TEST(ErrorReport, AnEscapingErrorIsShownAsTheFoldwiseErrorBox)
{
    ModalScript script;
    script.messageAnswers = {IDOK, IDOK};

    RunHandler([] { throw std::runtime_error("Foldwise.ini に書き込めません"); });
    Handlers handlers;
    Guarded(&handlers, &Handlers::Fail)(7);

    ASSERT_EQ(script.shown.size(), 2u);
    for (const auto& shown : script.shown) {
        EXPECT_EQ(shown.kind, "message");
        EXPECT_EQ(shown.caption, "Foldwise");
        // In the Windows flag layout the low four bits hold the button set and the next four the
        // icon. Checking each part by mask leaves room for further flags above them.
        EXPECT_EQ(shown.flags & 0xF0, MB_ICONERROR);
        EXPECT_EQ(shown.flags & 0x0F, MB_OK);
    }
    EXPECT_EQ(script.shown[0].text, "Foldwise.ini に書き込めません");
    EXPECT_EQ(script.shown[1].text, "failed 7");
    EXPECT_EQ(handlers.calls, 1);
}

// The report must let the second std::logic_error out. If it swallowed that one too, a handler
// opening an unplanned box would go unnoticed.
TEST(ErrorReport, AnUnexpectedBoxStillFailsTheTest)
{
    ModalScript script;
    // The handler's box has no answer, nor has the report of that failure.
    EXPECT_THROW(RunHandler([] { MessageBox(nullptr, "x", "警告", MB_ICONWARNING); }),
                 std::logic_error);
}

// The real boxes, driven from a timer while they run ----------------------

// Calls `act` with the first modal window that shows after this call.
void OnNextModal(std::function<void(QWidget*)> act)
{
    // The box call blocks in its own event loop, and the timer fires inside that loop. This
    // function returns at once, so the lambda takes its own copy of act; locals that act captures
    // by reference must live until the box call returns.
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        // Stopped before act runs, so that events handled during act cannot trigger it a second
        // time. The timer is deleted later because this code is running inside its own signal.
        timer->stop();
        timer->deleteLater();
        // Answering the box may destroy it, and the QPointer then turns null, which keeps the
        // check below off a dead widget.
        QPointer<QWidget> guard(modal);
        act(modal);
        // A failed check inside `act` must not leave the test waiting.
        if (guard && guard->isVisible())
            guard->close();
    });
    timer->start();
}

QPushButton* ButtonNamed(QMessageBox* box, const QString& text)
{
    // Qt marks the shortcut letter with an ampersand, so "&Yes" has to lose it before the
    // comparison. A name that matches no button gives null.
    for (QAbstractButton* b : box->buttons())
        if (b->text().remove('&') == text)
            return qobject_cast<QPushButton*>(b);
    return nullptr;
}

// A desktop whose button order puts the affirmative button last.
class NoFirstStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Changes one hint and passes the others to the base style. GnomeLayout puts Yes to the right
    // of No, so the test below can pass only if the box sets its own order, whatever the desktop
    // prefers.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::GnomeLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class YesNoBox : public testing::Test {
protected:
    void SetUp() override
    {
        // The name is kept and not the pointer, because setStyle takes ownership of the new style
        // and deletes the old one. TearDown builds a fresh style from this name.
        savedStyle_ = QApplication::style()->name();
        QApplication::setStyle(new NoFirstStyle(QStyleFactory::create(savedStyle_)));
    }
    void TearDown() override { QApplication::setStyle(QStyleFactory::create(savedStyle_)); }

    QString savedStyle_;
    RealModalBoxes real_;
};

TEST_F(YesNoBox, PutsYesFirstAndCountsClosingAsNo)
{
    for (const bool clickYes : {true, false}) {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool yesFirst = false, yesDefault = false;
        OnNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // An ASSERT inside the lambda leaves only the lambda. OnNextModal then closes the box,
            // and the checks after the call fail on their starting values.
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QPushButton* yes = ButtonNamed(box, "Yes");
            QPushButton* no = ButtonNamed(box, "No");
            ASSERT_NE(yes, nullptr);
            ASSERT_NE(no, nullptr);
            // The buttons may sit in a nested widget, so both positions are converted to the box's
            // coordinates before comparing.
            yesFirst = yes->mapTo(box, QPoint()).x() < no->mapTo(box, QPoint()).x();
            yesDefault = yes->isDefault();
            if (clickYes)
                yes->click();
            else
                box->close();
        });
        const int result = MessageBox(nullptr, "この用紙では\r\n印刷を続行しますか？", "警告",
                                      MB_YESNO | MB_ICONWARNING);
        EXPECT_EQ(result, clickYes ? IDYES : IDNO);
        EXPECT_EQ(U8(title), "警告");
        // The real box shows the CRLF as a single line feed, whereas the script records the text
        // as it was passed.
        EXPECT_EQ(U8(text), "この用紙では\n印刷を続行しますか？");
        EXPECT_EQ(icon, QMessageBox::Warning);
        EXPECT_TRUE(yesFirst);
        EXPECT_TRUE(yesDefault);
    }
}

// The boxes themselves, shown for real and answered from a timer.
class RealBoxes : public testing::Test {
protected:
    RealModalBoxes real_;
};

TEST_F(RealBoxes, ErrorBoxShowsItsTextAsPlainText)
{
    QString text;
    // Starts as AutoText, under which Qt would take the <b> tags for markup and show bold text.
    // PlainText can only have come from the box, and it keeps such characters in an error text
    // visible.
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    OnNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        format = box->textFormat();
        icon = box->icon();
        buttons = static_cast<int>(box->buttons().size());
        box->close();
    });
    // The timer closes the window without pressing a button, and a box with only OK must still
    // answer IDOK.
    EXPECT_EQ(MessageBox(nullptr, "<b>disk</b> full", "Foldwise", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(U8(text), "<b>disk</b> full");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
}

TEST_F(RealBoxes, InputBoxStartsFromTheTextAndReturnsTheEditedText)
{
    QString prefill, label, title;
    OnNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        prefill = dialog->textValue();
        label = dialog->labelText();
        title = dialog->windowTitle();
        // A full-width digit followed by a word comes back exactly as typed; turning the text into
        // a number is left to the caller.
        dialog->setTextValue("５枚");
        dialog->accept();
    });
    std::string value = "abc";
    EXPECT_TRUE(InputQuery("印刷枚数", "印刷枚数を入力して下さい。", value));
    EXPECT_EQ(value, "５枚");
    EXPECT_EQ(U8(prefill), "abc");
    EXPECT_EQ(U8(label), "印刷枚数を入力して下さい。");
    EXPECT_EQ(U8(title), "印刷枚数");

    // Cancel returns false and must leave the caller's text as the first dialog set it.
    OnNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(InputQuery("印刷枚数", "p", value));
    EXPECT_EQ(value, "５枚");

    // A whole number asks the input method for half-width digits; text does not.
    for (const InputKind kind : {InputKind::WholeNumber, InputKind::Text}) {
        Qt::InputMethodHints hints;
        OnNextModal([&](QWidget* w) {
            auto* field = w->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            hints = field->inputMethodHints();
            qobject_cast<QDialog*>(w)->reject();
        });
        InputQuery("印刷枚数", "p", value, kind);
        // Comparing each flag with the kind checks both directions: the hints are set for
        // WholeNumber and absent for Text.
        EXPECT_EQ(hints.testFlag(Qt::ImhPreferNumbers), kind == InputKind::WholeNumber);
        EXPECT_EQ(hints.testFlag(Qt::ImhLatinOnly), kind == InputKind::WholeNumber);
    }
}

// TColor keeps blue in the high byte and red in the low one, so 0x00FF8040 must open as red 0x40,
// green 0x80, blue 0xFF. The answer 0x12, 0x34, 0x56 packs to 0x00563412. Three different channel
// values make any swapped pair show.
TEST_F(RealBoxes, ColourDialogOpensOnTheColourAndReturnsBlueGreenRed)
{
    QColor opened;
    OnNextModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        opened = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    TColor colour = 0x00FF8040;
    EXPECT_TRUE(ExecuteColorDialog(nullptr, colour));
    EXPECT_EQ(opened, QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(colour, 0x00563412);

    OnNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(ExecuteColorDialog(nullptr, colour));
    // Cancel must not write back the dialog's colour, so the value from the first round stays.
    EXPECT_EQ(colour, 0x00563412);
}

}  // namespace

// Foldwise's windows on a real X server under a real window manager (Xvfb
// and openbox, started by this test): whom each window belongs to, what the
// window manager stacks above what, and what minimising does, read back with
// xprop as any desktop tool would.
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "SettingsFolderTest.h"
#include "XSession.h"
#include "platform/Modal.h"
#include "ui/About.h"
#include "ui/EnvInF.h"
#include "ui/Forms.h"
#include "ui/Opf.h"
#include "ui/SetEnvF.h"
#include "ui/bunkatsu.h"
#include "ui/hosei.h"
#include "ui/main.h"
#include "ui/priansf.h"
#include "ui/testpage.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Id(const QWidget* window)
{
    char id[32];
    std::snprintf(id, sizeof id, "0x%llx", static_cast<unsigned long long>(window->winId()));
    return id;
}

std::string Property(const QWidget* window, const char* name)
{
    return Xprop("-id " + Id(window) + " " + name);
}

// Lets Qt and the window manager work until `ready` holds or time runs out.
bool WaitFor(const std::function<bool()>& ready, int milliseconds = 5000)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool Shown(const QWidget* window)
{
    return Property(window, "WM_STATE").find("window state: Normal") != std::string::npos;
}

bool Minimised(const QWidget* window)
{
    return Property(window, "WM_STATE").find("window state: Iconic") != std::string::npos &&
           Property(window, "_NET_WM_STATE").find("_NET_WM_STATE_HIDDEN") != std::string::npos;
}

// The window manager's stacking order, bottom first.
std::vector<std::string> Stacking()
{
    std::string list = Xprop("-root _NET_CLIENT_LIST_STACKING");
    list = list.substr(list.find('#') + 1);
    std::vector<std::string> ids;
    std::stringstream in(list);
    for (std::string id; std::getline(in, id, ',');) {
        id.erase(0, id.find_first_not_of(' '));
        id.erase(id.find_last_not_of(" \n") + 1);
        ids.push_back(id);
    }
    return ids;
}

bool Above(const QWidget* upper, const QWidget* lower)
{
    const std::vector<std::string> ids = Stacking();
    const auto up = std::find(ids.begin(), ids.end(), Id(upper));
    const auto low = std::find(ids.begin(), ids.end(), Id(lower));
    return up != ids.end() && low != ids.end() && up > low;
}

bool Active(const QWidget* window)
{
    return Xprop("-root _NET_ACTIVE_WINDOW").find("# " + Id(window)) != std::string::npos;
}

void BringToFront(QWidget* window)
{
    window->raise();
    window->activateWindow();
}

class DesktopTest : public SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        forms_ = std::make_unique<TForms>();
        Mainform->show();
        ASSERT_TRUE(WaitFor([] { return Shown(Mainform) && Active(Mainform); }));
    }

    void TearDown() override
    {
        forms_.reset();
        SettingsFolderTest::TearDown();
    }

    std::unique_ptr<TForms> forms_;
};

TEST_F(DesktopTest, ToolWindowsBelongToTheMainWindowAndStayAboveItOnly)
{
    WaitFor([] { return QApplication::focusWidget() != nullptr; });
    EXPECT_EQ(QApplication::focusWidget(), Mainform->ListBox1);

    for (QWidget* tool : std::vector<QWidget*>{priansform, hoseiform, OpForm, AboutBox, SetEnvForm,
                                               bunkatsuform, testpageform}) {
        SCOPED_TRACE(tool->windowTitle().toStdString());
        ShowModeless(tool);
        ASSERT_TRUE(WaitFor([&] { return Shown(tool); }));
        EXPECT_THAT(Property(tool, "WM_TRANSIENT_FOR"), HasSubstr("window id # " + Id(Mainform)));
        EXPECT_THAT(Property(tool, "_NET_WM_STATE"), Not(HasSubstr("_NET_WM_STATE_ABOVE")));

        // The main window raised still has its tool window above it.
        BringToFront(Mainform);
        EXPECT_TRUE(WaitFor([&] { return Above(tool, Mainform); }));
        tool->hide();
    }
    // The standard keys of this desktop's scheme.
    EXPECT_EQ(Mainform->Exit1->shortcuts(), QKeySequence::keyBindings(QKeySequence::Quit));
    EXPECT_EQ(Mainform->Exit1->shortcut().toString(), QStringLiteral("Ctrl+Q"));
}

TEST_F(DesktopTest, TheEnvelopeInputBelongsToTheEnvelopeSettings)
{
    ShowModeless(SetEnvForm);
    ASSERT_TRUE(WaitFor([] { return Shown(SetEnvForm); }));
    EnvInputForm->OpenForAdding();
    ASSERT_TRUE(WaitFor([] { return Shown(EnvInputForm); }));
    EXPECT_THAT(Property(EnvInputForm, "WM_TRANSIENT_FOR"),
                HasSubstr("window id # " + Id(SetEnvForm)));
    EXPECT_THAT(Property(EnvInputForm, "_NET_WM_STATE"), Not(HasSubstr("_NET_WM_STATE_ABOVE")));
    EXPECT_TRUE(WaitFor([] { return Above(EnvInputForm, SetEnvForm); }));
    EnvInputForm->Button2Click();
}

TEST_F(DesktopTest, ToolWindowsMinimiseAndComeBackWithTheMainWindow)
{
    ShowModeless(OpForm);
    ShowModeless(hoseiform);
    // Qt sends a new window's activation once it is mapped; one that reached
    // the window manager after the minimise would bring the windows back.
    ASSERT_TRUE(WaitFor([] { return Shown(OpForm) && Shown(hoseiform) && Active(hoseiform); }));

    Mainform->showMinimized();
    EXPECT_TRUE(WaitFor([] { return Minimised(Mainform); }));
    EXPECT_TRUE(WaitFor([] { return Minimised(OpForm) && Minimised(hoseiform); }));

    Mainform->showNormal();
    BringToFront(Mainform);
    EXPECT_TRUE(WaitFor([] { return Shown(Mainform) && Shown(OpForm) && Shown(hoseiform); }));
    EXPECT_TRUE(WaitFor([] { return Above(OpForm, Mainform) && Above(hoseiform, Mainform); }));
}

// Runs `open`, which shows a modal box of `opener`, and checks the box while
// it is up: it belongs to `opener` and the desktop shows it above `opener`.
void ExpectModalAbove(QWidget* opener, const std::function<void()>& open)
{
    bool checked = false;
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [&, timer] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr || !Shown(box))
            return;
        timer->stop();
        timer->deleteLater();
        QPointer<QWidget> guard(box);
        EXPECT_THAT(Property(box, "WM_TRANSIENT_FOR"), HasSubstr("window id # " + Id(opener)));
        EXPECT_TRUE(WaitFor([&] { return guard && Above(box, opener); }));
        checked = true;
        if (guard)
            guard->close();
    });
    timer->start();
    open();
    EXPECT_TRUE(checked);
}

TEST_F(DesktopTest, ModalBoxesOfAToolWindowStayAboveIt)
{
    const RealModalBoxes real;
    ShowModeless(hoseiform);
    ASSERT_TRUE(WaitFor([] { return Shown(hoseiform); }));
    hoseiform->Edit1->setText(QStringLiteral("x"));
    ExpectModalAbove(hoseiform, [] { hoseiform->Button1Click(); });   // the warning box

    ShowModeless(priansform);
    ASSERT_TRUE(WaitFor([] { return Shown(priansform); }));
    ExpectModalAbove(priansform, [] { priansform->Button3Click(); });   // printer setup
}

// A place saved on a larger screen, and the first start at 1.5 times on a
// small one: every window opens with its frame wholly on the screen.
TEST_F(DesktopTest, EveryWindowOpensWhollyOnTheScreen)
{
    forms_.reset();
    WriteIni("[MainWindow]\nWidth=640\nHeight=460\nLeft=1700\nTop=900\n");
    forms_ = std::make_unique<TForms>();
    Mainform->show();
    ASSERT_TRUE(WaitFor([] { return Shown(Mainform) && Active(Mainform); }));
    const QRect screen = Mainform->screen()->availableGeometry();
    // Framed, with the frame the window manager reports.
    const auto framed = [](QWidget* window) {
        return WaitFor([window] { return window->frameGeometry() != window->geometry(); });
    };
    const std::vector<std::pair<QWidget*, std::function<void()>>> windows = {
        {Mainform, [] {}},
        {priansform, [] { ShowModeless(priansform); }},
        {hoseiform, [] { ShowModeless(hoseiform); }},
        {OpForm, [] { ShowModeless(OpForm); }},
        {SetEnvForm, [] { ShowModeless(SetEnvForm); }},
        {bunkatsuform, [] { ShowModeless(bunkatsuform); }},
        {testpageform, [] { ShowModeless(testpageform); }},
        {AboutBox, [] { ShowModeless(AboutBox); }},
        {EnvInputForm, [] { EnvInputForm->OpenForAdding(); }},
    };
    for (const auto& [window, open] : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        open();
        ASSERT_TRUE(WaitFor([window] { return Shown(window); }));
        ASSERT_TRUE(framed(window));
        // Let the window manager finish placing it before it is measured.
        QApplication::processEvents(QEventLoop::AllEvents, 100);
        EXPECT_TRUE(screen.contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height()
            << " on " << screen.width() << "x" << screen.height();
        if (window != Mainform)
            window->hide();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const XSession session;
    if (!session.Error().empty()) {
        std::fprintf(stderr, "desktop_tests: %s\n", session.Error().c_str());
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    std::setlocale(LC_ALL, "C.UTF-8");
    QApplication app(argc, argv);
    // No test waits on a modal box it did not ask for.
    ModalScript unscripted;
    return RUN_ALL_TESTS();
}

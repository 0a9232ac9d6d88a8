// What every window shares: Escape and Enter as in any dialog, names for
// assistive technology and a tab order that follows the layout, a place on
// the screen, status texts that are never cut unseen, the help window, the
// remembered printer and the manual that names every command.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOption>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SettingsFolderTest.h"
#include "platform/ExeName.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Translations.h"
#include "render/SheetRenderer.h"
#include "ui/About.h"
#include "ui/AddressF.h"
#include "ui/AddressListF.h"
#include "ui/Controls.h"
#include "ui/EnvInF.h"
#include "ui/ExportF.h"
#include "ui/Forms.h"
#include "ui/HelpF.h"
#include "ui/OnScreen.h"
#include "ui/Opf.h"
#include "ui/PrinterChoice.h"
#include "ui/PrnSetF.h"
#include "ui/SetEnvF.h"
#include "ui/bunkatsu.h"
#include "ui/hosei.h"
#include "ui/main.h"
#include "ui/priansf.h"
#include "ui/testpage.h"

namespace {

using WindowsTest = SettingsFolderTest;

void ShowActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::processEvents();
}

void Press(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// --- Escape and Enter -----------------------------------------------------------

// In each dialog Escape in a field closes it storing nothing, and Enter in a
// field presses OK: with a value OK refuses, its warning proves the press.
TEST_F(WindowsTest, EscapeCancelsAndEnterInAFieldPressesOkInEveryDialog)
{
    const TForms forms;
    ShowActive(Mainform);
    struct Case {
        QWidget* window;
        QLineEdit* field;
        const char* refused;   // typed into the field; nullptr: Enter is not tried
        const char* warning;
        std::function<void()> open;
    };
    const Case cases[] = {
        {priansform, priansform->Edit1, "abc", "印刷枚数は整数で入力して下さい！",
         [] { ShowActive(priansform); }},
        {hoseiform, hoseiform->Edit2, "x", "垂直方向補正値は整数で入力して下さい！",
         [] { ShowActive(hoseiform); }},
        {bunkatsuform, bunkatsuform->Edit2, "0", "印刷枚数は1枚以上で入力して下さい！",
         [] { ShowActive(bunkatsuform); }},
        {testpageform, testpageform->Edit1, "abc", "横方向の測定値は数値で入力して下さい！",
         [] { ShowActive(testpageform); }},
        {EnvInputForm, EnvInputForm->Edit3, "abc", "高さは整数で入力して下さい！",
         [] {
             EnvInputForm->OpenForAdding();
             EnvInputForm->Edit1->setText(QStringLiteral("新しい封筒"));
             EnvInputForm->Edit2->setText(QStringLiteral("100"));
         }},
        {OpForm, nullptr, nullptr, nullptr, [] { ShowActive(OpForm); }},
        {SetEnvForm, nullptr, nullptr, nullptr, [] { ShowActive(SetEnvForm); }},
        {AboutBox, nullptr, nullptr, nullptr, [] { ShowActive(AboutBox); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->windowTitle().toStdString());
        c.open();
        ASSERT_TRUE(c.window->isVisible());
        QWidget* focus = c.field != nullptr ? static_cast<QWidget*>(c.field)
                                            : c.window->focusWidget();
        if (focus == nullptr)
            focus = c.window;
        Press(focus, Qt::Key_Escape);
        EXPECT_FALSE(c.window->isVisible());
        if (c.refused == nullptr)
            continue;
        c.open();
        c.field->setFocus();
        c.field->setText(QString::fromUtf8(c.refused));
        ModalScript script;
        script.messageAnswers = {IDOK};
        Press(c.field, Qt::Key_Return);
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].text, c.warning);
        EXPECT_TRUE(c.window->isVisible());
        c.window->hide();
    }
    EXPECT_FALSE(std::filesystem::exists(IniPath()));   // nothing was stored
}

// --- assistive technology and tab order ----------------------------------------------

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// The controls a Tab reaches in `window`, in the order it reaches them.
std::vector<QWidget*> TabStops(QWidget* window)
{
    std::vector<QWidget*> stops;
    QWidget* widget = window;
    do {
        widget = widget->nextInFocusChain();
        // A part that stands in for its control (a spin box's field) is the control.
        const bool part = qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) != nullptr;
        if (widget->window() == window && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isVisibleTo(window) && widget->isEnabled() && !part)
            stops.push_back(widget);
    } while (widget != window && stops.size() < 200);
    // The chain is a ring: it starts at the control nearest the top-left corner.
    const auto place = [window](QWidget* w) { return w->mapTo(window, QPoint(0, 0)); };
    const auto first = std::min_element(stops.begin(), stops.end(), [&](QWidget* a, QWidget* b) {
        return std::pair(place(a).y(), place(a).x()) < std::pair(place(b).y(), place(b).x());
    });
    std::rotate(stops.begin(), first, stops.end());
    return stops;
}

std::string Describe(QWidget* widget)
{
    return std::string(widget->metaObject()->className()) + " \"" +
           AccessibleName(widget).toStdString() + "\"";
}

// Every control that takes the focus has a name a screen reader can say, and
// Tab goes through them as the eye reads: down the window, and left to right
// along a row.
void ExpectNamedAndInReadingOrder(QWidget* window)
{
    SCOPED_TRACE(window->windowTitle().toStdString());
    const std::vector<QWidget*> stops = TabStops(window);
    ASSERT_FALSE(stops.empty());
    for (QWidget* stop : stops)
        EXPECT_FALSE(AccessibleName(stop).trimmed().isEmpty()) << Describe(stop) << " has no name";
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const QRect a(stops[i - 1]->mapTo(window, QPoint(0, 0)), stops[i - 1]->size());
        const QRect b(stops[i]->mapTo(window, QPoint(0, 0)), stops[i]->size());
        const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
        if (sameRow)
            EXPECT_GT(b.left(), a.left()) << Describe(stops[i - 1]) << " then " << Describe(stops[i]);
        else
            EXPECT_GE(b.top(), a.bottom()) << Describe(stops[i - 1]) << " then " << Describe(stops[i]);
    }
}

TEST_F(WindowsTest, EveryControlHasANameAndTabFollowsTheLayout)
{
    const TForms forms;
    ShowActive(Mainform);
    OpForm->show();
    OpForm->CheckBox1->setChecked(true);   // every control of it enabled
    EnvInputForm->OpenForAdding();
    EnvInputForm->hide();
    std::vector<QWidget*> windows = {Mainform,     AboutBox,     hoseiform,    priansform,
                                     SetEnvForm,   OpForm,       EnvInputForm, bunkatsuform,
                                     testpageform, atenaform,    listform};
    TExportForm exportForm(*Mainform);
    windows.push_back(&exportForm);
    QPrinter printer;
    TPrnSetForm printerSetup(printer, 2, Mainform);
    windows.push_back(&printerSetup);
    THelpForm help(std::filesystem::path(FOLDWISE_MANUAL_SOURCE), *Mainform);
    windows.push_back(&help);
    for (QWidget* window : windows) {
        window->show();
        QApplication::processEvents();
        ExpectNamedAndInReadingOrder(window);
        if (window != Mainform)
            window->hide();
    }
}

// --- on the screen -------------------------------------------------------------------

TEST(PlaceOnScreen, KeepsAPlaceThatFitsAndBringsAnyOtherOntoTheNearestScreen)
{
    const QRect small(0, 0, 1366, 768);
    const QRect right(1366, 0, 1920, 1080);
    struct Case {
        const char* what;
        QRect frame;
        QList<QRect> screens;
        QRect placed;
    };
    const Case cases[] = {
        {"fits", {200, 107, 656, 500}, {small}, {200, 107, 656, 500}},
        {"saved on a larger screen", {1700, 900, 656, 500}, {small}, {710, 268, 656, 500}},
        {"taller than the screen", {100, 50, 656, 900}, {small}, {100, 0, 656, 768}},
        {"above and left of it", {-300, -40, 400, 300}, {small}, {0, 0, 400, 300}},
        {"partly on the second screen", {1200, 100, 500, 400}, {small, right}, {1366, 100, 500, 400}},
        {"wholly on the second screen", {2000, 500, 500, 400}, {small, right}, {2000, 500, 500, 400}},
        {"far off every screen", {10000, 10000, 300, 200}, {small, right}, {2986, 880, 300, 200}},
        {"no screen at all", {5, 5, 10, 10}, {}, {5, 5, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceOnScreen(c.frame, c.screens), c.placed);
    }
}

TEST_F(WindowsTest, AMainWindowSavedOffTheScreenOpensWhollyOnIt)
{
    WriteIni("[MainWindow]\nWidth=640\nHeight=460\nLeft=1700\nTop=900\n");
    TMainform form;
    const QRect screen = form.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(QRect(form.pos(), form.size()))) << form.x() << "," << form.y();

    // A place that fits is kept as it was stored.
    WriteIni("[MainWindow]\nWidth=500\nHeight=400\nLeft=30\nTop=20\n");
    TMainform kept;
    EXPECT_EQ(kept.pos(), QPoint(30, 20));
}

// --- status texts and the envelope list -----------------------------------------------------

TEST_F(WindowsTest, AStatusTextTooLongForItsPanelShowsWholeInItsTooltip)
{
    TMainform form;
    form.resize(447, 300);
    form.show();
    QApplication::processEvents();
    const QString done = QStringLiteral("PDFファイル「/home/user/とても長い名前のフォルダ/封筒.pdf」に 3 部を保存しました。");
    form.StatusBar1->SetPanelText(2, done);
    QApplication::processEvents();
    TStatusPanel* panel = form.StatusBar1->Panel(2);
    EXPECT_EQ(form.StatusBar1->PanelText(2), done);
    EXPECT_TRUE(panel->text().endsWith(QChar(0x2026))) << panel->text().toStdString();
    EXPECT_EQ(panel->toolTip(), done);
    EXPECT_EQ(panel->accessibleName(), done);

    // Where it fits, it shows whole and needs no tooltip.
    form.resize(1200, 400);
    QApplication::processEvents();
    EXPECT_EQ(panel->text(), done);
    EXPECT_TRUE(panel->toolTip().isEmpty());
}

TEST_F(WindowsTest, TheEnvelopeListFitsItsLongestLine)
{
    WriteIni("[Envelopes]\nCount=1\nName1=とても長い名前の自分の封筒２８字まで\nWidth1=100\nHeight1=150\n");
    TMainform form;
    form.show();
    QApplication::processEvents();
    const int room = form.ListBox1->viewport()->width();
    for (int i = 0; i < form.ListBox1->count(); ++i) {
        const QString text = form.ListBox1->item(i)->text();
        EXPECT_LE(form.ListBox1->fontMetrics().horizontalAdvance(text), room) << text.toStdString();
    }
    EXPECT_GT(form.ListBox1->width(), 193);
    // The preview gives up the room and still starts beside the list.
    EXPECT_EQ(form.ScrollBox1->x(), form.ListBox1->geometry().right() + 1 + 7);
    EXPECT_GE(form.minimumWidth(), 447 + form.ListBox1->width() - 193);
}

// --- help --------------------------------------------------------------------------------

class HelpWindowTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // The manual of this checkout, where an installed program finds it.
        const std::filesystem::path bin = folder_ / "usr/bin";
        const std::filesystem::path doc = folder_ / "usr/share/doc/foldwise";
        std::filesystem::create_directories(bin);
        std::filesystem::create_directories(doc);
        std::filesystem::copy(std::filesystem::path(FOLDWISE_MANUAL_SOURCE).parent_path(),
                              doc / "manual", std::filesystem::copy_options::recursive);
        SetExeNameForTesting(bin / "foldwise");
    }
    void TearDown() override
    {
        SetExeNameForTesting({});
        WindowsTest::TearDown();
    }
};

TEST_F(HelpWindowTest, OpensAtTheSectionOfTheWindowAskedFromWithItsPictures)
{
    const TForms forms;
    ShowActive(Mainform);
    Mainform->Help2Click();
    ASSERT_TRUE(Mainform->HelpForm1);
    THelpForm& help = *Mainform->HelpForm1;
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.Section(), QStringLiteral("main"));
    // The main window's picture is drawn from the manual's folder.
    const QVariant picture = help.Browser1->document()->resource(
        QTextDocument::ImageResource, QUrl(QStringLiteral("images/main.png")));
    EXPECT_TRUE(picture.isValid());
    EXPECT_GT(help.Browser1->verticalScrollBar()->value(), 0);   // scrolled to its section
    // The section's heading is a line of its own: a picture set inline in it
    // once floated the heading above an empty window.
    QString heading;
    for (QTextBlock block = help.Browser1->document()->begin(); block.isValid() && heading.isEmpty();
         block = block.next()) {
        if (block.begin().fragment().charFormat().anchorNames().contains(QStringLiteral("main")))
            heading = block.text().trimmed();
    }
    EXPECT_EQ(heading, QStringLiteral("1. メインウィンドウ"));

    const std::pair<QWidget*, const char*> asked[] = {
        {priansform, "print"}, {hoseiform, "offset"}, {OpForm, "options"},
        {SetEnvForm, "own"},   {bunkatsuform, "sheets"}, {testpageform, "testpage"},
        {AboutBox, "help"},    {atenaform, "address"}, {listform, "list"},
    };
    for (const auto& [window, section] : asked) {
        SCOPED_TRACE(section);
        ShowActive(window);
        EXPECT_EQ(HelpSection(window), QString::fromLatin1(section));
        ASSERT_EQ(QApplication::activeWindow(), window);
        Mainform->Help2->trigger();   // F1 there: the command is the application's
        EXPECT_EQ(help.Section(), QString::fromLatin1(section));
        window->hide();
    }
    help.Button3Click();
    EXPECT_FALSE(help.isVisible());
}

// --- the printer chosen is kept -----------------------------------------------------------

TEST_F(WindowsTest, ThePrinterChoiceIsStoredAndAppliedAtTheNextStart)
{
    TPrinter& printer = Printer();
    const QString pdf = QString::fromStdString((folder_ / "封筒.pdf").string());
    printer.SetDestination(true, pdf);
    StorePrinterChoice(printer);
    TIniFile ini(IniPath());
    EXPECT_EQ(ini.ReadString("Setting", "PrintToFile", ""), "1");
    EXPECT_EQ(ini.ReadString("Setting", "PdfFile", ""), pdf.toStdString());
    EXPECT_EQ(ini.ReadString("Setting", "Printer", "<absent>"), "<absent>");

    // Elsewhere meanwhile; the stored choice brings it back.
    printer.Device().setOutputFileName(QString());
    printer.Device().setOutputFormat(QPrinter::NativeFormat);
    ApplyPrinterChoice(printer, settings::ReadPrinterChoice());
    EXPECT_TRUE(printer.ToFile());
    EXPECT_EQ(printer.Destination(), pdf);

    // A queue that is not installed leaves the printer where it was.
    ApplyPrinterChoice(printer, {"no-such-queue", false, ""});
    EXPECT_EQ(printer.Destination(), pdf);
    // No keys at all: nothing changes either, as before these keys.
    ApplyPrinterChoice(printer, {});
    EXPECT_EQ(printer.Destination(), pdf);
}

TEST(PdfName, TakesPdfWhenTypedWithout)
{
    EXPECT_EQ(WithPdfSuffix(QStringLiteral("/home/a/封筒")), QStringLiteral("/home/a/封筒.pdf"));
    EXPECT_EQ(WithPdfSuffix(QStringLiteral("out.pdf")), QStringLiteral("out.pdf"));
    EXPECT_EQ(WithPdfSuffix(QStringLiteral("OUT.PDF")), QStringLiteral("OUT.PDF"));
    EXPECT_EQ(WithPdfSuffix(QStringLiteral("report.pdf.txt")), QStringLiteral("report.pdf.txt.pdf"));
}

TEST_F(WindowsTest, PrinterSetupTypedWithoutPdfSavesWithIt)
{
    QPrinter printer;
    TPrnSetForm form(printer, 2, nullptr);
    form.ComboBox1->setCurrentIndex(form.ComboBox1->count() - 1);   // PDFファイルに保存
    form.Edit1->setText(QString::fromStdString((folder_ / "envelope").string()));
    form.Button1Click();
    EXPECT_EQ(printer.outputFileName(), QString::fromStdString((folder_ / "envelope.pdf").string()));
}

TEST_F(WindowsTest, SheetsAndTestPageOpenPrinterSetup)
{
    const TForms forms;
    ShowActive(Mainform);
    for (const auto& [window, button] :
         {std::pair<QWidget*, QPushButton*>{bunkatsuform, bunkatsuform->Button3},
          std::pair<QWidget*, QPushButton*>{testpageform, testpageform->Button4}}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        ShowActive(window);
        EXPECT_EQ(button->text(), QStringLiteral("プリンタの設定"));
        ModalScript script;
        script.printerAnswers = {[&](QPrinter& device) {
            device.setOutputFormat(QPrinter::PdfFormat);
            device.setOutputFileName(QString::fromStdString((folder_ / "set.pdf").string()));
            return true;
        }};
        button->click();
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].kind, "printer");
        EXPECT_EQ(script.shown[0].caption, window->windowTitle().toStdString());
        EXPECT_EQ(TIniFile(IniPath()).ReadString("Setting", "PrintToFile", ""), "1");
        window->hide();
    }
    // The test page names the printer chosen.
    ShowActive(testpageform);
    EXPECT_TRUE(testpageform->Label1->text().contains(QStringLiteral("set.pdf")));
}

// --- the manual names every command ------------------------------------------------------

QString Caption(QString text)
{
    // "印刷(&P)..." as the manual writes it: 印刷.
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)|\\.\\.\\.$|&")));
    return text.trimmed();
}

TEST_F(WindowsTest, TheManualNamesEveryMenuCommandAndToolButton)
{
    QFile file(QStringLiteral(FOLDWISE_MANUAL_SOURCE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(file.readAll());
    TMainform form;
    int named = 0;
    for (QAction* menu : form.menuBar()->actions()) {
        ASSERT_NE(menu->menu(), nullptr);
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator())
                continue;
            const QString caption = Caption(item->text());
            EXPECT_TRUE(manual.contains(caption)) << caption.toStdString() << " is not in the manual";
            ++named;
        }
    }
    EXPECT_GE(named, 11);
    for (QToolButton* button : form.ToolBar1->findChildren<QToolButton*>()) {
        if (button->toolTip().isEmpty())
            continue;   // the tool bar's own extension button
        EXPECT_TRUE(manual.contains(QStringLiteral("<td>%1</td>").arg(button->toolTip())))
            << button->toolTip().toStdString() << " is not in the manual's tool bar table";
    }
    // The program's own words.
    EXPECT_FALSE(manual.contains(QStringLiteral("ください")));
    EXPECT_FALSE(manual.contains(QStringLiteral("白い面")));
}

// --- both languages ----------------------------------------------------------------

// The windows built in Japanese or in English, as start-up builds them after
// loading the language's catalogues.
class LanguageTest : public WindowsTest, public ::testing::WithParamInterface<UiLanguage> {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        LoadTranslations(*QCoreApplication::instance(), GetParam());
    }
    void TearDown() override
    {
        UnloadTranslations(*QCoreApplication::instance());
        WindowsTest::TearDown();
    }
};

std::string LanguageName(const ::testing::TestParamInfo<UiLanguage>& info)
{
    return info.param == UiLanguage::Japanese ? "Japanese" : "English";
}

QString TextOf(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->wordWrap() ? QString() : label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return qobject_cast<const QToolButton*>(control) ? QString() : button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return {};
}

// Every text a window shows whole: each label, button, check box, radio
// button and group box title is as wide as its text needs (TextWidthNeeded),
// lies wholly inside the widget that holds it and under no other control
// (a pixel or two of a label's margin may touch the next row).
std::vector<std::string> CutTexts(QWidget* window)
{
    std::vector<std::string> cut;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const QString text = TextOf(control);
        if (text.isEmpty() || !control->isVisibleTo(window))
            continue;
        QWidget* parent = control->parentWidget();
        const bool covered = std::ranges::any_of(
            parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), [&](const QWidget* other) {
                const QRect both = other->geometry() & control->geometry();
                return other != control && !other->isWindow() && other->isVisibleTo(window) &&
                       both.width() > 2 && both.height() > 2;
            });
        if (control->width() < TextWidthNeeded(control) ||
            !parent->rect().contains(control->geometry()) || covered)
            cut.push_back(window->windowTitle().toStdString() + ": " + text.toStdString() + " (" +
                          std::to_string(control->width()) + " of " +
                          std::to_string(TextWidthNeeded(control)) + (covered ? ", covered)" : ")"));
    }
    // A list's columns show their entries whole.
    for (const QTreeWidget* list : window->findChildren<QTreeWidget*>()) {
        for (int column = 0; list->isVisibleTo(window) && column < list->columnCount(); ++column)
            if (list->columnWidth(column) <
                static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(column))
                cut.push_back(window->windowTitle().toStdString() + ": column " +
                              std::to_string(column) + " (list)");
    }
    // A closed combo box shows its chosen item whole in its field.
    for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!combo->isVisibleTo(window))
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, combo);
        if (field.width() < combo->fontMetrics().horizontalAdvance(combo->currentText()))
            cut.push_back(window->windowTitle().toStdString() + ": " +
                          combo->currentText().toStdString() + " (combo box)");
    }
    return cut;
}

// Run at 1x here and at 1.5x by windows_tests_scaled.
TEST_P(LanguageTest, NoWindowCutsItsTexts)
{
    const TForms forms;
    ShowActive(Mainform);
    EnvInputForm->OpenForAdding();
    EnvInputForm->hide();
    std::vector<QWidget*> windows = {Mainform, AboutBox, hoseiform, priansform, SetEnvForm,
                                     OpForm, EnvInputForm, bunkatsuform, testpageform, atenaform,
                                     listform};
    TExportForm exportForm(*Mainform);
    windows.push_back(&exportForm);
    QPrinter printer;
    TPrnSetForm printerSetup(printer, 2, Mainform);
    windows.push_back(&printerSetup);
    THelpForm help(std::filesystem::path(FOLDWISE_MANUAL_SOURCE), *Mainform);
    windows.push_back(&help);
    OpForm->show();
    OpForm->CheckBox1->setChecked(true);   // every control of it shown
    OpForm->CheckBox2->setChecked(true);
    std::vector<std::string> cut;
    for (QWidget* window : windows) {
        window->show();
        QApplication::processEvents();
        for (const std::string& text : CutTexts(window))
            cut.push_back(text);
        if (window != Mainform)
            window->hide();
    }
    EXPECT_EQ(cut, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest,
                         ::testing::Values(UiLanguage::Japanese, UiLanguage::English),
                         LanguageName);

class EnglishTest : public LanguageTest {};

// An English desktop reads English everywhere: the menus, the envelope
// list, the status bar, the warnings and the dialogs; the kind names keep
// their Japanese beside the English.
TEST_P(EnglishTest, WindowsAndMessagesSpeakEnglish)
{
    const TForms forms;
    ShowActive(Mainform);
    QStringList menus;
    for (QAction* menu : Mainform->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Settings"),
                                  QStringLiteral("&Help")}));
    EXPECT_EQ(Mainform->ListBox1->item(2)->text(),
              QStringLiteral("× Long No. 3 (長形３号) (120 × 235 mm)"));
    EXPECT_EQ(Mainform->ListBox1->item(9)->text(),
              QStringLiteral("○ Western No. 1 (洋形１号) (120 × 176 mm)"));
    EXPECT_EQ(Mainform->StatusBar1->PanelText(0), QStringLiteral("Copies: 1"));
    EXPECT_EQ(OpForm->windowTitle(), QStringLiteral("Options"));

    ModalScript script;
    script.messageAnswers = {IDOK};
    ShowActive(hoseiform);
    hoseiform->Edit1->setText(QStringLiteral("x"));
    hoseiform->Button1->click();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, "Enter the correction across as a whole number.");
    EXPECT_EQ(script.shown[0].caption, "Warning");
}

// The manual in English names every English menu command and tool button,
// and the help command opens it.
TEST_P(EnglishTest, TheEnglishManualNamesEveryCommand)
{
    QFile file(QStringLiteral(FOLDWISE_MANUAL_EN_SOURCE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(file.readAll());
    TMainform form;
    for (QAction* menu : form.menuBar()->actions())
        for (QAction* item : menu->menu()->actions()) {
            if (item->isSeparator())
                continue;
            const QString caption = Caption(item->text());
            EXPECT_TRUE(manual.contains(caption)) << caption.toStdString() << " is not in the manual";
        }
    for (QToolButton* button : form.ToolBar1->findChildren<QToolButton*>()) {
        if (button->toolTip().isEmpty())
            continue;
        EXPECT_TRUE(manual.contains(QStringLiteral("<td>%1</td>").arg(button->toolTip())))
            << button->toolTip().toStdString() << " is not in the manual's tool bar table";
    }
    for (const QString& id : {QStringLiteral("main"), QStringLiteral("print"),
                              QStringLiteral("offset"), QStringLiteral("options"),
                              QStringLiteral("own"), QStringLiteral("sheets"),
                              QStringLiteral("testpage"), QStringLiteral("export"),
                              QStringLiteral("help")})
        EXPECT_TRUE(manual.contains(QStringLiteral("id=\"%1\"").arg(id))) << id.toStdString();
}

// What is printed speaks English too: the test page's lines and a sheet's
// label and instruction.
class TextCanvas : public TCanvas {
public:
    void FillRect(const QRect&, TColor) override {}
    void TextOut(std::int64_t, std::int64_t, const std::string& text, int) override
    {
        texts.push_back(text);
    }
    std::vector<std::string> texts;

protected:
    void DrawLine(std::int64_t, std::int64_t, std::int64_t, std::int64_t) override {}
};

TEST_P(EnglishTest, PrintedTextsSpeakEnglish)
{
    TextCanvas canvas;
    TestPageInfo info;
    info.parameters = ComputePrinterParameters(300, 0, 0);
    info.printer = "PDF";
    info.resolution = 300;
    info.paper = "A4";
    PrintTestPage(canvas, info);
    auto printed = [&](const std::string& text) {
        return std::ranges::find(canvas.texts, text) != canvas.texts.end();
    };
    EXPECT_TRUE(printed("Foldwise test page"));
    EXPECT_TRUE(printed("Origin mark"));
    EXPECT_TRUE(printed("Scale correction: across 100.0 mm   down 100.0 mm"));
    EXPECT_TRUE(printed("    It should be 20.0 mm from the left edge and 20.0 mm from the top edge."));

    // Long No. 3 on A4 at 300 dpi, printable to the edges: two sheets.
    SheetPages pages;
    pages.portrait = {{0, 0, 2480, 3508}, {0, 0, 2480, 3508}};
    pages.landscape = {{0, 0, 3508, 2480}, {0, 0, 3508, 2480}};
    const std::optional<SheetJob> job = PlanSheetJob(120, 235, Layout::Vertical, info.parameters,
                                                     false, clRed, pages, 10);
    ASSERT_TRUE(job.has_value());
    ASSERT_EQ(job->plan.Count(), 2);
    ASSERT_TRUE(job->texts[0].has_value());
    std::string first;   // its lines, each ended by "|"
    std::string words;   // its words, as they read across the lines
    for (const TextLine& line : job->texts[0]->lines) {
        first += line.text + "|";
        words += line.text + " ";
    }
    EXPECT_TRUE(first.starts_with("1/2   Right: 2|") || first.starts_with("1/2   Below: 2|") ||
                first.starts_with("1/2|"))
        << first;
    EXPECT_NE(words.find("Put glue on the coloured area and lay sheet 2 on it"), std::string::npos)
        << first;
}

INSTANTIATE_TEST_SUITE_P(English, EnglishTest, ::testing::Values(UiLanguage::English), LanguageName);

}  // namespace

namespace {

// --- the 宛名 window ----------------------------------------------------------------

// The preview's pixels now.
QImage Preview() { return Mainform->PaintBox1->Canvas().Image().copy(); }

TEST_F(WindowsTest, AddressWindowPreviewsWhatIsTypedAndStoresItOnOk)
{
    const TForms forms;
    ShowActive(Mainform);
    const QImage plain = Preview();
    Mainform->A1->trigger();
    ASSERT_TRUE(atenaform->isVisible());
    EXPECT_FALSE(atenaform->CheckBox1->isChecked());   // off until the user asks

    atenaform->Edit6->setText(QStringLiteral("山田太郎"));
    atenaform->Edit1->setText(QStringLiteral("100-0001"));
    EXPECT_EQ(Preview(), plain);   // typed, but not to be printed
    atenaform->CheckBox1->setChecked(true);
    const QImage typed = Preview();
    EXPECT_NE(typed, plain);
    EXPECT_TRUE(atenaform->Label1->text().isEmpty());

    // CANCEL (Esc) forgets it: the preview is as before, nothing is stored.
    Press(atenaform, Qt::Key_Escape);
    EXPECT_FALSE(atenaform->isVisible());
    EXPECT_EQ(Preview(), plain);
    EXPECT_FALSE(std::filesystem::exists(IniPath()));

    // Shown again it starts from the stored address; OK (Enter) stores it.
    ShowActive(atenaform);
    EXPECT_TRUE(atenaform->Edit6->text().isEmpty());
    atenaform->Edit6->setText(QStringLiteral("山田太郎"));
    atenaform->Edit1->setText(QStringLiteral("100-0001"));
    atenaform->CheckBox1->setChecked(true);
    Press(atenaform->Button1, Qt::Key_Return);
    EXPECT_FALSE(atenaform->isVisible());
    EXPECT_EQ(Preview(), typed);
    TIniFile ini(IniPath());
    EXPECT_EQ(ini.ReadString("Recipient", "Shimei", ""), "山田太郎");
    EXPECT_TRUE(ini.ReadBool("Recipient", "Insatsu", false));
}

TEST_F(WindowsTest, AddressWindowSaysWhatDoesNotFit)
{
    const TForms forms;
    ShowActive(Mainform);
    ShowActive(atenaform);
    atenaform->Edit2->setText(QString(200, QChar(0x6771)));   // 東 x 200
    EXPECT_TRUE(atenaform->Label1->text().contains(QStringLiteral("住所1")));
    EXPECT_TRUE(atenaform->Label1->text().contains(QStringLiteral("収まりません")));
    atenaform->Edit2->setText(QStringLiteral("東京都千代田区千代田1-1-1"));
    EXPECT_TRUE(atenaform->Label1->text().isEmpty());
    atenaform->Button2Click();
}

}  // namespace

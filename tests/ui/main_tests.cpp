// The main window: start-up from the settings file, the envelope list, the
// layout rules, the commands and the standard error report.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "SettingsFolderTest.h"
#include "platform/Desktop.h"
#include "platform/ExeName.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "ui/About.h"
#include "ui/Controls.h"
#include "ui/EnvInF.h"
#include "ui/ExportF.h"
#include "ui/Forms.h"
#include "ui/HelpF.h"
#include "ui/Opf.h"
#include "ui/SetEnvF.h"
#include "ui/hosei.h"
#include "ui/bunkatsu.h"
#include "ui/main.h"
#include "ui/testpage.h"
#include "ui/priansf.h"

namespace {

using MainformTest = SettingsFolderTest;

// Exercises the main window from start-up to exit and compares the widgets, the scripted modal
// boxes and the settings file. The usual path is to write a settings file, construct TMainform,
// act on its controls, destroy it, and then look at what was stored, since most settings are
// written when the window goes away. Tests that need the other windows create TForms first, which
// sets the global pointers such as Mainform. Read opens the file anew at each call, so it sees
// what is on disk, and its "<absent>" default tells a missing key from an empty one.
std::string Read(const std::filesystem::path& path, const char* section, const char* key)
{
    return TIniFile(path).ReadString(section, key, "<absent>");
}

// The inner block matters: destroying the form at its end writes the settings, so the file must be
// missing inside the block and complete after it.
TEST_F(MainformTest, FirstStartWithoutSettingsFile)
{
    ModalScript script;
    {
        TMainform form;
        EXPECT_EQ(form.Width(), 640);
        EXPECT_EQ(form.Height(), 460);
        EXPECT_EQ(form.Top(), 107);
        // The test screen is 800 pixels wide: at its designed left of 200 the
        // window would reach past the right edge, so it opens further left.
        const QRect screen = form.screen()->availableGeometry();
        ASSERT_EQ(screen.width(), 800);
        EXPECT_LT(form.Left(), 200);
        // QRect::right() is the last pixel inside, 799 on a screen that starts at 0 and is 800
        // wide, so one is added to compare it with the window's outer edge.
        EXPECT_LE(form.Left() + form.Width(), screen.right() + 1);
        EXPECT_EQ(form.PaperIndex(), 2);
        EXPECT_EQ(form.EnvelopeIndex(), 9);
        EXPECT_EQ(form.ListBox1->count(), 15);
        EXPECT_FALSE(std::filesystem::exists(IniPath()));   // nothing is written until exit
        // The first frame already shows the kind's comment (洋形１号).
        EXPECT_EQ(form.StatusBar1->PanelText(1), QStringLiteral("カード"));
        form.show();
        EXPECT_EQ(form.StatusBar1->PanelText(0), QStringLiteral("印刷枚数：1枚"));
    }
    EXPECT_EQ(Read(IniPath(), "Version", "No"), "1.21");
    EXPECT_EQ(Read(IniPath(), "MainWindow", "Width"), "640");
    EXPECT_EQ(Read(IniPath(), "MainWindow", "Height"), "460");
    EXPECT_EQ(Read(IniPath(), "MainWindow", "Top"), "107");
    EXPECT_NE(Read(IniPath(), "MainWindow", "Left"), "<absent>");
    EXPECT_EQ(Read(IniPath(), "Setting", "Env"), "9");
    EXPECT_EQ(Read(IniPath(), "Setting", "Paper"), "2");
    // The number of copies is not stored at exit; it is written when the user enters one, as the
    // copies test shows.
    EXPECT_EQ(Read(IniPath(), "Setting", "Maisuu"), "<absent>");
    EXPECT_TRUE(script.shown.empty());
}

// version is a whole line for the [Version] section, empty for no key at all. fromLocation says
// whether the position is taken from [Location] instead of [MainWindow].
struct LegacyCase {
    const char* version;
    bool fromLocation;
};

TEST_F(MainformTest, LegacyPositionOnlyForVersionOnePointZero)
{
    // The version is matched as text, not as a number: "1.00" has the same value as "1.0" and is
    // still refused, and so is a quoted "1.0 " with its trailing space.
    const LegacyCase cases[] = {
        {"No=1.0", true}, {"No=1.00", false}, {"No=\"1.0 \"", false}, {"No=1.21", false}, {"", false},
    };
    for (const LegacyCase& c : cases) {
        SCOPED_TRACE(c.version);
        WriteIni(std::string("[Version]\n") + c.version +
                 "\n[MainWindow]\nWidth=700\nHeight=500\nTop=30\nLeft=40\n"
                 "[Location]\nTop=60\nLeft=70\n");
        {
            TMainform form;
            EXPECT_EQ(form.Width(), 700);
            EXPECT_EQ(form.Height(), 500);
            EXPECT_EQ(form.Top(), c.fromLocation ? 60 : 30);
            EXPECT_EQ(form.Left(), c.fromLocation ? 70 : 40);
            // The old section is erased during start-up and only when it was used, so this is
            // checked while the window is still open.
            EXPECT_EQ(Read(IniPath(), "Location", "Top") == "<absent>", c.fromLocation);
            // A position found in neither section, so the values read after the block must come
            // from the write at exit.
            form.move(11, 12);
        }
        // Every exit stores the current version, so a file that started as 1.0 takes its position
        // from [MainWindow] the next time.
        EXPECT_EQ(Read(IniPath(), "Version", "No"), "1.21");
        EXPECT_EQ(Read(IniPath(), "MainWindow", "Top"), "12");
        EXPECT_EQ(Read(IniPath(), "MainWindow", "Left"), "11");
    }
}

TEST_F(MainformTest, PaperChangeKeepsTheSelectionAndChangesTheMarks)
{
    TMainform form;
    form.ListBox1->setCurrentRow(2);   // 長形３号: ○ on A3 and B4, × on A4 and B5
    // The index is the button's place in the paper box: 0 is A3, 1 is B4, 2 is A4 and 3 is B5.
    const struct {
        int paper;
        const char* mark;
    } steps[] = {{0, "○ "}, {1, "○ "}, {2, "× "}, {3, "× "}};
    for (const auto& step : steps) {
        form.RadioGroup2->SetItemIndex(step.paper);
        // Checked with ASSERT because item(2) is dereferenced two lines further on and would be
        // null in a shorter list.
        ASSERT_EQ(form.ListBox1->count(), 15);
        EXPECT_EQ(form.EnvelopeIndex(), 2);
        EXPECT_TRUE(form.ListBox1->item(2)->text().startsWith(QString::fromUtf8(step.mark)))
            << step.paper;
    }
    form.RadioGroup2->SetItemIndex(3);
    int fitting = 0;
    // The comparison adds 1 for each line with the fitting mark; the limit of 15 is the list
    // length asserted above.
    for (int i = 0; i < 15; ++i)
        fitting += form.ListBox1->item(i)->text().startsWith(QStringLiteral("○ "));
    EXPECT_EQ(fitting, 1);   // only 洋形３号 fits B5
}

TEST_F(MainformTest, ResizeKeepsTheMarginsAndTheMinimumSize)
{
    TMainform form;
    form.show();
    // One size above the minimum, the minimum itself, and one below it that has to come out as 447
    // x 300.
    for (const QSize size : {QSize(800, 600), QSize(447, 300), QSize(100, 100)}) {
        form.resize(size);
        QApplication::processEvents();
        SCOPED_TRACE(size.width());
        EXPECT_GE(form.Width(), 447);
        EXPECT_GE(form.Height(), 300);
        // Measured after each resize, because the lower edges of the list and the preview hang
        // from the client height, 19 + 10 = 29 pixels above its bottom.
        const int client = form.ClientHeight();
        // The right margin is fixed at 14 pixels: at a width of 800 the scroll box ends at 786.
        // right() + 1 turns Qt's inclusive edge into the outer one.
        EXPECT_EQ(form.ScrollBox1->geometry().right() + 1, form.Width() - 14);
        EXPECT_EQ(form.ScrollBox1->geometry().bottom() + 1, client - 19 - 10);
        EXPECT_EQ(form.ListBox1->geometry().bottom() + 1, client - 19 - 10);
        // Beside the list, which is as wide as its longest line.
        EXPECT_EQ(form.ScrollBox1->pos(), QPoint(form.ListBox1->geometry().right() + 1 + 7, 40));
        // The preview is exactly what the scroll box shows: no bars.
        EXPECT_EQ(form.PaintBox1->geometry(), QRect(QPoint(0, 0), form.ScrollBox1->contentsRect().size()));
        EXPECT_EQ(form.ScrollBox1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(form.ScrollBox1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

// The paper box is 33 pixels high: its buttons show in full only because its
// caption sits on the frame line. The tool bar is a strip between two lines
// with its buttons edge to edge, each with its picture.
TEST_F(MainformTest, PaperButtonsShowInFullAndTheToolBarLiesBetweenLines)
{
    TMainform form;
    form.show();
    QApplication::processEvents();
    const QRect inside = form.RadioGroup2->contentsRect();
    const auto buttons = form.RadioGroup2->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 4);
    for (const QRadioButton* button : buttons) {
        SCOPED_TRACE(button->text().toStdString());
        // A button lower than the style's round indicator would have it clipped, so the indicator
        // height is the least that shows in full.
        EXPECT_GE(button->height(),
                  button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, button));
        EXPECT_TRUE(inside.contains(button->geometry()));
    }
    // The frame line runs 6 pixels down, and stops short of the caption.
    const QImage box = form.RadioGroup2->grab().toImage();
    const QRgb frame = form.RadioGroup2->palette().color(QPalette::Mid).rgb();
    // Column 4 in row 6 is still frame line, while column 7 in the same row is already background,
    // the gap left for the caption. The last row of the box is frame line again.
    EXPECT_EQ(box.pixel(4, 6), frame);
    EXPECT_EQ(box.pixel(7, 6), form.RadioGroup2->palette().color(QPalette::Window).rgb());
    EXPECT_EQ(box.pixel(box.width() / 2, box.height() - 1), frame);

    EXPECT_EQ(form.ToolButton1->x(), 0);
    for (const QToolButton* tool : {form.ToolButton1, form.ToolButton3, form.ToolButton10,
                                    form.ToolButton5, form.ToolButton6, form.ToolButton9}) {
        const QImage picture = tool->icon().pixmap(16, 16).toImage();
        ASSERT_EQ(picture.size(), QSize(16, 16));
        // Two points are added together so that a picture that happens to be transparent at one of
        // them still counts; both transparent fails.
        EXPECT_GT(qAlpha(picture.pixel(8, 8)) + qAlpha(picture.pixel(4, 8)), 0)
            << tool->toolTip().toStdString() << " shows no picture";
    }
    const QImage bar = form.ToolBar1->grab().toImage();
    const QRgb line = form.ToolBar1->palette().color(QPalette::Mid).rgb();
    // The sample column has to miss the buttons, or the middle row would show a button instead of
    // the bare strip.
    const int x = bar.width() - 4;   // right of every button
    EXPECT_EQ(bar.pixel(x, 0), line);
    EXPECT_EQ(bar.pixel(x, bar.height() - 1), line);
    EXPECT_NE(bar.pixel(x, bar.height() / 2), line);
}

// A bar only where a control reaches past the visible area, and the range
// reaches every control, one above the top included.
TEST(ScrollBox, RangeReachesEveryControlAndBarsOnlyWhereNeeded)
{
    // control is the child's geometry inside the client area, across and down say which bars are
    // expected, and downMinimum is where the vertical range starts.
    struct Case {
        QRect control;
        bool across, down;
        int downMinimum;
    };
    // The frame takes one pixel on each side of the 200 pixel box. 8 + 190 = 198 just fits, 8 +
    // 191 = 199 does not. In the last case 8 + 189 = 197 would fit by height alone, but the
    // horizontal bar lowers the room, so the second bar follows from the first.
    const Case cases[] = {
        {{8, 8, 100, 100}, false, false, 0},
        {{8, -8, 100, 100}, false, true, -8},    // above the top: scrolling up shows it
        {{8, 8, 190, 190}, false, false, 0},     // fills the 198 x 198 client exactly
        {{8, 8, 191, 100}, true, false, 0},      // one pixel too wide
        {{8, 8, 191, 189}, true, true, 0},       // the bar across takes the room below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.control.x() << "," << c.control.y() << " "
                                        << c.control.width() << "x" << c.control.height());
        TScrollBox box(nullptr);
        box.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box.resize(200, 200);
        // Parented to the client widget, so it scrolls with the content and is deleted with the
        // box.
        auto* control = new QWidget(box.Client());
        control->setGeometry(c.control);
        box.show();
        QApplication::processEvents();
        // The policy is compared rather than the visibility, since the box switches a bar on by
        // setting its policy.
        EXPECT_EQ(box.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.across);
        EXPECT_EQ(box.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.down);
        EXPECT_EQ(box.verticalScrollBar()->minimum(), c.downMinimum);
        EXPECT_EQ(control->pos(), c.control.topLeft());   // designed place at position 0
        // At the minimum a control above the top comes into view: with a range from -8 its y goes
        // from -8 to 0. The others have a minimum of 0 and stay at 8, which is what max(0, y)
        // gives.
        box.verticalScrollBar()->setValue(box.verticalScrollBar()->minimum());
        EXPECT_EQ(control->y(), std::max(0, c.control.y()));
    }
}

// The blue sheet outline as the scroll box shows it: its four edges whole.
bool WholeSheetShows(TMainform& form)
{
    // Lets pending resizes and paints finish first, otherwise the grab could still show the old
    // size.
    QApplication::processEvents();
    const QImage shown = form.ScrollBox1->Client()->grab().toImage();
    const QColor blue(0, 0, 255);
    // The bounds start inverted so that the first blue pixel sets all four; right stays at -1 when
    // there is no blue at all.
    int left = shown.width(), top = shown.height(), right = -1, bottom = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y) == blue) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    // The outline has to begin exactly 5 pixels in from the left and from the top; an outline
    // scrolled or cut on those sides starts elsewhere.
    if (right < 0 || left != 5 || top != 5)
        return false;
    // Each edge is a line of blue from corner to corner, inside the picture.
    for (int x = left; x <= right; ++x)
        if (shown.pixelColor(x, top) != blue || shown.pixelColor(x, bottom) != blue)
            return false;
    for (int y = top; y <= bottom; ++y)
        if (shown.pixelColor(left, y) != blue || shown.pixelColor(right, y) != blue)
            return false;
    // Blue in the last column or row could be an outline running out of the picture, so at least
    // one pixel must remain beyond it on the right and below.
    return right < shown.width() - 1 && bottom < shown.height() - 1;
}

TEST_F(MainformTest, PreviewShowsTheWholeSheetAtStartAndAfterEveryResize)
{
    // With no kind chosen there is no net to draw over the blue outline, which would break the
    // unbroken edges the helper looks for.
    WriteIni("[Setting]\nEnv=-1\nPaper=0\n");   // the sheet alone, A3
    TMainform form;
    form.show();
    EXPECT_TRUE(WholeSheetShows(form));
    // Wide, smallest, flat and tall windows, so that both the width and the height get to limit
    // the scale of the sheet.
    for (const QSize size : {QSize(800, 600), QSize(447, 300), QSize(700, 320), QSize(460, 590)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        form.resize(size);
        EXPECT_TRUE(WholeSheetShows(form));
        EXPECT_FALSE(form.ScrollBox1->verticalScrollBar()->isVisible());
        EXPECT_FALSE(form.ScrollBox1->horizontalScrollBar()->isVisible());
    }
}

TEST_F(MainformTest, OutOfRangeSettingsAreUsedWithoutHarm)
{
    // Values at the ends of the int range, where adding a margin or an offset could overflow,
    // along with indices beyond both ends of the lists.
    WriteIni("[MainWindow]\nWidth=-5\nHeight=2147483647\nTop=-2147483648\nLeft=2147483647\n"
             "[Setting]\nPaper=99\nEnv=-7\nOffSetX=2147483647\n");
    {
        TMainform form;
        form.show();
        // A paper index that is too high becomes the last one, 3, and a negative kind becomes -1,
        // nothing chosen.
        EXPECT_EQ(form.PaperIndex(), 3);
        EXPECT_EQ(form.EnvelopeIndex(), -1);
        EXPECT_GE(form.Width(), 447);
        form.ListBox1->setCurrentRow(0);   // a click on a kind draws it, far off the sheet
        QApplication::processEvents();
    }
    // The corrected index is what gets stored, so 99 does not survive the first exit.
    EXPECT_EQ(Read(IniPath(), "Setting", "Paper"), "3");
    WriteIni("[Setting]\nPaper=-4\n");
    TMainform form;
    // A negative paper leaves no button selected, and the list still needs marks, so it falls back
    // to those of A4.
    EXPECT_EQ(form.PaperIndex(), -1);
    EXPECT_TRUE(form.ListBox1->item(2)->text().startsWith(QStringLiteral("× ")));   // A4's marks
}

// --- the chosen kind is the highlighted item ---------------------------------

class SelectionTest : public MainformTest {
protected:
    // The base class goes first because the window reads its settings while it is constructed.
    // Showing, activating and processing events gives the window real focus, which the key tests
    // depend on.
    void SetUp() override
    {
        MainformTest::SetUp();
        form_ = std::make_unique<TMainform>();
        form_->show();
        form_->activateWindow();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The window writes its settings when destroyed, so it has to go before the base class
        // takes down the folder.
        form_.reset();
        MainformTest::TearDown();
    }

    // Everything that tells the chosen kind: the index, the highlight, the
    // status panel, and a fresh preview compared with one drawn for `kind`.
    void ExpectChosen(int kind)
    {
        TMainform& form = *form_;
        EXPECT_EQ(form.EnvelopeIndex(), kind);
        const QList<QListWidgetItem*> highlighted = form.ListBox1->selectedItems();
        if (kind < 0) {
            EXPECT_TRUE(highlighted.isEmpty());
        } else {
            ASSERT_EQ(highlighted.size(), 1);
            EXPECT_EQ(form.ListBox1->row(highlighted.first()), kind);
        }
        // A deep copy is needed: the repaint below draws into the same canvas image, and comparing
        // it with itself would prove nothing.
        const QImage shown = form.PaintBox1->Canvas().Image().copy();
        const QString comment = form.StatusBar1->PanelText(1);
        // Repainting from the present state shows whether the earlier picture and comment were up
        // to date. If a selection change had skipped the repaint, the two images would differ.
        form.PaintBox1Paint();   // what the state draws now
        EXPECT_EQ(shown, form.PaintBox1->Canvas().Image()) << "the preview did not follow";
        EXPECT_EQ(comment, form.StatusBar1->PanelText(1));
        EXPECT_EQ(comment.isEmpty(), kind < 0);
        // A net drawn is black somewhere; the sheet alone never is.
        bool black = false;
        const QImage& image = form.PaintBox1->Canvas().Image();
        // Both loop conditions test black, so the search ends at the first black pixel.
        for (int y = 0; y < image.height() && !black; ++y)
            for (int x = 0; x < image.width() && !black; ++x)
                black = image.pixel(x, y) == qRgb(0, 0, 0);
        EXPECT_EQ(black, kind >= 0);
    }

    // Closes the window and gives the stored Env.
    std::string StoredEnv()
    {
        // Destroying the window triggers the write, and form_ is null afterwards. Call this last,
        // or create a new window before using form_ again.
        form_.reset();
        return Read(IniPath(), "Setting", "Env");
    }

    // The point is in viewport coordinates, so clicks have to be sent to ListBox1->viewport() and
    // not to the list itself.
    QPoint RowCentre(int row) const
    {
        return form_->ListBox1->visualItemRect(form_->ListBox1->item(row)).center();
    }

    std::unique_ptr<TMainform> form_;
};

TEST_F(SelectionTest, TabIntoAListWithNothingChosenChoosesNothing)
{
    WriteIni("[Setting]\nEnv=-1\n");
    // The new window is constructed, and reads Env=-1, before the assignment destroys the one from
    // SetUp. The old one then writes its own Env over the file, so a value read later comes from
    // the new window's exit.
    form_ = std::make_unique<TMainform>();
    form_->show();
    form_->activateWindow();
    form_->RadioGroup2->setFocus();
    QApplication::processEvents();
    ExpectChosen(-1);

    // The key goes to whichever widget has the focus inside the paper box, since setFocus on the
    // group may pass it on to a button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form_->ListBox1);
    ExpectChosen(-1);
    EXPECT_FALSE(form_->ListBox1->currentIndex().isValid());   // no focus row either

    // The first arrow key chooses the first kind, and everything follows it.
    QTest::keyClick(form_->ListBox1, Qt::Key_Down);
    ExpectChosen(0);
    EXPECT_EQ(form_->StatusBar1->PanelText(1).isEmpty(), false);
    EXPECT_EQ(StoredEnv(), "0");
}

// Without the arrow key of the test before, this shows that gaining the focus alone does not turn
// into a stored choice.
TEST_F(SelectionTest, TabWithNothingChosenStoresNothingChosen)
{
    WriteIni("[Setting]\nEnv=-1\n");
    form_ = std::make_unique<TMainform>();
    form_->show();
    form_->activateWindow();
    form_->RadioGroup2->setFocus();
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form_->ListBox1);
    // The window replaced above stored its own kind when it went, so -1 here was written by this
    // window's exit and is not left over from WriteIni.
    EXPECT_EQ(StoredEnv(), "-1");
}

TEST_F(SelectionTest, ClickOnTheEmptyAreaOrCtrlClickKeepsTheChoice)
{
    // Each act gets the window and the centre of the chosen row; the cases that do not click on
    // that row ignore the point.
    const struct {
        const char* name;
        std::function<void(TMainform&, QPoint chosen)> act;
    } cases[] = {
        {"empty area",
         [](TMainform& form, QPoint) {
             QWidget* viewport = form.ListBox1->viewport();
             const QPoint below(10, viewport->height() - 3);
             // Guards the case itself: if a line reached this far down, the click would choose it
             // and the test would be about something else.
             ASSERT_EQ(form.ListBox1->itemAt(below), nullptr);
             QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, below);
         }},
        {"Ctrl+click",
         [](TMainform& form, QPoint chosen) {
             // In Qt's usual single selection, Ctrl with a click on the selected item takes the
             // selection away; here the choice has to stay.
             QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                               chosen);
         }},
        {"Ctrl+Space",
         [](TMainform& form, QPoint) {
             form.ListBox1->setFocus();
             QTest::keyClick(form.ListBox1, Qt::Key_Space, Qt::ControlModifier);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // StoredEnv destroys the window at the end of each round, so every case needs its own.
        // Clicking row 2 first gives them all the same start, whatever kind the settings named.
        form_ = std::make_unique<TMainform>();
        form_->show();
        form_->activateWindow();
        QApplication::processEvents();
        QTest::mouseClick(form_->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier,
                          RowCentre(2));
        ExpectChosen(2);
        c.act(*form_, RowCentre(2));
        ExpectChosen(2);
        EXPECT_EQ(StoredEnv(), "2");
    }
}

TEST_F(SelectionTest, ClicksAndKeysThatChooseAnotherKindAreFollowedEverywhere)
{
    QTest::mouseClick(form_->ListBox1->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(4));
    ExpectChosen(4);
    // The chain passes from row 4 to row 1 by Ctrl+click and to row 2 by the arrow key, so each
    // step leaves the state the next one starts from.
    QTest::mouseClick(form_->ListBox1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      RowCentre(1));   // Ctrl on another item still chooses it
    ExpectChosen(1);
    form_->ListBox1->setFocus();
    QTest::keyClick(form_->ListBox1, Qt::Key_Down);
    ExpectChosen(2);
    form_->RadioGroup2->SetItemIndex(0);   // a new paper keeps the kind
    ExpectChosen(2);
    EXPECT_EQ(StoredEnv(), "2");
}

TEST_F(MainformTest, CopiesEntryAsksAgainUntilValidOrCancelled)
{
    TMainform form;
    form.show();
    ModalScript script;
    // Text, then a number below 1, then cancel. Every refusal shows a warning and asks again,
    // which makes three input boxes with two warnings between them, five in all.
    script.inputAnswers = {"abc", "0", std::nullopt};
    script.messageAnswers = {IDOK, IDOK};
    form.ToolButton5Click();
    ASSERT_EQ(script.shown.size(), 5u);
    EXPECT_EQ(script.shown[0].value, "1");   // the first box shows the number in use
    EXPECT_EQ(script.shown[0].caption, "印刷枚数");
    EXPECT_EQ(script.shown[0].text, "印刷枚数を入力して下さい。");
    EXPECT_EQ(script.shown[1].text, "印刷枚数は整数で入力して下さい！");
    EXPECT_EQ(script.shown[1].caption, "警告");
    EXPECT_EQ(script.shown[1].flags, unsigned(MB_OK | MB_ICONWARNING));
    // The refused entry is offered again for correction, so the second box starts with "abc" and
    // the third with "0".
    EXPECT_EQ(script.shown[2].value, "abc");
    EXPECT_EQ(script.shown[3].text, "印刷枚数は1枚以上で入力して下さい！");
    EXPECT_EQ(script.shown[4].value, "0");
    EXPECT_EQ(form.StatusBar1->PanelText(0), QStringLiteral("印刷枚数：1枚"));
    // Cancelling changes neither the number nor the disk: the settings file has not even been
    // created.
    EXPECT_FALSE(std::filesystem::exists(IniPath()));

    script.inputAnswers = {"5000"};
    form.ToolButton5Click();
    EXPECT_EQ(form.StatusBar1->PanelText(0), QStringLiteral("印刷枚数：5000枚"));
    // Stored as soon as it is accepted, while the window is still open.
    EXPECT_EQ(Read(IniPath(), "Setting", "Maisuu"), "5000");

    // Typed with the input method on: full-width digits count as digits.
    script.inputAnswers = {"\u3000\uFF11\uFF12"};
    // The entry is a full-width space followed by full-width 1 and 2; the space is dropped and the
    // digits are read as 12.
    form.ToolButton5Click();
    EXPECT_EQ(script.shown.back().value, "5000");
    EXPECT_EQ(Read(IniPath(), "Setting", "Maisuu"), "12");
}

// What the help command finds beside the program: the .chm wins where it
// stands, then the HTML manual; only without both does the message appear.
struct HelpCase {
    // Becomes the last part of the test's name, where GoogleTest accepts letters and digits but no
    // spaces.
    const char* name;
    bool chm;
    bool manual;
    const char* opened;   // relative to the install root; nullptr: the message
};

class HelpTest : public SettingsFolderTest, public ::testing::WithParamInterface<HelpCase> {
protected:
    // The program name is global and outlives the test, so it is cleared to keep later tests from
    // looking in this test's folder.
    void TearDown() override { SetExeNameForTesting({}); }
};

TEST_P(HelpTest, OpensWhatStandsBesideTheProgram)
{
    const HelpCase& c = GetParam();
    // An installed tree in small: the program in bin and the manual under share, so the manual is
    // found by a path relative to the program.
    const std::filesystem::path root = folder_ / "usr";
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "share/doc/foldwise/manual");
    if (c.chm)
        std::ofstream(root / "bin/foldwise.chm") << "chm";
    if (c.manual)
        std::ofstream(root / "share/doc/foldwise/manual/index.html") << "<html></html>";
    // Only the path is set and no program file is created; the lookup needs the place, not the
    // file.
    SetExeNameForTesting(root / "bin/foldwise");

    TMainform form;
    // The menu item and the tool button have separate handlers that must behave alike. A new
    // script and recorder in each round keep the counts of the first out of the second.
    for (const auto command : {&TMainform::Help2Click, &TMainform::ToolButton9Click}) {
        ModalScript script;
        DocumentRecorder recorder;
        // An answer is queued only where the warning is expected, since the other cases must show
        // no box.
        if (c.opened == nullptr)
            script.messageAnswers = {IDOK};
        (form.*command)();
        // This branch is the manual without a .chm. When both exist the .chm wins, so that case
        // takes the next branch.
        if (c.opened != nullptr && !c.chm) {
            // The manual shows in the program's own help window: no browser.
            EXPECT_TRUE(recorder.opened.empty());
            EXPECT_TRUE(script.shown.empty());
            ASSERT_TRUE(form.HelpForm1);
            EXPECT_TRUE(form.HelpForm1->isVisible());
            EXPECT_EQ(form.HelpForm1->Browser1->source().toLocalFile().toStdString(),
                      (root / c.opened).string());
            // Until this call the recorder is empty; the one document it then holds is the same
            // page the help window shows.
            form.HelpForm1->Button2Click();   // the browser only when asked for
            ASSERT_EQ(recorder.opened.size(), 1u);
            EXPECT_EQ(recorder.opened[0], root / c.opened);
        } else if (c.opened != nullptr) {
            // A .chm is handed to the desktop to open, so it appears in the recorder and not in
            // the help window.
            ASSERT_EQ(recorder.opened.size(), 1u);
            EXPECT_EQ(recorder.opened[0], root / c.opened);
            EXPECT_TRUE(script.shown.empty());
        } else {
            EXPECT_TRUE(recorder.opened.empty());
            ASSERT_EQ(script.shown.size(), 1u);
            EXPECT_EQ(script.shown[0].text, "foldwise.chmファイルが見つかりません！");
            EXPECT_EQ(script.shown[0].caption, "警告");
            EXPECT_EQ(script.shown[0].flags, MB_OK | MB_ICONWARNING);
        }
    }
}

// The four combinations of the two files. The first shows the precedence: with both present, the
// .chm is the one opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelpTest,
    ::testing::Values(HelpCase{"ChmAndManual", true, true, "bin/foldwise.chm"},
                      HelpCase{"ChmOnly", true, false, "bin/foldwise.chm"},
                      HelpCase{"ManualOnly", false, true, "share/doc/foldwise/manual/index.html"},
                      HelpCase{"Neither", false, false, nullptr}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

TEST_F(MainformTest, StatusHintsFollowTheMouse)
{
    TMainform form;
    form.show();
    // The event is sent straight to the widget, so the test does not depend on where the real
    // pointer is.
    auto moveOver = [](QWidget* widget, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    };
    moveOver(form.ToolButton5, {5, 5});
    EXPECT_EQ(form.StatusBar1->PanelText(2), QStringLiteral("印刷枚数を入力します。"));
    moveOver(form.ListBox1, {5, 5});
    // The list has no hint of its own and leaves the last one standing; the bare surface further
    // down is what clears it.
    EXPECT_EQ(form.StatusBar1->PanelText(2), QStringLiteral("印刷枚数を入力します。"));
    moveOver(form.ToolButton1, {5, 5});
    EXPECT_EQ(form.StatusBar1->PanelText(2), QStringLiteral("Foldwiseを終了します。"));
    moveOver(form.centralWidget(), {300, 35});   // bare surface between the controls
    EXPECT_TRUE(form.StatusBar1->PanelText(2).isEmpty());
}

TEST_F(MainformTest, ReadOnlySettingsFileIsReportedAtExitAndInAHandler)
{
    ModalScript script;
    // Created before the file is made read-only, so that start-up plays no part and the first
    // refused write is the one in the handler.
    auto form = std::make_unique<TMainform>();
    MakeIniReadOnly();
    const std::string refused = IniPath().string() + " に書き込めません";

    script.inputAnswers = {"5"};
    script.messageAnswers = {IDOK, IDOK};
    // A real click, unlike a direct call of ToolButton5Click, passes through the handler that
    // catches the error and reports it.
    form->ToolButton5->click();   // through the guarded handler
    // The new number is in use although it could not be saved: the refused write does not undo it.
    EXPECT_EQ(form->StatusBar1->PanelText(0), QStringLiteral("印刷枚数：5枚"));
    form.reset();
    // The input box, the report from the handler, and the report from the exit write that
    // form.reset() sets off.
    ASSERT_EQ(script.shown.size(), 3u);
    for (int i : {1, 2}) {
        EXPECT_EQ(script.shown[i].text, refused);
        EXPECT_EQ(script.shown[i].caption, "Foldwise");
        EXPECT_EQ(script.shown[i].flags, unsigned(MB_OK | MB_ICONERROR));
    }
    EXPECT_EQ(ReadIni(), "");
}

// Version 1.0 makes start-up take the position from [Location] and then erase that section, which
// a read-only file refuses.
TEST_F(MainformTest, RefusedLegacyEraseIsReportedAndStartUpGoesOn)
{
    WriteIni("[Version]\nNo=1.0\n[Location]\nTop=60\nLeft=70\n[Setting]\nEnv=3\nPaper=0\n");
    MakeIniReadOnly();
    ModalScript script;
    // One answer for the refused erase at start-up and one for the refused write when the window
    // closes at the end of the block.
    script.messageAnswers = {IDOK, IDOK};
    {
        TMainform form;
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].caption, "Foldwise");
        // The old position, the paper and the kind are all in place, so the refused erase did not
        // cut the loading short.
        EXPECT_EQ(form.Top(), 60);
        EXPECT_EQ(form.PaperIndex(), 0);
        EXPECT_EQ(form.EnvelopeIndex(), 3);
    }
}

TEST_F(MainformTest, CommandsShowTheirWindowsModeless)
{
    // Holds the windows for the length of the test; the global pointers used below are usable
    // while it lives.
    const TForms forms;
    Mainform->show();
    // Pairs a command with the window it must bring up. Several windows appear twice because a
    // tool button and a menu item lead to the same one.
    const struct {
        std::function<void()> command;
        QWidget* window;
    } commands[] = {
        {[] { Mainform->ToolButton3->click(); }, priansform},
        {[] { Mainform->Print1->trigger(); }, priansform},
        {[] { Mainform->O1->trigger(); }, hoseiform},
        {[] { Mainform->O2->trigger(); }, OpForm},
        {[] { Mainform->About1->trigger(); }, AboutBox},
        {[] { Mainform->E1->trigger(); }, SetEnvForm},
        {[] { Mainform->ToolButton10->click(); }, bunkatsuform},
        {[] { Mainform->M1->trigger(); }, bunkatsuform},
        {[] { Mainform->T1->trigger(); }, testpageform},
    };
    for (const auto& c : commands) {
        c.command();
        EXPECT_TRUE(c.window->isVisible()) << c.window->windowTitle().toStdString();
        EXPECT_TRUE(Mainform->isVisible());   // modeless: the main window stays usable
    }
    // The envelope editor's item stands in 設定, between its two neighbours.
    EXPECT_TRUE(Mainform->E1->isVisible());
    EXPECT_EQ(Mainform->S1->actions().indexOf(Mainform->E1), 1);

    ModalScript script;
    // Returning false stands for a cancelled printer dialog. There are two answers because the
    // tool button and the menu item each open it once.
    script.printerAnswers = {[](QPrinter&) { return false; }, [](QPrinter&) { return false; }};
    Mainform->ToolButton6->click();
    Mainform->S2->trigger();
    ASSERT_EQ(script.shown.size(), 2u);
    EXPECT_EQ(script.shown[1].kind, "printer");
}

// Start-up builds the seven windows; those added beside them are built when
// first opened, once.
TEST_F(MainformTest, AddedWindowsAreBuiltWhenFirstOpened)
{
    // Counts living widgets by class name across the whole application, so the check does not have
    // to touch the window pointers themselves.
    const auto count = [](const char* className) {
        return std::ranges::count_if(QApplication::allWidgets(),
                                     [&](const QWidget* w) { return w->inherits(className); });
    };
    const TForms forms;
    EXPECT_EQ(count("Tbunkatsuform"), 0);
    EXPECT_EQ(count("Ttestpageform"), 0);
    EXPECT_EQ(count("Tpriansform"), 1);
    Mainform->M1->trigger();
    EXPECT_EQ(count("Tbunkatsuform"), 1);
    Mainform->ToolButton10->click();
    // The second command leads to the same window, and the count shows that it was reused and not
    // built again.
    EXPECT_EQ(count("Tbunkatsuform"), 1);
    EXPECT_TRUE(bunkatsuform->isVisible());
    EXPECT_EQ(count("Ttestpageform"), 0);
    Mainform->T1->trigger();
    EXPECT_EQ(count("Ttestpageform"), 1);
    EXPECT_TRUE(testpageform->isVisible());
    // As a child of the main window it is also destroyed with it.
    EXPECT_EQ(testpageform->parentWidget(), Mainform);
}

// Labels measure their text when their window is first shown; once shown,
// no label in any window cuts its text short at the end, nor does a closed
// combo box cut the item it shows.
TEST_F(MainformTest, EveryLabelShowsItsWholeTextOnceItsWindowIsShown)
{
    const TForms forms;
    for (QWidget* window : std::initializer_list<QWidget*>{
             Mainform, AboutBox, hoseiform, priansform, SetEnvForm, OpForm, EnvInputForm,
             bunkatsuform, testpageform}) {
        window->show();
        // The labels take their final size as part of being shown, so the events must run before
        // any width is compared.
        QApplication::processEvents();
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            // Hidden labels are skipped because they may not have been measured yet, and empty
            // ones have nothing to cut.
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
        for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
            if (!combo->isVisible())
                continue;
            QStyleOptionComboBox option;
            // Copies the box's size, state and direction into the option, so that the style
            // returns the edit field as it lies in this very box, without frame and arrow.
            option.initFrom(combo);
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                QStyle::SC_ComboBoxEditField, combo);
            EXPECT_GE(field.width(), combo->fontMetrics().horizontalAdvance(combo->currentText()))
                << combo->currentText().toStdString();
        }
        // Hidden again before the next one, so that a single window at a time is shown and
        // measured.
        window->hide();
    }
}

// --- keys -----------------------------------------------------------------------

void ShowActive(QWidget* window)
{
    // Activation and focus arrive as events, so a key sent straight after showing could still miss
    // the window; processing the events closes that gap.
    ShowModeless(window);
    QApplication::processEvents();
}

TEST_F(MainformTest, EnterPressesTheFocusedButtonInEveryWindow)
{
    const TForms forms;
    ShowActive(Mainform);
    // Whatever the buttons open is answered; the copies field holds no
    // number, so the print dialog's OK warns instead of printing.
    ModalScript script;
    script.messageAnswers.assign(8, IDOK);
    script.inputAnswers.assign(2, std::nullopt);
    script.colorAnswers.assign(4, std::nullopt);
    script.printerAnswers.assign(4, [](QPrinter&) { return false; });
    script.saveAnswers.assign(1, std::nullopt);
    // Not among the windows TForms creates, so it is built here, on the main window whose settings
    // it reads.
    TExportForm exportForm(*Mainform);

    // The main window comes last, with 終了 as its last button, because pressing that closes it. The
    // print dialog comes first with its printer setup, which fixes what the first two recorded
    // boxes are.
    const struct {
        QWidget* window;
        std::vector<QAbstractButton*> buttons;
        std::function<void()> prepare;
    } windows[] = {
        {priansform,
         {priansform->Button3, priansform->Button1, priansform->Button2},
         [] { priansform->Edit1->setText(QStringLiteral("x")); }},
        {hoseiform, {hoseiform->Button2, hoseiform->Button1}, [] {}},
        {OpForm,
         {OpForm->Button3, OpForm->Button4, OpForm->Button2, OpForm->Button1},
         [] { OpForm->CheckBox1->setChecked(true); }},
        {AboutBox, {AboutBox->OKButton}, [] {}},
        {SetEnvForm, {SetEnvForm->Button2}, [] {}},
        {EnvInputForm, {EnvInputForm->Button2}, [] {}},
        {bunkatsuform, {bunkatsuform->Button2}, [] {}},
        {testpageform, {testpageform->Button2}, [] {}},
        {&exportForm, {exportForm.Button1, exportForm.Button2}, [] {}},
        {Mainform,
         {Mainform->ToolButton5, Mainform->ToolButton6, Mainform->ToolButton9,
          Mainform->ToolButton3, Mainform->ToolButton1},
         [] {}},
    };
    int pressed = 0;
    for (const auto& w : windows) {
        for (QAbstractButton* button : w.buttons) {
            SCOPED_TRACE(w.window->windowTitle().toStdString() + " / " +
                         button->text().toStdString() + button->toolTip().toStdString());
            // Shown again before every press, since the press before may have closed the window.
            // prepare follows, so that whatever showing resets is set again.
            ShowActive(w.window);
            w.prepare();
            button->setFocus();
            // Without this a button that refuses the focus would go unnoticed, and Enter would be
            // tested on some other control.
            ASSERT_EQ(w.window->focusWidget(), button);
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            // The main keyboard's Enter and the keypad's alike.
            const bool keypad = ++pressed % 2 == 0;
            // Presses alternate by the running count: the first uses Return, the second the
            // keypad's Enter, the third Return again.
            QTest::keyClick(button, keypad ? Qt::Key_Enter : Qt::Key_Return,
                            keypad ? Qt::KeypadModifier : Qt::NoModifier);
            // Exactly one click: a key handled both by the button and by the window's default
            // button would give two.
            EXPECT_EQ(clicked.count(), 1);
        }
    }
    EXPECT_FALSE(Mainform->isVisible());   // the last one was 終了
    EXPECT_EQ(script.shown.front().kind, "printer");   // the print dialog's printer setup
    EXPECT_EQ(script.shown[1].text, "印刷枚数は整数で入力して下さい！");

    // Enter on a check box does not tick it: it presses the default button.
    ShowActive(OpForm);
    // The box starts ticked so that an unwanted toggle would show as a cleared one. The window
    // closing afterwards shows that the default button was pressed.
    OpForm->CheckBox2->setChecked(true);
    OpForm->CheckBox2->setFocus();
    QTest::keyClick(OpForm->CheckBox2, Qt::Key_Return);
    EXPECT_TRUE(OpForm->CheckBox2->isChecked());
    EXPECT_FALSE(OpForm->isVisible());
}

TEST_F(MainformTest, StandardKeysPrintQuitAndHelpFromTheMenu)
{
    const TForms forms;
    ShowActive(Mainform);
    EXPECT_EQ(QApplication::focusWidget(), Mainform->ListBox1);   // arrows choose at once

    // Each item has to carry every key Qt lists for the standard command, not just the first.
    const struct {
        QAction* item;
        QKeySequence::StandardKey key;
        const char* caption;
    } items[] = {
        {Mainform->Print1, QKeySequence::Print, "印刷(&P)..."},
        {Mainform->Exit1, QKeySequence::Quit, "終了(&X)"},
        {Mainform->Help2, QKeySequence::HelpContents, "ヘルプ(&H)"},
    };
    for (const auto& i : items) {
        EXPECT_EQ(i.item->text(), QString::fromUtf8(i.caption));   // access keys stay
        // The desktop's own keys where its scheme has them.
        if (!QKeySequence::keyBindings(i.key).isEmpty()) {
            EXPECT_EQ(i.item->shortcuts(), QKeySequence::keyBindings(i.key));
        }
    }
    // The plain keys are checked on their own, since the loop skips a command for which the
    // desktop names no key.
    EXPECT_EQ(Mainform->Print1->shortcut().toString(), QStringLiteral("Ctrl+P"));
    EXPECT_EQ(Mainform->Exit1->shortcut().toString(), QStringLiteral("Ctrl+Q"));
    EXPECT_EQ(Mainform->Help2->shortcut().toString(), QStringLiteral("F1"));

    ModalScript script;
    script.messageAnswers = {IDOK};
    // Sent to the list, which has the focus, to show that the menu's shortcuts still work from
    // there.
    QTest::keyClick(Mainform->ListBox1, Qt::Key_F1);
    ASSERT_EQ(script.shown.size(), 1u);   // Help2Click: no help file here
    EXPECT_EQ(script.shown[0].text, "foldwise.chmファイルが見つかりません！");

    QTest::keyClick(Mainform->ListBox1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(priansform->isVisible());
    // Ctrl+P brought the print window to the front, and by default a shortcut works only in the
    // active window, so the main window must be active again for Ctrl+Q.
    ShowActive(Mainform);
    QTest::keyClick(Mainform->ListBox1, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(Mainform->isVisible());
}

TEST_F(MainformTest, NumberFieldsAskForHalfWidthDigits)
{
    const TForms forms;
    // Hints to the input method and not a filter: full-width digits can still arrive, and the
    // copies entry accepts them.
    for (QLineEdit* field : {priansform->Edit1, hoseiform->Edit1, hoseiform->Edit2}) {
        EXPECT_TRUE(field->inputMethodHints().testFlag(Qt::ImhPreferNumbers));
        EXPECT_TRUE(field->inputMethodHints().testFlag(Qt::ImhLatinOnly));
    }
    ModalScript script;
    script.inputAnswers = {std::nullopt};
    Mainform->ToolButton5Click();
    ASSERT_EQ(script.shown.size(), 1u);
    // The copies box is built on demand, so its request for digits is seen in the kind of input
    // recorded with it.
    EXPECT_EQ(script.shown[0].input, InputKind::WholeNumber);
}

TEST_F(MainformTest, AboutBoxWidthFollowsTheCopyrightLine)
{
    TAboutBox about;
    // The box takes its width from this label, whose own width depends on the font in use, so
    // everything else is checked relative to it.
    const int copyright = about.Copyright->width();
    EXPECT_EQ(about.width(), copyright + 40);
    EXPECT_EQ(about.Panel1->width(), copyright + 20);
    EXPECT_EQ(about.Version->x(), about.Panel1->width() - about.Version->width() - 10);
    const int spare = about.width() - about.OKButton->width();
    // Half of the spare width, rounded to even when it ends in .5: 201 gives 100.5 and becomes
    // 100, while 203 gives 101.5 and becomes 102. Plain integer division would give 101 for the
    // second.
    const int half = spare / 2 + ((spare % 2 != 0 && (spare / 2) % 2 != 0) ? 1 : 0);
    EXPECT_EQ(about.OKButton->x(), half);   // ties go to the even neighbour
    EXPECT_EQ(about.windowTitle(), QStringLiteral("バージョン情報"));
}

// Every family the windows ask for is installed: a missing one would make
// the font matcher search for a substitute at each size measured.
TEST(DesignFonts, NameTheDesignFamilyWhereInstalledElseNotoSansCjk)
{
    const QString noto = QStringLiteral("Noto Sans CJK JP");
    ASSERT_TRUE(QFontDatabase::hasFamily(noto));
    // An installed family is returned as it is; the fallback comes in only when the first name is
    // unknown.
    EXPECT_EQ(InstalledFamilyOr(noto, QStringLiteral("DejaVu Sans")), noto);
    EXPECT_EQ(InstalledFamilyOr(QStringLiteral("No Such Family 9"), noto), noto);

    const TAboutBox about;
    const QString gothic = QStringLiteral("ＭＳ Ｐゴシック");
    const QString system = QStringLiteral("System");
    // The second font is read from a live window, so this also covers the font the box really
    // gives its controls. The pixel sizes hold whichever family is chosen.
    const struct {
        QFont font;
        QString designed;
        int pixels;
    } cases[] = {{DesignFont(), gothic, 12}, {about.font(), system, 13}};
    for (const auto& c : cases) {
        // value(0) gives an empty string for an empty list, so a font without families fails the
        // comparison instead of crashing.
        const QString family = c.font.families().value(0);
        EXPECT_EQ(family, QFontDatabase::families().contains(c.designed, Qt::CaseInsensitive)
                              ? c.designed
                              : noto);
        // A single name, with no list of substitutes for the matcher to work through.
        EXPECT_EQ(c.font.families().size(), 1);
        EXPECT_EQ(c.font.pixelSize(), c.pixels);
    }
}

TEST_F(MainformTest, AboutBoxShowsTheSettingsFileInUse)
{
    TAboutBox about;
    // The field is created on the first show, so code that touches it earlier has to expect null.
    EXPECT_EQ(about.SettingsFile, nullptr);   // not built for a box never shown
    about.show();
    ASSERT_NE(about.SettingsFile, nullptr);
    // The full path of the file in use, in a read-only field.
    EXPECT_EQ(about.SettingsFile->text().toStdString(), IniPath().string());
    EXPECT_TRUE(about.SettingsFile->isReadOnly());
    // Below the panel, above the OK button, and as wide as the box allows.
    EXPECT_GE(about.SettingsLabel->y(), about.Panel1->geometry().bottom());
    // From top to bottom the order is panel, settings file, OK button, and the button must still
    // end inside the box after the new row is added.
    EXPECT_LE(about.SettingsFile->geometry().bottom(), about.OKButton->y());
    EXPECT_EQ(about.SettingsFile->width(), about.width() - 16);
    EXPECT_LE(about.OKButton->geometry().bottom(), about.height());
}

}  // namespace

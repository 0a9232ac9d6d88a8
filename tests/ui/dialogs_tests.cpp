// The print position dialog and the options dialog, driven through their
// buttons and keys as a user would, with every modal box scripted.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SettingsFolderTest.h"
#include "platform/Colors.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "ui/Controls.h"
#include "ui/Opf.h"
#include "ui/hosei.h"
#include "ui/main.h"

namespace {

// A colour the preview never draws: a canvas still full of it was not redrawn.
constexpr TColor kMark = 0x123456;

QRgb ToQRgb(TColor colour)
{
    const Rgb rgb = ColorToRGB(colour);
    return qRgb(rgb.red, rgb.green, rgb.blue);
}

void MarkPreview(TMainform& main)
{
    ImageCanvas& canvas = main.PaintBox1->Canvas();
    ASSERT_FALSE(canvas.Image().isNull());
    canvas.FillRect(QRect(QPoint(0, 0), canvas.Image().size()), kMark);
}

bool PreviewStillMarked(TMainform& main)
{
    const QImage& image = main.PaintBox1->Canvas().Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != ToQRgb(kMark))
                return false;
    return true;
}

void ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
}

void PressKey(int key, const QString& text = QString())
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

// Counts the resize events a window receives.
class ResizeCounter : public QObject {
public:
    explicit ResizeCounter(QWidget& window) { window.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            ++count;
        return false;
    }
};

struct Control {
    const char* name;
    QWidget* widget;
    QString text;
    QRect geometry;
};

QString TextOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    return QStringLiteral("<no text>");
}

void ExpectControls(const std::vector<Control>& controls)
{
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextOf(c.widget), c.text);
        // Labels size themselves to their text: only their place is fixed.
        if (qobject_cast<QLabel*>(c.widget) != nullptr && c.geometry.height() == 12)
            EXPECT_EQ(c.widget->pos(), c.geometry.topLeft());
        else
            EXPECT_EQ(c.widget->geometry(), c.geometry);
    }
}

// Tabs from `first` and gives the order the focus visits.
std::vector<QWidget*> TabChain(QWidget* first, int steps)
{
    first->setFocus();
    std::vector<QWidget*> order{QApplication::focusWidget()};
    for (int i = 0; i < steps; ++i) {
        PressKey(Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    return order;
}

void ExpectDialogWindow(QWidget& dialog, const QString& caption, QSize client, QWidget& owner)
{
    EXPECT_EQ(dialog.windowTitle(), caption);
    EXPECT_EQ(dialog.size(), client);
    EXPECT_EQ(dialog.minimumSize(), client);
    EXPECT_EQ(dialog.maximumSize(), client);
    // A window of its own that belongs to the main window, not one above
    // every program.
    EXPECT_TRUE(dialog.isWindow());
    EXPECT_EQ(dialog.parentWidget(), &owner);
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(dialog.font().pixelSize(), 12);
    EXPECT_EQ(dialog.font().families(), DesignFont().families());
}

// A main window on a settings folder of its own; every modal box scripted.
class DialogTest : public SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        mainform_ = std::make_unique<TMainform>();
        mainform_->show();
        QCoreApplication::processEvents();
    }

    // Derived fixtures drop their dialog first.
    void TearDown() override
    {
        // The main window writes the file as it goes, whatever a test did to it.
        std::error_code ignored;
        std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ignored);
        mainform_.reset();
        SettingsFolderTest::TearDown();
    }

    TMainform& Main() { return *mainform_; }

    // The text of a key of [Setting], or "<absent>".
    std::string Stored(const char* key) const
    {
        return TIniFile(IniPath()).ReadString(settings::kSetting, key, "<absent>");
    }

    // Outlives the windows: nothing may wait on a real box.
    ModalScript script;

private:
    std::unique_ptr<TMainform> mainform_;
};

// --- print position dialog ---------------------------------------------------

class HoseiTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        dialog = std::make_unique<Thoseiform>(Main());
    }
    void TearDown() override
    {
        dialog.reset();
        DialogTest::TearDown();
    }

    void Open() { ShowActive(*dialog); }

    void Ok()
    {
        MarkPreview(Main());
        dialog->Button1->click();
    }

    std::unique_ptr<Thoseiform> dialog;
};

TEST_F(HoseiTest, WindowAndControls)
{
    ExpectDialogWindow(*dialog, QStringLiteral("印刷位置調整"), QSize(250, 119), Main());
    Thoseiform& d = *dialog;
    ExpectControls({
        // Ideographic space, full-width brackets and full-width plus here...
        {"Label2", d.Label2, QStringLiteral("水平方向\u3000\uFF08右が\uFF0B\uFF09"), {16, 16, 104, 12}},
        // ...and an ASCII blank and plus in the other label.
        {"Label3", d.Label3, QStringLiteral("垂直方向\u3000\uFF08下が +\uFF09"), {16, 48, 102, 12}},
        {"Label4", d.Label4, QStringLiteral("mm"), {208, 16, 18, 12}},
        {"Label5", d.Label5, QStringLiteral("mm"), {208, 48, 18, 12}},
        {"Edit1", d.Edit1, QString(), {136, 16, 57, 20}},
        {"Edit2", d.Edit2, QString(), {136, 48, 57, 20}},
        {"Button1", d.Button1, QStringLiteral("&OK"), {16, 80, 89, 25}},
        {"Button2", d.Button2, QStringLiteral("&CANCEL"), {136, 80, 89, 25}},
    });
    Open();
    EXPECT_EQ(TabChain(d.Button1, 4),
              (std::vector<QWidget*>{d.Button1, d.Button2, d.Edit1, d.Edit2, d.Button1}));
}

TEST_F(HoseiTest, ShowPlacesBesideMainWindowAndLoadsStoredOffsetsUnchecked)
{
    // A value out of range written by hand is shown as it is, refused on OK.
    WriteIni("[Setting]\r\nOffSetX=50\r\nOffSetY=-3\r\n");
    Main().move(130, 90);
    QCoreApplication::processEvents();
    Open();
    EXPECT_EQ(dialog->pos(), QPoint(Main().Left() + 100, Main().Top() + 50));
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("50"));
    EXPECT_EQ(dialog->Edit2->text(), QStringLiteral("-3"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->Edit1);

    script.messageAnswers = {IDOK};
    Ok();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, "水平方向補正値は-20～+20mmの範囲で入力して下さい！");
    EXPECT_EQ(Stored(settings::kOffSetX), "50");
    EXPECT_TRUE(dialog->isVisible());
}

struct OkCase {
    const char* x;
    const char* y;
    const char* warning;   // nullptr: accepted
    int focus;             // field focused after a warning: 1 or 2
    const char* shownX;    // the fields afterwards
    const char* shownY;
    const char* storedX;   // accepted: the stored keys
    const char* storedY;
};

void PrintTo(const OkCase& c, std::ostream* os) { *os << '"' << c.x << "\" / \"" << c.y << '"'; }

class HoseiOkTest : public HoseiTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(HoseiOkTest, ChecksStoresAndRedraws)
{
    const OkCase& c = GetParam();
    Open();
    dialog->Edit1->setText(QString::fromUtf8(c.x));
    dialog->Edit2->setText(QString::fromUtf8(c.y));
    if (c.warning)
        script.messageAnswers = {IDOK};
    Ok();

    EXPECT_EQ(dialog->Edit1->text(), QString::fromUtf8(c.shownX));
    EXPECT_EQ(dialog->Edit2->text(), QString::fromUtf8(c.shownY));
    if (c.warning) {
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].kind, "message");
        EXPECT_EQ(script.shown[0].text, c.warning);
        EXPECT_EQ(script.shown[0].caption, "警告");
        EXPECT_EQ(script.shown[0].flags, unsigned{MB_OK | MB_ICONWARNING});
        EXPECT_EQ(QApplication::focusWidget(), c.focus == 1 ? dialog->Edit1 : dialog->Edit2);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(std::filesystem::exists(IniPath()));
        EXPECT_TRUE(PreviewStillMarked(Main()));
    } else {
        EXPECT_TRUE(script.shown.empty());
        EXPECT_EQ(Stored(settings::kOffSetX), c.storedX);
        EXPECT_EQ(Stored(settings::kOffSetY), c.storedY);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(PreviewStillMarked(Main()));
    }
}

constexpr const char* kIntX = "水平方向補正値は整数で入力して下さい！";
constexpr const char* kIntY = "垂直方向補正値は整数で入力して下さい！";
constexpr const char* kRangeX = "水平方向補正値は-20～+20mmの範囲で入力して下さい！";
constexpr const char* kRangeY = "垂直方向補正値は-20～+20mmの範囲で入力して下さい！";

INSTANTIATE_TEST_SUITE_P(
    Fields, HoseiOkTest,
    ::testing::Values(
        OkCase{"", "", nullptr, 0, "0", "0", "0", "0"},
        OkCase{"20", "-20", nullptr, 0, "20", "-20", "20", "-20"},
        OkCase{" 7", "+3", nullptr, 0, " 7", "+3", "7", "3"},
        OkCase{"21", "0", kRangeX, 1, "21", "0", "", ""},
        OkCase{"0", "-21", kRangeY, 2, "0", "-21", "", ""},
        // Both ranges wrong: the horizontal one is named.
        OkCase{"-21", "21", kRangeX, 1, "-21", "21", "", ""},
        // Both conversions come before either range check.
        OkCase{"25", "abc", kIntY, 2, "25", "abc", "", ""},
        OkCase{"1.5", "0", kIntX, 1, "1.5", "0", "", ""},
        OkCase{"0", "3mm", kIntY, 2, "0", "3mm", "", ""},
        // Blanks are not empty: no "0" for them.
        OkCase{"   ", "0", kIntX, 1, "   ", "0", "", ""},
        // The "0" put into an empty field stays when a later check fails.
        OkCase{"", "x", kIntY, 2, "0", "x", "", ""}));

TEST_F(HoseiTest, OkWithoutChangesStillWritesBothKeys)
{
    // Stored in forms the dialog would never write: rewritten on OK.
    WriteIni("[Setting]\r\nOffSetX=0x3\r\nOffSetY= +4\r\n");
    Open();
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("3"));
    EXPECT_EQ(dialog->Edit2->text(), QStringLiteral("4"));
    Ok();
    EXPECT_EQ(Stored(settings::kOffSetX), "3");
    EXPECT_EQ(Stored(settings::kOffSetY), "4");
    EXPECT_FALSE(PreviewStillMarked(Main()));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(HoseiTest, AcceptedOffsetMovesThePreview)
{
    Open();
    Main().PaintBox1Paint();
    const QImage before = Main().PaintBox1->Canvas().Image().copy();
    dialog->Edit1->setText(QStringLiteral("20"));
    dialog->Edit2->setText(QStringLiteral("20"));
    dialog->Button1->click();
    EXPECT_NE(Main().PaintBox1->Canvas().Image(), before);
}

TEST_F(HoseiTest, EnterInAFieldPressesOkAndEscapeCancels)
{
    Open();
    ASSERT_EQ(QApplication::focusWidget(), dialog->Edit1);
    dialog->Edit1->setText(QStringLiteral("1"));
    PressKey(Qt::Key_2, QStringLiteral("2"));   // other keys reach the field
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("12"));

    // Escape stores nothing, wherever the focus is.
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(std::filesystem::exists(IniPath()));

    Open();
    dialog->Edit2->setFocus();
    dialog->Edit2->setText(QStringLiteral("-3"));
    MarkPreview(Main());
    PressKey(Qt::Key_Enter);   // the keypad's Enter as the main one
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Stored(settings::kOffSetX), "0");
    EXPECT_EQ(Stored(settings::kOffSetY), "-3");
    EXPECT_FALSE(PreviewStillMarked(Main()));

    // A refused value keeps the dialog open with the focus on its field.
    Open();
    dialog->Edit1->setText(QStringLiteral("21"));
    script.messageAnswers = {IDOK};
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), dialog->Edit1);
}

TEST_F(HoseiTest, FieldsAskForHalfWidthDigits)
{
    for (QLineEdit* field : {dialog->Edit1, dialog->Edit2}) {
        const Qt::InputMethodHints hints = field->inputMethodHints();
        EXPECT_TRUE(hints.testFlag(Qt::ImhPreferNumbers));
        EXPECT_TRUE(hints.testFlag(Qt::ImhLatinOnly));
    }
    // Full-width digits, signs and spaces typed anyway count as half-width
    // ones; what is still no number is refused with the usual text.
    Open();
    dialog->Edit1->setText(QStringLiteral("\u3000\uFF0B\uFF13"));
    dialog->Edit2->setText(QStringLiteral("\uFF0D\uFF11\uFF12"));
    Ok();
    EXPECT_TRUE(script.shown.empty());
    EXPECT_EQ(Stored(settings::kOffSetX), "3");
    EXPECT_EQ(Stored(settings::kOffSetY), "-12");
    Open();
    dialog->Edit1->setText(QStringLiteral("\uFF13\uFF0E\uFF15"));   // ３．５
    script.messageAnswers = {IDOK};
    Ok();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, kIntX);
}

TEST_F(HoseiTest, EnterOnCancelCancels)
{
    Open();
    dialog->Button2->setFocus();
    PressKey(Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(HoseiTest, EachShowingReloadsButShowingAnOpenDialogKeepsTyping)
{
    Open();
    dialog->Edit1->setText(QStringLiteral("5"));
    ShowActive(Main());
    Open();   // already open: only brought to the front
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("5"));

    dialog->Button2->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
    Open();
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("0"));

    dialog->Edit1->setText(QStringLiteral("6"));
    dialog->close();   // the close box
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
    Open();
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("0"));
}

TEST_F(HoseiTest, RefusedWriteIsReportedAndTheDialogStaysOpen)
{
    WriteIni("[Setting]\r\nOffSetX=1\r\n");
    const std::string before = ReadIni();
    MakeIniReadOnly();
    Open();
    dialog->Edit1->setText(QStringLiteral("5"));
    dialog->Edit2->setText(QStringLiteral("6"));
    script.messageAnswers = {IDOK};
    Ok();

    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].caption, "Foldwise");
    EXPECT_EQ(script.shown[0].flags, unsigned{MB_OK | MB_ICONERROR});
    EXPECT_EQ(script.shown[0].text, IniPath().string() + " に書き込めません");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(PreviewStillMarked(Main()));
    EXPECT_EQ(ReadIni(), before);
}

// --- options dialog ----------------------------------------------------------

class OpFormTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        dialog = std::make_unique<TOpForm>(Main());
    }
    void TearDown() override
    {
        dialog.reset();
        DialogTest::TearDown();
    }

    void Open() { ShowActive(*dialog); }

    // OK, with what the main window went through meanwhile.
    struct Effects {
        bool redrawn = false;
        int resizes = 0;
        int widthBefore = 0;
        int widthAfter = 0;
    };
    Effects Ok()
    {
        QCoreApplication::processEvents();
        Effects effects;
        effects.widthBefore = Main().Width();
        MarkPreview(Main());
        ResizeCounter counter(Main());
        dialog->Button1->click();
        effects.redrawn = !PreviewStillMarked(Main());
        QCoreApplication::processEvents();
        effects.resizes = counter.count;
        effects.widthAfter = Main().Width();
        return effects;
    }

    std::unique_ptr<TOpForm> dialog;
};

TEST_F(OpFormTest, WindowAndControls)
{
    ExpectDialogWindow(*dialog, QStringLiteral("オプション"), QSize(219, 388), Main());
    TOpForm& d = *dialog;
    ExpectControls({
        {"GroupBox2", d.GroupBox2, QStringLiteral("郵便番号枠"), {8, 8, 201, 81}},
        {"CheckBox1", d.CheckBox1, QStringLiteral("封筒に郵便番号枠を印刷する。"), {8, 16, 185, 17}},
        {"Button4", d.Button4, QStringLiteral("色"), {32, 40, 75, 25}},
        {"Label2", d.Label2, QString(), {128, 45, 57, 20}},
        {"GroupBox1", d.GroupBox1, QStringLiteral("折り目線"), {8, 104, 201, 81}},
        {"CheckBox2", d.CheckBox2, QStringLiteral("折り目用波線を印刷する。"), {8, 16, 161, 17}},
        {"Button3", d.Button3, QStringLiteral("色"), {32, 40, 75, 25}},
        {"Label1", d.Label1, QString(), {128, 45, 57, 20}},
        {"GroupBox3", d.GroupBox3, QStringLiteral("印刷する線の太さ"), {8, 200, 201, 49}},
        {"GroupBox4", d.GroupBox4, QStringLiteral("表示言語"), {8, 264, 201, 71}},
        {"ComboBox2", d.ComboBox2, QStringLiteral("<no text>"), {8, 18, 185, 22}},
        {"Label3", d.Label3, QStringLiteral("次に起動したときから変わります。"), {8, 46, 185, 17}},
        {"Button1", d.Button1, QStringLiteral("&OK"), {24, 350, 75, 25}},
        {"Button2", d.Button2, QStringLiteral("&CANCEL"), {120, 350, 75, 25}},
    });
    EXPECT_EQ(d.ComboBox1->parentWidget(), d.GroupBox3);
    EXPECT_EQ(d.ComboBox1->geometry(), QRect(8, 18, 185, 22));
    QStringList widths;
    for (int i = 0; i < d.ComboBox1->count(); ++i)
        widths << d.ComboBox1->itemText(i);
    EXPECT_EQ(widths, (QStringList{QStringLiteral("プリンタの最も細い線"),
                                   QStringLiteral("0.1 mm"), QStringLiteral("0.2 mm"),
                                   QStringLiteral("0.3 mm")}));
    EXPECT_EQ(d.ComboBox2->parentWidget(), d.GroupBox4);
    EXPECT_EQ(d.ComboBox2->count(), 3);
    EXPECT_EQ(d.ComboBox2->itemText(0), QStringLiteral("自動"));
    EXPECT_EQ(d.ComboBox2->itemText(1), QStringLiteral("日本語"));
    EXPECT_EQ(d.ComboBox2->itemText(2), QStringLiteral("English"));
    EXPECT_EQ(d.Label2->parentWidget(), d.GroupBox2);
    EXPECT_EQ(d.Label1->parentWidget(), d.GroupBox1);

    Open();
    // The first showing starts on OK.
    EXPECT_EQ(QApplication::focusWidget(), d.Button1);
    d.CheckBox1->setChecked(true);   // every control a tab stop
    // Top to bottom, as the eye reads.
    EXPECT_EQ(TabChain(d.CheckBox1, 8),
              (std::vector<QWidget*>{d.CheckBox1, d.Button4, d.CheckBox2, d.Button3, d.ComboBox1,
                                     d.ComboBox2, d.Button1, d.Button2, d.CheckBox1}));
}

TEST_F(OpFormTest, PlacedOnceAtCreation)
{
    const QPoint place(Main().Left() + 150, Main().Top() + 50);
    EXPECT_EQ(dialog->pos(), place);
    Main().move(Main().Left() + 40, Main().Top() + 30);
    QCoreApplication::processEvents();
    ASSERT_EQ(Main().Left(), place.x() - 150 + 40);
    Open();
    EXPECT_EQ(dialog->pos(), place);
}

struct ShowCase {
    const char* name;
    const char* file;   // nullptr: no settings file
    bool zip;
    bool orime;
    TColor zipColor;
    TColor orimeColor;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class OpFormShowTest : public OpFormTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(OpFormShowTest, LoadsChoicesAndTiesSwatchesToBoxes)
{
    const ShowCase& c = GetParam();
    if (c.file)
        WriteIni(c.file);
    Open();
    TOpForm& d = *dialog;
    EXPECT_EQ(d.CheckBox1->isChecked(), c.zip);
    EXPECT_EQ(d.CheckBox2->isChecked(), c.orime);
    EXPECT_EQ(d.Label2->Color(), c.zipColor);
    EXPECT_EQ(d.Label1->Color(), c.orimeColor);
    EXPECT_EQ(d.Label2->isVisible(), c.zip);
    EXPECT_EQ(d.Button4->isEnabled(), c.zip);
    EXPECT_EQ(d.Label1->isVisible(), c.orime);
    EXPECT_EQ(d.Button3->isEnabled(), c.orime);

    // Clicking a box flips its pair at once.
    d.CheckBox1->click();
    d.CheckBox2->click();
    EXPECT_EQ(d.Label2->isVisible(), !c.zip);
    EXPECT_EQ(d.Button4->isEnabled(), !c.zip);
    EXPECT_EQ(d.Label1->isVisible(), !c.orime);
    EXPECT_EQ(d.Button3->isEnabled(), !c.orime);

    // Hidden and shown again, the unsaved clicks are gone.
    d.Button2->click();
    Open();
    EXPECT_EQ(d.CheckBox1->isChecked(), c.zip);
    EXPECT_EQ(d.Label2->isVisible(), c.zip);
    EXPECT_EQ(d.Label1->isVisible(), c.orime);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OpFormShowTest,
    ::testing::Values(
        ShowCase{"NoFile", nullptr, false, true, 255, clBtnText},
        // Lower-case "zip" is the same key; hexadecimal colours read too.
        ShowCase{"AllSet",
                 "[Setting]\r\nzip=1\r\nOrime=0\r\nZipColor=0xFF00\r\nOrimeColor=16711680\r\n",
                 true, false, 0xFF00, 0xFF0000},
        ShowCase{"SystemColour", "[Setting]\r\nOrimeColor=-2147483630\r\nOrime=2\r\n", false, true,
                 255, clBtnText}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

// A swatch shows the colour that will print: a system colour from the light
// palette (button text black), not from a dark desktop theme.
TEST_F(OpFormTest, SwatchesShowTheColourThatPrints)
{
    WriteIni("[Setting]\r\nZip=1\r\nZipColor=65280\r\n");
    const QPalette original = QApplication::palette();
    QPalette palette = original;
    palette.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    QApplication::setPalette(palette);
    Open();
    const QImage fold = dialog->Label1->grab().toImage();
    const QImage frame = dialog->Label2->grab().toImage();
    QApplication::setPalette(original);

    EXPECT_EQ(dialog->Label1->Color(), clBtnText);   // kept as a system colour
    EXPECT_EQ(fold.pixelColor(fold.width() / 2, fold.height() / 2), QColor(0, 0, 0));
    EXPECT_EQ(frame.pixelColor(frame.width() / 2, frame.height() / 2), QColor(0, 255, 0));
}

TEST_F(OpFormTest, OkWithoutChangesWritesNothing)
{
    // With no file the fold-line swatch shows the button-text colour; OK
    // compares against that same default, so nothing differs.
    Open();
    Effects first = Ok();
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
    EXPECT_FALSE(first.redrawn);
    EXPECT_EQ(first.resizes, 0);
    EXPECT_FALSE(dialog->isVisible());

    // A file that holds exactly what is shown, in other spellings: untouched.
    const char* file = "[Setting]\r\nZip=0x1\r\nOrime=2\r\nZipColor=$FF\r\nOrimeColor=0\r\n";
    WriteIni(file);
    Open();
    Effects second = Ok();
    EXPECT_EQ(ReadIni(), file);
    EXPECT_FALSE(second.redrawn);
    EXPECT_EQ(second.resizes, 0);
    EXPECT_FALSE(dialog->isVisible());
}

// The language is read at start-up: OK stores the choice and redraws
// nothing; a value the list lacks shows as 自動 and stays untouched.
TEST_F(OpFormTest, TheLanguageIsStoredForTheNextStart)
{
    WriteIni("[Setting]\r\nLanguage=7\r\n");
    Open();
    EXPECT_EQ(dialog->ComboBox2->currentIndex(), 0);
    Ok();
    EXPECT_EQ(Stored(settings::kLanguage), "7");

    Open();
    dialog->ComboBox2->setCurrentIndex(2);
    const Effects effects = Ok();
    EXPECT_EQ(Stored(settings::kLanguage), "2");
    EXPECT_FALSE(effects.redrawn);
    EXPECT_EQ(effects.resizes, 0);
    EXPECT_EQ(settings::ReadLanguage(), 2);
    Open();
    EXPECT_EQ(dialog->ComboBox2->currentText(), QStringLiteral("English"));
}

struct OkChange {
    const char* name;
    const char* file;   // nullptr: no settings file
    std::function<void(TOpForm&, ModalScript&)> act;
    std::map<std::string, std::string> stored;   // every [Setting] key afterwards
    std::vector<std::string> colourDialogOpenedOn;
};

void PrintTo(const OkChange& c, std::ostream* os) { *os << c.name; }

class OpFormOkTest : public OpFormTest, public ::testing::WithParamInterface<OkChange> {};

TEST_P(OpFormOkTest, WritesOnlyWhatDiffersThenRedrawsAndNudges)
{
    const OkChange& c = GetParam();
    if (c.file)
        WriteIni(c.file);
    Open();
    c.act(*dialog, script);
    const Effects effects = Ok();

    for (const char* key : {settings::kZip, settings::kOrime, settings::kZipColor,
                            settings::kOrimeColor}) {
        const auto expected = c.stored.find(key);
        EXPECT_EQ(Stored(key), expected == c.stored.end() ? "<absent>" : expected->second)
            << key;
    }
    std::vector<std::string> opened;
    for (const ModalScript::Shown& shown : script.shown) {
        EXPECT_EQ(shown.kind, "color");
        opened.push_back(shown.value);
    }
    EXPECT_EQ(opened, c.colourDialogOpenedOn);
    EXPECT_TRUE(effects.redrawn);
    EXPECT_GE(effects.resizes, 1);   // narrowed by one pixel and widened back
    EXPECT_EQ(effects.widthAfter, effects.widthBefore);
    EXPECT_FALSE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OpFormOkTest,
    ::testing::Values(
        // The frame's swatch shows 255, the default compared: only Zip.
        OkChange{"FrameOnKeepsDefaultColour", nullptr,
                 [](TOpForm& d, ModalScript&) { d.CheckBox1->click(); },
                 {{"Zip", "1"}}, {}},
        // Black is a colour of its own, not "no colour stored".
        OkChange{"BlackFoldLinesStored", nullptr,
                 [](TOpForm& d, ModalScript& s) {
                     s.colorAnswers = {clBlack};
                     d.Button3->click();
                 },
                 {{"OrimeColor", "0"}}, {"-2147483630"}},
        // A colour picked and then switched off is not stored.
        OkChange{"PickedThenUnchecked", "[Setting]\r\nOrimeColor=255\r\n",
                 [](TOpForm& d, ModalScript& s) {
                     s.colorAnswers = {0x00FF00};
                     d.Button3->click();
                     d.CheckBox2->click();
                 },
                 {{"Orime", "0"}, {"OrimeColor", "255"}}, {"255"}},
        // A system colour round-trips as its signed value.
        OkChange{"SystemColourStored", "[Setting]\r\nOrimeColor=255\r\n",
                 [](TOpForm& d, ModalScript& s) {
                     s.colorAnswers = {clBtnText};
                     d.Button3->click();
                 },
                 {{"OrimeColor", "-2147483630"}}, {"255"}},
        // Each colour dialog opens on its own swatch; a cancelled one
        // changes nothing, and the unchanged switch is not rewritten.
        OkChange{"EachDialogOnItsOwnSwatch",
                 "[Setting]\r\nZip=2\r\nZipColor=65280\r\nOrimeColor=16711680\r\n",
                 [](TOpForm& d, ModalScript& s) {
                     s.colorAnswers = {0x0000FE, std::nullopt};
                     d.Button4->click();
                     d.Button3->click();
                 },
                 {{"Zip", "2"}, {"ZipColor", "254"}, {"OrimeColor", "16711680"}},
                 {"65280", "16711680"}}),
    [](const ::testing::TestParamInfo<OkChange>& info) { return std::string(info.param.name); });

// The line width on paper: shown from the file (an unknown value as the
// finest line), stored on OK only when it differs, and with no redraw, as
// the preview keeps its one-pixel lines.
TEST_F(OpFormTest, LineWidthIsShownAndStoredOnlyWhenChanged)
{
    WriteIni("[Setting]\r\nLineWidth=25\r\n");
    Open();
    EXPECT_EQ(dialog->ComboBox1->currentIndex(), 0);
    Effects untouched = Ok();
    EXPECT_EQ(ReadIni(), "[Setting]\r\nLineWidth=25\r\n");
    EXPECT_FALSE(untouched.redrawn);

    Open();
    dialog->ComboBox1->setCurrentIndex(3);
    Effects chosen = Ok();
    EXPECT_EQ(Stored(settings::kLineWidth), "30");
    EXPECT_EQ(settings::ReadLineWidth(), 30);
    EXPECT_FALSE(chosen.redrawn);
    for (const char* key : {settings::kZip, settings::kOrime, settings::kZipColor,
                            settings::kOrimeColor})
        EXPECT_EQ(Stored(key), "<absent>") << key;

    Open();
    EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("0.3 mm"));
    dialog->ComboBox1->setCurrentIndex(0);
    dialog->Button2->click();
    EXPECT_EQ(settings::ReadLineWidth(), 30);
}

TEST_F(OpFormTest, CancelStoresNothing)
{
    Open();
    dialog->CheckBox1->click();
    script.colorAnswers = {0xFF0000};
    dialog->Button4->click();
    EXPECT_EQ(dialog->Label2->Color(), 0xFF0000);
    MarkPreview(Main());
    dialog->Button2->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
    EXPECT_TRUE(PreviewStillMarked(Main()));

    Open();
    EXPECT_FALSE(dialog->CheckBox1->isChecked());
    EXPECT_EQ(dialog->Label2->Color(), 255);
}

TEST_F(OpFormTest, RefusedWriteIsReportedAndTheDialogStaysOpen)
{
    WriteIni("[Setting]\r\nOrimeColor=255\r\n");
    const std::string before = ReadIni();
    MakeIniReadOnly();
    Open();
    dialog->CheckBox1->click();
    script.messageAnswers = {IDOK};
    const Effects effects = Ok();

    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].caption, "Foldwise");
    EXPECT_EQ(script.shown[0].flags, unsigned{MB_OK | MB_ICONERROR});
    EXPECT_EQ(script.shown[0].text, IniPath().string() + " に書き込めません");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(effects.redrawn);
    EXPECT_EQ(effects.resizes, 0);
    EXPECT_EQ(ReadIni(), before);
}

}  // namespace

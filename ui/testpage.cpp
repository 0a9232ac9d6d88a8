/*
 * Prints a test page and turns the lengths measured on it into the stored scale correction.
 * Button3Click prints under the correction in force, the user measures the 100 mm lines, and
 * Button1Click combines the two lengths with that same correction and writes the result. The two
 * handlers meet only in the settings, so the measurement must come from a page printed since the
 * last change of the correction. ShowPrinter keeps the printer and paper lines current.
 */
#include "ui/testpage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/EnvUnit.h"
#include "platform/ErrorReport.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/StrToInt.h"
#include "platform/UserTexts.h"
#include "render/PrinterRenderer.h"
#include "render/SheetRenderer.h"
#include "settings/Settings.h"
#include "ui/PrinterChoice.h"
#include "ui/main.h"

namespace {

const char* const kAcrossNotNumber = QT_TRANSLATE_NOOP("Warnings", "横方向の測定値は数値で入力して下さい！");
const char* const kDownNotNumber = QT_TRANSLATE_NOOP("Warnings", "縦方向の測定値は数値で入力して下さい！");
const char* const kAcrossRange = QT_TRANSLATE_NOOP("Warnings", "横方向の測定値は90.0～110.0mmの範囲で入力して下さい！");
const char* const kDownRange = QT_TRANSLATE_NOOP("Warnings", "縦方向の測定値は90.0～110.0mmの範囲で入力して下さい！");
// For a measurement that is in range by itself but leaves the range once it is combined with the
// stored correction.
const char* const kAcrossComposed =
    QT_TRANSLATE_NOOP("Warnings", "今の補正と合わせると、横方向の補正が90.0～110.0mmの範囲を超えます！");
const char* const kDownComposed =
    QT_TRANSLATE_NOOP("Warnings", "今の補正と合わせると、縦方向の補正が90.0～110.0mmの範囲を超えます！");

}  // namespace

// `field` tells which edit gets the focus: 1 across, 2 down, 0 when both are good. Both texts are
// parsed before either range is tested, so with "120" across and unreadable text down, the
// complaint is about the down field first.
MeasuredInput ParseMeasured(const std::string& across, const std::string& down)
{
    const std::optional<std::int32_t> x = ParseMeasuredLength(HalfWidthNumber(across));
    if (!x)
        return {std::nullopt, kAcrossNotNumber, 1};
    const std::optional<std::int32_t> y = ParseMeasuredLength(HalfWidthNumber(down));
    if (!y)
        return {std::nullopt, kDownNotNumber, 2};
    // The limits themselves are accepted.
    if (*x < kScaleMin || *x > kScaleMax)
        return {std::nullopt, kAcrossRange, 1};
    if (*y < kScaleMin || *y > kScaleMax)
        return {std::nullopt, kDownRange, 2};
    return {ScaleCorrection{*x, *y}, nullptr, 0};
}

// Label1, Label2 and Label8 start empty and get their text on each showing. The tab order follows
// the work: print, set up the printer, enter the two lengths, confirm.
Ttestpageform::Ttestpageform(TMainform& mainform)
    : TToolDialog(tr("印刷テスト"), QSize(336, 222), mainform), mainform_(mainform)
{
    Label1 = NewLabel(QString(), this, 16, 12);
    Label2 = NewLabel(QString(), this, 16, 30);
    Button3 = new QPushButton(tr("テストページを印刷"), this);
    Button3->setGeometry(16, 52, 160, 28);
    Button4 = new QPushButton(tr("プリンタの設定"), this);
    Button4->setGeometry(184, 52, 136, 28);
    Label8 = NewLabel(QString(), this, 16, 92);
    Label3 = NewLabel(tr("テストページの 100 mm の線を測った長さ"), this, 16, 114);
    Label4 = NewLabel(tr("横"), this, 16, 142);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(40, 138, 65, 20);
    Label5 = NewLabel(QStringLiteral("mm"), this, 112, 142);
    Label6 = NewLabel(tr("縦"), this, 160, 142);
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(184, 138, 65, 20);
    Label7 = NewLabel(QStringLiteral("mm"), this, 256, 142);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setGeometry(120, 182, 97, 28);
    Button2 = new QPushButton(tr("キャンセル"), this);
    Button2->setGeometry(224, 182, 97, 28);

    Edit1->setAccessibleName(tr("横に測った長さ (mm)"));
    Edit2->setAccessibleName(tr("縦に測った長さ (mm)"));
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);
    SetDefaultButtons(Button1, Button2);
    PreferHalfWidthDigits(Edit1);
    PreferHalfWidthDigits(Edit2);

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &Ttestpageform::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &Ttestpageform::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &Ttestpageform::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Guarded(this, &Ttestpageform::Button4Click));
}

// Called on showing, after the setup dialog and after a test print, the moments when the printer
// or its resolution may have changed.
void Ttestpageform::ShowPrinter()
{
    TPrinter& printer = ChosenPrinter();
    const QString name = printer.Available() ? printer.Destination() : QString();
    Label1->setText(tr("プリンタ：%1")
                        .arg(name.isEmpty() ? tr("なし") : name));
    const QString paper = PaperDisplayName(mainform_.PaperIndex());
    // Asking for the resolution can throw EPrinter. The second text then replaces the whole line,
    // so no resolution of an earlier printer stays on view.
    try {
        Label2->setText(tr("解像度：%1 dpi　用紙：%2").arg(printer.LogPixelsY()).arg(paper));
    } catch (const EPrinter&) {
        Label2->setText(tr("用紙：%1").arg(paper));
    }
    // The labels were sized for empty text, so they must grow with each new one or it would be cut
    // off.
    Label1->adjustSize();
    Label2->adjustSize();
}

void Ttestpageform::FormShow()
{
    move(mainform_.Left() + 100, mainform_.Top() + 50);
    ShowPrinter();
    // The correction in force; the fields take what the next test page
    // measures, which builds on it, so they start at "measured right".
    const ScaleCorrection stored = ReadScaleCorrection();
    // Shows the value as UsableScale returns it, the function that Button1Click also uses to judge
    // a new correction.
    Label8->setText(tr("今の補正：横 %1 mm　縦 %2 mm")
                        .arg(QString::fromStdString(FormatMeasuredLength(UsableScale(stored.x))),
                             QString::fromStdString(FormatMeasuredLength(UsableScale(stored.y)))));
    Label8->adjustSize();
    Edit1->setText(QStringLiteral("100.0"));
    Edit2->setText(QStringLiteral("100.0"));
    Edit1->setFocus();
}

// `field` must not be null, unlike the focus argument of the print dialog's Warn.
void Ttestpageform::Warn(const char* text, QLineEdit* field)
{
    MessageBox(this, Translated("Warnings", text), tr("警告"), MB_OK | MB_ICONWARNING);
    field->setFocus();
}

// Writes nothing until both directions have passed their tests, so a warning leaves the stored
// correction untouched and the dialog open.
void Ttestpageform::Button1Click()
{
    // An empty field means the line measured right.
    for (QLineEdit* field : {Edit1, Edit2})
        if (field->text().isEmpty())
            field->setText(QStringLiteral("100.0"));
    // The empty fields are filled in before this, so with "99.0" across and nothing down the pair
    // parsed is 99.0 and 100.0.
    const MeasuredInput input =
        ParseMeasured(Edit1->text().toStdString(), Edit2->text().toStdString());
    if (!input.scale) {
        Warn(input.warning, input.field == 1 ? Edit1 : Edit2);
        return;
    }
    // The page was printed under the correction in force: what it measured
    // builds on that.
    const ScaleCorrection inForce = ReadScaleCorrection();
    const std::int32_t x = ComposeScale(inForce.x, input.scale->x);
    const std::int32_t y = ComposeScale(inForce.y, input.scale->y);
    // UsableScale serves as the range test: a value that it hands back changed is not usable.
    if (x != UsableScale(x)) {
        Warn(kAcrossComposed, Edit1);
        return;
    }
    if (y != UsableScale(y)) {
        Warn(kDownComposed, Edit2);
        return;
    }
    // The next test page and the next composition start from this pair, so pressing OK again with
    // the same measurement would apply it a second time.
    settings::WritePrintScale({x, y});
    close();
}

void Ttestpageform::Button2Click() { close(); }

// The setup may have chosen another printer, so the lines are refreshed whatever the outcome.
void Ttestpageform::Button4Click()
{
    mainform_.PrinterSetupDialog1.Execute(this);
    ShowPrinter();
}

// The dialog stays open after printing, since the lengths measured on the page are entered in it.
void Ttestpageform::Button3Click()
{
    TPrinter& printer = ChosenPrinter();
    const int resolution = printer.LogPixelsY();
    const settings::NetOptions options = settings::ReadNetOptions();
    const ScaleCorrection scale = ReadScaleCorrection();
    TestPageInfo info;
    // The page must be drawn with the stored correction, because Button1Click composes the
    // measured lengths with it. An uncorrected page would make that result wrong.
    info.parameters = ComputePrinterParameters(resolution, options.offsetX, options.offsetY, scale,
                                               settings::ReadLineWidth());
    info.printer = printer.Destination().toStdString();
    info.resolution = resolution;
    info.paper = PaperDisplayName(mainform_.PaperIndex()).toStdString();
    info.offsetX = options.offsetX;
    info.offsetY = options.offsetY;
    info.scale = scale;

    const HourGlass hourglass;
    printer.SetOrientation(poPortrait);
    // Comes before the area is read, since the margins depend on the page.
    printer.SetPageSize(PaperPageSize(mainform_.PaperIndex()));
    // The paper's corner lies at minus the margins from the device origin.
    const PageArea area = printer.Area();
    // Guards the divisions; without a resolution the margins keep the values that `info` started
    // with.
    if (area.resolution > 0) {
        // The paper's corner is negative in device coordinates, so the sign is turned: -100 pixels
        // at 600 dpi gives 100 * 25.4 / 600, about 4.23 mm.
        info.marginLeft = -area.paper.left() * 25.4L / area.resolution;
        info.marginTop = -area.paper.top() * 25.4L / area.resolution;
    }
    try {
        printer.BeginJob();
        printer.BeginDoc();
        printer.Canvas().SetPenColor(clBlack);
        PrintTestPage(printer.Canvas(), info);
        printer.EndDoc();
        printer.EndJob();
    } catch (...) {
        // Drops the unfinished job before the error goes on to the caller, so the refresh below is
        // skipped.
        printer.Abort();
        throw;
    }
    ShowPrinter();
}

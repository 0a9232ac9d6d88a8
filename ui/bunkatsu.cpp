/*
 * Prints an envelope's net in parts on several overlapping sheets and previews how it is divided.
 * Edit1Change parses the overlap and has PlanJob combine the selected kind, the paper, the
 * printer's page areas and the stored options into a SheetJob, which TSheetPreview draws.
 * Button1Click reads the fields again, plans through the same PlanJob and prints the result, so
 * preview and print follow the same rules. Planning is not free of side effects: it switches the
 * chosen printer's paper and orientation, which therefore have to be set again before a job
 * begins.
 */
#include "ui/bunkatsu.h"

#include <QEvent>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

#include "model/EnvUnit.h"
#include "model/NetGeometry.h"
#include "platform/Canvas.h"
#include "platform/ErrorReport.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/StrToInt.h"
#include "platform/UserTexts.h"
#include "render/PreviewRenderer.h"
#include "render/PrinterRenderer.h"
#include "settings/Settings.h"
#include "ui/PrinterChoice.h"
#include "ui/main.h"
#include "ui/priansf.h"
#include "ui/ModelTexts.h"
#include "ui/Warnings.h"

namespace {

constexpr std::int32_t kDefaultOverlap = 10;   // mm
// The limit is also written out in the text of kOverlapRange and in Label5, so all three have to
// change together.
constexpr std::int32_t kMaxOverlap = 30;

// Only marked for translation here; the text is looked up when it is shown, through
// Translated("Warnings", ...).
const char* const kOverlapNotWhole = QT_TRANSLATE_NOOP("Warnings", "重ね幅は整数で入力して下さい！");
const char* const kOverlapRange = QT_TRANSLATE_NOOP("Warnings", "重ね幅は0～30mmの範囲で入力して下さい！");

// The chosen paper in the given orientation, origin at the printable corner.
void SetPaper(TPrinter& printer, int paperIndex, SheetOrientation orientation)
{
    printer.SetOrientation(orientation == SheetOrientation::Portrait ? poPortrait : poLandscape);
    printer.SetPageSize(PaperPageSize(paperIndex));
}

}  // namespace

namespace {

// The right and bottom edges are exclusive: x 10 with width 100 gives right 110, where
// QRect::right() would say 109. Widening to 64 bits before the addition keeps it from overflowing.
PixelRect ToPixelRect(const QRect& r)
{
    return {r.x(), r.y(), static_cast<std::int64_t>(r.x()) + r.width(),
            static_cast<std::int64_t>(r.y()) + r.height()};
}

SheetPage PageOf(const PageArea& area)
{
    return {ToPixelRect(area.paper), ToPixelRect(area.printable)};
}

}  // namespace

// The areas are measured by really switching the printer to each orientation in turn. It is left
// in portrait with this paper, whatever it had before, so a caller that prints must set the
// planned orientation afterwards.
SheetPages SheetAreas(TPrinter& printer, int paperIndex)
{
    SheetPages pages;
    SetPaper(printer, paperIndex, SheetOrientation::Landscape);
    pages.landscape = PageOf(printer.Area());
    SetPaper(printer, paperIndex, SheetOrientation::Portrait);
    pages.portrait = PageOf(printer.Area());
    return pages;
}

// Returns either a value or a warning, never both: 0 and 30 pass, 31 gives kOverlapRange, and text
// that is no whole number gives kOverlapNotWhole.
OverlapInput ParseOverlap(const std::string& text)
{
    const std::optional<std::int32_t> overlap = TryStrToInt(HalfWidthNumber(text));
    if (!overlap)
        return {std::nullopt, kOverlapNotWhole};
    if (*overlap < 0 || *overlap > kMaxOverlap)
        return {std::nullopt, kOverlapRange};
    return {overlap, nullptr};
}

// --- preview ------------------------------------------------------------------

TSheetPreview::TSheetPreview(QWidget* parent) : QWidget(parent) {}

// Keeps its own copy of the job, so the caller's may go away before the repaint that update()
// schedules. The message is drawn only when there is no job.
void TSheetPreview::SetJob(const std::optional<SheetJob>& job, const QString& message)
{
    job_ = job;
    message_ = message;
    update();
}

// Paints in layers: white ground, shaded overlaps, the net's lines, then the sheet frames and
// numbers. The net is drawn into a separate image first, so that its white can be removed before
// it goes over the shading.
void TSheetPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(Qt::gray));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!job_) {
        painter.setPen(Qt::black);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, message_);
        return;
    }
    const SheetJob& job = *job_;
    const SheetPlan& plan = job.plan;
    auto area = [&](int sheet) { return plan.Window(sheet); };
    // The whole extent is taken from two windows, which relies on the first sheet lying at the top
    // left and the last one at the bottom right.
    const PixelRect first = area(0);
    const PixelRect last = area(plan.Count() - 1);
    const long double spanX = static_cast<long double>(last.right - first.left);
    const long double spanY = static_cast<long double>(last.bottom - first.top);
    const int margin = 6;
    // Preview pixels per plan unit, the smaller ratio so that both directions fit. In a 424 by 244
    // widget, 412 by 232 remain inside the margins; a span of 8000 by 4000 gives min(0.0515,
    // 0.058) = 0.0515. The drawing is then 206 high, and offsetY centres it at 6 + (232 - 206) / 2
    // = 19.
    const long double k = std::min((width() - 2 * margin) / spanX, (height() - 2 * margin) / spanY);
    // A widget no larger than its margins gives zero or less. Written this way round, the test
    // stops on NaN as well.
    if (!(k > 0))
        return;
    const long double offsetX = margin + ((width() - 2 * margin) - spanX * k) / 2;
    const long double offsetY = margin + ((height() - 2 * margin) - spanY * k) / 2;
    auto px = [&](std::int64_t x) { return static_cast<int>(Rnd((x - first.left) * k + offsetX)); };
    auto py = [&](std::int64_t y) { return static_cast<int>(Rnd((y - first.top) * k + offsetY)); };
    // QRect's corner points are inclusive while PixelRect's right and bottom are not, hence the -
    // 1.
    auto toQRect = [&](const PixelRect& r) {
        return QRect(QPoint(px(r.left), py(r.top)), QPoint(px(r.right) - 1, py(r.bottom) - 1));
    };

    // The net at the preview's scale, through the preview's own renderer.
    ImageCanvas canvas;
    // As large as the widget, so px and py serve both the canvas and the painter, and the image
    // can be laid on at 0, 0.
    canvas.Resize(width(), height());
    canvas.FillRect(QRect(0, 0, width(), height()), clWhite);
    PreviewRenderer renderer(canvas);
    renderer.SetPenColor(clBlack);
    // The print scale times k, so the net shrinks by the same factor as the sheet windows. Its
    // origin is plan coordinate 0, which need not be the first window's corner.
    const float sx = ToDrawingScale(job.parameters.scale * k);
    const float sy = ToDrawingScale(job.parameters.scaleY * k);
    DrawEnvelopeNet(renderer, job.W, job.H, job.layout, sx, sy, px(0), py(0), job.frame,
                    job.frameColor);
    DrawAddress(canvas, job.address, sx, sy, px(0), py(0));

    // Overlaps shaded under the net, so its lines stay visible.
    QColor shade(80, 140, 255, 70);
    // Each pair is visited once. The shade is translucent, so an area shared by more sheets gets
    // darker: four windows meeting there make six pairs and six layers.
    for (int a = 0; a < plan.Count(); ++a)
        for (int b = a + 1; b < plan.Count(); ++b) {
            const PixelRect wa = plan.Window(a);
            const PixelRect wb = plan.Window(b);
            // The intersection: windows from 0 to 1000 and from 900 to 1900 share 900 to 1000.
            // Windows that do not meet give an empty rectangle, which is skipped.
            const PixelRect both{std::max(wa.left, wb.left), std::max(wa.top, wb.top),
                                 std::min(wa.right, wb.right), std::min(wa.bottom, wb.bottom)};
            if (!both.Empty())
                painter.fillRect(toQRect(both), shade);
        }
    // White is transparent: the shading shows through between the lines.
    QImage lines = canvas.Image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < lines.height(); ++y) {
        // Reading the line as QRgb needs the 32-bit format converted to above. The comparison
        // ignores alpha and matches pure white only; near-white pixels stay.
        auto* row = reinterpret_cast<QRgb*>(lines.scanLine(y));
        for (int x = 0; x < lines.width(); ++x)
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF)
                row[x] = 0;
    }
    painter.drawImage(0, 0, lines);

    QFont font = painter.font();
    // A quarter of the first sheet's height, kept from 9 to 28 pixels: a sheet 60 high gives 15,
    // one 20 high gives 9 and one 200 high gives 28.
    font.setPixelSize(std::clamp(static_cast<int>(toQRect(plan.Window(0)).height() / 4), 9, 28));
    font.setBold(true);
    painter.setFont(font);
    for (int sheet = 0; sheet < plan.Count(); ++sheet) {
        const QRect r = toQRect(area(sheet));
        painter.setPen(QPen(QColor(0, 0, 200), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        painter.setPen(QColor(0, 0, 200, 160));
        painter.drawText(toQRect(plan.Window(sheet)), Qt::AlignCenter,
                         QStringLiteral("%1").arg(sheet + 1));
    }
}

// --- the dialog ------------------------------------------------------------------

Tbunkatsuform::Tbunkatsuform(TMainform& mainform)
    : TToolDialog(tr("分割印刷"), QSize(440, 388), mainform), mainform_(mainform)
{
    Label1 = NewLabel(QString(), this, 8, 8);
    Label2 = NewLabel(QString(), this, 8, 26);
    Label3 = NewLabel(QString(), this, 8, 44);
    Preview1 = new TSheetPreview(this);
    Preview1->setGeometry(8, 64, 424, 244);
    Label4 = NewLabel(tr("重ね幅"), this, 8, 324);
    Edit1 = new QLineEdit(QString::number(kDefaultOverlap), this);
    Edit1->setGeometry(64, 320, 49, 20);
    Label5 = NewLabel(tr("mm（0～30）"), this, 120, 324);
    Label6 = NewLabel(tr("印刷部数"), this, 232, 324);
    Edit2 = new QLineEdit(QStringLiteral("1"), this);
    Edit2->setGeometry(288, 320, 57, 20);
    Label7 = NewLabel(tr("部"), this, 352, 324);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setGeometry(232, 352, 97, 28);
    Button2 = new QPushButton(tr("キャンセル"), this);
    Button2->setGeometry(336, 352, 97, 28);
    Button3 = new QPushButton(tr("プリンタの設定"), this);
    Button3->setGeometry(8, 352, 120, 28);

    Label4->setBuddy(Edit1);
    Label6->setBuddy(Edit2);
    Preview1->setAccessibleName(tr("分け方のプレビュー"));
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button3);
    setTabOrder(Button3, Button1);
    setTabOrder(Button1, Button2);
    SetDefaultButtons(Button1, Button2);
    PreferHalfWidthDigits(Edit1);
    PreferHalfWidthDigits(Edit2);

    // Connected after Edit1 has its initial text, so no planning runs during construction.
    connect(Edit1, &QLineEdit::textChanged, this, Guarded(this, &Tbunkatsuform::Edit1Change));
    // Open, the window always shows what OK would print.
    connect(&mainform_, &TMainform::NetChanged, this,
            Guarded(this, &Tbunkatsuform::MainformChange));
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &Tbunkatsuform::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &Tbunkatsuform::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &Tbunkatsuform::Button3Click));
}

// Returns no job and sets `problem` when no kind is selected or the net cannot be divided. Printer
// errors come out as exceptions, which the caller must expect.
std::optional<SheetJob> Tbunkatsuform::PlanJob(std::int32_t overlapMm, QString& problem)
{
    // The list counts from 0 and the catalogue from 1, so an index of -1 for no selection becomes
    // 0 and fails the range check.
    const std::int32_t kindIndex = mainform_.EnvelopeIndex() + 1;
    if (kindIndex < 1 || kindIndex > EnvelopeKindCount()) {
        problem = Translated("Warnings", kNoKind);
        return std::nullopt;
    }
    EnvelopeKind kind;
    GetEnvelopeKind(kindIndex, kind);
    TPrinter& printer = ChosenPrinter();
    const int paper = mainform_.PaperIndex();
    const int resolution = printer.LogPixelsY();
    const SheetPages pages = SheetAreas(printer, paper);
    const settings::NetOptions options = settings::ReadNetOptions();
    const PrinterParameters parameters = StoredPrinterParameters(resolution, options);
    const Layout layout = LayoutForFitCode(FitTest(GetPaperSize(paper), kind));
    std::optional<SheetJob> job = PlanSheetJob(kind.Width, kind.Height, layout, parameters,
                                               options.zip, options.zipColor, pages, overlapMm);
    if (!job)
        problem = QString::fromUtf8(kCannotTile);
    else
        job->address = PlanStoredAddress(kind, layout);
    return job;
}

// The copies are read from the settings on each call, while Edit1 is left alone and keeps the
// overlap typed last.
void Tbunkatsuform::FormShow()
{
    move(mainform_.Left() + 50, mainform_.Top() + 50);
    Edit2->setText(QString::number(settings::ReadCopies()));
    ShowSelection();
}

void Tbunkatsuform::MainformChange()
{
    if (isVisible())
        ShowSelection();
}

void Tbunkatsuform::changeEvent(QEvent* event)
{
    TToolDialog::changeEvent(event);
    // ActivationChange also arrives when the window loses activation; isActiveWindow lets only the
    // gain through. What changed while another window was in use is then picked up.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RunHandler([this] { ShowSelection(); });
}

void Tbunkatsuform::ShowSelection()
{
    EnvelopeKind kind;
    const std::int32_t kindIndex = mainform_.EnvelopeIndex() + 1;
    if (kindIndex >= 1 && kindIndex <= EnvelopeKindCount()) {
        GetEnvelopeKind(kindIndex, kind);
        Label1->setText(tr("封筒：%1（%2mm×%3mm）")
                            .arg(KindName(kind.Name))
                            .arg(kind.Width)
                            .arg(kind.Height));
    } else {
        Label1->setText(tr("封筒：なし"));
    }
    Label2->setText(tr("用紙：%1").arg(PaperDisplayName(mainform_.PaperIndex())));
    for (QLabel* label : {Label1, Label2})
        label->adjustSize();
    // Called directly: the overlap text has not changed, so no signal would start the new plan.
    Edit1Change();
}

void Tbunkatsuform::Edit1Change()
{
    const OverlapInput input = ParseOverlap(Edit1->text().toStdString());
    std::optional<SheetJob> job;
    QString problem;
    if (!input.overlap) {
        problem = Translated("Warnings", input.warning);
    } else {
        // This runs at each change of the text, so an error goes into the preview instead of
        // interrupting the typing.
        try {
            job = PlanJob(*input.overlap, problem);
        } catch (const std::exception& error) {
            // No printer: the preview says so; OK reports it in full.
            problem = ErrorText(error);
        }
    }
    if (job) {
        Label3->setText(tr("必要な用紙：%1枚（%2）")
                            .arg(job->plan.Count())
                            .arg(job->plan.orientation == SheetOrientation::Portrait
                                     ? tr("縦向き")
                                     : tr("横向き")));
    } else {
        Label3->setText(tr("必要な用紙：－"));
    }
    Label3->adjustSize();
    Preview1->SetJob(job, problem);
}

void Tbunkatsuform::Warn(const char* text, QWidget* focus)
{
    MessageBox(this, Translated("Warnings", text), tr("警告"), MB_OK | MB_ICONWARNING);
    if (focus != nullptr)
        focus->setFocus();
}

void Tbunkatsuform::Button1Click()
{
    // A second OK that arrives while a message box or the job is still open does nothing.
    if (running_)
        return;
    // Cleared however the job ends.
    const QScopedValueRollback<bool> running(running_, true);

    const OverlapInput overlap = ParseOverlap(Edit1->text().toStdString());
    if (!overlap.overlap) {
        Warn(overlap.warning, Edit1);
        return;
    }
    const CopiesInput copies = ParseCopies(Edit2->text().toStdString());
    if (!copies.copies) {
        Warn(copies.warning, Edit2);
        return;
    }
    // PlanJob checks this too, but testing it first gives the missing kind its own warning. After
    // it, a missing job can only mean that the net cannot be divided.
    const std::int32_t kindIndex = mainform_.EnvelopeIndex() + 1;
    if (kindIndex < 1 || kindIndex > EnvelopeKindCount()) {
        Warn(kNoKind, nullptr);
        return;
    }
    QString problem;
    const std::optional<SheetJob> job = PlanJob(*overlap.overlap, problem);
    if (!job) {
        Warn(kCannotTile, Edit1);
        return;
    }

    TPrinter& printer = ChosenPrinter();
    const int paper = mainform_.PaperIndex();
    const QPageSize page = PaperPageSize(paper);
    // The question comes up only for a paper the printer does not list. Declining closes the
    // dialog with nothing printed.
    if (const PaperSupport support = printer.Support(page);
        !support.listed && !AskPaperNotTaken(this, printer.Destination(), paper, support)) {
        close();
        return;
    }
    {
        const HourGlass hourglass;
        // Has to follow PlanJob, which leaves the printer in portrait; a landscape plan would
        // otherwise go onto portrait pages.
        SetPaper(printer, paper, job->plan.orientation);
        try {
            // One document per copy, one page per sheet.
            printer.BeginJob();
            // Three copies of a four-sheet plan make three documents of four pages each.
            for (std::int64_t copy = 1; copy <= *copies.copies; ++copy) {
                printer.BeginDoc();
                for (int sheet = 0; sheet < job->plan.Count(); ++sheet) {
                    // BeginDoc already provides the first page, so four sheets need three calls of
                    // NewPage.
                    if (sheet > 0)
                        printer.NewPage();
                    printer.Canvas().SetPenColor(clBlack);
                    PrintSheetPage(printer.Canvas(), *job, sheet);
                }
                printer.EndDoc();
            }
            printer.EndJob();
        } catch (...) {
            // Drops the unfinished job and passes the error on. The status text and close() below
            // are then skipped, so the dialog stays open.
            printer.Abort();
            throw;
        }
    }
    mainform_.StatusBar1->SetPanelText(
        2, DoneText(printer.ToFile(), printer.Destination(), *copies.copies));
    close();
}

void Tbunkatsuform::Button2Click() { close(); }

void Tbunkatsuform::Button3Click()
{
    mainform_.PrinterSetupDialog1.Execute(this);
    // Another printer or resolution can change the page areas and with them the number of sheets,
    // so the plan is made again, whichever way the setup dialog ended.
    Edit1Change();
}

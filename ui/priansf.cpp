/*
 * Turns the copies field, the paper and kind chosen in the main window and the stored settings
 * into a print job of the envelope net. Button1Click carries the job: it checks the input, asks
 * before printing a net that will be cut or misplaced, sends one document per copy and then leaves
 * the sent jobs to the watcher. The free functions word the questions, the status line and the
 * main window's hint. FitHintText follows the same geometry as the job but asks the queue about
 * the page without starting anything, so a change to how the job derives its bounds must be made
 * there too.
 */
#include "ui/priansf.h"

#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringList>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

#include "model/EnvUnit.h"
#include "model/NetGeometry.h"
#include "platform/ErrorReport.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/StrToInt.h"
#include "platform/UserTexts.h"
#include "render/AddressRenderer.h"
#include "render/PrinterRenderer.h"
#include "render/SheetRenderer.h"
#include "settings/Settings.h"
#include "ui/Controls.h"
#include "ui/PrinterChoice.h"
#include "ui/main.h"
#include "ui/Warnings.h"

namespace {

// The range of the arrows. ParseCopies shares the lower bound through its own test but not the
// upper one.
constexpr int kUpDownMin = 1;
constexpr int kUpDownMax = 999;

// A job of many copies shows its progress only once it has run this long,
// so a short job does not flash a window.
constexpr int kProgressDelayMs = 500;

// Warnings shared with other windows, translated where they are shown.
const char* const kNotWholeNumber = QT_TRANSLATE_NOOP("Warnings", "印刷枚数は整数で入力して下さい！");
// The answer to zero and to negative numbers, which parse as whole numbers but print nothing.
const char* const kBelowOne = QT_TRANSLATE_NOOP("Warnings", "印刷枚数は1枚以上で入力して下さい！");

// Both warnings point to the way that does print the whole net on this paper.
QString SheetsHint()
{
    // The context is named by hand because a free function has no tr of its own; it must stay
    // "Tpriansform" for the lookup to find the text.
    return QCoreApplication::translate(
        "Tpriansform", "「ファイル」→「分割印刷」なら、この用紙何枚かに分けて原寸で印刷できます。");
}

// Up and down arrows attached to an edit: each click reads the edit's
// number (the last position when it holds none), steps it within the range
// and writes it back. Typed text is not limited by the range.
class UpDown : public QWidget {
public:
    // The buddy is borrowed: the dialog is parent of both the edit and this widget, so neither
    // deletes the other.
    UpDown(QLineEdit* buddy, QWidget* parent) : QWidget(parent), buddy_(buddy)
    {
        // Tab reaches the pair as one stop and a click does not pull the focus out of the edit.
        // The two buttons take no focus themselves, so the arrow keys arrive at keyPressEvent
        // here.
        setFocusPolicy(Qt::TabFocus);
        auto* up = new QToolButton(this);
        auto* down = new QToolButton(this);
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        for (QToolButton* arrow : {up, down}) {
            arrow->setFocusPolicy(Qt::NoFocus);
            // Holding an arrow down repeats its clicked signal, and each repeat runs a whole Step.
            arrow->setAutoRepeat(true);
        }
        up->setObjectName(QStringLiteral("up"));
        down->setObjectName(QStringLiteral("down"));
        connect(up, &QToolButton::clicked, this, [this] { Step(1); });
        connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
        up_ = up;
        down_ = down;
    }

    // Clamps twice: the typed number first, then the result of the step. From "1500" a step down
    // therefore gives 998 (1500 becomes 999, then minus 1), and a step up stays at 999. From "0" a
    // step up gives 2, since 0 first becomes 1. Text that holds no number leaves position_ as it
    // was, so the step goes on from the last position.
    void Step(int delta)
    {
        if (const auto typed = TryStrToInt(HalfWidthNumber(buddy_->text().toStdString())))
            position_ = std::clamp<std::int32_t>(*typed, kUpDownMin, kUpDownMax);
        position_ = std::clamp(position_ + delta, kUpDownMin, kUpDownMax);
        buddy_->setText(QString::number(position_));
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // An odd height gives its spare pixel to the lower arrow: 21 splits into 10 and 11, with
        // no gap between them.
        const int half = height() / 2;
        up_->setGeometry(0, 0, width(), half);
        down_->setGeometry(0, half, width(), height() - half);
    }

    // Other keys go to the base class, which ignores them, so they travel on to the dialog and
    // Enter and Escape keep their meaning there.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Up)
            Step(1);
        else if (event->key() == Qt::Key_Down)
            Step(-1);
        else
            QWidget::keyPressEvent(event);
    }

private:
    QLineEdit* buddy_;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    // The start for a first step taken while the edit holds no number.
    std::int32_t position_ = 1;
};

}  // namespace

// Exactly one half of the result is set: the number with a null warning, or no number with a
// warning. "12" gives 12, "0" gives kBelowOne. The warning is the untranslated source text, which
// Warn looks up when it shows it.
CopiesInput ParseCopies(const std::string& text)
{
    const std::optional<std::int32_t> copies = TryStrToInt(HalfWidthNumber(text));
    if (!copies)
        return {std::nullopt, kNotWholeNumber};
    // No upper limit: the arrows stop at 999, typing does not.
    if (*copies < 1)
        return {std::nullopt, kBelowOne};
    return {copies, nullptr};
}

// The main window is held by reference and read on each showing and each job, so it must outlive
// the dialog.
Tpriansform::Tpriansform(TMainform& mainform)
    : TToolDialog(tr("印刷"), QSize(336, 92), mainform), mainform_(mainform)
{
    Label1 = NewLabel(tr("印刷枚数"), this, 16, 24);
    Edit1 = new QLineEdit(QStringLiteral("1"), this);
    Edit1->setGeometry(80, 16, 97, 20);
    PreferHalfWidthDigits(Edit1);
    UpDown1 = new UpDown(Edit1, this);
    UpDown1->setGeometry(177, 16, 15, 20);
    Label2 = NewLabel(tr("枚"), this, 200, 24);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setGeometry(8, 48, 97, 33);
    Button2 = new QPushButton(QStringLiteral("&CANCEL"), this);
    Button2->setGeometry(120, 48, 97, 33);
    Button3 = new QPushButton(tr("プリンタの設定"), this);
    Button3->setGeometry(232, 48, 97, 33);

    Label1->setBuddy(Edit1);
    UpDown1->setAccessibleName(tr("印刷枚数を増やす・減らす"));
    // Tab goes as the eye reads: the field, its arrows, then the buttons.
    setTabOrder(Edit1, UpDown1);
    setTabOrder(UpDown1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    SetDefaultButtons(Button1, Button2);
    // The first showing focuses OK, so Enter at once prints.
    Button1->setFocus();

    // Button1Click rethrows what goes wrong in a job, so the handlers are connected through
    // Guarded and not directly.
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &Tpriansform::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &Tpriansform::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &Tpriansform::Button3Click));
}

// The number of copies comes from the settings on each showing, so what was typed for the last job
// does not carry over.
void Tpriansform::FormShow()
{
    move(mainform_.Left() + 50, mainform_.Top() + 50);
    Edit1->setText(QString::number(settings::ReadCopies()));
}

// `text` must be one of the "Warnings" source texts. A null `focus` is for a warning that no field
// of this dialog can answer, such as a missing kind.
void Tpriansform::Warn(const char* text, QWidget* focus)
{
    MessageBox(this, Translated("Warnings", text), tr("警告"), MB_OK | MB_ICONWARNING);
    if (focus != nullptr)
        focus->setFocus();
}

// The early exits differ on purpose: wrong input returns with the dialog still open, so that it
// can be corrected, while a No to one of the questions closes it. No document is begun before the
// last question is answered.
void Tpriansform::Button1Click()
{
    // A second OK while a job runs (its progress window lets events through).
    if (running_)
        return;
    // Cleared however the job ends.
    const QScopedValueRollback<bool> running(running_, true);

    const CopiesInput input = ParseCopies(Edit1->text().toStdString());
    if (!input.copies) {
        Warn(input.warning, Edit1);
        return;
    }
    const std::int32_t copies = *input.copies;

    // Never draw from the sizes of no kind at all.
    const std::int32_t kindIndex = mainform_.EnvelopeIndex() + 1;
    // With nothing highlighted EnvelopeIndex gives -1, so kindIndex is 0 and the lower bound
    // catches it. The catalogue counts from 1, so its count is itself a valid index.
    if (kindIndex < 1 || kindIndex > EnvelopeKindCount()) {
        Warn(kNoKind, nullptr);
        return;
    }

    TPrinter& printer = ChosenPrinter();
    if (!printer.Available())
        mainform_.StatusBar1->SetPanelText(
            2, tr("プリンタがありません。「プリンタの設定」で「PDFファイルに保存」を選べます。"));
    const int resolution = printer.LogPixelsY();
    printer.Canvas().SetPenColor(clBlack);

    EnvelopeKind kind;
    GetEnvelopeKind(kindIndex, kind);
    const settings::NetOptions options = settings::ReadNetOptions();
    const PrinterParameters parameters = StoredPrinterParameters(resolution, options);
    const int paperIndex = mainform_.PaperIndex();
    const std::int32_t fitCode = FitTest(GetPaperSize(paperIndex), kind);

    // Code 3 is the one that asks. A Yes does not change the code: the same value picks the layout
    // below.
    if (fitCode == 3 && !Ask(tr("この用紙では正しく印刷できない可能性があります。\r\n%1\r\n印刷を続行しますか？")
                                    .arg(SheetsHint()))) {
        close();
        return;
    }

    // The page is the paper chosen in the main window, portrait, with the
    // device origin at the printable area's corner.
    printer.SetOrientation(poPortrait);
    const QPageSize page = PaperPageSize(paperIndex);
    // Asked before SetPageSize, so a No leaves the printer's page size as it was.
    if (const PaperSupport support = printer.Support(page);
        !support.listed && !AskPaperNotTaken(this, printer.Destination(), paperIndex, support)) {
        close();
        return;
    }
    printer.SetPageSize(page);

    const Layout layout = LayoutForFitCode(fitCode);
    // Read after the orientation and the page size are set, because the printable area belongs to
    // that page.
    const QRect printable = printer.Area().printable;
    // The box has inclusive edges, hence the minus 1: an area 4800 pixels wide runs from 0 to
    // 4799, and a net reaching pixel 4800 is over by one.
    const Overhang lost =
        OverhangOf(PrintedNetBounds(kind.Width, kind.Height, layout, parameters, options.zip),
                   {0, 0, printable.width() - 1, printable.height() - 1});
    if (lost.Any() && !Ask(OverhangText(lost, parameters.scale))) {
        close();
        return;
    }

    // Planned once, before the job begins: the copies share one plan, and an error in planning
    // leaves no started job to abort.
    const AddressDrawing address = PlanStoredAddress(kind, layout);
    std::int64_t printed = 0;
    {
        // This block bounds the wait cursor and the progress window: both are gone before the
        // status line is written and the dialog closes.
        const HourGlass hourglass;

        std::unique_ptr<QProgressDialog> progress;
        if (copies > 1) {
            progress = std::make_unique<QProgressDialog>(
                tr("印刷しています..."), tr("中止"), 0, copies, this);
            progress->setWindowTitle(tr("印刷"));
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(kProgressDelayMs);
            // The first value starts the clock for the minimum duration.
            progress->setValue(0);
        }

        try {
            printer.BeginJob();
            // A 64-bit counter, because the field has no upper limit: with copies at the 32-bit
            // maximum, a 32-bit counter would overflow on its last increment.
            for (std::int64_t copy = 1; copy <= copies; ++copy) {
                printer.BeginDoc();
                PrintAddressedNetPage(printer.Canvas(), kind, layout, parameters, options.zip,
                                      options.zipColor, address);
                printer.EndDoc();
                // Set after EndDoc has returned, so a copy that fails halfway is not counted.
                printed = copy;
                if (progress) {
                    // Stopping takes effect between copies: every document sent is whole.
                    progress->setLabelText(tr("印刷しています... (%1 / %2 枚)")
                                               .arg(copy)
                                               .arg(copies));
                    // For a modal progress dialog setValue also processes events. That is how a
                    // click on the stop button gets in, so wasCanceled is asked after it.
                    progress->setValue(static_cast<int>(copy));
                    if (progress->wasCanceled())
                        break;
                }
            }
            // Reached after a stop as well: stopped during copy 3 of 10, the job ends normally
            // with three documents sent, and the status line says 3.
            printer.EndJob();
        } catch (...) {
            // No half document or half file stays behind; the error goes on
            // to the report.
            printer.Abort();
            // Skips the status line, the watch and the close, so the dialog stays open for another
            // try, and the rollback clears running_.
            throw;
        }
    }
    mainform_.StatusBar1->SetPanelText(2, DoneText(printer.ToFile(), printer.Destination(), printed));
    // A job the print server stops or cancels after all is told, not left as sent.
    TMainform& mainform = mainform_;
    // The callback can come after this dialog has closed, so it holds the main window and not
    // `this`, and its message opens above the main window.
    watch_.Watch(printer, printer.Destination(), printer.SentJobs(), [&mainform](const QString& text) {
        mainform.StatusBar1->SetPanelText(2, text);
        MessageBox(&mainform, text, QCoreApplication::translate("Tpriansform", "警告"),
                   MB_OK | MB_ICONWARNING);
    });
    close();
}

// Whatever is not Yes counts as No. Yes is the default button, so Enter goes on with the job.
bool Tpriansform::Ask(const QString& text)
{
    return MessageBox(this, text, tr("警告"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON1) ==
           IDYES;
}

// The arguments are filled in by one call, so a printer name that itself contains something like
// "%2" is not taken for a place marker.
QString PaperNotTakenText(const QString& printer, int paperIndex, const PaperSupport& support)
{
    const QString paper = PaperDisplayName(paperIndex);
    if (!support.fallback.isEmpty())
        return QCoreApplication::translate("Tpriansform",
                                           "プリンタ「%1」は用紙 %2に対応していません。\r\n"
                                           "このまま送ると、プリンタの既定の用紙（%3）に印刷され、"
                                           "展開図がずれたり欠けたりします。\r\n"
                                           "印刷を続行しますか？")
            .arg(printer, paper, support.fallback);
    return QCoreApplication::translate("Tpriansform", "プリンタ「%1」は用紙 %2に対応していません。\r\n"
                          "別の大きさの用紙に印刷されるおそれがあります。\r\n"
                          "印刷を続行しますか？")
        .arg(printer, paper);
}

// The kind is tested before GetEnvelopeKind, and file output or a missing printer ends here before
// the queue is asked for anything. AreaFor answers for a given page, so the printer's own page
// size is not set.
QString FitHintText(TPrinter& printer, int paperIndex, int kindIndex)
{
    if (kindIndex < 1 || kindIndex > EnvelopeKindCount() || printer.ToFile() ||
        !printer.Available())
        return {};
    const QString queue = printer.Destination();
    const QPageSize page = PaperPageSize(paperIndex);
    const PaperSupport support = printer.Support(page);
    if (!support.listed)
        return QCoreApplication::translate("Tpriansform", "プリンタ「%1」は用紙 %2に対応していません。")
            .arg(queue, PaperDisplayName(paperIndex));

    EnvelopeKind kind;
    GetEnvelopeKind(kindIndex, kind);
    const PageArea area = printer.AreaFor(page);
    const settings::NetOptions options = settings::ReadNetOptions();
    const PrinterParameters parameters = StoredPrinterParameters(area.resolution, options);
    const Layout layout = LayoutForFitCode(FitTest(GetPaperSize(paperIndex), kind));
    const PixelBox net = PrintedNetBounds(kind.Width, kind.Height, layout, parameters, options.zip);
    const Overhang lost =
        OverhangOf(net, {0, 0, area.printable.width() - 1, area.printable.height() - 1});
    if (!lost.Any())
        return {};

    QStringList sides;
    std::int64_t most = 0;
    // Lists the sides that overhang but keeps a single figure, the largest. With left 12 and right
    // 30 pixels at 11.81 pixels per mm, the hint names both sides and says 2.5 mm.
    const auto side = [&](const char* name, std::int64_t pixels) {
        if (pixels > 0)
            sides << QCoreApplication::translate("Tpriansform", name);
        most = std::max(most, pixels);
    };
    // These names find their translations through the marks on the same texts in OverhangText;
    // change them in both places.
    side("左", lost.left);
    side("上", lost.top);
    side("右", lost.right);
    side("下", lost.bottom);
    // Borderless, the printable area is the sheet, with the net where it is on it.
    const bool borderlessHelps =
        support.borderless && !printer.Borderless() &&
        !OverhangOf(net, {0, 0, area.paper.width() - 1, area.paper.height() - 1}).Any();
    // Borderless printing is advised when the queue offers it, it is not on yet and the whole net
    // lies on the sheet; otherwise the advice is to print in parts.
    return QCoreApplication::translate(
               "Tpriansform", "プリンタ「%1」では展開図が印刷できる範囲から%2に %3 mm はみ出します。%4")
        .arg(queue, sides.join(QCoreApplication::translate("Tpriansform", "・")))
        .arg(static_cast<double>(most) / parameters.scale, 0, 'f', 1)
        .arg(borderlessHelps
                 ? QCoreApplication::translate(
                       "Tpriansform", "「プリンタの設定」でフチなし印刷を選ぶか、分割印刷を使って下さい。")
                 : QCoreApplication::translate("Tpriansform", "分割印刷を使って下さい。"));
}

// Takes its parent as an argument, so a caller other than the print dialog can ask the same
// question.
bool AskPaperNotTaken(QWidget* parent, const QString& printer, int paperIndex,
                      const PaperSupport& support)
{
    return MessageBox(parent, PaperNotTakenText(printer, paperIndex, support),
                      QCoreApplication::translate("Tpriansform", "警告"),
                      MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON1) == IDYES;
}

// Gives each overhanging side its own figure, unlike the hint. With left 12 and bottom 24 pixels
// at 11.81 pixels per mm, the list reads 1.0 mm and 2.0 mm. `scale` is a divisor and must not be
// zero.
QString OverhangText(const Overhang& lost, float scale)
{
    QStringList sides;
    const auto side = [&](const char* name, std::int64_t pixels) {
        if (pixels > 0)
            sides << QStringLiteral("%1 %2 mm")
                         .arg(QCoreApplication::translate("Tpriansform", name))
                         .arg(static_cast<double>(pixels) / scale, 0, 'f', 1);
    };
    side(QT_TRANSLATE_NOOP("Tpriansform", "左"), lost.left);
    side(QT_TRANSLATE_NOOP("Tpriansform", "上"), lost.top);
    side(QT_TRANSLATE_NOOP("Tpriansform", "右"), lost.right);
    side(QT_TRANSLATE_NOOP("Tpriansform", "下"), lost.bottom);
    return QCoreApplication::translate("Tpriansform", "封筒の展開図がプリンタの印刷できる範囲からはみ出します（%1）。\r\n"
                          "はみ出した部分は印刷されません。\r\n"
                          "%2\r\n"
                          "印刷を続行しますか？")
        .arg(sides.join(QCoreApplication::translate("Tpriansform", "、")), SheetsHint());
}

// `copies` is the number finished, which is lower than the number asked for after a stop.
QString DoneText(bool toFile, const QString& destination, std::int64_t copies)
{
    if (toFile)
        return QCoreApplication::translate("Tpriansform", "PDFファイル「%1」に %2 部を保存しました。").arg(destination).arg(copies);
    return QCoreApplication::translate("Tpriansform", "プリンタ「%1」に %2 部を送りました。").arg(destination).arg(copies);
}

void Tpriansform::Button2Click() { close(); }

// Opens above this dialog. Nothing is taken over here, because Button1Click asks for the chosen
// printer afresh.
void Tpriansform::Button3Click() { mainform_.PrinterSetupDialog1.Execute(this); }

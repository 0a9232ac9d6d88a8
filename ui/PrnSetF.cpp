/*
 * Lets the user choose where a QPrinter sends its output and at what resolution. The constructor
 * loads the controls from the printer, and ComboBox1Change then refreshes what depends on the
 * destination: the file name field, the description, the resolutions and the borderless box.
 * Button1Click checks the file name before it writes anything, so a refused name leaves the
 * printer as it was. The borderless choice goes to the application's Printer() object, not to the
 * QPrinter.
 */
#include "ui/PrnSetF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "platform/CupsQueue.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "ui/Controls.h"

namespace {

// Resolutions offered for a PDF file, which takes any.
constexpr int kPdfResolutions[] = {300, 600, 1200};

QString DefaultPdfName() { return QDir::home().filePath(QStringLiteral("Foldwise.pdf")); }

}  // namespace

// "Plan.PDF" is returned unchanged, while "plan.txt" becomes "plan.txt.pdf". An empty name would
// become ".pdf", so both callers test for empty text first.
QString WithPdfSuffix(const QString& name)
{
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return name;
    return name + QStringLiteral(".pdf");
}

TPrnSetForm::TPrnSetForm(QPrinter& printer, int paperIndex, QWidget* opener)
    : QDialog(opener), printer_(printer), paperIndex_(paperIndex)
{
    setWindowTitle(tr("プリンタの設定"));
    setFont(DesignFont());
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    ComboBox1 = new QComboBox(this);
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        // The raw queue name is kept as the entry's data because the default printer's shown text
        // carries a suffix; lookups and setPrinterName go by the data.
        ComboBox1->addItem(name == defaultName ? tr("%1（既定のプリンタ）").arg(name)
                                               : name,
                           name);
    }
    // Must stay the last entry, since PdfChosen compares positions. It carries no data, unlike the
    // queues.
    ComboBox1->addItem(tr("PDFファイルに保存"));
    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    Edit1 = new QLineEdit(this);
    Button3 = new QPushButton(tr("参照(&B)..."), this);
    Label4 = new QLabel(tr("%1、縦　（用紙はメインウィンドウで選びます）")
                            .arg(PaperDisplayName(paperIndex_)),
                        this);
    CheckBox1 = new QCheckBox(tr("フチなしで印刷する(&L)"), this);
    ComboBox2 = new QComboBox(this);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button2 = new QPushButton(tr("キャンセル"), this);
    Button1->setDefault(true);

    auto* grid = new QGridLayout;
    auto* label1 = new QLabel(tr("プリンタ(&N)："), this);
    label1->setBuddy(ComboBox1);
    grid->addWidget(label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1, 1, 2);
    grid->addWidget(Label2, 1, 1, 1, 2);
    auto* label3 = new QLabel(tr("ファイル名(&F)："), this);
    label3->setBuddy(Edit1);
    grid->addWidget(label3, 2, 0);
    grid->addWidget(Edit1, 2, 1);
    grid->addWidget(Button3, 2, 2);
    grid->addWidget(new QLabel(tr("用紙："), this), 3, 0);
    grid->addWidget(Label4, 3, 1, 1, 2);
    grid->addWidget(CheckBox1, 4, 1, 1, 2);
    auto* label5 = new QLabel(tr("解像度(&R)："), this);
    label5->setBuddy(ComboBox2);
    grid->addWidget(label5, 5, 0);
    grid->addWidget(ComboBox2, 5, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    // The printer's current choice; a printer that is gone gives the default.
    int chosen = ComboBox1->count() - 1;
    // PDF format alone is not enough: without a file name the printer is treated as a queue. If
    // neither its own queue nor the default one is listed, the PDF entry stays chosen.
    const bool toFile =
        printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty();
    if (!toFile) {
        int index = ComboBox1->findData(printer_.printerName());
        if (index < 0)
            index = ComboBox1->findData(defaultName);
        if (index >= 0)
            chosen = index;
    }
    Edit1->setText(printer_.outputFileName().isEmpty() ? DefaultPdfName()
                                                         : printer_.outputFileName());
    ComboBox1->setCurrentIndex(chosen);
    CheckBox1->setChecked(Printer().Borderless());
    // Called by hand because the signals are not connected yet. The printer's resolution is
    // restored after it, since FillResolutions prefers the queue's own: with a queue default of
    // 600 and the printer at 300, the list first stands at 600, then moves to 300 if that is
    // offered.
    ComboBox1Change();
    const int resolution = ComboBox2->findData(printer_.resolution());
    if (resolution >= 0)
        ComboBox2->setCurrentIndex(resolution);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // The activated signal comes from the user, not from setCurrentIndex, so the selections
    // FillResolutions makes do not count as a pick.
    connect(ComboBox2, &QComboBox::activated, this, [this] { resolutionPicked_ = true; });
    connect(Button3, &QPushButton::clicked, this, &TPrnSetForm::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &TPrnSetForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TPrnSetForm::Button2Click);
}

bool TPrnSetForm::PdfChosen() const { return ComboBox1->currentIndex() == ComboBox1->count() - 1; }

void TPrnSetForm::ComboBox1Change()
{
    const bool pdf = PdfChosen();
    Edit1->setEnabled(pdf);
    Button3->setEnabled(pdf);
    if (pdf) {
        Label2->setText(tr("印刷する代わりに、PDFファイルを作ります。"));
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(ComboBox1->currentData().toString());
        QStringList about;
        if (!info.description().isEmpty())
            about << info.description();
        if (!info.location().isEmpty())
            about << tr("場所：%1").arg(info.location());
        Label2->setText(about.join(tr("　")));
    }
    FillResolutions();
    ShowBorderless();
}

void TPrnSetForm::ShowBorderless()
{
    bool offered = false;
    if (!PdfChosen()) {
        const cups::QueueInfo queue =
            cups::LookUpQueue(ComboBox1->currentData().toString().toStdString());
        // The size is passed in hundredths of a millimetre: A4, 210 by 297 mm, becomes 21000 by
        // 29700.
        const QSizeF mm = PaperPageSize(paperIndex_).size(QPageSize::Millimeter);
        offered = cups::FindPaper(queue.media, static_cast<int>(std::lround(mm.width() * 100)),
                                  static_cast<int>(std::lround(mm.height() * 100)))
                      .borderless.has_value();
    }
    // Hiding the box does not clear its tick, so the choice comes back with the next queue that
    // offers it.
    CheckBox1->setVisible(offered);
}

void TPrnSetForm::FillResolutions()
{
    // The user's pick stays; otherwise a queue's own resolution.
    int kept = ComboBox2->currentData().isValid() ? ComboBox2->currentData().toInt()
                                                  : printer_.resolution();
    // 0 stands for no resolution of its own, as for the PDF entry; the previous one is then kept.
    const int own =
        PdfChosen() ? 0
                    : cups::LookUpQueue(ComboBox1->currentData().toString().toStdString())
                          .defaultResolution;
    if (!resolutionPicked_ && own > 0)
        kept = own;
    // The previous value must be read before this, as clearing the list drops its current data.
    ComboBox2->clear();
    QList<int> resolutions;
    if (PdfChosen()) {
        resolutions = QList<int>(std::begin(kPdfResolutions), std::end(kPdfResolutions));
    } else {
        resolutions =
            QPrinterInfo::printerInfo(ComboBox1->currentData().toString()).supportedResolutions();
        // A driverless queue's description names its resolution in its print
        // qualities, where Qt does not look.
        if (own > 0)
            resolutions << own;
    }
    std::sort(resolutions.begin(), resolutions.end());
    // unique removes equal neighbours only, hence the sort. Supported 600 and 300 with an own 600
    // end as 300, 600.
    resolutions.erase(std::unique(resolutions.begin(), resolutions.end()), resolutions.end());
    for (int dpi : resolutions)
        if (dpi >= 3)   // below 3 dpi the fold lines' period is no pixel at all
            ComboBox2->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
    // If the kept value is not offered, the last and so highest resolution is taken: 400 against
    // 300, 600 and 1200 gives 1200.
    const int index = ComboBox2->findData(kept);
    if (index >= 0)
        ComboBox2->setCurrentIndex(index);
    else if (ComboBox2->count() > 0)
        ComboBox2->setCurrentIndex(ComboBox2->count() - 1);
    ComboBox2->setEnabled(ComboBox2->count() > 1);
}

void TPrnSetForm::Button3Click()
{
    const QString name = QFileDialog::getSaveFileName(
        this, tr("PDFファイルに保存"), Edit1->text(),
        tr("PDFファイル (*.pdf)"));
    if (!name.isEmpty())
        Edit1->setText(WithPdfSuffix(name));
}

void TPrnSetForm::Button1Click()
{
    if (PdfChosen()) {
        QString typed = Edit1->text().trimmed();
        if (typed.isEmpty()) {
            MessageBox(this, tr("PDFファイルの名前を入力して下さい！"), tr("警告"), MB_OK | MB_ICONWARNING);
            Edit1->setFocus();
            return;
        }
        typed = WithPdfSuffix(typed);
        // A bare name is saved in the home folder, not wherever the program started.
        const QFileInfo file(QDir::home(), typed);
        // The file itself need not exist, but its folder must. "net" resolves to net.pdf in the
        // home folder, whereas an absolute path keeps its own folder.
        if (!file.absoluteDir().exists()) {
            MessageBox(this,
                       tr("フォルダ「%1」が見つかりません！")
                           .arg(QDir::toNativeSeparators(file.absolutePath())),
                       tr("警告"), MB_OK | MB_ICONWARNING);
            Edit1->setFocus();
            return;
        }
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(file.absoluteFilePath());
    } else {
        // A file name left here would keep the output going to a file instead of the queue.
        printer_.setOutputFileName(QString());
        printer_.setOutputFormat(QPrinter::NativeFormat);
        printer_.setPrinterName(ComboBox1->currentData().toString());
    }
    // With no resolutions listed there is no current data, and the printer keeps the one it had.
    if (ComboBox2->currentData().isValid())
        printer_.setResolution(ComboBox2->currentData().toInt());
    // Written for a PDF file too, as false, so that an earlier choice does not linger. The
    // visibility test drops a tick left in the hidden box.
    Printer().SetBorderless(!PdfChosen() && CheckBox1->isVisibleTo(this) && CheckBox1->isChecked());
    accept();
}

void TPrnSetForm::Button2Click() { reject(); }

bool ExecutePrnSetForm(QPrinter& printer, int paperIndex, QWidget* opener)
{
    TPrnSetForm form(printer, paperIndex, opener);
    return form.exec() == QDialog::Accepted;
}

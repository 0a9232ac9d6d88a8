/*
 * Collects the export choices for one envelope kind and writes its drawing to a file.
 * ExecuteExportForm turns away a missing selection, then runs a new dialog for each export. The
 * constructor copies the kind, the paper index and the print offsets, so the choices describe the
 * state at opening. Button1Click asks for a file name, has Options() turn the widgets into drawing
 * options, writes the file, reports it in the main window's status bar and closes the dialog.
 */
#include "ui/ExportF.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Colors.h"
#include "platform/ErrorReport.h"
#include "platform/Modal.h"
#include "platform/UserTexts.h"
#include "render/AddressRenderer.h"
#include "render/ExportFile.h"
#include "settings/Settings.h"
#include "ui/Controls.h"
#include "ui/main.h"
#include "ui/ModelTexts.h"
#include "ui/Warnings.h"

namespace {

// In the order of the paper index that GetPaperSize also takes, so the name shown and the size
// used agree.
const char* const kPaperNames[] = {"A3", "B4", "A4", "B5"};

const char* PaperName(std::int32_t index)
{
    // An index outside the table shows as entry 2, A4.
    return index >= 0 && index < 4 ? kPaperNames[index] : kPaperNames[2];
}

// Where the save dialog starts: the folder of the last export while it is
// there, else the home folder.
QDir StartFolder()
{
    const QString last = QString::fromStdString(settings::ReadExportFolder());
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return QDir(last);
    return QDir::home();
}

bool KindSelected(const TMainform& mainform)
{
    // The main window counts from 0 and the kinds from 1: index 0 is kind 1, while -1 becomes 0
    // and fails the test.
    const std::int32_t index = mainform.EnvelopeIndex() + 1;
    return index >= 1 && index <= EnvelopeKindCount();
}

}  // namespace

TExportForm::TExportForm(TMainform& mainform)
    : QDialog(&mainform, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint),
      mainform_(mainform), paperIndex_(mainform.PaperIndex())
{
    setWindowTitle(tr("エクスポート"));
    setFont(DesignFont());
    GetEnvelopeKind(mainform.EnvelopeIndex() + 1, kind_);
    // Read once, so the offsets named in CheckBox2's text are the very ones that Options() passes
    // on.
    const settings::NetOptions options = settings::ReadNetOptions();
    offsetX_ = options.offsetX;
    offsetY_ = options.offsetY;

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);   // as large as its texts, no larger
    Label1 = new QLabel(tr("%1　(%2mm×%3mm)、用紙 %4")
                            .arg(KindName(kind_.Name))
                            .arg(kind_.Width)
                            .arg(kind_.Height)
                            .arg(QString::fromLatin1(PaperName(paperIndex_))),
                        this);
    layout->addWidget(Label1);

    auto* foldBox = new QGroupBox(tr("折り目線"), this);
    auto* foldLayout = new QVBoxLayout(foldBox);
    // Radio buttons exclude each other within one parent. The two group boxes thus keep the fold
    // choice and the page choice independent.
    RadioButton1 = new QRadioButton(tr("破線 (印刷と同じ)"), foldBox);
    RadioButton2 = new QRadioButton(tr("実線 (スジ入れ用)"), foldBox);
    RadioButton1->setChecked(true);
    foldLayout->addWidget(RadioButton1);
    foldLayout->addWidget(RadioButton2);
    layout->addWidget(foldBox);

    CheckBox1 = new QCheckBox(tr("郵便番号枠を入れる。"), this);
    CheckBox1->setChecked(options.zip);
    layout->addWidget(CheckBox1);
    CheckBox2 = new QCheckBox(
        tr("印刷位置調整 (横 %1mm、縦 %2mm) を反映する。").arg(offsetX_).arg(offsetY_),
        this);
    layout->addWidget(CheckBox2);

    auto* pageBox = new QGroupBox(tr("ページの大きさ (SVG・PDF)"), this);
    auto* pageLayout = new QVBoxLayout(pageBox);
    RadioButton3 = new QRadioButton(tr("展開図の大きさ"), pageBox);
    RadioButton4 = new QRadioButton(
        tr("用紙の大きさ (%1)").arg(QString::fromLatin1(PaperName(paperIndex_))), pageBox);
    // Checked before toggled is connected, so no signal sets the margin box; it starts enabled,
    // which matches this choice.
    RadioButton3->setChecked(true);
    pageLayout->addWidget(RadioButton3);
    auto* marginLayout = new QHBoxLayout;
    auto* marginLabel = new QLabel(tr("余白(&M):"), pageBox);
    SpinBox1 = new QDoubleSpinBox(pageBox);
    // The cast comes before the division, so that a limit that is not a whole number of
    // millimetres keeps its fraction.
    SpinBox1->setRange(0, static_cast<double>(kLargestMargin) / kUnitsPerMm);
    SpinBox1->setDecimals(1);
    SpinBox1->setSuffix(QStringLiteral(" mm"));
    SpinBox1->setValue(static_cast<double>(kDefaultMargin) / kUnitsPerMm);
    marginLabel->setBuddy(SpinBox1);
    marginLayout->addSpacing(20);
    marginLayout->addWidget(marginLabel);
    marginLayout->addWidget(SpinBox1);
    marginLayout->addStretch();
    pageLayout->addLayout(marginLayout);
    pageLayout->addWidget(RadioButton4);
    layout->addWidget(pageBox);

    auto* buttons = new QDialogButtonBox(this);
    Button1 = buttons->addButton(tr("保存(&S)..."), QDialogButtonBox::AcceptRole);
    Button2 = buttons->addButton(tr("キャンセル"), QDialogButtonBox::RejectRole);
    Button1->setDefault(true);
    layout->addWidget(buttons);
    // A sheet is the page as it is: the margin is for the net's own size.
    connect(RadioButton3, &QRadioButton::toggled, SpinBox1, &QWidget::setEnabled);
    // Tab as the eye reads: the margin lies between the two page sizes.
    setTabOrder(RadioButton3, SpinBox1);
    // Has to follow the call above, which puts the margin box in its place in the chain.
    setTabOrder(SpinBox1, RadioButton4);
    // The buttons' own clicks are used, not the box's accepted signal, so Button1Click alone
    // decides whether saving closes the dialog.
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TExportForm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TExportForm::Button2Click));
}

// Reads the widgets anew at each call and changes nothing. The margin is rounded because a double
// may hold 12.3 as slightly less: times 10, llround gives 123 tenths, where cutting off would give
// 122.
ExportOptions TExportForm::Options() const
{
    ExportOptions options;
    options.width = kind_.Width;
    options.height = kind_.Height;
    const PaperSize paper = GetPaperSize(paperIndex_);
    // The paper decides the layout even when the page takes the net's size; RadioButton4 only
    // decides whether the paper is also the page.
    options.layout = LayoutForFitCode(FitTest(paper, kind_));
    options.fold = RadioButton2->isChecked() ? FoldStyle::Score : FoldStyle::Dashed;
    options.frame = CheckBox1->isChecked();
    options.offset = CheckBox2->isChecked();
    options.offsetX = offsetX_;
    options.offsetY = offsetY_;
    if (RadioButton4->isChecked())
        options.paper = paper;
    // Tenths of a millimetre, as the box shows them.
    options.margin = std::llround(SpinBox1->value() * 10) * (kUnitsPerMm / 10);
    // The address, when it is printed, goes along as outlines.
    options.address = AddressExportPaths(PlanStoredAddress(kind_, options.layout));
    return options;
}

void TExportForm::Button1Click()
{
    // Never draw from the sizes of no kind at all.
    if (kind_.Width <= 0 || kind_.Height <= 0) {
        MessageBox(this, Translated("Warnings", kNoKind), tr("警告"), MB_OK | MB_ICONWARNING);
        return;
    }
    // Goes in as the proposed path and comes back as the chosen one.
    std::string fileName =
        StartFolder().filePath(QString::fromStdString(ProposedFileName(kind_.Name))).toStdString();
    const std::vector<std::string> filters = {tr("SVG ファイル (*.svg)").toStdString(),
                                              tr("PDF ファイル (*.pdf)").toStdString(),
                                              tr("DXF ファイル (*.dxf)").toStdString()};
    // Cancelling the file choice returns to this dialog with the choices intact.
    if (!ExecuteSaveDialog(this, tr("エクスポート").toStdString(), filters, fileName))
        return;
    // The name decides the format, not the filter chosen in the save dialog, so it is checked
    // before anything is drawn.
    if (!FormatForFileName(fileName)) {
        MessageBox(this, Translated("Warnings", kUnknownFileType), tr("警告"), MB_OK | MB_ICONWARNING);
        return;
    }
    // The frame's colour as it prints; a failure goes to the error report
    // and the dialog stays open for another try.
    const Rgb frame = ColorToRGB(settings::ReadNetOptions().zipColor);
    // An exception here leaves the handler, so the status text, accept() and the folder update
    // happen only after a successful write.
    WriteExportFile(fileName, MakeExportDrawing(Options()), ColoursWithFrame(frame), kind_.Name);
    const QFileInfo written(QString::fromStdString(fileName));
    // Panels count from 0, so this is the third one.
    mainform_.StatusBar1->SetPanelText(
        2, tr("ファイル「%1」に書き出しました。")
               .arg(QDir::toNativeSeparators(written.absoluteFilePath())));
    // Before the folder is stored: the file is already written, so an error in the settings must
    // not keep the dialog open. accept() only hides the dialog and ends exec() once the handler
    // returns, so the locals stay valid.
    accept();
    settings::WriteExportFolder(written.absolutePath().toStdString());
}

void TExportForm::Button2Click() { reject(); }

void ExecuteExportForm(TMainform& mainform)
{
    // Checked before the form is built, since its constructor reads the selected kind straight
    // away.
    if (!KindSelected(mainform)) {
        MessageBox(&mainform, Translated("Warnings", kNoKind), TExportForm::tr("警告"),
                   MB_OK | MB_ICONWARNING);
        return;
    }
    // A local object, so the choices start from their defaults and the settings at each opening;
    // exec() returns when it closes.
    TExportForm form(mainform);
    form.exec();
}

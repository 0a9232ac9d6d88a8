#include "ui/ExportF.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "platform/Colors.h"
#include "platform/ErrorReport.h"
#include "platform/Modal.h"
#include "render/ExportFile.h"
#include "settings/Settings.h"
#include "ui/Controls.h"
#include "ui/main.h"

namespace {

const char* const kNoKind = "封筒種類を選択して下さい！";
const char* const kPaperNames[] = {"A3", "B4", "A4", "B5"};

const char* PaperName(std::int32_t index)
{
    return index >= 0 && index < 4 ? kPaperNames[index] : kPaperNames[2];
}

bool KindSelected(const TMainform& mainform)
{
    const std::int32_t index = mainform.EnvelopeIndex() + 1;
    return index >= 1 && index <= EnvelopeKindCount();
}

}  // namespace

TExportForm::TExportForm(TMainform& mainform)
    : QDialog(&mainform), mainform_(mainform), paperIndex_(mainform.PaperIndex())
{
    setWindowTitle(QStringLiteral("エクスポート"));
    setFont(DesignFont());
    GetEnvelopeKind(mainform.EnvelopeIndex() + 1, kind_);
    const settings::NetOptions options = settings::ReadNetOptions();
    offsetX_ = options.offsetX;
    offsetY_ = options.offsetY;

    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("%1　(%2mm×%3mm)、用紙 %4")
                            .arg(QString::fromStdString(kind_.Name))
                            .arg(kind_.Width)
                            .arg(kind_.Height)
                            .arg(QString::fromLatin1(PaperName(paperIndex_))),
                        this);
    layout->addWidget(Label1);

    auto* foldBox = new QGroupBox(QStringLiteral("折り目線"), this);
    auto* foldLayout = new QVBoxLayout(foldBox);
    RadioButton1 = new QRadioButton(QStringLiteral("波線 (印刷と同じ)"), foldBox);
    RadioButton2 = new QRadioButton(QStringLiteral("実線 (スジ入れ用)"), foldBox);
    RadioButton1->setChecked(true);
    foldLayout->addWidget(RadioButton1);
    foldLayout->addWidget(RadioButton2);
    layout->addWidget(foldBox);

    CheckBox1 = new QCheckBox(QStringLiteral("郵便番号枠を入れる。"), this);
    CheckBox1->setChecked(options.zip);
    layout->addWidget(CheckBox1);
    CheckBox2 = new QCheckBox(
        QStringLiteral("印刷位置調整 (横 %1mm、縦 %2mm) を反映する。").arg(offsetX_).arg(offsetY_),
        this);
    layout->addWidget(CheckBox2);

    auto* pageBox = new QGroupBox(QStringLiteral("ページの大きさ (SVG・PDF)"), this);
    auto* pageLayout = new QVBoxLayout(pageBox);
    RadioButton3 = new QRadioButton(QStringLiteral("展開図の大きさ"), pageBox);
    RadioButton4 = new QRadioButton(
        QStringLiteral("用紙の大きさ (%1)").arg(QString::fromLatin1(PaperName(paperIndex_))), pageBox);
    RadioButton3->setChecked(true);
    pageLayout->addWidget(RadioButton3);
    pageLayout->addWidget(RadioButton4);
    layout->addWidget(pageBox);

    auto* buttons = new QDialogButtonBox(this);
    Button1 = buttons->addButton(QStringLiteral("保存(&S)..."), QDialogButtonBox::AcceptRole);
    Button2 = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    Button1->setDefault(true);
    layout->addWidget(buttons);
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TExportForm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TExportForm::Button2Click));
}

ExportOptions TExportForm::Options() const
{
    ExportOptions options;
    options.width = kind_.Width;
    options.height = kind_.Height;
    const PaperSize paper = GetPaperSize(paperIndex_);
    options.layout = LayoutForFitCode(FitTest(paper, kind_));
    options.fold = RadioButton2->isChecked() ? FoldStyle::Score : FoldStyle::Dashed;
    options.frame = CheckBox1->isChecked();
    options.offset = CheckBox2->isChecked();
    options.offsetX = offsetX_;
    options.offsetY = offsetY_;
    if (RadioButton4->isChecked())
        options.paper = paper;
    return options;
}

void TExportForm::Button1Click()
{
    // Never draw from the sizes of no kind at all.
    if (kind_.Width <= 0 || kind_.Height <= 0) {
        MessageBox(this, kNoKind, "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    std::string fileName = QDir::home().filePath(QString::fromStdString(kind_.Name + ".svg")).toStdString();
    const std::vector<std::string> filters = {"SVG ファイル (*.svg)", "PDF ファイル (*.pdf)",
                                              "DXF ファイル (*.dxf)"};
    if (!ExecuteSaveDialog(this, "エクスポート", filters, fileName))
        return;
    if (!FormatForFileName(fileName)) {
        MessageBox(this, kUnknownFileType, "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    // The frame's colour as it prints; a failure goes to the error report
    // and the dialog stays open for another try.
    const Rgb frame = ColorToRGB(settings::ReadNetOptions().zipColor);
    WriteExportFile(fileName, MakeExportDrawing(Options()), ColoursWithFrame(frame), kind_.Name);
    accept();
}

void TExportForm::Button2Click() { reject(); }

void ExecuteExportForm(TMainform& mainform)
{
    if (!KindSelected(mainform)) {
        MessageBox(&mainform, kNoKind, "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    TExportForm form(mainform);
    form.exec();
}

#include "ui/Opf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStringList>

#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Translations.h"
#include "settings/Settings.h"
#include "ui/Controls.h"
#include "ui/FrameStyle.h"
#include "ui/main.h"

namespace {

// The item of the language list for a stored value: a value the list lacks
// follows the desktop, as start-up reads it.
int LanguageItem(std::int32_t stored)
{
    return stored == kLanguageJapanese || stored == kLanguageEnglish ? stored : kLanguageAuto;
}

}  // namespace

TColorSwatch::TColorSwatch(TColor colour, QWidget* parent) : QLabel(parent), colour_(colour) {}

void TColorSwatch::SetColor(TColor colour)
{
    colour_ = colour;
    update();
}

void TColorSwatch::paintEvent(QPaintEvent* event)
{
    // The colour that will print, whatever the desktop's theme.
    const Rgb rgb = NetColorToRGB(colour_);
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(rgb.red, rgb.green, rgb.blue));
}

TOpForm::TOpForm(TMainform& mainform)
    : TToolDialog(tr("オプション"), QSize(219, 388), mainform), mainform_(mainform)
{
    GroupBox2 = new QGroupBox(tr("郵便番号枠"), this);
    GroupBox2->setGeometry(8, 8, 201, 81);
    PutCaptionOnFrame(GroupBox2);
    CheckBox1 = new QCheckBox(tr("封筒に郵便番号枠を印刷する。"), GroupBox2);
    CheckBox1->setGeometry(8, 16, 185, 17);
    Button4 = new QPushButton(tr("色"), GroupBox2);
    Button4->setGeometry(32, 40, 75, 25);
    Label2 = new TColorSwatch(clRed, GroupBox2);
    Label2->setGeometry(128, 45, 57, 20);

    GroupBox1 = new QGroupBox(tr("折り目線"), this);
    GroupBox1->setGeometry(8, 104, 201, 81);
    PutCaptionOnFrame(GroupBox1);
    CheckBox2 = new QCheckBox(tr("折り目用波線を印刷する。"), GroupBox1);
    CheckBox2->setGeometry(8, 16, 161, 17);
    Button3 = new QPushButton(tr("色"), GroupBox1);
    Button3->setGeometry(32, 40, 75, 25);
    Label1 = new TColorSwatch(clBtnText, GroupBox1);
    Label1->setGeometry(128, 45, 57, 20);

    // How the net looks on paper, beside the fold lines' look: the width is
    // the same for every printer and the PDF file, and the preview keeps
    // its one-pixel lines.
    GroupBox3 = new QGroupBox(tr("印刷する線の太さ"), this);
    GroupBox3->setGeometry(8, 200, 201, 49);
    PutCaptionOnFrame(GroupBox3);
    ComboBox1 = new QComboBox(GroupBox3);
    ComboBox1->setGeometry(8, 18, 185, 22);
    for (const std::int32_t width : settings::kLineWidths)
        ComboBox1->addItem(width == 0 ? tr("プリンタの最も細い線")
                                      : QStringLiteral("%1 mm").arg(width / 100.0, 0, 'f', 1),
                           width);

    // Read at start-up only: the windows are built in one language.
    GroupBox4 = new QGroupBox(tr("表示言語"), this);
    GroupBox4->setGeometry(8, 264, 201, 71);
    PutCaptionOnFrame(GroupBox4);
    ComboBox2 = new QComboBox(GroupBox4);
    ComboBox2->addItems({tr("自動"), tr("日本語"), QStringLiteral("English")});
    ComboBox2->setGeometry(8, 18, 185, 22);
    Label3 = new QLabel(tr("次に起動したときから変わります。"), GroupBox4);
    Label3->setGeometry(8, 46, 185, 17);

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setGeometry(24, 350, 75, 25);
    Button2 = new QPushButton(QStringLiteral("&CANCEL"), this);
    Button2->setGeometry(120, 350, 75, 25);

    // Top to bottom: the postal-code group, the fold-line group, the line
    // width, the language, the buttons.
    setTabOrder(CheckBox1, Button4);
    setTabOrder(Button4, CheckBox2);
    setTabOrder(CheckBox2, Button3);
    setTabOrder(Button3, ComboBox1);
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Button1);
    setTabOrder(Button1, Button2);
    Button4->setAccessibleName(tr("郵便番号枠の色"));
    Button3->setAccessibleName(tr("折り目線の色"));
    ComboBox1->setAccessibleName(GroupBox3->title());
    ComboBox2->setAccessibleName(GroupBox4->title());
    SetDefaultButtons(Button1, Button2);
    // The first showing starts on OK; later ones keep the last focus.
    Button1->setFocus();

    CheckBox1Click();
    CheckBox2Click();

    // toggled also fires when FormShow sets a box, as a click would.
    connect(CheckBox1, &QCheckBox::toggled, this, Guarded(this, &TOpForm::CheckBox1Click));
    connect(CheckBox2, &QCheckBox::toggled, this, Guarded(this, &TOpForm::CheckBox2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TOpForm::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Guarded(this, &TOpForm::Button4Click));
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TOpForm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TOpForm::Button2Click));

    FormCreate();
}

void TOpForm::FormCreate() { move(mainform_.Left() + 150, mainform_.Top() + 50); }

void TOpForm::FormShow()
{
    {
        TIniFile ini = settings::Open();
        CheckBox1->setChecked(ini.ReadBool(settings::kSetting, settings::kZip, settings::kDefaultZip));
        CheckBox2->setChecked(
            ini.ReadBool(settings::kSetting, settings::kOrime, settings::kDefaultOrime));
        Label1->SetColor(ini.ReadInteger(settings::kSetting, settings::kOrimeColor,
                                         settings::kDefaultOrimeColor));
        Label2->SetColor(
            ini.ReadInteger(settings::kSetting, settings::kZipColor, settings::kDefaultZipColor));
    }
    ComboBox1->setCurrentIndex(ComboBox1->findData(settings::ReadLineWidth()));
    ComboBox2->setCurrentIndex(LanguageItem(settings::ReadLanguage()));
    // A box already in the stored state raised no click: tie both anyway.
    CheckBox1Click();
    CheckBox2Click();
}

void TOpForm::CheckBox1Click()
{
    Button4->setEnabled(CheckBox1->isChecked());
    Label2->setVisible(CheckBox1->isChecked());
}

void TOpForm::CheckBox2Click()
{
    Button3->setEnabled(CheckBox2->isChecked());
    Label1->setVisible(CheckBox2->isChecked());
}

void TOpForm::Button3Click()
{
    TColor colour = Label1->Color();
    if (ExecuteColorDialog(this, colour))
        Label1->SetColor(colour);
}

void TOpForm::Button4Click()
{
    TColor colour = Label2->Color();
    if (ExecuteColorDialog(this, colour))
        Label2->SetColor(colour);
}

void TOpForm::Button1Click()
{
    using namespace settings;
    bool changed = false;
    {
        TIniFile ini = Open();
        const bool zip = CheckBox1->isChecked();
        const bool orime = CheckBox2->isChecked();
        if (zip != ini.ReadBool(kSetting, kZip, kDefaultZip)) {
            ini.WriteBool(kSetting, kZip, zip);
            changed = true;
        }
        if (orime != ini.ReadBool(kSetting, kOrime, kDefaultOrime)) {
            ini.WriteBool(kSetting, kOrime, orime);
            changed = true;
        }
        if (zip && Label2->Color() != ini.ReadInteger(kSetting, kZipColor, kDefaultZipColor)) {
            ini.WriteInteger(kSetting, kZipColor, Label2->Color());
            changed = true;
        }
        // Compared with the default the swatch shows: an untouched swatch is
        // no change, and black is a change of its own.
        if (orime &&
            Label1->Color() != ini.ReadInteger(kSetting, kOrimeColor, kDefaultOrimeColor)) {
            ini.WriteInteger(kSetting, kOrimeColor, Label1->Color());
            changed = true;
        }
    }
    // The preview keeps one-pixel lines: a new width needs no redraw.
    const std::int32_t width = ComboBox1->currentData().toInt();
    if (width != ReadLineWidth())
        WriteLineWidth(width);
    // Takes effect at the next start: nothing to redraw now.
    const std::int32_t language = ComboBox2->currentIndex();
    if (language != LanguageItem(ReadLanguage()))
        WriteLanguage(language);
    if (changed) {
        mainform_.PaintBox1Paint();
        // One pixel narrower and back makes the whole main window lay out
        // and repaint again.
        const int width = mainform_.Width();
        mainform_.SetWidth(width - 1);
        mainform_.SetWidth(width);
    }
    close();
}

void TOpForm::Button2Click() { close(); }

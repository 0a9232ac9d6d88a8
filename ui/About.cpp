#include "ui/About.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>

#include "model/NetGeometry.h"
#include "ui/Controls.h"
#include "ui/Icons.h"
#include "ui/OnScreen.h"
#include "settings/Settings.h"

namespace {

const char* const kCopyrightLine = "Copyright © 2026 The Foldwise developers";
// The settings row sits between the panel and the OK button, which moves
// down by its height.
constexpr int kSettingsRowTop = 118;
constexpr int kSettingsRowHeight = 44;

}  // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("バージョン情報"));
    QFont font(InstalledFamilyOr(QStringLiteral("System"), QStringLiteral("Noto Sans CJK JP")));
    font.setPixelSize(13);
    setFont(font);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);
    Panel1->setGeometry(8, 8, 233, 105);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setGeometry(16, 16, 41, 41);
    ProgramIcon->setPixmap(ApplicationIcon().pixmap(32, 32));
    ProgramIcon->setScaledContents(true);

    ProductName = new QLabel(QStringLiteral("Foldwise"), Panel1);
    ProductName->setGeometry(64, 16, 109, 18);
    Version = new QLabel(QStringLiteral("Version 1.21"), Panel1);
    Version->setGeometry(112, 40, 86, 18);
    Copyright = new QLabel(QStringLiteral("X"), Panel1);
    Copyright->move(10, 72);
    Copyright->adjustSize();

    OKButton = new QPushButton(QStringLiteral("OK"), this);   // its icon comes at the first show
    OKButton->setGeometry(85, 130, 90, 31);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);

    setFixedSize(252, 175);
    PressFocusedButtonOnEnter(this);
    FormCreate();
}

void TAboutBox::setVisible(bool visible)
{
    // The settings-file row is built when the box is first shown: every
    // start-up would otherwise pay for a line edit few ever look at.
    if (visible && SettingsFile == nullptr)
        ShowSettingsFile();
    QDialog::setVisible(visible);
}

void TAboutBox::ShowSettingsFile()
{
    SettingsLabel = NewLabel(tr("設定ファイル："), this, 8, kSettingsRowTop);
    SettingsFile = new QLineEdit(this);
    SettingsFile->setReadOnly(true);
    SettingsLabel->setBuddy(SettingsFile);
    setTabOrder(SettingsFile, OKButton);
    const QString path = QString::fromStdString(settings::FilePath().string());
    SettingsFile->setText(path);
    SettingsFile->setToolTip(path);
    SettingsFile->setCursorPosition(0);
    SettingsFile->setGeometry(8, kSettingsRowTop + 18, width() - 16, 22);
    OKButton->move(OKButton->x(), OKButton->y() + kSettingsRowHeight);
    setFixedSize(width(), height() + kSettingsRowHeight);
}

void TAboutBox::FormCreate()
{
    Copyright->setText(QString::fromUtf8(kCopyrightLine));
    Copyright->adjustSize();
    const int windowWidth = Copyright->width() + 40;
    setFixedSize(windowWidth, height());
    Panel1->resize(Copyright->width() + 20, Panel1->height());
    OKButton->move(static_cast<int>(Rnd((windowWidth - OKButton->width()) / 2.0L)), OKButton->y());
    Version->move(Panel1->width() - Version->width() - 10, Version->y());
}

void TAboutBox::OKButtonClick() { hide(); }

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The desktop's OK picture is looked up in its icon theme, which took
    // longer than the rest of the box: done once the box is first wanted.
    if (OKButton->icon().isNull())
        OKButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    OKButton->setFocus();
    // Centred on the screen the first time; later where it was last closed.
    if (!placed_ && screen() != nullptr) {
        move(screen()->availableGeometry().center() - rect().center());
        placed_ = true;
    }
    KeepOnScreen(*this);
}

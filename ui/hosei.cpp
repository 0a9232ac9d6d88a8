/*
 * Edits two stored numbers through a pair of text fields. Each showing reloads them from the
 * settings, so text abandoned by cancelling does not come back. On OK both entries must pass every
 * check before either is written; a refusal leaves the dialog open with the focus in the offending
 * field. The main window is not handed the values: its repaint reads them back from the settings,
 * so storing has to come first.
 */
#include "ui/hosei.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/StrToInt.h"
#include "settings/Settings.h"
#include "ui/Controls.h"
#include "ui/main.h"

namespace {

constexpr int kLimit = 20;   // mm either way

}  // namespace

Thoseiform::Thoseiform(TMainform& mainform)
    : TToolDialog(tr("印刷位置調整"), QSize(250, 119), mainform), mainform_(mainform)
{
    Label2 = NewLabel(tr("水平方向　（右が＋）"), this, 16, 16);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(136, 16, 57, 20);
    Label4 = NewLabel(QStringLiteral("mm"), this, 208, 16);
    Label3 = NewLabel(tr("垂直方向　（下が +）"), this, 16, 48);
    Edit2 = new QLineEdit(this);
    Edit2->setGeometry(136, 48, 57, 20);
    Label5 = NewLabel(QStringLiteral("mm"), this, 208, 48);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setGeometry(16, 80, 89, 25);
    Button2 = new QPushButton(QStringLiteral("&CANCEL"), this);
    Button2->setGeometry(136, 80, 89, 25);
    PreferHalfWidthDigits(Edit1);
    PreferHalfWidthDigits(Edit2);

    Label2->setBuddy(Edit1);
    Label3->setBuddy(Edit2);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);
    SetDefaultButtons(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &Thoseiform::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &Thoseiform::Button2Click));
}

void Thoseiform::Formshow()
{
    // Placed relative to the main window: with that at (200, 107), the dialog goes to (300, 157).
    move(mainform_.Left() + 100, mainform_.Top() + 50);
    TIniFile ini = settings::Open();
    Edit1->setText(QString::number(ini.ReadInteger(settings::kSetting, settings::kOffSetX,
                                                   settings::kDefaultOffset)));
    Edit2->setText(QString::number(ini.ReadInteger(settings::kSetting, settings::kOffSetY,
                                                   settings::kDefaultOffset)));
    Edit1->setFocus();
}

void Thoseiform::Warn(const char* text, QLineEdit* field)
{
    // Callers pass the literal untranslated, marked with QT_TR_NOOP; the lookup happens here.
    MessageBox(this, tr(text), tr("警告"), MB_OK | MB_ICONWARNING);
    field->setFocus();
}

void Thoseiform::Button1Click()
{
    // An empty field counts as 0, and the 0 stays visible even if a later check refuses the other
    // field.
    if (Edit1->text().isEmpty())
        Edit1->setText(QStringLiteral("0"));
    if (Edit2->text().isEmpty())
        Edit2->setText(QStringLiteral("0"));

    // Both conversions come before both range checks.
    const std::optional<std::int32_t> x = TryStrToInt(HalfWidthNumber(Edit1->text().toStdString()));
    if (!x) {
        Warn(QT_TR_NOOP("水平方向補正値は整数で入力して下さい！"), Edit1);
        return;
    }
    const std::optional<std::int32_t> y = TryStrToInt(HalfWidthNumber(Edit2->text().toStdString()));
    if (!y) {
        Warn(QT_TR_NOOP("垂直方向補正値は整数で入力して下さい！"), Edit2);
        return;
    }
    // The limits themselves pass: 20 is stored, 21 refused. With 50 above and "abc" below, the
    // lower field's integer warning comes first; 50 is refused only on the next OK.
    if (*x < -kLimit || *x > kLimit) {
        Warn(QT_TR_NOOP("水平方向補正値は-20～+20mmの範囲で入力して下さい！"), Edit1);
        return;
    }
    if (*y < -kLimit || *y > kLimit) {
        Warn(QT_TR_NOOP("垂直方向補正値は-20～+20mmの範囲で入力して下さい！"), Edit2);
        return;
    }

    {
        // The block ends the life of ini before PaintBox1Paint opens the settings for itself.
        TIniFile ini = settings::Open();
        ini.WriteInteger(settings::kSetting, settings::kOffSetX, *x);
        ini.WriteInteger(settings::kSetting, settings::kOffSetY, *y);
    }
    mainform_.PaintBox1Paint();
    // The repaint does not update the fit hint in the status bar, so it is worked out separately.
    mainform_.ShowFitHint();
    close();
}

void Thoseiform::Button2Click() { close(); }

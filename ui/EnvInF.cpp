#include "ui/EnvInF.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/Controls.h"

TEnvInputForm::TEnvInputForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("EnvInputForm"));
    setFont(DesignFont());

    auto edit = [this](const char* text, int left, int top) {
        auto* e = new QLineEdit(QString::fromUtf8(text), this);
        e->setGeometry(left, top, 121, 20);
        return e;
    };
    auto button = [this](const char* caption, int left) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setGeometry(left, 120, 75, 25);
        b->setAutoDefault(false);
        return b;
    };
    Label1 = NewLabel(QStringLiteral("名称"), this, 16, 32);
    Label2 = NewLabel(QStringLiteral("大きさ"), this, 16, 64);
    Label3 = NewLabel(QStringLiteral("コメント"), this, 16, 88);
    Button1 = button("&OK", 72);
    Button2 = button("&CANCEL", 184);
    Edit1 = edit("Edit1", 72, 24);
    Edit2 = edit("Edit2", 72, 56);
    Edit3 = edit("Edit3", 248, 56);
    Edit4 = edit("Edit4", 72, 88);

    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);

    setFixedSize(401, 164);
    move(263, 107);
}

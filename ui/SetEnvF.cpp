#include "ui/SetEnvF.h"

#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>

#include "ui/Controls.h"

TSetEnvForm::TSetEnvForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("封筒の設定"));
    setFont(DesignFont());

    ListView1 = new QTreeWidget(this);
    ListView1->setGeometry(8, 8, 281, 217);
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("寸法")});
    ListView1->setColumnWidth(0, 100);
    ListView1->setColumnWidth(1, 150);

    auto button = [this](const char* caption, int left) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setGeometry(left, 240, 57, 25);
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button("追加", 8);
    Button3 = button("修正", 80);
    Button4 = button("削除", 152);
    Button2 = button("閉じる", 224);
    connect(Button1, &QPushButton::clicked, this, &TSetEnvForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSetEnvForm::Button2Click);

    setTabOrder(Button1, Button2);
    setTabOrder(Button2, ListView1);
    setTabOrder(ListView1, Button3);
    setTabOrder(Button3, Button4);

    setFixedSize(295, 273);
    move(200, 107);
}

void TSetEnvForm::FormShow()
{
    ListView1->addTopLevelItem(
        new QTreeWidgetItem({QStringLiteral("aaa"), QString::number(20)}));
}

void TSetEnvForm::Button1Click() { hide(); }
void TSetEnvForm::Button2Click() { hide(); }

void TSetEnvForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

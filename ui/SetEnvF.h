#pragma once
// The envelope settings form: the shell of an envelope editor that goes no
// further than its list and buttons.
#include <QDialog>

class QPushButton;
class QTreeWidget;

class TSetEnvForm : public QDialog {
    Q_OBJECT
public:
    explicit TSetEnvForm(QWidget* parent = nullptr);

    void FormShow();
    void Button1Click();
    void Button2Click();

    QTreeWidget* ListView1;
    QPushButton* Button1;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;
};

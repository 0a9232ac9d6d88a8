#pragma once
// The envelope input form: fields for one envelope, created and never shown.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TEnvInputForm : public QDialog {
    Q_OBJECT
public:
    explicit TEnvInputForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QPushButton* Button1;
    QPushButton* Button2;
};

#pragma once
// The About box: product name, version and copyright line.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    // Above `parent` (the main window), as a window that belongs to it.
    explicit TAboutBox(QWidget* parent = nullptr);   // runs FormCreate

    void FormCreate();
    void OKButtonClick();

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QPushButton* OKButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed_ = false;
};

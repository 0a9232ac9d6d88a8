#pragma once
// The About box: product name, version and copyright line, and below them
// the settings file this run uses.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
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
    // Built at the first showing; null before it.
    QLabel* SettingsLabel = nullptr;
    QLineEdit* SettingsFile = nullptr;   // read-only: the path can be scrolled and copied

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowSettingsFile();   // builds the settings-file row below the panel

    bool placed_ = false;
};

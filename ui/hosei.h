#pragma once
// The print position adjustment dialog: the horizontal and vertical print
// offset in whole millimetres, -20 to +20 each. It reads and writes only the
// settings file and, after storing, redraws the main window's preview.
#include "ui/Controls.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TMainform;

class Thoseiform : public TToolDialog {
    Q_OBJECT
public:
    explicit Thoseiform(TMainform& mainform);

    // Handlers, public so that tests can drive them like the user does.
    void Formshow();
    void Button1Click();   // OK: check, store, redraw, close
    void Button2Click();   // CANCEL

    QLabel* Label2;
    QLineEdit* Edit1;   // horizontal, mm
    QLabel* Label4;
    QLabel* Label3;
    QLineEdit* Edit2;   // vertical, mm
    QLabel* Label5;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void Shown() override { Formshow(); }

private:
    void Warn(const char* text, QLineEdit* field);

    TMainform& mainform_;
};

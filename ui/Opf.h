#pragma once
// The options dialog: switches the postal-code frame and the fold lines on or
// off, picks their colours and the width of the lines on paper, and chooses
// the language of the windows. The choices live in the controls while the
// dialog is open; OK writes only what differs from the settings file and,
// if it wrote anything, has the main window redraw.
#include <QLabel>

#include "platform/Colors.h"
#include "ui/Controls.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPaintEvent;
class QPushButton;
class TMainform;

// A colour swatch: a fixed-size label without text, filled with its colour.
// It keeps the colour value itself, so a system colour stays a system colour
// (stored as such, drawn in the desktop's current shade).
class TColorSwatch : public QLabel {
    Q_OBJECT
public:
    TColorSwatch(TColor colour, QWidget* parent);
    TColor Color() const { return colour_; }
    void SetColor(TColor colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor colour_;
};

class TOpForm : public TToolDialog {
    Q_OBJECT
public:
    explicit TOpForm(TMainform& mainform);   // runs FormCreate

    // Handlers, public so that tests can drive them like the user does.
    void FormCreate();
    void FormShow();
    void CheckBox1Click();
    void CheckBox2Click();
    void Button3Click();   // fold-line colour
    void Button4Click();   // postal-code frame colour
    void Button1Click();   // OK
    void Button2Click();   // CANCEL

    QGroupBox* GroupBox2;   // postal-code frame
    QCheckBox* CheckBox1;
    QPushButton* Button4;
    TColorSwatch* Label2;
    QGroupBox* GroupBox1;   // fold lines
    QCheckBox* CheckBox2;
    QPushButton* Button3;
    TColorSwatch* Label1;
    QGroupBox* GroupBox3;   // line width on paper
    QComboBox* ComboBox1;   // one entry per settings::kLineWidths
    QGroupBox* GroupBox4;   // language, read at the next start
    QComboBox* ComboBox2;   // 自動, 日本語, English: the values of settings::kLanguage
    QLabel* Label3;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void Shown() override { FormShow(); }

private:
    TMainform& mainform_;
};

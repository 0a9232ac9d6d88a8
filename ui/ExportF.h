#pragma once
// The export dialog (ファイル → エクスポート): the choices a cutting machine or
// a print shop needs, then a save dialog; the net of the main window's kind,
// in the layout its paper gives, goes to an SVG, PDF or DXF file
// (render/ExportFile). It reads the settings file (the postal-code frame, its
// colour, the print offset, the folder of the last export) and writes only
// the folder a file went to.
#include <QDialog>

#include <optional>

#include "model/ExportDrawing.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TMainform;

class TExportForm : public QDialog {
    Q_OBJECT
public:
    // For the kind selected in the main window, which must be one.
    explicit TExportForm(TMainform& mainform);

    // Handlers, public so that tests can drive them like the user does.
    void Button1Click();   // 保存: asks for the file and writes it
    void Button2Click();   // キャンセル

    // The choices as they stand.
    ExportOptions Options() const;

    QLabel* Label1;              // the kind and the paper
    QRadioButton* RadioButton1;  // fold lines dashed, as printed
    QRadioButton* RadioButton2;  // fold lines solid, for scoring
    QCheckBox* CheckBox1;        // postal-code frame
    QCheckBox* CheckBox2;        // print offset
    QRadioButton* RadioButton3;  // page of the net's size
    QDoubleSpinBox* SpinBox1;    // its margin, mm
    QRadioButton* RadioButton4;  // page of the paper's size
    QPushButton* Button1;
    QPushButton* Button2;

private:
    TMainform& mainform_;
    EnvelopeKind kind_;
    std::int32_t paperIndex_;
    std::int32_t offsetX_;
    std::int32_t offsetY_;
};

// The command: a warning when no kind is selected, else the dialog, modal.
void ExecuteExportForm(TMainform& mainform);

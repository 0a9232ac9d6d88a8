#pragma once
// The printer test page (印刷テスト): prints rulers, a 100 mm square and the
// origin the print offset gives, and keeps the scale correction: the lengths
// the user measured for the 100 mm lines, across and down, built on the
// correction the page was printed with. It reads and
// writes only the settings file; the correction changes the printer's
// drawing scale, never the preview.
#include <cstdint>
#include <optional>
#include <string>

#include "model/Sheets.h"
#include "ui/Controls.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TMainform;

// Reads the two measured lengths; the first failing field and its warning,
// whole-number checks before range checks as in the position dialog.
struct MeasuredInput {
    std::optional<ScaleCorrection> scale;
    const char* warning = nullptr;
    int field = 0;   // 1 across, 2 down
};
MeasuredInput ParseMeasured(const std::string& across, const std::string& down);

class Ttestpageform : public TToolDialog {
    Q_OBJECT
public:
    explicit Ttestpageform(TMainform& mainform);

    // Handlers, public so that tests can drive them like the user does.
    void FormShow();
    void Button1Click();   // OK: check and store the correction
    void Button2Click();   // キャンセル
    void Button3Click();   // print the test page

    QLabel* Label1;        // printer
    QLabel* Label2;        // resolution and paper
    QPushButton* Button3;
    QLabel* Label8;        // the correction in force
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Edit1;      // measured across, mm
    QLabel* Label5;
    QLabel* Label6;
    QLineEdit* Edit2;      // measured down, mm
    QLabel* Label7;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void Shown() override { FormShow(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Warn(const char* text, QLineEdit* field);
    void ShowPrinter();

    TMainform& mainform_;
};

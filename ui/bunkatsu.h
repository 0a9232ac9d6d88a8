#pragma once
// The multi-sheet print dialog (分割印刷): a net that the chosen paper cannot
// carry is printed over as few sheets of it as possible, portrait or
// landscape, each sheet with alignment marks in the overlap and its number.
// Like the print dialog it reads the settings file and the main window's
// paper and kind, and prints on the application's printer; the tiling is
// decided in model/Sheets.h and drawn by render/SheetRenderer.h.
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

#include "render/SheetRenderer.h"
#include "ui/Controls.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class TMainform;
class TPrinter;

// Draws the net cut into sheets: each sheet's printable area, the overlaps
// shaded, the sheets numbered.
class TSheetPreview : public QWidget {
    Q_OBJECT
public:
    explicit TSheetPreview(QWidget* parent);
    void SetJob(const std::optional<SheetJob>& job, const QString& message);
    const std::optional<SheetJob>& Job() const { return job_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<SheetJob> job_;
    QString message_;
};

// The chosen paper on `printer`, portrait and landscape, as it reports them.
SheetPages SheetAreas(TPrinter& printer, int paperIndex);

// Reads the overlap field: whole millimetres 0 to 30, or the warning.
struct OverlapInput {
    std::optional<std::int32_t> overlap;
    const char* warning = nullptr;
};
OverlapInput ParseOverlap(const std::string& text);

class Tbunkatsuform : public TToolDialog {
    Q_OBJECT
public:
    explicit Tbunkatsuform(TMainform& mainform);

    // Handlers, public so that tests can drive them like the user does.
    void FormShow();
    void MainformChange(); // the main window's kind, paper or options changed
    void Edit1Change();    // the overlap changed: plan again
    void Button1Click();   // OK: print the sheets
    void Button2Click();   // キャンセル

    QLabel* Label1;        // kind
    QLabel* Label2;        // paper
    QLabel* Label3;        // how many sheets
    TSheetPreview* Preview1;
    QLabel* Label4;
    QLineEdit* Edit1;      // overlap, mm
    QLabel* Label5;
    QLabel* Label6;
    QLineEdit* Edit2;      // copies
    QLabel* Label7;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void Shown() override { FormShow(); }
    void keyPressEvent(QKeyEvent* event) override;
    // Back from another window (printer setup, say): plan again.
    void changeEvent(QEvent* event) override;

private:
    void ShowSelection();
    // The job for the main window's kind and paper, or why there is none.
    std::optional<SheetJob> PlanJob(std::int32_t overlapMm, QString& problem);
    void Warn(const char* text, QWidget* focus);

    TMainform& mainform_;
    bool running_ = false;
};

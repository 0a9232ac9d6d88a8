#pragma once
// The print dialog: the number of copies, the print job, and the way to the
// printer-setup dialog. It talks to the rest only through the settings file
// (read, never written) and the main window's paper and envelope selection;
// it draws on the application's printer (platform/Printer.h).
#include <cstdint>
#include <optional>
#include <string>

#include <QString>

#include "ui/Controls.h"
#include "ui/JobWatch.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TMainform;

// Reads the copies field: the number, or the warning that the field gets.
struct CopiesInput {
    std::optional<std::int32_t> copies;
    const char* warning = nullptr;
};
CopiesInput ParseCopies(const std::string& text);

struct Overhang;
struct PaperSupport;
class TPrinter;

// The questions and the status line of a job. A paper the queue does not
// list is told as it will go: printed on the queue's default paper, where
// the queue names it.
QString PaperNotTakenText(const QString& printer, int paperIndex, const PaperSupport& support);
// The main window's hint for the chosen queue: empty when the selected kind
// (catalogue index) lies within the printable area of the paper at the
// print offset; else by how much it does not, and what helps. Nothing for a
// PDF file or without a printer.
QString FitHintText(TPrinter& printer, int paperIndex, int kindIndex);
// Asks that question, Yes first; true on Yes.
bool AskPaperNotTaken(QWidget* parent, const QString& printer, int paperIndex,
                      const PaperSupport& support);
QString OverhangText(const Overhang& lost, float scale);   // scale: pixels per mm
QString DoneText(bool toFile, const QString& destination, std::int64_t copies);

class Tpriansform : public TToolDialog {
    Q_OBJECT
public:
    explicit Tpriansform(TMainform& mainform);

    // Handlers, public so that tests can drive them like the user does.
    void FormShow();       // each time the dialog goes from hidden to shown
    void Button1Click();   // OK: the print job
    void Button2Click();   // CANCEL
    void Button3Click();   // printer setup

    // True while a job runs; a second OK meanwhile is ignored.
    bool Running() const { return running_; }

    QLabel* Label1;
    QLineEdit* Edit1;      // copies
    QWidget* UpDown1;      // arrows for Edit1, 1 to 999
    QLabel* Label2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    void Shown() override { FormShow(); }

private:
    void Warn(const char* text, QWidget* focus);
    bool Ask(const QString& text);   // Yes/No warning, Yes first; true on Yes

    TMainform& mainform_;
    bool running_ = false;
    TJobWatch watch_;   // the jobs of the last print, for a few seconds
};

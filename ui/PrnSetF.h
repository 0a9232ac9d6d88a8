#pragma once
// The printer-setup dialog: where the jobs go (a print queue of the print
// server, or a PDF file) and the printer's resolution (a newly chosen
// queue's own until the user picks another); it shows the paper that the
// jobs take from the main window and, where the queue offers that paper
// borderless, the choice to print so (kept by the application's printer for
// the session). It edits only its own controls and writes them to the
// printer on OK; キャンセル changes nothing.
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;

class TPrnSetForm : public QDialog {
    Q_OBJECT
public:
    // Opens above `opener` (and stays above it when it stays on top).
    TPrnSetForm(QPrinter& printer, int paperIndex, QWidget* opener);

    // Handlers, public so that tests can drive them like the user does.
    void ComboBox1Change();   // another printer or the PDF file chosen
    void Button3Click();      // 参照...: pick the PDF file
    void Button1Click();      // OK: check, then write to the printer
    void Button2Click();      // キャンセル

    // The last entry of ComboBox1; the entries before it are the queues.
    bool PdfChosen() const;

    QComboBox* ComboBox1;     // printer
    QLabel* Label2;           // the chosen printer's description and place
    QLineEdit* Edit1;         // PDF file name
    QPushButton* Button3;     // 参照...
    QLabel* Label4;           // paper
    QCheckBox* CheckBox1;     // borderless, shown where the queue offers the paper so
    QComboBox* ComboBox2;     // resolution
    QPushButton* Button1;     // OK
    QPushButton* Button2;     // キャンセル

private:
    void FillResolutions();
    void ShowBorderless();

    QPrinter& printer_;
    int paperIndex_;
    bool resolutionPicked_ = false;   // by the user, in this dialog
};

// A PDF file's name as typed, with ".pdf" added when it does not end so.
QString WithPdfSuffix(const QString& name);

// Opens the dialog modal on `printer` and returns true on OK.
bool ExecutePrnSetForm(QPrinter& printer, int paperIndex, QWidget* opener);

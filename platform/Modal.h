#pragma once
// The modal boxes of the program: message boxes, the input box, the colour
// dialog and the printer-setup dialog. Tests install a ModalScript that
// answers them instead of a person, so no test ever waits on a real dialog.
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Colors.h"

class QPrinter;
class QWidget;

// Flags and results as the message box takes and gives them.
enum MessageBoxFlags : unsigned {
    MB_OK = 0x0,
    MB_YESNO = 0x4,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON1 = 0x0,
    MB_DEFBUTTON2 = 0x100,   // No is the default of a Yes/No box
};
enum MessageBoxResult : int { IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7 };

// Modal message box; `text` may contain "\r\n" line breaks. The windows
// pass texts they translated (tr()).
int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
               unsigned flags);
int MessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned flags);
int MessageBox(QWidget* parent, const char* text, const char* caption, unsigned flags);

// What a text field asks for. A whole number starts the input method in
// half-width digits, so that StrToInt rarely meets full-width ones (３).
enum class InputKind { Text, WholeNumber };

// Sets a field's input method hints for whole numbers.
void PreferHalfWidthDigits(QWidget* field);

// Single-line input box. Returns false on Cancel or close; on OK `value`
// holds the edited text.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value,
                InputKind kind = InputKind::Text);

// Colour dialog opened on `colour`; on OK `colour` takes the chosen colour.
bool ExecuteColorDialog(QWidget* parent, TColor& colour);

// Printer-setup dialog on `printer`, opened above `parent`: `show` runs the
// program's own dialog, which keeps the printer as it was on Cancel and
// returns true on OK. A test script answers in its place (the caption it
// records is the title of `parent`'s window).
bool ExecutePrinterSetup(QWidget* parent, QPrinter& printer,
                         const std::function<bool()>& show = {});

// Save-file dialog opened on `fileName` with name filters such as
// "SVG ファイル (*.svg)"; a name typed without an extension takes the chosen
// filter's. Returns false on Cancel; on OK `fileName` holds the chosen path.
bool ExecuteSaveDialog(QWidget* parent, const std::string& caption,
                       const std::vector<std::string>& filters, std::string& fileName);

// Open-file dialog for an existing file, opened in the folder of `fileName`
// with name filters as above. Returns false on Cancel; on OK `fileName`
// holds the chosen path.
bool ExecuteOpenDialog(QWidget* parent, const std::string& caption,
                       const std::vector<std::string>& filters, std::string& fileName);

// Answers for tests; while one is installed, every box above is answered
// from it in order and recorded, and a box with no answer left fails the test
// with an exception instead of waiting.
struct ModalScript {
    struct Shown {
        std::string kind;      // "message", "input", "color", "printer", "save", "open"
        std::string text;      // message text or input prompt
        std::string caption;   // for "printer": the opener's window title
        unsigned flags = 0;
        std::string value;     // the input box's text, the colour dialog's colour or the
                               // file dialog's file name, as shown
        InputKind input = InputKind::Text;   // what the input box asked for
    };

    std::deque<int> messageAnswers;                         // IDOK, IDYES, IDNO...
    std::deque<std::optional<std::string>> inputAnswers;    // nullopt = Cancel
    std::deque<std::optional<TColor>> colorAnswers;         // nullopt = Cancel
    std::deque<std::function<bool(QPrinter&)>> printerAnswers;
    std::deque<std::optional<std::string>> saveAnswers;     // a path; nullopt = Cancel
    std::deque<std::optional<std::string>> openAnswers;     // a path; nullopt = Cancel
    std::vector<Shown> shown;

    ModalScript();   // installs itself over the script installed before
    ~ModalScript();  // gives the boxes back to that one
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

private:
    friend class RealModalBoxes;
    ModalScript* previous_;
};

// While alive, the boxes are shown for real even when a script is installed:
// for the tests of the boxes themselves.
class RealModalBoxes {
public:
    RealModalBoxes();
    ~RealModalBoxes();
    RealModalBoxes(const RealModalBoxes&) = delete;
    RealModalBoxes& operator=(const RealModalBoxes&) = delete;

private:
    ModalScript* suspended_;
};

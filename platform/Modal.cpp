/*
 * Each box checks g_script first: when a script is installed, NextAnswer records the call and
 * takes the next answer from the queue for that kind of box, and no dialog opens; otherwise a Qt
 * dialog runs until it is closed. The input, colour and file boxes overwrite the caller's value
 * only on acceptance, so Cancel leaves it as it was. ModalScript and RealModalBoxes swap the
 * shared pointer for their own lifetime, so they have to end in the reverse order of their
 * creation. Text is UTF-8 at the std::string interface and QString inside Qt.
 */
#include "platform/Modal.h"

#include <QApplication>
#include <QColor>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>
#include <QPushButton>

#include <stdexcept>
#include <utility>

namespace {

// Not owned: it points at a script that lives elsewhere, or is null when real boxes are to be
// shown.
ModalScript* g_script = nullptr;

// Records the box and hands back the next scripted answer; a box the test
// did not expect fails it rather than waiting for a person.
template <typename Answer>
Answer NextAnswer(std::deque<Answer>& answers, ModalScript::Shown shown)
{
    // Copied out because `shown` is moved away before the exception text may need them.
    const std::string kind = shown.kind;
    const std::string text = shown.text;
    // Recorded before the queue is checked, so an unexpected box is still listed in `shown` when
    // the exception leaves.
    g_script->shown.push_back(std::move(shown));
    if (answers.empty())
        throw std::logic_error("no scripted answer for " + kind + ": " + text);
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QMessageBox::Icon IconOf(unsigned flags)
{
    // The icon is a whole value in bits 4 to 7, not separate flags: 0x30 would also match bit
    // tests for 0x10 and 0x20. For example, 0x134 (Yes/No, warning, second button default) masks
    // to 0x30 and gives Warning.
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case 0x40:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

}  // namespace

ModalScript::ModalScript() : previous_(g_script)
{
    g_script = this;
}

ModalScript::~ModalScript()
{
    // A script that is not the current one leaves the pointer alone.
    if (g_script == this)
        g_script = previous_;
}

RealModalBoxes::RealModalBoxes() : suspended_(g_script) { g_script = nullptr; }

RealModalBoxes::~RealModalBoxes() { g_script = suspended_; }

int MessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned flags)
{
    return MessageBox(parent, ToUtf8(text), ToUtf8(caption), flags);
}

int MessageBox(QWidget* parent, const char* text, const char* caption, unsigned flags)
{
    // The std::string conversions select the overload below; passing the pointers on would call
    // this same function again. Neither pointer may be null.
    return MessageBox(parent, std::string(text), std::string(caption), flags);
}

int MessageBox(QWidget* parent, const std::string& text, const std::string& caption,
               unsigned flags)
{
    if (g_script != nullptr)
        return NextAnswer(g_script->messageAnswers,
                          {"message", text, caption, flags, std::string()});

    QString body = FromUtf8(text);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QMessageBox box(parent);
    box.setWindowTitle(FromUtf8(caption));
    // Qt would otherwise guess the format, and a text that looks like markup would be rendered
    // instead of shown literally.
    box.setTextFormat(Qt::PlainText);
    box.setText(body);
    box.setIcon(IconOf(flags));

    // The low four bits hold the button set. Anything but Yes/No gets a lone OK button and returns
    // IDOK, even when the box is closed without pressing it.
    if ((flags & 0x0F) != MB_YESNO) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return IDOK;
    }

    // Yes comes first whatever the desktop's button order: both buttons take
    // the same role, so they keep the order they were added in.
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    // Adding them as standard buttons first gave them Qt's own labels; removeButton detaches them
    // without deleting, so the same objects can return under another role.
    box.removeButton(yes);
    box.removeButton(no);
    box.addButton(yes, QMessageBox::ActionRole);
    box.addButton(no, QMessageBox::ActionRole);
    box.setDefaultButton((flags & MB_DEFBUTTON2) != 0 ? no : yes);
    box.setEscapeButton(no);   // closing the box answers No
    box.exec();
    // Compared by pointer, since buttons added with a role of their own have no standard code for
    // exec() to return.
    return box.clickedButton() == yes ? IDYES : IDNO;
}

void PreferHalfWidthDigits(QWidget* field)
{
    // This replaces hints set earlier, and it only steers the input method: the entered text still
    // has to be checked as a number.
    field->setInputMethodHints(Qt::ImhPreferNumbers | Qt::ImhLatinOnly);
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value,
                InputKind kind)
{
    if (g_script != nullptr) {
        std::optional<std::string> answer =
            NextAnswer(g_script->inputAnswers, {"input", prompt, caption, 0, value, kind});
        if (!answer)
            return false;
        value = std::move(*answer);
        return true;
    }

    // There is no parent parameter, so the dialog attaches to the active window, or to none if no
    // window is active.
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(FromUtf8(caption));
    dialog.setLabelText(FromUtf8(prompt));
    dialog.setTextValue(FromUtf8(value));
    // Set on the box, as Qt's own text query does: it hands the hints to its field.
    if (kind == InputKind::WholeNumber)
        PreferHalfWidthDigits(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = ToUtf8(dialog.textValue());
    return true;
}

bool ExecuteColorDialog(QWidget* parent, TColor& colour)
{
    if (g_script != nullptr) {
        const std::optional<TColor> answer = NextAnswer(
            g_script->colorAnswers, {"color", std::string(), std::string(), 0, std::to_string(colour)});
        if (!answer)
            return false;
        colour = *answer;
        return true;
    }

    const Rgb rgb = NetColorToRGB(colour);
    const QColor chosen = QColorDialog::getColor(QColor(rgb.red, rgb.green, rgb.blue), parent);
    if (!chosen.isValid())
        return false;
    // Packs red into the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023
    // (0x0080FF). Alpha is dropped.
    colour = static_cast<TColor>(static_cast<std::uint32_t>(chosen.red()) |
                                 static_cast<std::uint32_t>(chosen.green()) << 8 |
                                 static_cast<std::uint32_t>(chosen.blue()) << 16);
    return true;
}

bool ExecutePrinterSetup(QWidget* parent, QPrinter& printer, const std::function<bool()>& show)
{
    if (g_script != nullptr) {
        const std::string opener =
            parent != nullptr ? ToUtf8(parent->window()->windowTitle()) : std::string();
        // The answer is a function so that a test can change the printer as a user would; an empty
        // function counts as Cancel.
        std::function<bool(QPrinter&)> answer =
            NextAnswer(g_script->printerAnswers, {"printer", std::string(), opener, 0, std::string()});
        return answer ? answer(printer) : false;
    }
    return show ? show() : false;
}

namespace {

// A file dialog a test answers: the next scripted path, or nullopt for
// Cancel; `fileName` takes the path.
bool AnswerFileDialog(std::deque<std::optional<std::string>>& answers, const char* kind,
                      const std::string& caption, std::string& fileName)
{
    std::optional<std::string> answer =
        NextAnswer(answers, {kind, std::string(), caption, 0, fileName});
    if (!answer)
        return false;
    fileName = std::move(*answer);
    return true;
}

QStringList NameFilters(const std::vector<std::string>& filters)
{
    QStringList nameFilters;
    for (const std::string& filter : filters)
        nameFilters << FromUtf8(filter);
    return nameFilters;
}

// Opens the dialog on the offered file's folder.
void StartIn(QFileDialog& dialog, const QFileInfo& offered)
{
    // A bare name such as plan.svg has the path ".", which opens the current folder; with an empty
    // path the dialog keeps its own starting folder.
    if (!offered.path().isEmpty())
        dialog.setDirectory(offered.absolutePath());
}

// Runs the dialog; `fileName` takes the choice.
bool ExecFileDialog(QFileDialog& dialog, std::string& fileName)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    fileName = ToUtf8(dialog.selectedFiles().constFirst());
    return true;
}

}  // namespace

bool ExecuteSaveDialog(QWidget* parent, const std::string& caption,
                       const std::vector<std::string>& filters, std::string& fileName)
{
    if (g_script != nullptr)
        return AnswerFileDialog(g_script->saveAnswers, "save", caption, fileName);

    const QStringList nameFilters = NameFilters(filters);
    QFileDialog dialog(parent, FromUtf8(caption));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(nameFilters);
    // The filter that matches the offered name is chosen first.
    const QFileInfo offered(FromUtf8(fileName));
    for (const QString& filter : nameFilters) {
        // Case is ignored, so plan.SVG selects a filter with *.svg. The loop runs on after a
        // match, so the last matching filter stays selected.
        if (filter.contains(QStringLiteral("*.") + offered.suffix(), Qt::CaseInsensitive))
            dialog.selectNameFilter(filter);
    }
    auto suffixOf = [](const QString& filter) {
        // Takes the last pattern without its closing parenthesis: "Images (*.png *.jpg)" yields
        // "jpg". A filter with no "*." yields an empty suffix.
        const qsizetype star = filter.lastIndexOf(QStringLiteral("*."));
        return star < 0 ? QString() : filter.mid(star + 2).chopped(1);
    };
    // Set by hand for the initial filter, because the connection below only covers later changes.
    dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, suffixOf](const QString& filter) {
                         dialog.setDefaultSuffix(suffixOf(filter));
                     });
    StartIn(dialog, offered);
    // Only the bare name is passed, so the folder has to be set before this.
    dialog.selectFile(offered.fileName());
    return ExecFileDialog(dialog, fileName);
}

bool ExecuteOpenDialog(QWidget* parent, const std::string& caption,
                       const std::vector<std::string>& filters, std::string& fileName)
{
    if (g_script != nullptr)
        return AnswerFileDialog(g_script->openAnswers, "open", caption, fileName);

    QFileDialog dialog(parent, FromUtf8(caption));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(filters));
    // Only the folder of `fileName` is used here; the file itself is not preselected.
    StartIn(dialog, QFileInfo(FromUtf8(fileName)));
    return ExecFileDialog(dialog, fileName);
}

#pragma once
// The envelope input form: one own envelope kind, its name, its width and
// height in whole millimetres and a comment. The envelope settings form
// opens it empty to add a kind or on an own kind to modify it. OK checks the
// entry (settings/Envelopes.h), stores the whole section in one save and
// reports Stored; CANCEL, Escape and the close box store nothing. While it
// is open the rest of the program waits, so no kind changes under it.
#include <QDialog>

#include <string>

#include "model/EnvUnit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TEnvInputForm : public QDialog {
    Q_OBJECT
public:
    explicit TEnvInputForm(QWidget* parent = nullptr);

    // Shows the form for a new kind (empty fields) or for the own kind `kind`.
    void OpenForAdding();
    void OpenForModifying(const EnvelopeKind& kind);
    const std::string& Editing() const { return editing_; }   // "" when adding

    // Handlers, public so that tests can drive them like the user does.
    void Button1Click();                   // OK: check, store, close
    void Button2Click();                   // CANCEL
    void ComboBox1Change(int index);       // a common size fills the fields

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;   // "mm ×" between the two sizes
    QLabel* Label5;   // "mm" after the height
    QLineEdit* Edit1;   // name
    QLineEdit* Edit2;   // width, the shorter side
    QLineEdit* Edit3;   // height
    QLineEdit* Edit4;   // comment
    QComboBox* ComboBox1;   // common sizes the catalogue lacks
    QPushButton* Button1;
    QPushButton* Button2;

Q_SIGNALS:
    // The section was written: `oldName` is the modified kind's former name
    // ("" for a new kind), `newName` the stored kind's name.
    void Stored(const QString& oldName, const QString& newName);

private:
    void Open(const QString& caption);
    void Arrange();   // labels level with their fields, every text whole

    bool arranged_ = false;
    void Warn(const char* text, QLineEdit* field);

    std::string editing_;
};

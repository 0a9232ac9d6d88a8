/*
 * Shows the HTML manual in a window of its own. HelpSection turns a widget into a section id;
 * ShowSection takes such an id, loads the manual or just scrolls it, and brings the window
 * forward. Closing only hides the window, so the loaded page is there for the next call.
 */
#include "ui/HelpF.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <iterator>

#include "platform/Desktop.h"
#include "platform/ErrorReport.h"
#include "ui/Controls.h"
#include "ui/OnScreen.h"

namespace {

// Each window's section of doc/manual/index.html, by the window's class.
struct Section {
    const char* window;
    const char* id;
};
// The names must equal the class names Qt's meta-object reports; several windows may share one
// section.
constexpr Section kSections[] = {
    {"TMainform", "main"},        {"Tpriansform", "print"},   {"TPrnSetForm", "pdf"},
    {"Thoseiform", "offset"},     {"TOpForm", "options"},     {"TSetEnvForm", "own"},
    {"TEnvInputForm", "own"},     {"Tbunkatsuform", "sheets"}, {"Ttestpageform", "testpage"},
    {"TExportForm", "export"},    {"TAboutBox", "help"},      {"TAddressForm", "address"},
    {"TAddressListForm", "list"},
};

// Wide enough for the manual's widest picture (the main window, 640 px)
// with its figure margins, so no page needs a sideways scroll bar.
constexpr int kWidth = 760;
constexpr int kHeight = 520;

}  // namespace

QString HelpSection(const QWidget* window)
{
    if (window == nullptr)
        return {};
    // window() climbs to the top-level widget, so a button inside a dialog finds the dialog's
    // section.
    const QByteArray name = window->window()->metaObject()->className();
    for (const Section& section : kSections) {
        if (name == section.window)
            return QString::fromLatin1(section.id);
    }
    return {};
}

// Qt::Window keeps this a separate window although it has a parent, which deletes it with its
// other children.
THelpForm::THelpForm(const std::filesystem::path& manual, QWidget& owner)
    : QWidget(&owner, Qt::Window), manual_(manual)
{
    setWindowTitle(tr("Foldwise ヘルプ"));
    setFont(DesignFont());

    Browser1 = new QTextBrowser(this);
    Browser1->setOpenLinks(true);
    Browser1->setOpenExternalLinks(true);   // a web address goes to the desktop
    Browser1->setAccessibleName(tr("説明書"));
    Button1 = new QPushButton(tr("目次(&T)"), this);
    Button2 = new QPushButton(tr("ブラウザで開く(&B)"), this);
    Button3 = new QPushButton(tr("閉じる"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Browser1);
    layout->addLayout(buttons);

    // A plain QWidget, unlike a QDialog, does not react to Escape by itself.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &THelpForm::Button3Click);
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &THelpForm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &THelpForm::Button2Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &THelpForm::Button3Click));
    PressFocusedButtonOnEnter(this);

    resize(kWidth, kHeight);
    move(owner.x() + 40, owner.y() + 40);
}

void THelpForm::ShowSection(const QString& section)
{
    // Remembers what was asked for; links followed inside the browser do not change it.
    section_ = section;
    const QUrl manual = QUrl::fromLocalFile(QString::fromStdString(manual_.string()));
    // The source may carry the fragment of an earlier section, so it is compared without one. The
    // first call, or one after a link to another page, finds a different document and loads the
    // manual.
    if (Browser1->source().adjusted(QUrl::RemoveFragment) != manual) {
        QUrl url = manual;
        if (!section.isEmpty())
            url.setFragment(section);
        Browser1->setSource(url);
    } else if (section.isEmpty()) {
        Browser1->setSource(manual);
        Browser1->verticalScrollBar()->setValue(0);
    } else {
        Browser1->scrollToAnchor(section);
    }
    // A window already showing stays where the user put it.
    if (!isVisible())
        KeepOnScreen(*this);
    show();
    raise();
    activateWindow();
    // Lets the arrow and page keys scroll the text at once.
    Browser1->setFocus();
}

QString THelpForm::Section() const { return section_; }

void THelpForm::Button1Click() { ShowSection({}); }

void THelpForm::Button2Click() { OpenDocument(manual_); }

void THelpForm::Button3Click() { hide(); }

#include "ui/SetEnvF.h"

#include <QBrush>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTreeWidget>


#include "model/EnvUnit.h"
#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "settings/Envelopes.h"
#include "settings/Settings.h"
#include "ui/Controls.h"
#include "ui/ModelTexts.h"
#include "ui/EnvInF.h"
#include "ui/OnScreen.h"
#include "ui/main.h"

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TSetEnvForm::TSetEnvForm(TMainform& mainform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      mainform_(mainform)
{
    setWindowTitle(tr("封筒種類"));   // as the menu command that opens it
    setFont(DesignFont());

    ListView1 = new QTreeWidget(this);
    ListView1->setGeometry(8, 8, 281, 217);
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({tr("名称"), tr("寸法")});
    {
        // Told quietly: the view would answer each width, hidden as it is, by
        // measuring its header in bold on the first turn of the event loop.
        // It measures itself anyway when the window is first shown.
        const QSignalBlocker quiet(ListView1->header());
        ListView1->setColumnWidth(0, 100);
        ListView1->setColumnWidth(1, 150);
    }
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TSetEnvForm::ListView1Change);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { RunHandler([this] { Button3Click(); }); });

    auto button = [this](const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(left, 240, 57, 25);
        b->setAutoDefault(false);
        return b;
    };
    Button1 = button(tr("追加"), 8);
    Button3 = button(tr("修正"), 80);
    Button4 = button(tr("削除"), 152);
    Button2 = button(tr("閉じる"), 224);
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TSetEnvForm::Button1Click));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TSetEnvForm::Button3Click));
    connect(Button4, &QPushButton::clicked, this, Guarded(this, &TSetEnvForm::Button4Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TSetEnvForm::Button2Click));

    ListView1->setAccessibleName(tr("封筒種類の一覧"));
    setTabOrder(ListView1, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Button2);

    setFixedSize(295, 273);
    PressFocusedButtonOnEnter(this);
    move(200, 107);
    ListView1Change();
}

void TSetEnvForm::SetInputForm(TEnvInputForm& inputForm)
{
    inputForm_ = &inputForm;
    connect(inputForm_, &TEnvInputForm::Stored, this,
            [this](const QString& oldName, const QString& newName) {
                RunHandler([&] { KindsChanged(oldName.toStdString(), newName.toStdString()); });
            });
}

void TSetEnvForm::FormShow() { FillList({}); }

// The kinds the main window's list shows, in its order.
void TSetEnvForm::FillList(const std::string& select)
{
    const QSignalBlocker blocker(ListView1);
    ListView1->clear();
    const QBrush builtIn = palette().brush(QPalette::Disabled, QPalette::Text);
    QTreeWidgetItem* selected = nullptr;
    for (std::int32_t index = 1; index <= EnvelopeKindCount(); ++index) {
        EnvelopeKind kind;
        GetEnvelopeKind(index, kind);
        auto* item = new QTreeWidgetItem(
            {KindName(kind.Name), FromUtf8(settings::EnvelopeSizeText(kind))});
        item->setData(0, Qt::UserRole, FromUtf8(kind.Name));   // shown translated, found by name
        if (!IsUserEnvelopeKind(index)) {
            item->setForeground(0, builtIn);
            item->setForeground(1, builtIn);
        }
        ListView1->addTopLevelItem(item);
        if (!select.empty() && kind.Name == select)
            selected = item;
    }
    if (selected != nullptr) {
        ListView1->setCurrentItem(selected);
        ListView1->scrollToItem(selected);
    }
    if (isVisible())
        WidenForNames();
    ListView1Change();
}

int TSetEnvForm::SelectedKind() const
{
    // By name: the catalogue may have been read again since the list was filled.
    const QList<QTreeWidgetItem*> items = ListView1->selectedItems();
    return items.isEmpty()
               ? 0
               : FindEnvelopeKind(items.first()->data(0, Qt::UserRole).toString().toStdString());
}

// Only an own kind can be modified or deleted.
void TSetEnvForm::ListView1Change()
{
    const bool own = IsUserEnvelopeKind(SelectedKind());
    Button3->setEnabled(own);
    Button4->setEnabled(own);
}

void TSetEnvForm::Button1Click()
{
    if (inputForm_ == nullptr)
        return;
    if (UserEnvelopeKinds().size() >= static_cast<std::size_t>(settings::kMaxOwnKinds)) {
        MessageBox(this, tr("登録できる封筒種類は100件までです！"), tr("警告"), MB_OK | MB_ICONWARNING);
        return;
    }
    inputForm_->OpenForAdding();
}

void TSetEnvForm::Button3Click()
{
    const int index = SelectedKind();
    if (inputForm_ == nullptr || !IsUserEnvelopeKind(index))
        return;
    EnvelopeKind kind;
    GetEnvelopeKind(index, kind);
    inputForm_->OpenForModifying(kind);
}

void TSetEnvForm::Button4Click()
{
    const int index = SelectedKind();
    if (!IsUserEnvelopeKind(index))
        return;
    EnvelopeKind kind;
    GetEnvelopeKind(index, kind);
    if (MessageBox(this, tr("「%1」を削除しますか？").arg(QString::fromStdString(kind.Name)), tr("確認"),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    {
        // Gone already (the file was edited meanwhile): nothing is written.
        TIniFile ini = settings::Open();
        settings::DeleteEnvelopeKind(ini, kind.Name);
    }
    KindsChanged(kind.Name, {});
}

void TSetEnvForm::Button2Click() { hide(); }

void TSetEnvForm::KindsChanged(const std::string& oldName, const std::string& newName)
{
    // The main window keeps the kind it shows, by name: a renamed kind under
    // its new name, a deleted one not at all.
    std::string keep;
    if (const int shown = mainform_.EnvelopeIndex(); shown >= 0) {
        EnvelopeKind kind;
        GetEnvelopeKind(shown + 1, kind);
        keep = kind.Name == oldName ? newName : kind.Name;
    }
    {
        const QSignalBlocker blocker(mainform_.ListBox1);
        mainform_.FillEnvelopeList();
        mainform_.ListBox1->SetItemIndex(keep.empty() ? -1 : FindEnvelopeKind(keep) - 1);
    }
    mainform_.PaintBox1Paint();
    FillList(newName);
}

void TSetEnvForm::WidenForNames()
{
    // Measured once shown, as the view measures itself: an English name
    // carries the Japanese one beside it. The list and the window grow by
    // what the name column gains; names that fit change nothing.
    const QAbstractItemView* view = ListView1;   // where the measure is public
    const int gain = view->sizeHintForColumn(0) - ListView1->columnWidth(0);
    if (gain <= 0)
        return;
    ListView1->setColumnWidth(0, ListView1->columnWidth(0) + gain);
    ListView1->resize(ListView1->width() + gain, ListView1->height());
    setFixedSize(width() + gain, height());
}

void TSetEnvForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        RunHandler([this] { FormShow(); });
        KeepOnScreen(*this);
    }
}

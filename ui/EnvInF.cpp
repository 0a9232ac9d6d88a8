/*
 * The form is built once and reused. OpenForAdding and OpenForModifying fill the four fields, note
 * in editing_ which kind is meant and hand over to Open, which arranges, shows and focuses the
 * form. Choosing a common size only writes into the fields. OK reads the fields back, checks them
 * against the kinds the settings file holds, stores the result and then emits Stored. editing_
 * links opening and storing, so it has to be set before the form is shown.
 */
#include "ui/EnvInF.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/ErrorReport.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/UserTexts.h"
#include "settings/Envelopes.h"
#include "settings/Settings.h"
#include "ui/Controls.h"
#include "ui/OnScreen.h"
#include "ui/ModelTexts.h"

namespace {

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }
std::string ToUtf8(const QString& text) { return text.toStdString(); }

// Its list opens wide enough for its longest entry. Measured when it opens:
// the list and its entries' text cost more than the rest of the form, which
// is built at start-up and seldom opened.
class WideListComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        // Set before the base call, which lays out the list; sizeHintForColumn measures the
        // entries' texts and the 8 pixels are added to it.
        view()->setMinimumWidth(view()->sizeHintForColumn(0) + 8);
        QComboBox::showPopup();
    }
};

}  // namespace

TEnvInputForm::TEnvInputForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(tr("封筒種類の追加"));
    setFont(DesignFont());
    // Modal without a loop of its own: the handlers that open it return at once.
    setWindowModality(Qt::ApplicationModal);

    auto edit = [this](int left, int top, int width) {
        auto* e = new QLineEdit(this);
        e->setGeometry(left, top, width, 20);
        return e;
    };
    auto button = [this](const char* caption, int left) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setGeometry(left, 120, 75, 25);
        // Push buttons in a QDialog are auto-default: left so, a focused one would take the
        // default role from Button1.
        b->setAutoDefault(false);
        return b;
    };
    Label1 = NewLabel(tr("名称"), this, 16, 32);
    Label2 = NewLabel(tr("大きさ"), this, 16, 64);
    Label3 = NewLabel(tr("コメント"), this, 16, 88);
    Button1 = button("&OK", 72);
    Button2 = button("&CANCEL", 184);
    Edit1 = edit(72, 24, 121);
    Edit2 = edit(72, 56, 121);
    Edit2->setPlaceholderText(tr("幅（短い辺）"));
    Label4 = NewLabel(QStringLiteral("mm ×"), this, 200, 60);
    Edit3 = edit(248, 56, 121);
    Edit3->setPlaceholderText(tr("高さ（長い辺）"));
    Label5 = NewLabel(QStringLiteral("mm"), this, 374, 60);
    Edit4 = edit(72, 88, 297);

    ComboBox1 = new WideListComboBox(this);
    ComboBox1->setGeometry(248, 24, 121, 20);
    // This heading takes index 0, so entry i of the table stands at index i + 1; ComboBox1Change
    // subtracts the 1 again.
    ComboBox1->addItem(tr("よく使う大きさ"));
    for (const CommonEnvelopeSize& size : kCommonEnvelopeSizes)
        ComboBox1->addItem(QStringLiteral("%1 (%2mm×%3mm)")
                               .arg(KindName(size.Name))
                               .arg(size.Width)
                               .arg(size.Height));
    // activated comes from the user's choice only, so the setCurrentIndex(0) in Open does not
    // reach the handler, and choosing the same size twice fills the fields twice.
    connect(ComboBox1, &QComboBox::activated, this, Guarded(this, &TEnvInputForm::ComboBox1Change));

    // Enter in a field stores, as OK; Escape cancels (QDialog).
    Button1->setDefault(true);
    PreferHalfWidthDigits(Edit2);
    PreferHalfWidthDigits(Edit3);
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TEnvInputForm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TEnvInputForm::Button2Click));

    Label1->setBuddy(Edit1);
    Label3->setBuddy(Edit4);
    Edit2->setAccessibleName(tr("幅（短い辺）"));
    Edit3->setAccessibleName(tr("高さ（長い辺）"));
    ComboBox1->setAccessibleName(tr("よく使う大きさ"));
    // Each call puts its second widget right after its first, so the calls follow the chain from
    // start to end. In creation order the list would come after all four fields.
    setTabOrder(Edit1, ComboBox1);
    setTabOrder(ComboBox1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Button1);
    setTabOrder(Button1, Button2);

    // A first size: Arrange may widen it at the first opening, but never narrows it.
    setFixedSize(401, 164);
    PressFocusedButtonOnEnter(this);
    move(263, 107);
}

void TEnvInputForm::OpenForAdding()
{
    // An empty name means a new kind, both for the check and the store in Button1Click and as the
    // old name in Stored.
    editing_.clear();
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4})
        field->clear();
    Open(tr("封筒種類の追加"));
}

void TEnvInputForm::OpenForModifying(const EnvelopeKind& kind)
{
    // Kept apart from Edit1, where the user may type a new name while the stored kind is still
    // found under the old one.
    editing_ = kind.Name;
    Edit1->setText(FromUtf8(kind.Name));
    Edit2->setText(QString::number(kind.Width));
    Edit3->setText(QString::number(kind.Height));
    Edit4->setText(FromUtf8(kind.Comment));
    Open(tr("封筒種類の修正"));
}

void TEnvInputForm::Arrange()
{
    // Measured at the first opening, not at start-up; the form is seldom opened.
    if (arranged_)
        return;
    arranged_ = true;
    // Each label goes with a field on its own row; Label4 and Label5 stand to the right of theirs.
    const std::pair<QLabel*, QWidget*> rows[] = {
        {Label1, Edit1}, {Label2, Edit2}, {Label3, Edit4}, {Label4, Edit2}, {Label5, Edit3}};
    for (const auto& [label, field] : rows) {
        label->adjustSize();
        // Centres the label on its field: for a field at 24, 20 high, a label 14 high goes to 24 +
        // (20 - 14) / 2 = 27.
        label->move(label->x(), field->y() + (field->height() - label->height()) / 2);
    }
    // The common sizes show whole, and the last "mm" keeps off the edge.
    ComboBox1->resize(std::max(ComboBox1->width(), ComboBox1->sizeHint().width()),
                      ComboBox1->height());
    // QRect::right() is the last pixel inside, hence the + 1 below. If the rightmost control ends
    // at pixel 390, the form becomes 390 + 1 + 16 = 407 wide instead of 401.
    const int right = std::max({ComboBox1->geometry().right(), Label5->geometry().right(),
                                Edit4->geometry().right()});
    setFixedSize(std::max(width(), right + 1 + 16), height());
}

void TEnvInputForm::Open(const QString& caption)
{
    // Before KeepOnScreen, which needs the final width.
    Arrange();
    setWindowTitle(caption);
    ComboBox1->setCurrentIndex(0);
    KeepOnScreen(*this);
    show();
    raise();
    activateWindow();
    Edit1->setFocus();
}

void TEnvInputForm::ComboBox1Change(int index)
{
    // The first item only names the choice.
    if (index < 1 || index > static_cast<int>(std::size(kCommonEnvelopeSizes)))
        return;
    // The name goes in as the table has it, not as the translated KindName that the list shows.
    const CommonEnvelopeSize& size = kCommonEnvelopeSizes[index - 1];
    Edit1->setText(QString::fromUtf8(size.Name));
    Edit2->setText(QString::number(size.Width));
    Edit3->setText(QString::number(size.Height));
}

void TEnvInputForm::Warn(const char* text, QLineEdit* field)
{
    MessageBox(this, Translated("Warnings", text), tr("警告"), MB_OK | MB_ICONWARNING);
    field->setFocus();
}

void TEnvInputForm::Button1Click()
{
    const settings::EnvelopeInput input{ToUtf8(Edit1->text()), ToUtf8(Edit2->text()),
                                        ToUtf8(Edit3->text()), ToUtf8(Edit4->text())};
    std::string stored;
    {
        // One settings object for the whole handler: the entry is checked
        // against what the file holds now, and only its own lines change.
        TIniFile ini = settings::Open();
        std::vector<EnvelopeKind> own = settings::ReadEnvelopeKinds(ini);
        const settings::EnvelopeCheck check = settings::CheckEnvelopeInput(input, own, editing_);
        if (!check.kind) {
            // In the order of the values of check.field, which serves as the index; a new field
            // must be added at the same place in both.
            QLineEdit* const fields[] = {Edit1, Edit2, Edit3, Edit4};
            Warn(check.warning, fields[static_cast<int>(check.field)]);
            // The form stays open with the entry as typed, and nothing has been stored.
            return;
        }
        // The fields are brought in line before the message appears. What is stored is check.kind,
        // not the fields read again.
        if (check.swapped) {
            Edit2->setText(QString::number(check.kind->Width));
            Edit3->setText(QString::number(check.kind->Height));
            MessageBox(this, tr("幅には短い辺を入れます。幅と高さを入れ替えました。"), tr("確認"),
                       MB_OK | MB_ICONINFORMATION);
        }
        settings::StoreEnvelopeKind(ini, *check.kind, editing_);
        // Carried out of the block, so that the settings object is gone before Stored is emitted.
        stored = check.kind->Name;
    }
    // Copied before the signal, since a receiver that opens the form again would change editing_.
    const QString oldName = FromUtf8(editing_);
    hide();
    Q_EMIT Stored(oldName, FromUtf8(stored));
}

// The fields may keep the abandoned entry, as either way of opening overwrites them all.
void TEnvInputForm::Button2Click() { hide(); }

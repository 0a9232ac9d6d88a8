/*
 * Lets the user type a recipient and a sender, choose how they are written, and see at once what
 * the envelope cannot hold. ShowAddress fills the controls from the stored AddressData and Address
 * reads them back, so the two must cover the same members. An edit runs Changed, which shows
 * FitMessage in the window and hands the typed address to the main window as a preview.
 * Button1Click writes the address to the settings, and hiding the window withdraws the preview,
 * whichever way it was closed.
 */
#include "ui/AddressF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

#include "model/EnvUnit.h"
#include "platform/ErrorReport.h"
#include "render/AddressRenderer.h"
#include "settings/Address.h"
#include "ui/FrameStyle.h"
#include "ui/main.h"

namespace {

// The model keeps text as UTF-8 in std::string, the controls as QString. ShowAddress converts with
// this one and Address with ToUtf8.
QString FromUtf8(const std::string& text) { return QString::fromUtf8(text); }
std::string ToUtf8(const QString& text) { return text.toUtf8().toStdString(); }

// The line's name as the window's fields call it.
QString LineName(AddressLine line)
{
    switch (line) {
    case AddressLine::PostalDigit:
        return TAddressForm::tr("郵便番号");
    case AddressLine::Address1:
        return TAddressForm::tr("住所1");
    case AddressLine::Address2:
        return TAddressForm::tr("住所2");
    case AddressLine::Company:
        return TAddressForm::tr("会社名");
    case AddressLine::Department:
        return TAddressForm::tr("部署");
    case AddressLine::Name:
        return TAddressForm::tr("氏名");
    case AddressLine::SenderPostalCode:
        return TAddressForm::tr("差出人の郵便番号");
    case AddressLine::SenderAddress1:
        return TAddressForm::tr("差出人の住所1");
    case AddressLine::SenderAddress2:
        return TAddressForm::tr("差出人の住所2");
    case AddressLine::SenderName:
        return TAddressForm::tr("差出人の氏名");
    }
    return {};
}

}  // namespace

TAddressForm::TAddressForm(TMainform& mainform)
    : TToolDialog(tr("宛名"), QSize(420, 500), mainform), mainform_(mainform)
{
    // Label and edit share one caption, which is also the edit's accessible name. The edit is tied
    // to Changed at once, so it must get no text before the other controls exist: Changed reads
    // them through Address.
    auto field = [this](QWidget* parent, const QString& caption, int y) {
        auto* label = new QLabel(caption, parent);
        label->setGeometry(12, y + 3, 70, 17);
        auto* edit = new QLineEdit(parent);
        edit->setGeometry(86, y, 306, 21);
        edit->setAccessibleName(caption);
        label->setBuddy(edit);
        connect(edit, &QLineEdit::textChanged, this, Guarded(this, &TAddressForm::Changed));
        return edit;
    };

    GroupBox1 = new QGroupBox(tr("宛先"), this);
    GroupBox1->setGeometry(8, 8, 404, 212);
    PutCaptionOnFrame(GroupBox1);
    Edit1 = field(GroupBox1, tr("郵便番号"), 20);
    Edit1->setFixedWidth(90);
    Edit2 = field(GroupBox1, tr("住所1"), 46);
    Edit3 = field(GroupBox1, tr("住所2"), 72);
    Edit4 = field(GroupBox1, tr("会社名"), 98);
    Edit5 = field(GroupBox1, tr("部署"), 124);
    Edit6 = field(GroupBox1, tr("氏名"), 150);
    auto* honorific = new QLabel(tr("敬称"), GroupBox1);
    honorific->setGeometry(12, 179, 70, 17);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setGeometry(86, 176, 120, 22);
    ComboBox1->setEditable(true);
    for (const char* name : kHonorifics)
        ComboBox1->addItem(QString::fromUtf8(name));
    ComboBox1->setAccessibleName(tr("敬称"));
    // lineEdit() is null until setEditable(true) has run, so this has to stay below it.
    ComboBox1->lineEdit()->setAccessibleName(tr("敬称"));
    honorific->setBuddy(ComboBox1);
    // Connected after the items are in: the first one added to an empty combo box becomes current
    // and would run Changed, which reads Edit7 to Edit10 and other controls not made yet.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, Guarded(this, &TAddressForm::Changed));

    GroupBox2 = new QGroupBox(tr("差出人"), this);
    GroupBox2->setGeometry(8, 228, 404, 130);
    PutCaptionOnFrame(GroupBox2);
    Edit7 = field(GroupBox2, tr("郵便番号"), 20);
    Edit7->setFixedWidth(90);
    Edit8 = field(GroupBox2, tr("住所1"), 46);
    Edit9 = field(GroupBox2, tr("住所2"), 72);
    Edit10 = field(GroupBox2, tr("氏名"), 98);

    CheckBox1 = new QCheckBox(tr("宛名を印刷する"), this);
    CheckBox1->setGeometry(16, 366, 200, 19);
    auto* direction = new QLabel(tr("書き方"), this);
    direction->setGeometry(16, 395, 50, 17);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setGeometry(70, 392, 160, 22);
    // ShowAddress and Address cast this index to and from DirectionChoice, so the order of the
    // items must match the enum's values; 横書き, for instance, stands for the value 2. ComboBox3 is
    // tied to AddressTypeface in the same way.
    ComboBox2->addItems({tr("封筒の種類に合わせる"), tr("縦書き"), tr("横書き")});
    ComboBox2->setAccessibleName(tr("書き方"));
    direction->setBuddy(ComboBox2);
    auto* typeface = new QLabel(tr("書体"), this);
    typeface->setGeometry(250, 395, 40, 17);
    ComboBox3 = new QComboBox(this);
    ComboBox3->setGeometry(294, 392, 110, 22);
    ComboBox3->addItems({tr("明朝"), tr("ゴシック")});
    ComboBox3->setAccessibleName(tr("書体"));
    typeface->setBuddy(ComboBox3);
    CheckBox2 = new QCheckBox(tr("縦書きの数字を漢数字にする"), this);
    CheckBox2->setGeometry(16, 420, 250, 19);

    Label1 = new QLabel(this);
    Label1->setGeometry(16, 442, 392, 34);
    Label1->setWordWrap(true);
    Label1->setStyleSheet(QStringLiteral("color: #c00000"));

    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setGeometry(232, 470, 75, 25);
    Button2 = new QPushButton(QStringLiteral("&CANCEL"), this);
    Button2->setGeometry(328, 470, 75, 25);
    SetDefaultButtons(Button1, Button2);

    connect(CheckBox1, &QCheckBox::toggled, this, Guarded(this, &TAddressForm::Changed));
    connect(CheckBox2, &QCheckBox::toggled, this, Guarded(this, &TAddressForm::Changed));
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, Guarded(this, &TAddressForm::Changed));
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, Guarded(this, &TAddressForm::Changed));
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TAddressForm::Button1Click));
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TAddressForm::Button2Click));
    // Another kind or paper in the main window: another place to fit.
    connect(&mainform_, &TMainform::NetChanged, this, [this] {
        // A hidden window can skip this, since FormShow runs Changed and so works out the message
        // afresh.
        if (isVisible())
            Label1->setText(FitMessage());
    });

    FormCreate();
}

void TAddressForm::FormCreate() { move(mainform_.Left() + 100, mainform_.Top() + 30); }

void TAddressForm::FormShow()
{
    // Reloading at the start of a showing drops whatever was typed and not stored last time.
    // ShowAddress lets no change signals out, hence the explicit Changed at the end.
    ShowAddress(settings::ReadAddress());
    Edit2->setFocus();
    Changed();
}

void TAddressForm::ShowAddress(const AddressData& address)
{
    const Recipient& to = address.recipient;
    const Sender& from = address.sender;
    // Holds back the signals of the fifteen inputs until the function returns. Otherwise setting
    // Edit1 would already run Changed, and a mix of new and old fields would reach the preview.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(Edit1),  QSignalBlocker(Edit2),     QSignalBlocker(Edit3),
        QSignalBlocker(Edit4),  QSignalBlocker(Edit5),     QSignalBlocker(Edit6),
        QSignalBlocker(Edit7),  QSignalBlocker(Edit8),     QSignalBlocker(Edit9),
        QSignalBlocker(Edit10), QSignalBlocker(ComboBox1), QSignalBlocker(ComboBox2),
        QSignalBlocker(ComboBox3), QSignalBlocker(CheckBox1), QSignalBlocker(CheckBox2)};
    Edit1->setText(FromUtf8(to.postalCode));
    Edit2->setText(FromUtf8(to.address1));
    Edit3->setText(FromUtf8(to.address2));
    Edit4->setText(FromUtf8(to.company));
    Edit5->setText(FromUtf8(to.department));
    Edit6->setText(FromUtf8(to.name));
    // An honorific that is not among the items is kept as free text; Address reads the text back,
    // not the index.
    ComboBox1->setEditText(FromUtf8(to.honorific));
    Edit7->setText(FromUtf8(from.postalCode));
    Edit8->setText(FromUtf8(from.address1));
    Edit9->setText(FromUtf8(from.address2));
    Edit10->setText(FromUtf8(from.name));
    CheckBox1->setChecked(address.options.print);
    ComboBox2->setCurrentIndex(static_cast<int>(address.options.direction));
    ComboBox3->setCurrentIndex(static_cast<int>(address.options.typeface));
    CheckBox2->setChecked(address.options.kanjiNumerals);
}

AddressData TAddressForm::Address() const
{
    AddressData address;
    // Filled by position: the order has to be that of Recipient's members, from postal code to
    // honorific, or texts land in the wrong member without an error.
    address.recipient = {ToUtf8(Edit1->text()), ToUtf8(Edit2->text()), ToUtf8(Edit3->text()),
                         ToUtf8(Edit4->text()), ToUtf8(Edit5->text()), ToUtf8(Edit6->text()),
                         ToUtf8(ComboBox1->currentText())};
    address.sender = {ToUtf8(Edit7->text()), ToUtf8(Edit8->text()), ToUtf8(Edit9->text()),
                      ToUtf8(Edit10->text())};
    address.options.print = CheckBox1->isChecked();
    address.options.direction = static_cast<DirectionChoice>(ComboBox2->currentIndex());
    address.options.typeface = static_cast<AddressTypeface>(ComboBox3->currentIndex());
    address.options.kanjiNumerals = CheckBox2->isChecked();
    return address;
}

QString TAddressForm::FitMessage() const
{
    EnvelopeKind kind;
    // The main window counts kinds from 0 and GetEnvelopeKind from 1, so index 4 asks for kind 5.
    // A kind without a positive size gets no message.
    GetEnvelopeKind(mainform_.EnvelopeIndex() + 1, kind);
    if (kind.Width <= 0 || kind.Height <= 0)
        return {};
    AddressData address = Address();
    address.options.print = true;   // told also before the switch is on
    const Layout layout = LayoutForFitCode(FitTest(GetPaperSize(mainform_.PaperIndex()), kind));
    const AddressPlan plan = PlanAddressFor(address, kind, layout).plan;
    QStringList lines;
    for (AddressLine line : plan.notFitting) {
        if (!lines.contains(LineName(line)))
            lines << LineName(line);
    }
    if (lines.isEmpty())
        return {};
    return tr("%1が%2に収まりません。文字を減らすか、大きい封筒を選んで下さい。")
        .arg(lines.join(tr("、")), QString::fromUtf8(kind.Name));
}

void TAddressForm::Changed()
{
    Label1->setText(FitMessage());
    mainform_.SetAddressPreview(Address());
}

void TAddressForm::Button1Click()
{
    // Stored before the preview is withdrawn. If writing throws, close is not reached and the
    // typed text stays in the window.
    settings::WriteAddress(Address());
    mainform_.SetAddressPreview(std::nullopt);
    close();
}

// Nothing needs undoing: the settings are written by Button1Click alone, and the next FormShow
// fills the controls from them again.
void TAddressForm::Button2Click() { close(); }

void TAddressForm::hideEvent(QHideEvent* event)
{
    TToolDialog::hideEvent(event);
    // What was typed and not stored leaves the preview with the window.
    mainform_.SetAddressPreview(std::nullopt);
}

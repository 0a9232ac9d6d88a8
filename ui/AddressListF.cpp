/*
 * Reads a list of addresses, shows it as a table with tick boxes, and prints the ticked rows or
 * saves them as one PDF, an addressed envelope net for each. Opening a file, changing the encoding
 * and changing a column all end in Reload, which reads the file from the start and refills the
 * column choices, the table and the list of unreadable rows. TListRows is the table's model and
 * remembers unticked rows by line number, so ticks outlast a reload. PrintClick and PdfClick both
 * pass CheckBeforeOutput, then work on a copy of the ticked recipients, joined by AddressFor to
 * the stored sender and options.
 */
#include "ui/AddressListF.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "model/EnvUnit.h"
#include "platform/Colors.h"
#include "platform/ErrorReport.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/UserTexts.h"
#include "render/AddressRenderer.h"
#include "render/AddressedNets.h"
#include "render/PrinterRenderer.h"
#include "render/SheetRenderer.h"
#include "settings/Address.h"
#include "settings/Settings.h"
#include "ui/FrameStyle.h"
#include "ui/PrinterChoice.h"
#include "ui/bunkatsu.h"
#include "ui/main.h"
#include "ui/priansf.h"
#include "ui/Warnings.h"

namespace {

namespace fs = std::filesystem;

// Where a kind needs several sheets, they overlap as 分割印刷 starts them.
constexpr std::int32_t kSheetOverlap = 10;   // mm

// This order is shared: position i here is position i in Columns and in a ColumnAssignment, and
// column i + 1 of the table. Moving an entry moves it in the window as well, while the assignment
// still goes by position.
constexpr AddressField kFields[kAddressFieldCount] = {
    AddressField::PostalCode, AddressField::Address1,   AddressField::Address2,
    AddressField::Company,    AddressField::Department, AddressField::Name,
    AddressField::Honorific};

QString FieldName(AddressField field)
{
    switch (field) {
    case AddressField::PostalCode:
        return TAddressListForm::tr("郵便番号");
    case AddressField::Address1:
        return TAddressListForm::tr("住所1");
    case AddressField::Address2:
        return TAddressListForm::tr("住所2");
    case AddressField::Company:
        return TAddressListForm::tr("会社名");
    case AddressField::Department:
        return TAddressListForm::tr("部署");
    case AddressField::Name:
        return TAddressListForm::tr("氏名");
    case AddressField::Honorific:
        // Leaves the switch for the return below, which also serves a value without a case.
        break;
    }
    return TAddressListForm::tr("敬称");
}

QString FileText(const std::string& fileName)
{
    return QDir::toNativeSeparators(QString::fromStdString(fileName));
}

// The encoding choice as the reader takes it; UTF-16 goes by the file's
// byte-order mark when it has one, else little-endian as Windows writes it.
ListEncoding EncodingOf(int choice, const std::string& fileName)
{
    // The cases are positions in ComboBox1 (自動, UTF-8, Shift_JIS, UTF-16), so both places change
    // together. No selection, -1, counts as automatic.
    switch (choice) {
    case 1:
        return ListEncoding::Utf8;
    case 2:
        return ListEncoding::Cp932;
    case 3: {
        std::ifstream stream(fileName, std::ios::binary);
        char mark[2] = {};
        stream.read(mark, 2);
        // The bytes FE FF mean big-endian. FF FE, other text, a file shorter than two bytes and
        // one that does not open all give little-endian.
        const bool big = stream.gcount() == 2 && mark[0] == '\xFE' && mark[1] == '\xFF';
        return big ? ListEncoding::Utf16BE : ListEncoding::Utf16LE;
    }
    default:
        return ListEncoding::Automatic;
    }
}

// Whether two names lead to the same file (an output must never replace the list).
bool SameFile(const std::string& a, const std::string& b)
{
    // Compares the files themselves, not the spelling of their names, so a relative path or a link
    // to the list is recognised too. An output that does not exist yet sets the error and gives
    // false, which lets a new name pass.
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// How many went where, and how many were left when the job was stopped.
QString ListDoneText(bool toFile, const QString& destination, std::size_t printed, std::size_t total)
{
    // The destination is put in last, so a %1 within a file name is not taken for a place marker.
    // With 20 of 50 printed, the wording below says the job was stopped and names 50 first, then
    // 20.
    if (printed == total)
        return toFile ? TAddressListForm::tr("%1通をPDFファイル「%2」に保存しました。").arg(printed).arg(destination)
                      : TAddressListForm::tr("%1通をプリンタ「%2」に送りました。").arg(printed).arg(destination);
    return toFile ? TAddressListForm::tr("中止しました。%1通のうち %2通をPDFファイル「%3」に保存しました。")
                        .arg(total)
                        .arg(printed)
                        .arg(destination)
                  : TAddressListForm::tr("中止しました。%1通のうち %2通をプリンタ「%3」に送りました。")
                        .arg(total)
                        .arg(printed)
                        .arg(destination);
}

}  // namespace

// --- the rows ----------------------------------------------------------------------

void TListRows::SetRows(std::vector<ListRow> rows)
{
    // The reset makes the table drop its current row, which is why Reload picks one again
    // afterwards. The unticked lines are left alone here, so rows that come back under the same
    // line number keep their state.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
    Q_EMIT CheckedChanged();
}

// Line numbers mean nothing in another file, so OpenFile calls this before reading one. It emits
// no signal; the SetRows that follows brings the table and the count up to date.
void TListRows::Forget() { unchecked_.clear(); }

// A row counts as ticked unless its line was put in unchecked_, so freshly read rows start ticked.
// The at() throws for a row outside the table.
bool TListRows::Checked(std::size_t row) const { return !unchecked_.contains(rows_.at(row).line); }

void TListRows::SetAllChecked(bool checked)
{
    // Touches the lines now in the table; a line in unchecked_ that the present reading does not
    // yield stays there.
    for (const ListRow& row : rows_) {
        if (checked)
            unchecked_.erase(row.line);
        else
            unchecked_.insert(row.line);
    }
    // An empty table has no last row: rowCount() - 1 would be -1. The count is announced once
    // after the loop, not per row.
    if (!rows_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    Q_EMIT CheckedChanged();
}

std::size_t TListRows::CheckedCount() const
{
    return static_cast<std::size_t>(std::ranges::count_if(
        rows_, [this](const ListRow& row) { return !unchecked_.contains(row.line); }));
}

int TListRows::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows. The cap keeps the size
    // within the int that Qt expects.
    return parent.isValid() ? 0 : static_cast<int>(std::min<std::size_t>(rows_.size(), INT_MAX));
}

int TListRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1 + static_cast<int>(kAddressFieldCount);
}

QVariant TListRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const ListRow& row = rows_.at(static_cast<std::size_t>(index.row()));
    // Column 0 carries both the tick box and the line number in the file; the fields start at
    // column 1, so column 3 shows kFields[2].
    if (index.column() == 0) {
        if (role == Qt::CheckStateRole)
            return unchecked_.contains(row.line) ? Qt::Unchecked : Qt::Checked;
        if (role == Qt::DisplayRole)
            return QString::number(row.line);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    return QString::fromStdString(FieldOf(row.recipient, kFields[index.column() - 1]));
}

bool TListRows::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Ticking is the one change the model takes; the texts come from the file and stay as read.
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    const std::uint64_t line = rows_.at(static_cast<std::size_t>(index.row())).line;
    // Anything other than Qt::Checked, a partial state included, unticks the row.
    if (value.value<Qt::CheckState>() == Qt::Checked)
        unchecked_.erase(line);
    else
        unchecked_.insert(line);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    Q_EMIT CheckedChanged();
    return true;
}

Qt::ItemFlags TListRows::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Without this flag the view would draw the box but not let the user change it.
    if (index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TListRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Section 0 is the line number, so field names are offset by one just as in data().
    if (section == 0)
        return TAddressListForm::tr("行");
    return FieldName(kFields[section - 1]);
}

// --- the window --------------------------------------------------------------------

TAddressListForm::TAddressListForm(TMainform& mainform)
    : TToolDialog(tr("宛名リスト"), QSize(780, 560), mainform), mainform_(mainform)
{
    // A table wants room: the window can be made larger.
    setMinimumSize(600, 440);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    auto* fileCaption = new QLabel(tr("ファイル"), this);
    Label1 = new QLabel(tr("（開いていません）"), this);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label1->setMinimumWidth(120);
    // Ignored keeps a long path from widening the window: the label takes what room is left, down
    // to 120 pixels, and the tooltip set in OpenFile holds the full path.
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Button1 = new QPushButton(tr("開く(&O)..."), this);
    auto* encodingCaption = new QLabel(tr("文字コード(&E)"), this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({tr("自動"), QStringLiteral("UTF-8"), QStringLiteral("Shift_JIS"),
                         QStringLiteral("UTF-16")});
    ComboBox1->setAccessibleName(tr("文字コード"));
    encodingCaption->setBuddy(ComboBox1);
    fileRow->addWidget(fileCaption);
    fileRow->addWidget(Label1, 1);
    fileRow->addWidget(Button1);
    fileRow->addSpacing(12);
    fileRow->addWidget(encodingCaption);
    fileRow->addWidget(ComboBox1);
    layout->addLayout(fileRow);

    auto* columnsBox = new QGroupBox(tr("列の割り当て"), this);
    PutCaptionOnFrame(columnsBox);
    auto* grid = new QGridLayout(columnsBox);
    for (std::size_t i = 0; i < kAddressFieldCount; ++i) {
        // Four fields to a grid row, each taking a caption cell and a combo cell. Field 5 goes to
        // row 1, with its caption in column 2 and its combo box in column 3.
        const int row = static_cast<int>(i / 4);
        const int column = static_cast<int>(i % 4) * 2;
        auto* caption = new QLabel(FieldName(kFields[i]), columnsBox);
        Columns[i] = new QComboBox(columnsBox);
        Columns[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Columns[i]->setMinimumContentsLength(10);
        Columns[i]->setAccessibleName(tr("%1の列").arg(FieldName(kFields[i])));
        caption->setBuddy(Columns[i]);
        grid->addWidget(caption, row, column);
        grid->addWidget(Columns[i], row, column + 1);
        grid->setColumnStretch(column + 1, 1);
        // activated comes from the user's choice and not from setCurrentIndex, so ShowColumns can
        // refill the boxes during Reload without starting another one.
        connect(Columns[i], &QComboBox::activated, this, Guarded(this, &TAddressListForm::ColumnChange));
    }
    layout->addWidget(columnsBox);

    Rows = new TListRows(this);
    Table1 = new QTableView(this);
    Table1->setModel(Rows);
    Table1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps the cells from opening an editor; clicks on the tick boxes still reach setData.
    Table1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table1->verticalHeader()->hide();
    Table1->horizontalHeader()->setStretchLastSection(true);
    Table1->setAccessibleName(tr("宛名の一覧"));
    layout->addWidget(Table1, 1);

    auto* countRow = new QHBoxLayout;
    Button5 = new QPushButton(tr("すべて選択"), this);
    Button6 = new QPushButton(tr("すべて外す"), this);
    Label2 = new QLabel(this);
    countRow->addWidget(Button5);
    countRow->addWidget(Button6);
    countRow->addSpacing(12);
    countRow->addWidget(Label2, 1);
    layout->addLayout(countRow);

    Label3 = new QLabel(this);
    Label3->setWordWrap(true);
    List1 = new QListWidget(this);
    // Room for about three lines; longer lists scroll, so that the table keeps the space.
    List1->setMaximumHeight(List1->fontMetrics().height() * 3 + 8);
    List1->hide();   // shown when there are rows to name
    List1->setAccessibleName(tr("読めなかった行"));
    Label3->setBuddy(List1);
    layout->addWidget(Label3);
    layout->addWidget(List1);

    auto* buttons = new QHBoxLayout;
    Button7 = new QPushButton(tr("プリンタの設定"), this);
    Button2 = new QPushButton(tr("印刷(&P)"), this);
    Button3 = new QPushButton(tr("PDFに保存(&S)..."), this);
    Button4 = new QPushButton(tr("閉じる"), this);
    buttons->addWidget(Button7);
    buttons->addStretch(1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    layout->addLayout(buttons);

    // Each call continues from the control the previous one ended with. A new control has to be
    // worked in between its two neighbours, or the chain no longer follows the layout.
    setTabOrder(Button1, ComboBox1);
    setTabOrder(ComboBox1, Columns[0]);
    for (std::size_t i = 1; i < kAddressFieldCount; ++i)
        setTabOrder(Columns[i - 1], Columns[i]);
    setTabOrder(Columns[kAddressFieldCount - 1], Table1);
    setTabOrder(Table1, Button5);
    setTabOrder(Button5, Button6);
    setTabOrder(Button6, List1);
    setTabOrder(List1, Button7);
    setTabOrder(Button7, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);

    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TAddressListForm::OpenClick));
    connect(ComboBox1, &QComboBox::activated, this, Guarded(this, &TAddressListForm::EncodingChange));
    // setModel gives the table a new selection model, so this has to come after it, and giving the
    // table another model later would lose the connection.
    connect(Table1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded(this, &TAddressListForm::CurrentChange));
    connect(Rows, &TListRows::CheckedChanged, this, Guarded(this, &TAddressListForm::ShowCount));
    connect(Button5, &QPushButton::clicked, this, [this] { Rows->SetAllChecked(true); });
    connect(Button6, &QPushButton::clicked, this, [this] { Rows->SetAllChecked(false); });
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TAddressListForm::PrintClick));
    connect(Button3, &QPushButton::clicked, this, Guarded(this, &TAddressListForm::PdfClick));
    connect(Button7, &QPushButton::clicked, this,
            Guarded(this, &TAddressListForm::PrinterSetupClick));
    connect(Button4, &QPushButton::clicked, this, Guarded(this, &TAddressListForm::CloseClick));

    // Before a file is read, the column boxes offer just （なし） and are disabled.
    ShowColumns({}, 0, DefaultColumns(), false);
    ShowCount();
    resize(780, 560);
}

void TAddressListForm::FormShow()
{
    move(mainform_.Left() + 60, mainform_.Top() + 40);
    // The rows of an earlier showing may still be there, and hideEvent withdrew their preview, so
    // the current row is sent again.
    CurrentChange();
}

void TAddressListForm::keyPressEvent(QKeyEvent* event)
{
    // Escape with a modifier held is not a request to close. Other keys go straight to QWidget's
    // handler, past that of TToolDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    // Enter prints nothing by itself: a list may be long.
    QWidget::keyPressEvent(event);
}

void TAddressListForm::hideEvent(QHideEvent* event)
{
    TToolDialog::hideEvent(event);
    mainform_.SetAddressPreview(std::nullopt);
}

void TAddressListForm::OpenClick()
{
    // The dialog starts from the last list opened, or from the home directory; the slash at the
    // end marks that as a folder rather than a file name.
    std::string fileName =
        fileName_.empty() ? QDir::homePath().toStdString() + "/" : fileName_;
    const std::vector<std::string> filters = {
        tr("宛名リスト (*.csv *.txt *.vcf *.vcard)").toStdString(),
        tr("すべてのファイル (*)").toStdString()};
    if (!ExecuteOpenDialog(this, tr("宛名リストを開く").toStdString(), filters, fileName))
        return;
    OpenFile(fileName);
}

void TAddressListForm::OpenFile(const std::string& fileName)
{
    // All of this has to be set before Reload, which reads it. With columns_ empty, the reader
    // gets no assignment from the user, so choices made for the previous file do not carry over.
    fileName_ = fileName;
    columns_.reset();
    Rows->Forget();
    Label1->setText(FileText(fileName));
    Label1->setToolTip(FileText(fileName));
    Reload();
}

// The user's column choices and ticks are kept, as the file is still the same one.
void TAddressListForm::EncodingChange() { Reload(); }

void TAddressListForm::ColumnChange()
{
    ColumnAssignment columns;
    for (std::size_t i = 0; i < kAddressFieldCount; ++i) {
        // Item 0 is （なし） and item n stands for column n - 1: choice 3 gives column 2. No
        // selection, -1, also means no column.
        const int choice = Columns[i]->currentIndex();
        columns[i] = choice <= 0 ? kNoColumn : static_cast<std::size_t>(choice - 1);
    }
    // The whole set of boxes is taken over, not just the one changed, so the fields the reader had
    // assigned itself are fixed from now on too.
    columns_ = columns;
    Reload();
}

void TAddressListForm::Reload()
{
    // The encoding can be chosen before a file is opened; it is then read from the box by the
    // first Reload.
    if (fileName_.empty())
        return;
    std::vector<ListRow> rows;
    QStringList skipped;
    std::size_t problems = 0;
    bool cut = false;
    {
        const HourGlass hourglass;
        std::error_code error;
        // Turns away a missing file and a folder alike, and with the error argument it reports
        // trouble by returning false instead of throwing. The old rows are cleared so that they
        // are not taken for the new file's.
        if (!fs::is_regular_file(fileName_, error)) {
            Rows->SetRows({});
            List1->clear();
            Label3->clear();
            MessageBox(this, tr("宛名リスト「%1」は読めるファイルではありません。").arg(FileText(fileName_)),
                       tr("警告"), MB_OK | MB_ICONWARNING);
            return;
        }
        std::ifstream stream(fileName_, std::ios::binary);
        AddressListOptions options;
        options.encoding = EncodingOf(ComboBox1->currentIndex(), fileName_);
        options.columns = columns_;
        options.keepCells = true;   // how many columns there are
        AddressListReader reader(stream, options);
        AddressListEntry entry;
        std::size_t columnCount = 0;
        while (reader.Next(entry)) {
            // Skipped rows count towards the width as well, so a column found only in them can
            // still be assigned.
            columnCount = std::max(columnCount, entry.cells.size());
            if (entry.skipped) {
                // Every unreadable row is counted, but only the first kMaxProblemsNamed are
                // described, which bounds the list for a badly chosen encoding.
                if (++problems <= kMaxProblemsNamed)
                    skipped << tr("%1行目：%2").arg(entry.line).arg(RowProblemText(*entry.skipped));
            } else if (rows.size() == kMaxRows) {
                // Reached by a readable row after the table is full, so a list of exactly kMaxRows
                // addresses is not reported as cut.
                cut = true;
                break;
            } else {
                rows.push_back({entry.line, std::move(entry.recipient)});
            }
        }
        // Comes after the loop because the width is known only then. The larger of rows and header
        // is used, so a header wider than its rows keeps its columns.
        ShowColumns(reader.Header(), std::max(columnCount, reader.Header().size()),
                    reader.Columns(), reader.Format() == ListFormat::Csv);
        if (problems > kMaxProblemsNamed)
            skipped << tr("ほかにも読めない行が%1行あります。").arg(problems - kMaxProblemsNamed);
        // Being cut off comes first: the rest was left unread on purpose, so no read error is
        // reported with it.
        if (cut)
            skipped << tr("%1件を超える分は読んでいません。リストを分けて開いて下さい。").arg(kMaxRows);
        else if (reader.Failure() || !stream.is_open())
            skipped << tr("ファイルを終わりまで読めませんでした。");
    }
    Rows->SetRows(std::move(rows));
    List1->clear();
    List1->addItems(skipped);
    List1->setVisible(!skipped.isEmpty());
    Label3->setText(skipped.isEmpty()
                        ? tr("読めなかった行はありません。")
                        : tr("読めなかった行（%1行、印刷しません）：").arg(problems));
    // The reset in SetRows cleared the current row without a signal. Choosing the first row sends
    // it to the preview; the CurrentChange at the end also covers a list without rows, where the
    // preview is withdrawn.
    if (Rows->rowCount() > 0)
        Table1->setCurrentIndex(Rows->index(0, 0));
    Table1->resizeColumnsToContents();
    CurrentChange();
}

void TAddressListForm::ShowColumns(const std::vector<std::string>& header, std::size_t columnCount,
                                   const ColumnAssignment& columns, bool csv)
{
    columnCount = std::min(columnCount, kMaxColumns);
    // A column by its number and the name its header gives it, cut short.
    constexpr qsizetype kNameShown = 12;
    QStringList items = {tr("（なし）")};
    for (std::size_t column = 0; column < columnCount; ++column) {
        QString name = column < header.size() ? QString::fromStdString(header[column]) : QString();
        // A name of 13 characters or more becomes its first 11 and an ellipsis, 12 in all; one of
        // 12 stays whole.
        if (name.size() > kNameShown)
            name = name.left(kNameShown - 1) + QChar(0x2026);
        items << (name.isEmpty() ? tr("%1列目").arg(column + 1)
                                 : QStringLiteral("%1: %2").arg(column + 1).arg(name));
    }
    for (std::size_t i = 0; i < kAddressFieldCount; ++i) {
        const QSignalBlocker blocker(Columns[i]);
        Columns[i]->clear();
        Columns[i]->addItems(items);
        const std::size_t column = columns[i];
        // Shifted by one for （なし）: column 2 selects item 3. A column at or past columnCount falls
        // back to item 0, since there is no item for it.
        Columns[i]->setCurrentIndex(column < columnCount ? static_cast<int>(column) + 1 : 0);
        // A vCard names its own fields.
        Columns[i]->setEnabled(csv);
    }
}

void TAddressListForm::ShowCount()
{
    // Runs whenever the model emits CheckedChanged: after new rows, a single tick, or すべて選択 and
    // すべて外す.
    Label2->setText(tr("%1件中 %2件を選択しています").arg(Rows->Rows().size()).arg(Rows->CheckedCount()));
}

AddressData TAddressListForm::AddressFor(const Recipient& recipient) const
{
    // The sender and the options come from the settings, while the stored recipient is replaced by
    // the row's. Printing is forced on, because a list is printed for its addresses even when the
    // switch in the 宛名 window is off.
    AddressData address = settings::ReadAddress();
    address.recipient = recipient;
    address.options.print = true;
    return address;
}

void TAddressListForm::CurrentChange()
{
    // A hidden window must not put its row into the main window's preview; FormShow calls this
    // again on showing.
    if (!isVisible())
        return;
    const QModelIndex current = Table1->currentIndex();
    if (!current.isValid()) {
        mainform_.SetAddressPreview(std::nullopt);
        return;
    }
    mainform_.SetAddressPreview(AddressFor(Rows->Rows().at(static_cast<std::size_t>(current.row())).recipient));
}

std::vector<Recipient> TAddressListForm::CheckedRecipients() const
{
    // Copies, in table order. The progress window lets events through, so a job must not depend on
    // the rows still being in the model.
    std::vector<Recipient> recipients;
    for (std::size_t row = 0; row < Rows->Rows().size(); ++row) {
        if (Rows->Checked(row))
            recipients.push_back(Rows->Rows()[row].recipient);
    }
    return recipients;
}

bool TAddressListForm::CheckBeforeOutput()
{
    // With no kind chosen, an index of -1 becomes 0 here and is refused. Both outputs rely on this
    // check before they call GetEnvelopeKind.
    const std::int32_t kindIndex = mainform_.EnvelopeIndex() + 1;
    if (kindIndex < 1 || kindIndex > EnvelopeKindCount()) {
        MessageBox(this, Translated("Warnings", kNoKind), tr("警告"), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (Rows->CheckedCount() == 0) {
        MessageBox(this, tr("印刷する宛名にチェックを付けて下さい。"), tr("警告"),
                   MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

void TAddressListForm::PrintClick()
{
    // A second 印刷 while a job runs (its progress window lets events through).
    if (running_)
        return;
    // Cleared however the job ends.
    const QScopedValueRollback<bool> running(running_, true);
    if (!CheckBeforeOutput())
        return;
    const std::vector<Recipient> recipients = CheckedRecipients();

    TPrinter& printer = ChosenPrinter();
    if (!printer.Available())
        mainform_.StatusBar1->SetPanelText(
            2, Tpriansform::tr("プリンタがありません。「プリンタの設定」で「PDFファイルに保存」を選べます。"));
    // Matters only when the printer writes to a file: the job would otherwise overwrite the list
    // it was made from.
    if (printer.ToFile() && SameFile(printer.Destination().toStdString(), fileName_)) {
        MessageBox(this, tr("宛名リストのファイルには印刷できません。「プリンタの設定」で別のファイルを選んで下さい。"),
                   tr("警告"), MB_OK | MB_ICONWARNING);
        return;
    }
    const int resolution = printer.LogPixelsY();
    EnvelopeKind kind;
    GetEnvelopeKind(mainform_.EnvelopeIndex() + 1, kind);
    const settings::NetOptions options = settings::ReadNetOptions();
    const PrinterParameters parameters = StoredPrinterParameters(resolution, options);
    const int paperIndex = mainform_.PaperIndex();
    const std::int32_t fitCode = FitTest(GetPaperSize(paperIndex), kind);
    const Layout layout = LayoutForFitCode(fitCode);

    const QPageSize page = PaperPageSize(paperIndex);
    // Asked before the orientation and paper are set, so declining leaves those printer settings
    // untouched.
    if (const PaperSupport support = printer.Support(page);
        !support.listed && !AskPaperNotTaken(this, printer.Destination(), paperIndex, support))
        return;

    // A kind that no way fits the paper goes over several sheets, as 分割印刷 prints it.
    std::optional<SheetJob> sheets;
    if (fitCode == 3) {
        sheets = PlanSheetJob(kind.Width, kind.Height, layout, parameters, options.zip,
                              options.zipColor, SheetAreas(printer, paperIndex), kSheetOverlap);
        if (!sheets) {
            MessageBox(this, Translated("Warnings", kCannotTile), tr("警告"), MB_OK | MB_ICONWARNING);
            return;
        }
        printer.SetOrientation(sheets->plan.orientation == SheetOrientation::Portrait ? poPortrait
                                                                                      : poLandscape);
    } else {
        printer.SetOrientation(poPortrait);
    }
    printer.SetPageSize(page);
    // The area is asked for after the orientation and paper are set, so it belongs to this job's
    // page. Its bounds are inclusive: a width of 4760 dots runs from 0 to 4759. A net split over
    // sheets needs no such test, as its plan was made from the sheet areas.
    if (!sheets) {
        const QRect printable = printer.Area().printable;
        const Overhang lost =
            OverhangOf(PrintedNetBounds(kind.Width, kind.Height, layout, parameters, options.zip),
                       {0, 0, printable.width() - 1, printable.height() - 1});
        if (lost.Any() &&
            MessageBox(this, OverhangText(lost, parameters.scale), tr("警告"),
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON1) != IDYES)
            return;
    }

    const std::size_t total = recipients.size();
    std::size_t printed = 0;
    {
        const HourGlass hourglass;
        QProgressDialog progress(tr("印刷しています..."), tr("中止"), 0, static_cast<int>(total), this);
        progress.setWindowTitle(tr("宛名リストの印刷"));
        progress.setWindowModality(Qt::ApplicationModal);
        // Qt would otherwise wait some seconds before showing the window, and with it the button
        // to stop.
        progress.setMinimumDuration(0);
        progress.setValue(0);
        // Settings are read once for the whole job; the loop changes the recipient alone, so every
        // envelope has the same sender and options.
        AddressData address = AddressFor({});
        try {
            printer.BeginJob();
            for (const Recipient& recipient : recipients) {
                address.recipient = recipient;
                const AddressDrawing drawing = PlanAddressFor(address, kind, layout);
                // One document, so one print job, per envelope.
                printer.BeginDoc();
                if (sheets) {
                    sheets->address = drawing;
                    for (int sheet = 0; sheet < sheets->plan.Count(); ++sheet) {
                        // BeginDoc has already opened the first page, so four sheets take three
                        // calls of NewPage.
                        if (sheet > 0)
                            printer.NewPage();
                        printer.Canvas().SetPenColor(clBlack);
                        PrintSheetPage(printer.Canvas(), *sheets, sheet);
                    }
                } else {
                    PrintAddressedNetPage(printer.Canvas(), kind, layout, parameters, options.zip,
                                          options.zipColor, drawing);
                }
                printer.EndDoc();
                // Counted after EndDoc, so the number reported covers finished envelopes only.
                ++printed;
                // Stopping takes effect between envelopes: every job sent is whole.
                progress.setLabelText(tr("印刷しています... (%1 / %2 通)").arg(printed).arg(total));
                // For a modal progress dialog, setValue also processes waiting events. That is how
                // a click on 中止 gets noticed, so the test has to follow it.
                progress.setValue(static_cast<int>(printed));
                if (progress.wasCanceled())
                    break;
            }
            // Also reached after 中止, so the envelopes finished by then are still sent.
            printer.EndJob();
        } catch (...) {
            // No half document or half file stays behind; the error goes on to the report.
            printer.Abort();
            throw;
        }
    }
    const QString destination = printer.Destination();
    mainform_.StatusBar1->SetPanelText(2, ListDoneText(printer.ToFile(), destination, printed, total));
    // A job the print server stops or cancels after all is told, not left as sent.
    TMainform& mainform = mainform_;
    // The callback holds the main window and not this one, so a late message does not depend on
    // the list window being open.
    watch_.Watch(printer, destination, printer.SentJobs(), [&mainform](const QString& text) {
        mainform.StatusBar1->SetPanelText(2, text);
        MessageBox(&mainform, text, QCoreApplication::translate("Tpriansform", "警告"),
                   MB_OK | MB_ICONWARNING);
    });
}

void TAddressListForm::PdfClick()
{
    if (!CheckBeforeOutput())
        return;
    EnvelopeKind kind;
    GetEnvelopeKind(mainform_.EnvelopeIndex() + 1, kind);
    // Suggests a name beside the list with just the last suffix replaced: list.new.csv gives
    // list.new.pdf.
    const QFileInfo list(QString::fromStdString(fileName_));
    std::string fileName =
        list.dir().filePath(list.completeBaseName() + QStringLiteral(".pdf")).toStdString();
    if (!ExecuteSaveDialog(this, tr("PDFに保存").toStdString(),
                           {tr("PDF ファイル (*.pdf)").toStdString()}, fileName))
        return;
    // Tested after the dialog, since the user can pick the list itself there by showing or typing
    // its name.
    if (SameFile(fileName, fileName_)) {
        MessageBox(this, tr("宛名リストのファイルには書き出せません。別の名前を選んで下さい。"),
                   tr("警告"), MB_OK | MB_ICONWARNING);
        return;
    }

    // The net as the export window draws it by default, in the printed colours.
    const settings::NetOptions net = settings::ReadNetOptions();
    ExportOptions options;
    options.width = kind.Width;
    options.height = kind.Height;
    // The layout follows from the chosen paper and kind as in PrintClick, so the PDF shows the net
    // the same way round.
    options.layout = LayoutForFitCode(FitTest(GetPaperSize(mainform_.PaperIndex()), kind));
    options.frame = net.zip;
    const std::vector<Recipient> recipients = CheckedRecipients();
    std::size_t pages = 0;
    {
        const HourGlass hourglass;
        AddressData address = AddressFor({});
        // The writer calls back with add, and each drawing is made and handed over in turn instead
        // of being collected here first.
        pages = WriteEnvelopesPdf(fileName, ColoursWithFrame(ColorToRGB(net.zipColor)), kind.Name,
                                  [&](const EnvelopeSink& add) {
                                      for (const Recipient& recipient : recipients) {
                                          address.recipient = recipient;
                                          add(AddressedExportDrawing(options, address, kind).drawing);
                                      }
                                  });
    }
    // The page count is passed as both printed and total, so the message has the completed
    // wording; this output has no way to stop halfway.
    mainform_.StatusBar1->SetPanelText(
        2, ListDoneText(true, QDir::toNativeSeparators(QFileInfo(QString::fromStdString(fileName)).absoluteFilePath()),
                        pages, pages));
}

// Uses the main window's own dialog, with this window as its parent so that it opens above the
// list.
void TAddressListForm::PrinterSetupClick() { mainform_.PrinterSetupDialog1.Execute(this); }

void TAddressListForm::CloseClick() { close(); }

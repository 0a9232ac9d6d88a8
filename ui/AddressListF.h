#pragma once
// The 宛名リスト window: an address list (CSV or vCard) read from its file,
// its rows in a table with a check box each, which column is which, and the
// rows that could not be read. The main window's preview shows the current
// row with the stored sender; 印刷 prints one addressed net per checked row,
// and PDFに保存 writes them into one PDF of a page each. The file is only read.
#include <QAbstractTableModel>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/AddressList.h"
#include "ui/Controls.h"
#include "ui/JobWatch.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class TMainform;

// A row of the list as the table shows it.
struct ListRow {
    std::uint64_t line = 0;   // where it starts in the file, from 1
    Recipient recipient;
};

// The rows with their check boxes; a row's check is kept by its line, so it
// survives reading the file again with another encoding or other columns.
class TListRows : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TListRows(QObject* parent) : QAbstractTableModel(parent) {}
    void SetRows(std::vector<ListRow> rows);
    void Forget();   // a new file: every row checked again
    const std::vector<ListRow>& Rows() const { return rows_; }
    bool Checked(std::size_t row) const;
    void SetAllChecked(bool checked);
    std::size_t CheckedCount() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void CheckedChanged();

private:
    std::vector<ListRow> rows_;
    std::set<std::uint64_t> unchecked_;   // lines
};

class TAddressListForm : public TToolDialog {
    Q_OBJECT
public:
    // What the window holds of a list, so that any file keeps it quick and
    // its memory bounded: the first readable rows, and the first problems
    // named (the rest only counted).
    static constexpr std::size_t kMaxRows = 100000;
    static constexpr std::size_t kMaxProblemsNamed = 1000;

    explicit TAddressListForm(TMainform& mainform);

    // Handlers, public so that tests can drive them like the user does.
    void FormShow();
    void OpenClick();        // 開く...: the open dialog, then the file
    void OpenFile(const std::string& fileName);
    void EncodingChange();   // read again in the chosen encoding
    void ColumnChange();     // read again with the columns as chosen by hand
    void CurrentChange();    // the preview follows the current row
    void PrintClick();       // 印刷: one job per checked row
    void PdfClick();         // PDFに保存...
    void PrinterSetupClick();
    void CloseClick();

    // The checked rows' recipients, in the file's order.
    std::vector<Recipient> CheckedRecipients() const;

    QLabel* Label1;              // the file
    QPushButton* Button1;        // 開く...
    QComboBox* ComboBox1;        // 文字コード
    std::array<QComboBox*, kAddressFieldCount> Columns{};   // by AddressField
    QTableView* Table1;
    TListRows* Rows;
    QPushButton* Button5;        // すべて選択
    QPushButton* Button6;        // すべて外す
    QLabel* Label2;              // the count
    QLabel* Label3;              // rows that could not be read
    QListWidget* List1;          // those rows by line
    QPushButton* Button2;        // 印刷
    QPushButton* Button3;        // PDFに保存...
    QPushButton* Button7;        // プリンタの設定
    QPushButton* Button4;        // 閉じる

protected:
    void Shown() override { FormShow(); }
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Reload();
    void ShowColumns(const std::vector<std::string>& header, std::size_t columnCount,
                     const ColumnAssignment& columns, bool csv);
    void ShowCount();
    AddressData AddressFor(const Recipient& recipient) const;
    bool CheckBeforeOutput();

    TMainform& mainform_;
    std::string fileName_;
    std::optional<ColumnAssignment> columns_;   // chosen by hand
    bool running_ = false;
    TJobWatch watch_;
};

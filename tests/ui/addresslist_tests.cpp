// The 宛名リスト window: a spreadsheet's Shift_JIS list read and shown, the
// rows ticked, one envelope per ticked row printed (to a PDF file, the
// print path's own choice) or saved as one PDF, and the preview following
// the current row. Pages are counted by poppler.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "RenderedPdf.h"
#include "TempFolder.h"
#include "platform/Canvas.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "settings/Address.h"
#include "settings/Settings.h"
#include "ui/AddressListF.h"
#include "ui/Controls.h"
#include "ui/main.h"

namespace {

std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AddressListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::SetFolderForTesting(temp_.Path());
        {
            TIniFile ini = settings::Open();
            ini.WriteInteger(settings::kSetting, settings::kPaper, 0);   // A3: the net fits
            ini.WriteInteger(settings::kSetting, settings::kEnv, 2);     // 長形３号
        }
        // The spreadsheet's Shift_JIS list, and a row that cannot be read after it (line 8).
        list_ = temp_.Path() / "list.csv";
        std::ofstream(list_, std::ios::binary)
            << Bytes(std::filesystem::path(FOLDWISE_TEST_DATA) / "addresses-sjis.csv")
            << "\r\n1,\"a\"b,,,,x,\r\n";
        listBytes_ = Bytes(list_);

        main_ = std::make_unique<TMainform>();
        main_->show();
        form_ = std::make_unique<TAddressListForm>(*main_);
        form_->show();
        ModalScript script;
        script.openAnswers.push_back(list_.string());
        form_->OpenClick();

        QPrinter& device = Printer().Device();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(Pdf());
        device.setResolution(150);
        device.setPageSize(QPageSize(QPageSize::A3));
        device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    }

    void TearDown() override
    {
        Printer().Abort();
        form_.reset();
        main_.reset();
        // Nothing the window does changes the list.
        EXPECT_EQ(Bytes(list_), listBytes_);
    }

    QString Pdf() const { return QString::fromStdString((temp_.Path() / "out.pdf").string()); }

    QString Cell(int row, int column) const
    {
        return form_->Rows->index(row, column).data().toString();
    }

    void Tick(int row, bool checked) const
    {
        form_->Rows->setData(form_->Rows->index(row, 0), checked ? Qt::Checked : Qt::Unchecked,
                             Qt::CheckStateRole);
    }

    QImage Preview() const { return main_->PaintBox1->Canvas().Image().copy(); }

    TempFolder temp_;
    std::filesystem::path list_;
    std::string listBytes_;
    std::unique_ptr<TMainform> main_;
    std::unique_ptr<TAddressListForm> form_;
};

TEST_F(AddressListTest, ShowsTheShiftJisRowsTheirCountAndTheRowItCannotRead)
{
    ASSERT_EQ(form_->Rows->rowCount(), 5);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("2"));   // the row's line in the file
    EXPECT_EQ(Cell(0, 1), QStringLiteral("100-0001"));
    EXPECT_EQ(Cell(1, 4), QStringLiteral("株式会社ソフト表示"));
    EXPECT_EQ(Cell(3, 3), QStringLiteral("\"ハイツ\"博多 203号"));
    EXPECT_EQ(Cell(4, 6), QStringLiteral("高橋 一郎"));
    EXPECT_EQ(form_->Label2->text(), QStringLiteral("5件中 5件を選択しています"));
    ASSERT_EQ(form_->List1->count(), 1);
    EXPECT_TRUE(form_->List1->item(0)->text().startsWith(QStringLiteral("8行目：")));
    EXPECT_TRUE(form_->List1->isVisibleTo(form_.get()));
    // The header named the columns.
    EXPECT_EQ(form_->Columns[5]->currentText(), QStringLiteral("6: 氏名"));

    Tick(1, false);
    EXPECT_EQ(form_->Label2->text(), QStringLiteral("5件中 4件を選択しています"));

    // The name taken from the company's column by hand; the tick stays with its row.
    form_->Columns[5]->setCurrentIndex(4);
    form_->ColumnChange();
    EXPECT_EQ(Cell(1, 6), QStringLiteral("株式会社ソフト表示"));
    EXPECT_EQ(form_->Label2->text(), QStringLiteral("5件中 4件を選択しています"));

    // Read as UTF-8, the Shift_JIS bytes are no text: every row is named.
    form_->ComboBox1->setCurrentIndex(1);
    form_->EncodingChange();
    EXPECT_EQ(form_->Rows->rowCount(), 0);
    EXPECT_GE(form_->List1->count(), 6);
    form_->ComboBox1->setCurrentIndex(2);   // Shift_JIS by hand reads them again
    form_->EncodingChange();
    EXPECT_EQ(form_->Rows->rowCount(), 5);
}

// A list of any length keeps the window quick and its memory bounded: the
// first rows are shown, the first problems named and the rest counted, and
// the window says what it left unread.
TEST_F(AddressListTest, HoldsTheFirstRowsOfAnEndlessList)
{
    const std::filesystem::path big = temp_.Path() / "big.csv";
    {
        std::ofstream out(big, std::ios::binary);
        out << "郵便番号,住所1,住所2,会社名,部署,氏名,敬称\n";
        for (std::size_t i = 0; i < TAddressListForm::kMaxProblemsNamed + 3; ++i)
            out << "1,\"a\"b,,,,x,\n";
        for (std::size_t i = 0; i < TAddressListForm::kMaxRows + 5; ++i)
            out << "100-0001,東京都,,,,山田 " << i << ",\n";
    }
    form_->OpenFile(big.string());

    EXPECT_EQ(form_->Rows->Rows().size(), TAddressListForm::kMaxRows);
    EXPECT_EQ(Cell(static_cast<int>(TAddressListForm::kMaxRows) - 1, 6),
              QStringLiteral("山田 %1").arg(TAddressListForm::kMaxRows - 1));
    ASSERT_EQ(form_->List1->count(), static_cast<int>(TAddressListForm::kMaxProblemsNamed) + 2);
    EXPECT_EQ(form_->List1->item(form_->List1->count() - 2)->text(),
              QStringLiteral("ほかにも読めない行が3行あります。"));
    EXPECT_TRUE(form_->List1->item(form_->List1->count() - 1)->text().startsWith(
        QStringLiteral("%1件を超える分は読んでいません。").arg(TAddressListForm::kMaxRows)));
    EXPECT_EQ(form_->Label3->text(),
              QStringLiteral("読めなかった行（%1行、印刷しません）：")
                  .arg(TAddressListForm::kMaxProblemsNamed + 3));
}

// To a PDF file through the print path: one page per ticked row, no more;
// on a paper the net does not fit, each envelope over the sheets it needs.
TEST_F(AddressListTest, PrintsOneEnvelopePerTickedRow)
{
    Tick(0, false);
    Tick(3, false);
    form_->PrintClick();
    EXPECT_EQ(PageCount(Pdf()), 3);
    EXPECT_EQ(main_->StatusBar1->PanelText(2),
              QStringLiteral("3通をPDFファイル「%1」に保存しました。").arg(Pdf()));

    main_->RadioGroup2->SetItemIndex(2);   // A4: 長形３号 takes two sheets
    main_->RadioGroup2Click();
    form_->PrintClick();
    EXPECT_EQ(PageCount(Pdf()), 6);

    // Nothing ticked: nothing printed, and the user is told why.
    form_->Button6->click();
    ModalScript script;
    script.messageAnswers = {IDOK};
    QFile::remove(Pdf());
    form_->PrintClick();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, "印刷する宛名にチェックを付けて下さい。");
    EXPECT_FALSE(QFile::exists(Pdf()));
}

// Cancelled in the progress window, the job stops after the envelope in hand.
TEST_F(AddressListTest, CancelStopsAfterTheEnvelopeInHand)
{
    int cancelledAt = -1;
    std::function<void()> watch = [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* progress = qobject_cast<QProgressDialog*>(widget);
            if (progress != nullptr && progress->isVisible() && progress->value() >= 1) {
                cancelledAt = progress->value();
                progress->cancel();
                return;
            }
        }
        QTimer::singleShot(0, watch);
    };
    QTimer::singleShot(0, watch);
    form_->PrintClick();

    ASSERT_GE(cancelledAt, 1);
    ASSERT_LT(cancelledAt, 5);
    EXPECT_EQ(PageCount(Pdf()), cancelledAt);
    EXPECT_EQ(main_->StatusBar1->PanelText(2),
              QStringLiteral("中止しました。5通のうち %1通をPDFファイル「%2」に保存しました。")
                  .arg(cancelledAt)
                  .arg(Pdf()));
    EXPECT_FALSE(Printer().Printing());
}

// PDFに保存: one file, a page per ticked row, through the command line's writer.
TEST_F(AddressListTest, SavesTheTickedRowsAsOnePdf)
{
    Tick(2, false);
    const std::filesystem::path pdf = temp_.Path() / "envelopes.pdf";
    ModalScript script;
    script.saveAnswers = {pdf.string(), list_.string()};
    script.messageAnswers = {IDOK};
    form_->PdfClick();
    EXPECT_EQ(script.shown[0].value, (temp_.Path() / "list.pdf").string());   // offered beside the list
    EXPECT_EQ(PageCount(QString::fromStdString(pdf.string())), 4);
    EXPECT_EQ(main_->StatusBar1->PanelText(2),
              QStringLiteral("4通をPDFファイル「%1」に保存しました。")
                  .arg(QString::fromStdString(pdf.string())));

    // The list itself chosen as the PDF: refused (TearDown checks its bytes).
    form_->PdfClick();
    ASSERT_EQ(script.shown.size(), 3u);
    EXPECT_EQ(script.shown[2].kind, "message");
}

// The preview shows the current row with the stored sender, as it would
// show that recipient stored by the 宛名 window; closing the window gives
// the stored address back.
TEST_F(AddressListTest, TheCurrentRowReachesThePreview)
{
    AddressData stored;
    stored.sender = {"100-0001", "東京都千代田区1-1", "", "差出 人"};
    settings::WriteAddress(stored);
    form_->hide();
    const QImage plain = Preview();
    form_->show();

    form_->Table1->setCurrentIndex(form_->Rows->index(4, 2));
    const QImage row = Preview();
    EXPECT_NE(row, plain);
    form_->Table1->setCurrentIndex(form_->Rows->index(1, 2));
    EXPECT_NE(Preview(), row);

    form_->hide();
    EXPECT_EQ(Preview(), plain);
    stored.recipient = form_->Rows->Rows()[4].recipient;
    stored.options.print = true;
    settings::WriteAddress(stored);
    main_->PaintBox1Paint();
    EXPECT_EQ(Preview(), row);
}

}  // namespace

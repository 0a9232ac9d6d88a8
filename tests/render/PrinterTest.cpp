// The printer layer on its own: documents begin and end in pairs, an aborted
// document leaves nothing behind, copies of a PDF job get files of their own,
// and a printer that is not there is reported in words.
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/Printer.h"

namespace {

class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        printer_.Device().setOutputFormat(QPrinter::PdfFormat);
        printer_.Device().setOutputFileName(File("job.pdf"));
        printer_.Device().setResolution(72);
    }
    QString File(const char* name) const { return folder_ + QLatin1Char('/') + name; }

    void DrawSomething()
    {
        printer_.Canvas().MoveTo(10, 10);
        printer_.Canvas().LineTo(100, 10);
    }

    TempFolder temp_;
    const QString folder_ = QString::fromStdString(temp_.Path().string());
    TPrinter printer_;
};

TEST_F(PrinterTest, OneDocumentAtATime)
{
    EXPECT_FALSE(printer_.Printing());
    printer_.BeginDoc();
    EXPECT_TRUE(printer_.Printing());
    EXPECT_THROW(printer_.BeginDoc(), EPrinter);
    DrawSomething();
    EXPECT_FALSE(QFile::exists(File("job.pdf")));   // nothing is sent before the end
    printer_.EndDoc();
    EXPECT_FALSE(printer_.Printing());
    EXPECT_TRUE(QFile::exists(File("job.pdf")));
}

TEST_F(PrinterTest, AbortLeavesNoDocument)
{
    printer_.BeginDoc();
    DrawSomething();
    printer_.Abort();
    EXPECT_FALSE(printer_.Printing());
    EXPECT_FALSE(QFile::exists(File("job.pdf")));
    // Ending after an abort sends nothing either, and a new document works.
    printer_.EndDoc();
    EXPECT_FALSE(QFile::exists(File("job.pdf")));
    printer_.BeginDoc();
    printer_.EndDoc();
    EXPECT_TRUE(QFile::exists(File("job.pdf")));
}

TEST_F(PrinterTest, LaterCopiesGoToNumberedFilesBesideTheChosenOne)
{
    printer_.Device().setCopyCount(4);   // as printer setup may leave it
    for (int copy = 1; copy <= 3; ++copy) {
        printer_.BeginDoc(copy);
        DrawSomething();
        printer_.EndDoc();
    }
    EXPECT_TRUE(QFile::exists(File("job.pdf")));
    EXPECT_TRUE(QFile::exists(File("job-2.pdf")));
    EXPECT_TRUE(QFile::exists(File("job-3.pdf")));
    // The setup's own choices are left as they were.
    EXPECT_EQ(printer_.Device().outputFileName(), File("job.pdf"));
    EXPECT_EQ(printer_.Device().copyCount(), 4);
}

TEST(NumberedFileName, InsertsTheCopyNumberBeforeTheSuffix)
{
    struct Case {
        const char* name;
        int copy;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/out.pdf", 1, "/tmp/out.pdf"},     {"/tmp/out.pdf", 2, "/tmp/out-2.pdf"},
        {"/tmp/a.b.pdf", 12, "/tmp/a.b-12.pdf"}, {"/tmp/out", 3, "/tmp/out-3"},
        {"/tmp/x.d/out", 2, "/tmp/x.d/out-2"},   {"/tmp/.pdf", 2, "/tmp/.pdf-2"},
        {"out.PDF", 2, "out-2.PDF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberedFileName(QString::fromUtf8(c.name), c.copy), QString::fromUtf8(c.expected))
            << c.name << " " << c.copy;
}

TEST_F(PrinterTest, NoPrinterIsReportedInWords)
{
    // What Qt falls back to when no printer is installed and none is chosen.
    printer_.Device().setOutputFileName(QString());
    printer_.Device().setOutputFormat(QPrinter::PdfFormat);
    for (auto step : {+[](TPrinter& p) { p.LogPixelsY(); }, +[](TPrinter& p) { p.BeginDoc(); }}) {
        try {
            step(printer_);
            ADD_FAILURE() << "no error";
        } catch (const EPrinter& error) {
            EXPECT_STREQ(error.what(), "プリンタがインストールされていません。");
        }
        EXPECT_FALSE(printer_.Printing());
    }
}

TEST_F(PrinterTest, ResolutionAndOrientation)
{
    for (int dpi : {72, 300, 1200}) {
        printer_.Device().setResolution(dpi);
        EXPECT_EQ(printer_.LogPixelsY(), dpi);
    }
    printer_.Device().setPageOrientation(QPageLayout::Landscape);
    printer_.SetOrientation(poPortrait);
    EXPECT_EQ(printer_.Device().pageLayout().orientation(), QPageLayout::Portrait);
}

// The canvas exists outside a document: its pen can be set, it draws nowhere.
TEST_F(PrinterTest, CanvasOutsideADocumentKeepsItsPen)
{
    printer_.Canvas().SetPenColor(clRed);
    DrawSomething();
    EXPECT_EQ(printer_.Canvas().PenColor(), clRed);
    EXPECT_EQ(printer_.Canvas().PenX(), 100);
    EXPECT_FALSE(QFile::exists(File("job.pdf")));
}

}  // namespace

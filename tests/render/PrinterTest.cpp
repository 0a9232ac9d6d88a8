// The printer layer on its own: documents begin and end in pairs, an aborted
// document leaves nothing behind, copies of a PDF job get files of their own,
// and a printer that is not there is reported in words.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "model/EnvUnit.h"
#include "platform/QtPrinter.h"

namespace {

int PdfPageCount(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// What pdfinfo says of every page's size, in points, e.g. "595.276 x 841.89".
QStringList PageSizes(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"),
                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                   QStringLiteral("9"), pdf});
    process.waitForFinished(30000);
    QStringList sizes;
    auto matches = QRegularExpression(QStringLiteral("size:\\s+([0-9.]+ x [0-9.]+) pts"))
                       .globalMatch(QString::fromUtf8(process.readAllStandardOutput()));
    while (matches.hasNext())
        sizes << matches.next().captured(1);
    return sizes;
}

// qpdf's verdict on the file's structure (its cross-reference table above all).
bool WellFormed(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
    process.waitForFinished(30000);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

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
    QtPrinter printer_;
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

// Into a PDF file, a job of several documents is one file with a page for
// each, put in place only at the end of the job.
TEST_F(PrinterTest, AJobIsOneFileWithEveryDocumentsPages)
{
    printer_.Device().setCopyCount(4);   // as printer setup may leave it
    {
        QFile old(File("job.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    printer_.BeginJob();
    for (int copy = 1; copy <= 3; ++copy) {
        printer_.BeginDoc();
        DrawSomething();
        if (copy == 3) {
            printer_.NewPage();
            DrawSomething();
        }
        printer_.EndDoc();
        // The older file stays until the new one is whole.
        EXPECT_EQ(QFileInfo(File("job.pdf")).size(), 13);
    }
    printer_.EndJob();
    EXPECT_EQ(PdfPageCount(File("job.pdf")), 4);
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // The setup's own choices are left as they were.
    EXPECT_EQ(printer_.Device().outputFileName(), File("job.pdf"));
    EXPECT_EQ(printer_.Device().copyCount(), 4);
}

TEST_F(PrinterTest, AnAbortedJobLeavesNoFile)
{
    printer_.BeginJob();
    printer_.BeginDoc();
    DrawSomething();
    printer_.EndDoc();
    printer_.Abort();
    EXPECT_TRUE(QDir(folder_).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(printer_.Device().outputFileName(), File("job.pdf"));
    // A job into a folder that does not exist is refused in words.
    printer_.Device().setOutputFileName(File("missing/job.pdf"));
    printer_.BeginJob();
    printer_.BeginDoc();
    try {
        printer_.EndDoc();
        ADD_FAILURE() << "no error";
    } catch (const EPrinter& error) {
        EXPECT_NE(std::string(error.what()).find("missing/job.pdf"), std::string::npos);
    }
    EXPECT_FALSE(printer_.Printing());
}

TEST(PaperPageSize, IsThePaperOfTheIndex)
{
    for (int index = -1; index <= 4; ++index) {
        SCOPED_TRACE(index);
        const PaperSize paper = GetPaperSize(index);
        const QSizeF mm = PaperPageSize(index).size(QPageSize::Millimeter);
        EXPECT_NEAR(mm.width(), paper.Width, 1e-9);
        EXPECT_NEAR(mm.height(), paper.Height, 1e-9);
    }
    EXPECT_EQ(PaperPageSize(1).id(), QPageSize::JisB4);   // not the ISO B4 of 250 x 353 mm
    EXPECT_EQ(PaperPageSize(3).id(), QPageSize::JisB5);
    EXPECT_EQ(PaperDisplayName(1), QStringLiteral("B4（JIS、257mm×364mm）"));
    EXPECT_EQ(PaperDisplayName(0), QStringLiteral("A3（297mm×420mm）"));
}

// The page area: the device origin is the printable area's corner, and Qt's
// own default margins never count. The paper is its exact size, not one
// rounded to whole points (842 x 1191 pt would be 7017 x 9925 pixels).
TEST_F(PrinterTest, AreaIsThePaperFromThePrintableCorner)
{
    printer_.Device().setResolution(600);
    printer_.SetPageSize(PaperPageSize(0));
    EXPECT_TRUE(printer_.TakesPageSize(PaperPageSize(1)));   // a PDF file takes any size
    const PageArea area = printer_.Area();
    EXPECT_EQ(area.resolution, 600);
    EXPECT_EQ(area.paper, QRect(0, 0, 7016, 9921));   // A3, 297 x 420 mm at 600 dpi, rounded
    EXPECT_EQ(area.printable, area.paper);   // its pixels, the last ones partly on it
    EXPECT_NEAR(area.exact.width(), 297 / 25.4 * 600, 1e-6);
    EXPECT_NEAR(area.exact.height(), 420 / 25.4 * 600, 1e-6);
    EXPECT_EQ(area.margins, QMarginsF());
}

// Every page is the paper's exact size, not rounded to whole points by Qt's
// writer (595 x 842 for A4), with the file's structure intact; a page turned
// to landscape too, and a size of no standard paper.
TEST_F(PrinterTest, PagesAreTheirExactSize)
{
    const struct {
        QPageSize size;
        TPrinterOrientation orientation;
        const char* points;
    } cases[] = {
        {PaperPageSize(2), poPortrait, "595.276 x 841.89"},
        {PaperPageSize(3), poLandscape, "728.504 x 515.906"},
        {QPageSize(QSizeF(123.4, 200.7), QPageSize::Millimeter), poPortrait, "349.795 x 568.913"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        printer_.SetPageSize(c.size);
        printer_.SetOrientation(c.orientation);
        printer_.BeginJob();
        for (int copy = 0; copy < 2; ++copy) {
            printer_.BeginDoc();
            DrawSomething();
            printer_.EndDoc();
        }
        printer_.EndJob();
        EXPECT_EQ(PageSizes(File("job.pdf")),
                  QStringList({QString::fromUtf8(c.points), QString::fromUtf8(c.points)}));
        EXPECT_TRUE(WellFormed(File("job.pdf")));
    }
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
            EXPECT_STREQ(error.what(),
                         "プリンタがインストールされていません。\r\n"
                         "「プリンタの設定」で「PDFファイルに保存」を選ぶと、PDFファイルに印刷できます。");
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

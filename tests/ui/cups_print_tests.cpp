// Printing through a real print server: the tests' own cupsd (started by
// ctest, tests/cups/cupsd.sh) with two PDF queues, "zero" (the whole sheet
// printable) and "margins" (18 pt left and right, 36 pt top and bottom; A3,
// B4 and A4 only), and the driverless queue "ink" to an emulated inkjet
// (3 mm margins, A4 and A3, A4 also borderless, 600 dpi its own).
// Foldwise's own print job sends each document to the server, the queue
// writes it to a file, and poppler measures that file.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMarginsF>
#include <QPalette>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <cstdint>
#include <memory>
#include <string>

#include "RenderedPdf.h"
#include "SheetCoverage.h"
#include "TempFolder.h"
#include "model/EnvUnit.h"
#include "model/NetGeometry.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "render/PrinterRenderer.h"
#include "settings/Address.h"
#include "settings/Settings.h"
#include "ui/AddressListF.h"
#include "ui/Controls.h"
#include "ui/PrnSetF.h"
#include "ui/bunkatsu.h"
#include "ui/main.h"
#include "ui/priansf.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr int kDpi = 600;
constexpr int kKind = 12;   // 洋形３号: fits every paper

QString CupsDir() { return QStringLiteral(FOLDWISE_CUPS_DIR); }

// The tests' own server, before anything asks the print system (the test
// main leaves a server set here alone).
const bool kServerSet = [] {
    setenv("CUPS_SERVER", FOLDWISE_CUPS_DIR "/cups.sock", 1);
    return true;
}();

QString Lpstat(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("lpstat"), arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int CompletedJobs(const QString& queue)
{
    return static_cast<int>(
        Lpstat({QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o"), queue})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .size());
}

// Waits until the server has no job left to do.
bool WaitForJobs()
{
    for (int i = 0; i < 600; ++i) {
        if (Lpstat({QStringLiteral("-o")}).trimmed().isEmpty())
            return true;
        QThread::msleep(50);
    }
    return false;
}

// The inked pixels' bounding box of a grey page.
QRect InkBounds(const QImage& page)
{
    QRect box;
    for (int y = 0; y < page.height(); ++y) {
        const uchar* row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x)
            if (row[x] != 0xFF)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

class CupsPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kServerSet);
        ASSERT_TRUE(QFileInfo::exists(CupsDir() + QStringLiteral("/cups.sock")))
            << "no print server: run through ctest, which starts it (tests/cups/cupsd.sh)";
        settings::SetFolderForTesting(temp_.Path());
        // A whole A4 page at 600 dpi is more than Qt's reader takes by default.
        QImageReader::setAllocationLimit(512);
        {
            TIniFile ini = settings::Open();
            ini.WriteInteger(settings::kSetting, settings::kPaper, 2);          // A4
            ini.WriteInteger(settings::kSetting, settings::kEnv, kKind - 1);
        }
        main_ = std::make_unique<TMainform>();
        dialog_ = std::make_unique<Tpriansform>(*main_);
    }

    void TearDown() override
    {
        Printer().Abort();
        dialog_.reset();
        main_.reset();
    }

    // Chooses the queue (or the PDF file) in the printer-setup dialog, as
    // the user does, at the given resolution.
    void Choose(const QString& queue, int dpi = kDpi, const QString& file = QString())
    {
        TPrnSetForm form(Printer().Device(), main_->PaperIndex(), nullptr);
        const int index = queue.isEmpty() ? form.ComboBox1->count() - 1
                                          : form.ComboBox1->findData(queue);
        ASSERT_GE(index, 0) << queue.toStdString();
        form.ComboBox1->setCurrentIndex(index);
        if (!file.isEmpty())
            form.Edit1->setText(file);
        if (dpi > 0) {   // else whatever the dialog offers
            const int resolution = form.ComboBox2->findData(dpi);
            ASSERT_GE(resolution, 0) << dpi;
            form.ComboBox2->setCurrentIndex(resolution);
        }
        form.Button1Click();
        ASSERT_EQ(form.result(), QDialog::Accepted);
    }

    // Runs the print job with `copies` and waits for the server.
    void Print(int copies = 1)
    {
        dialog_->show();
        dialog_->Edit1->setText(QString::number(copies));
        dialog_->Button1Click();
        ASSERT_TRUE(WaitForJobs());
    }

    // What the queue printed last, kept in the test's folder.
    QString Output(const QString& queue, const QString& name)
    {
        const QString kept = folder_ + QLatin1Char('/') + name;
        QFile::remove(kept);
        EXPECT_TRUE(QFile::copy(CupsDir() + QStringLiteral("/out/") + queue + QStringLiteral(".pdf"),
                                kept));
        return kept;
    }

    void WriteSetting(const char* key, std::int32_t value) const
    {
        settings::Open().WriteInteger(settings::kSetting, key, value);
    }

    TempFolder temp_;
    const QString folder_ = QString::fromStdString(temp_.Path().string());
    std::unique_ptr<TMainform> main_;
    std::unique_ptr<Tpriansform> dialog_;
};

// Every job asks for the paper chosen in the main window, and the queue
// prints on it: JIS B4 and B5, not ISO.
TEST_F(CupsPrintTest, PageSizeIsTheChosenPaper)
{
    Choose(QStringLiteral("zero"), 150);
    for (int paper = 0; paper < 4; ++paper) {
        SCOPED_TRACE(paper);
        main_->RadioGroup2->SetItemIndex(paper);
        main_->ListBox1->setCurrentRow(kKind - 1);
        const int before = CompletedJobs(QStringLiteral("zero"));
        ModalScript script;   // no question: the paper fits, the queue takes it
        Print();
        EXPECT_EQ(CompletedJobs(QStringLiteral("zero")), before + 1);
        const QSizeF points = PageSizePoints(Output(QStringLiteral("zero"), QStringLiteral("page.pdf")));
        const PaperSize mm = GetPaperSize(paper);
        // Within 1 mm: printer descriptions give their sizes in whole points.
        EXPECT_NEAR(points.width() * 25.4 / 72, mm.Width, 1.0);
        EXPECT_NEAR(points.height() * 25.4 / 72, mm.Height, 1.0);
    }
    EXPECT_EQ(main_->StatusBar1->PanelText(2), QStringLiteral("プリンタ「zero」に 1 部を送りました。"));
}

struct Placement {
    const char* queue;
    int marginLeft;   // pixels at 600 dpi
    int marginTop;
    std::int32_t offset;   // mm, both ways
};

class PlacementTest : public CupsPrintTest, public ::testing::WithParamInterface<Placement> {};

// The net's first corner lies at the printable area's corner plus the print
// offset; whatever lies outside the printable area is not drawn, and the
// loss is announced first.
TEST_P(PlacementTest, NetStartsAtThePrintableCornerPlusTheOffset)
{
    const Placement c = GetParam();
    WriteSetting(settings::kOffSetX, c.offset);
    WriteSetting(settings::kOffSetY, c.offset);
    Choose(QString::fromUtf8(c.queue));

    // Moved right and down, the net may reach past the far sides: that is
    // announced too, but nothing is lost on the near sides.
    ModalScript script;
    script.messageAnswers = {IDYES};
    Print();
    if (c.offset < 0) {
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_NE(script.shown[0].text.find("（左 20.0 mm、上 20.0 mm"), std::string::npos)
            << script.shown[0].text;
    } else {
        for (const ModalScript::Shown& shown : script.shown) {
            EXPECT_EQ(shown.text.find("左"), std::string::npos) << shown.text;
            EXPECT_EQ(shown.text.find("上"), std::string::npos) << shown.text;
        }
    }

    const QImage page = RenderedPage::WholeMono(
        Output(QString::fromUtf8(c.queue), QStringLiteral("net.pdf")), kDpi, folder_);
    ASSERT_FALSE(page.isNull());
    // The margins are the queue's own, from its description.
    const PageArea area = Printer().Area();
    EXPECT_EQ(area.paper.topLeft(), QPoint(-c.marginLeft, -c.marginTop));

    // Where the same net lies from the device origin, by the one drawing routine.
    EnvelopeKind kind;
    GetEnvelopeKind(kKind, kind);
    const PrinterParameters parameters = ComputePrinterParameters(kDpi, c.offset, c.offset);
    const PixelBox net = PrintedNetBounds(kind.Width, kind.Height,
                                          LayoutForFitCode(FitTest(GetPaperSize(2), kind)),
                                          parameters, false);
    ASSERT_EQ(net.left, parameters.originX);   // the net's first corner is its origin
    ASSERT_EQ(net.top, parameters.originY);

    // The printable area's far corner, in pixels of the page.
    const std::int64_t printableRight = c.marginLeft + area.printable.width() - 1;
    const std::int64_t printableBottom = c.marginTop + area.printable.height() - 1;
    const QRect ink = InkBounds(page);
    if (c.offset >= 0) {
        EXPECT_EQ(ink.left(), c.marginLeft + net.left);
        EXPECT_EQ(ink.top(), c.marginTop + net.top);
    } else {
        // Clipped at the printable area's edge: nothing in the band outside
        // it, and the lines that cross the edge reach it.
        EXPECT_EQ(ink.left(), c.marginLeft);
        EXPECT_EQ(ink.top(), c.marginTop);
    }
    // On the far sides the outermost ink may be the tip of a slanted line,
    // whose one-pixel stroke can touch the next pixel.
    EXPECT_NEAR(ink.right(), std::min(c.marginLeft + net.right, printableRight), 1);
    EXPECT_NEAR(ink.bottom(), std::min(c.marginTop + net.bottom, printableBottom), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Queues, PlacementTest,
    ::testing::Values(Placement{"zero", 0, 0, 0}, Placement{"zero", 0, 0, 20},
                      Placement{"zero", 0, 0, -20}, Placement{"margins", 150, 300, 0},
                      Placement{"margins", 150, 300, 20}, Placement{"margins", 150, 300, -20}),
    [](const auto& info) {
        const std::int32_t offset = info.param.offset;
        return std::string(info.param.queue) + (offset < 0 ? "_minus" : "_plus") +
               std::to_string(offset < 0 ? -offset : offset) + "mm";
    });

struct SheetsCase {
    const char* queue;
    int dpi;
    int kind;
    std::int32_t offset;   // mm, both ways
    SheetOrientation orientation;
};

class SheetsOnAQueueTest : public CupsPrintTest, public ::testing::WithParamInterface<SheetsCase> {};

// Several sheets through the print server: whatever the queue's margins and
// the offset, in either orientation, every pixel of the net is on a sheet,
// where the printable area's corner and the plan put it.
TEST_P(SheetsOnAQueueTest, EveryNetPixelIsOnASheet)
{
    const SheetsCase c = GetParam();
    main_->ListBox1->setCurrentRow(c.kind - 1);
    // The net whole on one big sheet, to a PDF file, at the origin.
    const QString onePdf = folder_ + QStringLiteral("/one.pdf");
    Choose(QString(), c.dpi, onePdf);
    {
        EnvelopeKind kind;
        GetEnvelopeKind(c.kind, kind);
        TPrinter& printer = Printer();
        printer.SetOrientation(poPortrait);
        printer.SetPageSize(QPageSize(QSizeF(450, 450), QPageSize::Millimeter));
        printer.BeginJob();
        printer.BeginDoc();
        printer.Canvas().SetPenColor(clBlack);
        PrintNetPage(printer.Canvas(), kind.Width, kind.Height,
                     LayoutForFitCode(FitTest(GetPaperSize(2), kind)),
                     ComputePrinterParameters(c.dpi, 0, 0), false, clRed);
        printer.EndDoc();
        printer.EndJob();
    }
    const QImage one = RenderedPage::Whole(onePdf, c.dpi, folder_);
    WriteSetting(settings::kOffSetX, c.offset);
    WriteSetting(settings::kOffSetY, c.offset);
    Choose(QString::fromUtf8(c.queue), c.dpi);
    Tbunkatsuform sheets(*main_);
    sheets.show();
    ASSERT_TRUE(sheets.Preview1->Job().has_value());
    const SheetJob job = *sheets.Preview1->Job();
    EXPECT_EQ(job.plan.orientation, c.orientation);
    ASSERT_GE(job.plan.Count(), 2);
    EXPECT_TRUE(WindowsCoverTheNet(job));
    const SheetPages pages = SheetAreas(Printer(), main_->PaperIndex());
    const SheetPage& page =
        job.plan.orientation == SheetOrientation::Portrait ? pages.portrait : pages.landscape;
    // Within what the printer can print, turned with the sheet.
    EXPECT_GE(job.usable.left, page.printable.left);
    EXPECT_GE(job.usable.top, page.printable.top);
    EXPECT_LE(job.usable.right, page.printable.right);
    EXPECT_LE(job.usable.bottom, page.printable.bottom);

    const int before = CompletedJobs(QString::fromUtf8(c.queue));
    ModalScript script;
    sheets.Edit1->setText(QStringLiteral("10"));
    sheets.Edit2->setText(QStringLiteral("1"));
    sheets.Button1Click();
    EXPECT_TRUE(script.shown.empty());
    ASSERT_TRUE(WaitForJobs());
    EXPECT_EQ(CompletedJobs(QString::fromUtf8(c.queue)), before + 1);
    const QString pdf = Output(QString::fromUtf8(c.queue), QStringLiteral("sheets.pdf"));
    const QPoint corner(static_cast<int>(-page.paper.left), static_cast<int>(-page.paper.top));
    for (int sheet = 0; sheet < job.plan.Count(); ++sheet) {
        SCOPED_TRACE("sheet " + std::to_string(sheet + 1));
        const QImage printed = RenderedPage::Whole(pdf, c.dpi, folder_, sheet + 1);
        ASSERT_FALSE(printed.isNull());
        EXPECT_EQ(printed.width() > printed.height(),
                  job.plan.orientation == SheetOrientation::Landscape);
        EXPECT_EQ(MissingNetPixels(job, sheet, printed, corner, one), 0);
    }
}

std::vector<SheetsCase> SheetsCases()
{
    std::vector<SheetsCase> cases;
    for (const auto& [queue, dpi] : {std::pair{"zero", 300}, std::pair{"margins", 300}})
        for (std::int32_t offset : {-20, 0, 15, 20}) {
            cases.push_back({queue, dpi, 3, offset, SheetOrientation::Portrait});    // 長形３号
            // 角形５号, and on the queue with margins 角形７号: landscape at every offset.
            const int landscape = std::string(queue) == "zero" ? 6 : 8;
            cases.push_back({queue, dpi, landscape, offset, SheetOrientation::Landscape});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    QueuesAndOffsets, SheetsOnAQueueTest, ::testing::ValuesIn(SheetsCases()),
    [](const auto& info) {
        const std::int32_t offset = info.param.offset;
        return std::string(info.param.queue) + "_kind" + std::to_string(info.param.kind) +
               (offset < 0 ? "_minus" : "_plus") + std::to_string(offset < 0 ? -offset : offset) +
               "mm";
    });

// On a dark desktop theme the fold lines still print black: the page equals
// the one printed with the fold colour stored as black.
TEST_F(CupsPrintTest, FoldLinesPrintBlackOnADarkTheme)
{
    Choose(QStringLiteral("zero"), 150);
    settings::Open().WriteInteger(settings::kSetting, settings::kOrimeColor, clBlack);
    Print();
    const QImage black = RenderedPage::Whole(Output(QStringLiteral("zero"), QStringLiteral("black.pdf")),
                                             150, folder_);

    settings::Open().EraseSection(settings::kSetting);   // OrimeColor: clBtnText
    WriteSetting(settings::kPaper, 2);
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::WindowText, QColor(0xfc, 0xfc, 0xfc));
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    QApplication::setPalette(dark);
    Print();
    QApplication::setPalette(light);
    const QImage themed = RenderedPage::Whole(Output(QStringLiteral("zero"), QStringLiteral("dark.pdf")),
                                              150, folder_);
    ASSERT_FALSE(black.isNull());
    EXPECT_EQ(themed, black);
}

// Copies to a queue stay one document each; the status bar says so.
TEST_F(CupsPrintTest, CopiesToAQueueAreDocumentsOfTheirOwn)
{
    Choose(QStringLiteral("margins"), 300);
    const int before = CompletedJobs(QStringLiteral("margins"));
    Print(3);
    EXPECT_EQ(CompletedJobs(QStringLiteral("margins")), before + 3);
    EXPECT_EQ(PageCount(Output(QStringLiteral("margins"), QStringLiteral("last.pdf"))), 1);
    EXPECT_EQ(main_->StatusBar1->PanelText(2), QStringLiteral("プリンタ「margins」に 3 部を送りました。"));
}

// A paper that the queue does not list is announced before anything is
// printed; No prints nothing.
TEST_F(CupsPrintTest, APaperTheQueueLacksIsAnnounced)
{
    Choose(QStringLiteral("margins"), 300);
    main_->RadioGroup2->SetItemIndex(3);   // B5
    main_->ListBox1->setCurrentRow(kKind - 1);
    const int before = CompletedJobs(QStringLiteral("margins"));
    ModalScript script;
    script.messageAnswers = {IDNO};
    Print();
    ASSERT_EQ(script.shown.size(), 1u);
    // A queue with a driver prints it on its default paper, and says which.
    EXPECT_EQ(QString::fromStdString(script.shown[0].text),
              PaperNotTakenText(QStringLiteral("margins"), 3, Printer().Support(PaperPageSize(3))));
    EXPECT_NE(script.shown[0].text.find("プリンタの既定の用紙（A4）に印刷され"), std::string::npos);
    EXPECT_EQ(script.shown[0].flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON1);
    EXPECT_EQ(CompletedJobs(QStringLiteral("margins")), before);
    EXPECT_FALSE(dialog_->isVisible());
}

// On the driverless inkjet with 3 mm margins (which Qt would round to 9 pt,
// 3.175 mm) the net starts exactly at the printable corner: what the
// printer receives after the scheduler's own filter, at the queue's own
// resolution and never scaled, on a page of the paper's exact size.
TEST_F(CupsPrintTest, ExactPlacementOnTheInkjet)
{
    // The queue's own resolution, whether chosen in printer setup (nothing
    // picked there) or from the stored choice.
    Printer().Device().setResolution(1200);
    Printer().SetDestination(false, QStringLiteral("ink"));
    EXPECT_EQ(Printer().Device().resolution(), 600);
    Printer().Device().setResolution(1200);
    Choose(QStringLiteral("ink"), 0);
    EXPECT_EQ(Printer().Device().resolution(), 600);
    Printer().SetPageSize(PaperPageSize(2));
    const PageArea area = Printer().Area();
    EXPECT_EQ(area.margins, QMarginsF(3, 3, 3, 3));
    EXPECT_NEAR(area.exact.width(), 204 / 25.4 * 600, 1e-6);
    EXPECT_EQ(area.printable.width(), 4819);   // 4818.9 pixels

    ModalScript script;   // 洋形３号 fits: no question
    Print();
    EXPECT_TRUE(script.shown.empty());
    const QString out = Output(QStringLiteral("ink"), QStringLiteral("ink.pdf"));
    const QSizeF points = PageSizePoints(out);
    EXPECT_NEAR(points.width(), 210 / 25.4 * 72, 0.01);
    EXPECT_NEAR(points.height(), 297 / 25.4 * 72, 0.01);

    const QImage page = RenderedPage::WholeMono(out, kDpi, folder_);
    ASSERT_FALSE(page.isNull());
    EnvelopeKind kind;
    GetEnvelopeKind(kKind, kind);
    const PixelBox net =
        PrintedNetBounds(kind.Width, kind.Height, LayoutForFitCode(FitTest(GetPaperSize(2), kind)),
                         ComputePrinterParameters(kDpi, 0, 0), false);
    // 70.87 pixels; 9 pt would be 75. The scheduler's filter places the
    // page on the paper to within 0.15 pt (1.2 pixels).
    const double corner = 3 / 25.4 * kDpi;
    const QRect ink = InkBounds(page);
    EXPECT_NEAR(ink.left(), corner, 1.5);
    EXPECT_NEAR(ink.top(), corner, 1.5);
    // Not shrunk by the queue's "auto" scaling: as wide and tall as drawn.
    EXPECT_NEAR(ink.right() - ink.left(), net.right - net.left, 1);
    EXPECT_NEAR(ink.bottom() - ink.top(), net.bottom - net.top, 1);
}

// The address reaches the inkjet through the scheduler's own filter: the
// page it receives is the net as printed without an address, with the
// address's ink added and none taken away.
TEST_F(CupsPrintTest, TheAddressReachesTheInkjet)
{
    Choose(QStringLiteral("ink"), 0);
    Print();
    const QImage plain =
        RenderedPage::WholeMono(Output(QStringLiteral("ink"), QStringLiteral("plain.pdf")), 150, folder_);
    AddressData address;
    address.options.print = true;
    address.recipient = {"100-0001", "東京都千代田区千代田1-1", "", "", "", "山田太郎", "様"};
    address.sender = {"530-0001", "大阪府大阪市北区梅田2-3-4", "", "鈴木花子"};
    settings::WriteAddress(address);
    Print();
    const QImage addressed =
        RenderedPage::WholeMono(Output(QStringLiteral("ink"), QStringLiteral("addressed.pdf")), 150, folder_);
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(addressed.size(), plain.size());
    int added = 0;
    int lost = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const bool before = qGray(plain.pixel(x, y)) < 128;
            const bool after = qGray(addressed.pixel(x, y)) < 128;
            added += after && !before;
            lost += before && !after;
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_GT(added, 2000);   // some twenty characters at 150 dpi
}

// 洋形１号 on A4 spares 4 mm across: on the inkjet's 204 mm it overhangs by
// 2.0 mm and the width of its line, 48 pixels at 600 dpi past the last one
// at least half printable; the margins rounded to 9 pt would add 0.35 mm.
TEST_F(CupsPrintTest, OverhangIsMeasuredFromTheExactMargins)
{
    Choose(QStringLiteral("ink"), 600);
    main_->ListBox1->setCurrentRow(9);   // 洋形１号
    const int before = CompletedJobs(QStringLiteral("ink"));
    ModalScript script;
    script.messageAnswers = {IDNO};
    Print();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_NE(script.shown[0].text.find("（右 2.0 mm）"), std::string::npos) << script.shown[0].text;
    EXPECT_EQ(CompletedJobs(QStringLiteral("ink")), before);
}

// A paper the driverless printer lacks goes on its default paper, and the
// question says so. A job the print server then cancels (here by hand, as a
// printer's refusal does) is reported within seconds instead of "sent".
TEST_F(CupsPrintTest, ACancelledJobIsReported)
{
    Choose(QStringLiteral("ink"), 600);
    main_->RadioGroup2->SetItemIndex(3);   // B5
    main_->ListBox1->setCurrentRow(kKind - 1);
    ModalScript script;
    script.messageAnswers = {IDYES, IDOK};
    const auto run = [](const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    run(QStringLiteral("cupsdisable"), {QStringLiteral("ink")});   // the job waits
    dialog_->show();
    dialog_->Edit1->setText(QStringLiteral("1"));
    dialog_->Button1Click();
    ASSERT_GE(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text,
              "プリンタ「ink」は用紙 B5（JIS、182mm×257mm）に対応していません。\r\n"
              "このまま送ると、プリンタの既定の用紙（A4）に印刷され、"
              "展開図がずれたり欠けたりします。\r\n印刷を続行しますか？");
    run(QStringLiteral("cancel"), {QStringLiteral("-a"), QStringLiteral("ink")});
    run(QStringLiteral("cupsenable"), {QStringLiteral("ink")});

    const QString refused = QStringLiteral("プリンタ「ink」が印刷を取り消しました");
    for (int i = 0; i < 200 && !main_->StatusBar1->PanelText(2).startsWith(refused); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    const QString status = main_->StatusBar1->PanelText(2);
    EXPECT_TRUE(status.startsWith(refused)) << status.toStdString();
    EXPECT_TRUE(status.endsWith(QStringLiteral("何も印刷されていません。"))) << status.toStdString();
    ASSERT_EQ(script.shown.size(), 2u);
    EXPECT_EQ(QString::fromStdString(script.shown[1].text), status);
    EXPECT_EQ(script.shown[1].flags, MB_OK | MB_ICONWARNING);
}

// With a queue chosen, the status bar says when the selected kind does not
// fit its printable area, by how much, and what helps; the borderless A4
// that the inkjet offers is chosen in printer setup, then the net fits and
// prints from the sheet's very corner.
TEST_F(CupsPrintTest, FitHintAndBorderless)
{
    Choose(QStringLiteral("ink"), 600);
    main_->ListBox1->setCurrentRow(9);   // 洋形１号: 206 mm across on A4's 210
    const QString hint = QStringLiteral(
        "プリンタ「ink」では展開図が印刷できる範囲から右に 2.0 mm はみ出します。"
        "「プリンタの設定」でフチなし印刷を選ぶか、分割印刷を使って下さい。");
    EXPECT_EQ(main_->StatusBar1->PanelText(2), hint);
    main_->ToolButton3MouseMove();
    main_->FormMouseMove();   // a hover hint passes, the fit hint stays
    EXPECT_EQ(main_->StatusBar1->PanelText(2), hint);
    main_->ListBox1->setCurrentRow(kKind - 1);   // 洋形３号 fits
    EXPECT_EQ(main_->StatusBar1->PanelText(2), QString());

    // The queue with a driver offers no borderless paper; the inkjet does.
    {
        TPrnSetForm form(Printer().Device(), 2, nullptr);
        form.ComboBox1->setCurrentIndex(form.ComboBox1->findData(QStringLiteral("margins")));
        EXPECT_FALSE(form.CheckBox1->isVisibleTo(&form));
        form.ComboBox1->setCurrentIndex(form.ComboBox1->findData(QStringLiteral("ink")));
        EXPECT_TRUE(form.CheckBox1->isVisibleTo(&form));
        form.CheckBox1->setChecked(true);
        form.Button1Click();
    }
    EXPECT_TRUE(Printer().Borderless());
    main_->ListBox1->setCurrentRow(9);
    EXPECT_EQ(main_->StatusBar1->PanelText(2), QString());

    ModalScript script;   // fits now: no question
    Print();
    EXPECT_TRUE(script.shown.empty());
    const QImage page = RenderedPage::WholeMono(
        Output(QStringLiteral("ink"), QStringLiteral("borderless.pdf")), kDpi, folder_);
    Printer().SetBorderless(false);
    ASSERT_FALSE(page.isNull());
    const QRect ink = InkBounds(page);
    EXPECT_LE(ink.left(), 2);
    EXPECT_LE(ink.top(), 2);
}

// The printer-setup dialog lists the server's queues, the default marked,
// then the PDF file; OK carries the choice over, キャンセル changes nothing.
TEST_F(CupsPrintTest, SetupListsTheQueuesAndKeepsTheChoiceOnOk)
{
    QPrinter& printer = Printer().Device();
    printer.setPrinterName(QStringLiteral("zero"));
    {
        TPrnSetForm form(printer, 2, nullptr);
        QStringList items;
        for (int i = 0; i < form.ComboBox1->count(); ++i)
            items << form.ComboBox1->itemText(i);
        EXPECT_EQ(items, (QStringList{QStringLiteral("ink"), QStringLiteral("margins"),
                                      QStringLiteral("zero（既定のプリンタ）"),
                                      QStringLiteral("PDFファイルに保存")}));
        EXPECT_EQ(form.ComboBox1->currentData().toString(), QStringLiteral("zero"));
        EXPECT_FALSE(form.Edit1->isEnabled());
        form.ComboBox1->setCurrentIndex(1);
        form.Button2Click();
    }
    EXPECT_EQ(printer.printerName(), QStringLiteral("zero"));
    Choose(QStringLiteral("margins"), 300);
    EXPECT_EQ(printer.printerName(), QStringLiteral("margins"));
    EXPECT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    EXPECT_EQ(printer.resolution(), 300);

    // From a queue to a file and back.
    const QString file = folder_ + QStringLiteral("/setup.pdf");
    Choose(QString(), 600, file);
    EXPECT_TRUE(Printer().ToFile());
    EXPECT_EQ(Printer().Destination(), file);
    Choose(QStringLiteral("zero"), 300);
    EXPECT_FALSE(Printer().ToFile());
    EXPECT_EQ(Printer().Destination(), QStringLiteral("zero"));
}

// The 宛名リスト window sends each ticked row's envelope to the queue as a
// print job of its own, and says how many went there.
TEST_F(CupsPrintTest, AddressListSendsOneJobPerTickedRow)
{
    Choose(QStringLiteral("zero"), 150);
    const std::filesystem::path list = temp_.Path() / "list.csv";
    std::ofstream(list) << "氏名,郵便番号,住所\n山田 太郎,100-0001,東京都千代田区1-1\n"
                           "鈴木 花子,530-0001,大阪府大阪市北区3-1\n高橋 一郎,980-0811,宮城県仙台市1-2\n";
    TAddressListForm form(*main_);
    form.show();
    form.OpenFile(list.string());
    ASSERT_EQ(form.Rows->rowCount(), 3);
    form.Rows->setData(form.Rows->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);

    const int before = CompletedJobs(QStringLiteral("zero"));
    form.PrintClick();
    ASSERT_TRUE(WaitForJobs());
    EXPECT_EQ(CompletedJobs(QStringLiteral("zero")), before + 2);
    EXPECT_EQ(Printer().SentJobs().size(), 2u);
    EXPECT_EQ(main_->StatusBar1->PanelText(2), QStringLiteral("2通をプリンタ「zero」に送りました。"));
}

}  // namespace

// Printing over several sheets and the test page, printed to PDF files that
// poppler's pdftoppm renders back at the print resolution without
// anti-aliasing. The sheets, placed by their own alignment marks, must give
// the net of one big sheet pixel for pixel.
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "SheetCoverage.h"
#include "TempFolder.h"
#include "model/EnvUnit.h"
#include "model/NetGeometry.h"
#include "model/Sheets.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "render/AddressRenderer.h"
#include "render/PrinterRenderer.h"
#include "render/SheetRenderer.h"
#include "settings/Address.h"
#include "settings/Settings.h"
#include "ui/bunkatsu.h"
#include "ui/main.h"
#include "ui/priansf.h"
#include "ui/testpage.h"

namespace {

constexpr TColor kFold = 0xFF0000;   // blue, grey 29 when rendered in grey
constexpr int kWhite = 255;

// A mark's grey, rendered in grey; the net's colours are all far darker, the
// glue areas' tint far lighter.
bool IsMarkGrey(int value) { return value > 130 && value < 230; }
// Anything a sheet adds under the net: marks, trim lines, the tint.
bool IsGuide(int value) { return value > 130 && value < kWhite; }

int PageCount(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(30000);
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// One page of a PDF in grey, once, optionally only a crop of it.
QImage RenderPage(const QString& pdf, int page, int dpi, const QString& scratch,
                  const QRect& crop = QRect())
{
    // A whole A4 page at 600 dpi is beyond Qt's default limit for one image.
    QImageReader::setAllocationLimit(1024);
    QStringList arguments = {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                             QStringLiteral("-aa"), QStringLiteral("no"),
                             QStringLiteral("-aaVector"), QStringLiteral("no"),
                             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                             QString::number(page), QStringLiteral("-singlefile")};
    if (!crop.isNull())
        arguments << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                  << QString::number(crop.y()) << QStringLiteral("-W")
                  << QString::number(crop.width()) << QStringLiteral("-H")
                  << QString::number(crop.height());
    const QString base = scratch + QStringLiteral("/render");
    arguments << pdf << base;
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), arguments);
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed on " << pdf.toStdString();
        return {};
    }
    QImage image(base + QStringLiteral(".pgm"));
    QFile::remove(base + QStringLiteral(".pgm"));
    return image.convertToFormat(QImage::Format_Grayscale8);
}

int Grey(const QImage& image, std::int64_t x, std::int64_t y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return -1;
    return image.constScanLine(static_cast<int>(y))[x];
}

class SheetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::SetFolderForTesting(temp_.Path());
        {
            TIniFile ini = settings::Open();
            ini.WriteInteger(settings::kSetting, settings::kPaper, 2);   // A4
            ini.WriteInteger(settings::kSetting, settings::kEnv, 2);     // 長形３号
            ini.WriteInteger(settings::kSetting, settings::kOrimeColor, kFold);
            ini.WriteBool(settings::kSetting, settings::kZip, true);
        }
        main_ = std::make_unique<TMainform>();
        dialog_ = std::make_unique<Tbunkatsuform>(*main_);
        ConfigurePrinter(600);
    }

    void TearDown() override
    {
        Printer().Abort();
        Screen::SetCursor(crDefault);
        dialog_.reset();
        main_.reset();
    }

    void ConfigurePrinter(int dpi, const QString& name = QStringLiteral("sheets.pdf")) const
    {
        QPrinter& device = Printer().Device();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(Pdf(name));
        device.setResolution(dpi);
        device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        device.setCopyCount(1);
    }

    QString Pdf(const QString& name) const { return folder_ + QLatin1Char('/') + name; }

    void Select(int paper, int kindIndex) const
    {
        main_->RadioGroup2->SetItemIndex(paper);
        main_->ListBox1->setCurrentRow(kindIndex - 1);
    }

    // Shows the dialog, types the overlap and the copies, and prints.
    void PrintSheets(const QString& overlap = QStringLiteral("10"),
                     const QString& copies = QStringLiteral("1"))
    {
        dialog_->show();
        dialog_->Edit1->setText(overlap);
        dialog_->Edit2->setText(copies);
        dialog_->Button1Click();
    }

    // The net (with the stored address, if any) alone on one sheet big
    // enough for it, printed as the print job prints it.
    void PrintOneBigSheet(const EnvelopeKind& kind, Layout layout, const QString& name,
                          int dpi = 600) const
    {
        ConfigurePrinter(dpi, name);
        TPrinter& printer = Printer();
        printer.SetOrientation(poPortrait);
        printer.SetPageSize(QPageSize(QSizeF(450, 450), QPageSize::Millimeter));
        const PrinterParameters parameters = ComputePrinterParameters(dpi, 0, 0);
        printer.BeginJob();
        printer.BeginDoc();
        PrintAddressedNetPage(printer.Canvas(), kind, layout, parameters, true, clRed,
                              PlanStoredAddress(kind, layout));
        printer.EndDoc();
        printer.EndJob();
    }

    TempFolder temp_;
    const QString folder_ = QString::fromStdString(temp_.Path().string());
    std::unique_ptr<TMainform> main_;
    std::unique_ptr<Tbunkatsuform> dialog_;
};

// --- exactness ------------------------------------------------------------------

// Where a mark's cross is centred on a rendered sheet, searched near where
// it should be: the column and the row with the most grey pixels.
std::optional<QPoint> FindMark(const QImage& sheet, std::int64_t x, std::int64_t y,
                               std::int64_t arm)
{
    const int search = 6;
    int bestColumn = -1, bestColumnCount = 0, bestRow = -1, bestRowCount = 0;
    for (std::int64_t c = x - search; c <= x + search; ++c) {
        int count = 0;
        for (std::int64_t r = y - arm; r <= y + arm; ++r)
            count += IsMarkGrey(Grey(sheet, c, r)) ? 1 : 0;
        if (count > bestColumnCount) {
            bestColumnCount = count;
            bestColumn = static_cast<int>(c);
        }
    }
    for (std::int64_t r = y - search; r <= y + search; ++r) {
        int count = 0;
        for (std::int64_t c = x - arm; c <= x + arm; ++c)
            count += IsMarkGrey(Grey(sheet, c, r)) ? 1 : 0;
        if (count > bestRowCount) {
            bestRowCount = count;
            bestRow = static_cast<int>(r);
        }
    }
    // Most of each arm must show.
    if (bestColumnCount < arm || bestRowCount < arm)
        return std::nullopt;
    return QPoint(bestColumn, bestRow);
}

struct JoinCase {
    int kind;    // catalogue index
    int paper;   // 2 A4, 3 B5
};

class ExactJoinTest : public SheetsTest, public ::testing::WithParamInterface<JoinCase> {};

// Prints the net with an address over several sheets and on one big sheet,
// places the sheets by their marks, and compares every pixel of the net and
// the address: a line of the address crosses a join as the net's lines do.
TEST_P(ExactJoinTest, SheetsJoinedByTheirMarksGiveTheOneSheetNet)
{
    const JoinCase c = GetParam();
    AddressData address;
    address.options.print = true;
    address.recipient = {"100-0001", "東京都千代田区千代田1-1-1", "千代田ビル3階",
                         "株式会社見本商事", "総務部", "山田太郎", "様"};
    address.sender = {"530-0001", "大阪府大阪市北区梅田2-3-4", "", "鈴木花子"};
    settings::WriteAddress(address);
    EnvelopeKind kind;
    GetEnvelopeKind(c.kind, kind);
    ASSERT_EQ(FitTest(GetPaperSize(c.paper), kind), 3);   // × on this paper
    const Layout layout = LayoutForFitCode(3);

    // The one big sheet: 長形３号 goes through the print dialog on A3, as a
    // user would print it; the others on a sheet of 450 x 450 mm.
    if (c.kind == 3) {
        ConfigurePrinter(600, QStringLiteral("one.pdf"));
        Select(0, 3);
        Tpriansform print(*main_);
        print.show();
        print.Edit1->setText(QStringLiteral("1"));
        print.Button1Click();
    } else {
        PrintOneBigSheet(kind, layout, QStringLiteral("one.pdf"));
    }

    ConfigurePrinter(600);
    Select(c.paper, c.kind);
    PrintSheets();
    ASSERT_TRUE(dialog_->Preview1->Job().has_value());
    const SheetJob job = *dialog_->Preview1->Job();
    const SheetPlan& plan = job.plan;
    ASSERT_GE(plan.Count(), 2);
    ASSERT_EQ(PageCount(Pdf(QStringLiteral("sheets.pdf"))), plan.Count());

    const NetExtent extent = MeasureNet(kind.Width, kind.Height, layout, job.parameters, true);
    const PixelRect net = extent.bounds;
    // One render each, at the print resolution: the net's crop of the big
    // sheet, and every sheet whole.
    const QImage one = RenderPage(Pdf(QStringLiteral("one.pdf")), 1, 600, folder_,
                                  QRect(0, 0, static_cast<int>(net.right), static_cast<int>(net.bottom)));
    ASSERT_FALSE(one.isNull());
    std::vector<QImage> sheets;
    for (int sheet = 0; sheet < plan.Count(); ++sheet) {
        sheets.push_back(RenderPage(Pdf(QStringLiteral("sheets.pdf")), sheet + 1, 600, folder_));
        ASSERT_FALSE(sheets.back().isNull());
        const bool portrait = plan.orientation == SheetOrientation::Portrait;
        EXPECT_EQ(sheets.back().width() < sheets.back().height(), portrait);
    }

    // Place the sheets by their marks: sheet 1 where its window says, each
    // further sheet by the marks it shares with one already placed.
    std::vector<std::optional<QPoint>> place(plan.Count());   // sheet pixel + place = net pixel
    place[0] = QPoint(static_cast<int>(plan.Window(0).left), static_cast<int>(plan.Window(0).top));
    std::map<std::pair<int, int>, QPoint> found;   // (mark, sheet) -> centre on the sheet
    for (std::size_t m = 0; m < job.marks.size(); ++m)
        for (int sheet = 0; sheet < plan.Count(); ++sheet) {
            const PixelRect window = plan.Window(sheet);
            const PixelRect box = MarkBox(job.marks[m], job.markArm);
            if (box.left < window.left || box.right > window.right || box.top < window.top ||
                box.bottom > window.bottom)
                continue;
            const auto centre = FindMark(sheets[sheet], job.marks[m].x - window.left,
                                         job.marks[m].y - window.top, job.markArm);
            if (centre)
                found[{static_cast<int>(m), sheet}] = *centre;
        }
    std::queue<int> placed;
    placed.push(0);
    while (!placed.empty()) {
        const int a = placed.front();
        placed.pop();
        for (const auto& [key, centre] : found) {
            if (key.second != a)
                continue;
            for (int b = 0; b < plan.Count(); ++b) {
                const auto other = found.find({key.first, b});
                if (b == a || place[b] || other == found.end())
                    continue;
                place[b] = *place[a] + centre - other->second;
                placed.push(b);
            }
        }
    }
    for (int sheet = 0; sheet < plan.Count(); ++sheet) {
        SCOPED_TRACE("sheet " + std::to_string(sheet + 1));
        ASSERT_TRUE(place[sheet].has_value()) << "no shared mark found";
        // The marks put it exactly where its window is.
        EXPECT_EQ(place[sheet]->x(), plan.Window(sheet).left);
        EXPECT_EQ(place[sheet]->y(), plan.Window(sheet).top);
    }

    // Every pixel of the net, from every sheet whose window holds it; only
    // the guides' light colours may differ from the big sheet, and the
    // texts, which lie where the net has no ink.
    std::int64_t differing = 0;
    std::int64_t uncovered = 0;
    std::int64_t inked = 0;
    std::int64_t underText = 0;
    for (std::int64_t y = net.top; y < net.bottom; ++y)
        for (std::int64_t x = net.left; x < net.right; ++x) {
            const int expected = Grey(one, x, y);
            inked += expected != kWhite ? 1 : 0;
            bool covered = false;
            for (int sheet = 0; sheet < plan.Count(); ++sheet) {
                if (!plan.Window(sheet).Contains(x, y))
                    continue;
                covered = true;
                const auto& text = job.texts[sheet];
                if (text && text->box.Contains(x, y)) {
                    underText += expected != kWhite ? 1 : 0;
                    continue;
                }
                const int got = Grey(sheets[sheet], x - place[sheet]->x(), y - place[sheet]->y());
                if (got == expected || (IsGuide(got) && expected == kWhite))
                    continue;
                if (++differing <= 5)
                    ADD_FAILURE() << "sheet " << sheet + 1 << " at net pixel (" << x << ", " << y
                                  << "): " << got << " instead of " << expected;
            }
            uncovered += covered ? 0 : 1;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(uncovered, 0);
    EXPECT_EQ(underText, 0);
    EXPECT_GT(inked, 20000);   // the net is really there

    // A mark over the net's ink would have counted as a differing pixel
    // above. Every sheet carries its texts, inside its window: black there.
    for (int sheet = 0; sheet < plan.Count(); ++sheet) {
        const auto& text = job.texts[sheet];
        ASSERT_TRUE(text.has_value()) << "sheet " << sheet + 1;
        int black = 0;
        for (std::int64_t y = text->box.top; y < text->box.bottom; ++y)
            for (std::int64_t x = text->box.left; x < text->box.right; ++x)
                black += Grey(sheets[sheet], x - place[sheet]->x(), y - place[sheet]->y()) == 0;
        EXPECT_GT(black, 500) << "sheet " << sheet + 1;
    }
}

std::vector<JoinCase> CrossedKinds()
{
    std::vector<JoinCase> cases;
    for (int paper : {2, 3})
        for (int k = 1; k <= kEnvelopeKindCount; ++k) {
            EnvelopeKind kind;
            GetEnvelopeKind(k, kind);
            if (FitTest(GetPaperSize(paper), kind) == 3)
                cases.push_back({k, paper});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(CrossedOnA4AndB5, ExactJoinTest, ::testing::ValuesIn(CrossedKinds()),
                         [](const auto& info) {
                             return std::string(info.param.paper == 2 ? "A4" : "B5") + "_kind" +
                                    std::to_string(info.param.kind);
                         });

// --- offset, copies ---------------------------------------------------------------

struct OffsetCase {
    int kind;
    std::int32_t offset;   // mm, both ways
    SheetOrientation orientation;
};

class OffsetTest : public SheetsTest, public ::testing::WithParamInterface<OffsetCase> {};

// Whatever the offset, the windows are planned in what the printable area
// still shows, so every pixel of the net is printed on a sheet.
TEST_P(OffsetTest, EveryNetPixelIsOnASheet)
{
    const OffsetCase c = GetParam();
    settings::Open().WriteInteger(settings::kSetting, settings::kOffSetX, c.offset);
    settings::Open().WriteInteger(settings::kSetting, settings::kOffSetY, c.offset);
    EnvelopeKind kind;
    GetEnvelopeKind(c.kind, kind);
    PrintOneBigSheet(kind, LayoutForFitCode(FitTest(GetPaperSize(2), kind)),
                     QStringLiteral("one.pdf"), 150);
    const QImage one = RenderPage(Pdf(QStringLiteral("one.pdf")), 1, 150, folder_);
    ConfigurePrinter(150);
    Select(2, c.kind);
    PrintSheets();
    ASSERT_TRUE(dialog_->Preview1->Job().has_value());
    const SheetJob job = *dialog_->Preview1->Job();
    EXPECT_EQ(job.plan.orientation, c.orientation);
    ASSERT_GE(job.plan.Count(), 2);
    EXPECT_TRUE(WindowsCoverTheNet(job));
    // The usable area lies where the offset moved the printable area, on it.
    const std::int64_t shift = Rnd(c.offset * static_cast<long double>(job.parameters.scale));
    EXPECT_EQ(job.usable.left, std::max<std::int64_t>(shift, 0));
    EXPECT_EQ(job.usable.Width(), job.plan.width);
    ASSERT_EQ(PageCount(Pdf(QStringLiteral("sheets.pdf"))), job.plan.Count());
    for (int sheet = 0; sheet < job.plan.Count(); ++sheet) {
        SCOPED_TRACE("sheet " + std::to_string(sheet + 1));
        const QImage page = RenderPage(Pdf(QStringLiteral("sheets.pdf")), sheet + 1, 150, folder_);
        EXPECT_LE(job.usable.right, page.width());
        EXPECT_LE(job.usable.bottom, page.height());
        EXPECT_EQ(MissingNetPixels(job, sheet, page, QPoint(0, 0), one), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, OffsetTest,
    ::testing::Values(OffsetCase{3, -20, SheetOrientation::Portrait},
                      OffsetCase{3, 0, SheetOrientation::Portrait},
                      OffsetCase{3, 15, SheetOrientation::Portrait},
                      OffsetCase{3, 20, SheetOrientation::Portrait},
                      OffsetCase{6, -20, SheetOrientation::Landscape},
                      OffsetCase{6, 0, SheetOrientation::Landscape},
                      OffsetCase{6, 15, SheetOrientation::Landscape},
                      OffsetCase{6, 20, SheetOrientation::Landscape}),
    [](const auto& info) {
        const std::int32_t offset = info.param.offset;
        return "kind" + std::to_string(info.param.kind) + (offset < 0 ? "_minus" : "_plus") +
               std::to_string(offset < 0 ? -offset : offset) + "mm";
    });

TEST_F(SheetsTest, EveryCopyIsTheWholeSetOfSheets)
{
    ConfigurePrinter(100);
    PrintSheets(QStringLiteral("10"), QStringLiteral("2"));
    const QString pdf = Pdf(QStringLiteral("sheets.pdf"));
    ASSERT_EQ(PageCount(pdf), 4);
    EXPECT_EQ(RenderPage(pdf, 3, 100, folder_), RenderPage(pdf, 1, 100, folder_));
    EXPECT_EQ(RenderPage(pdf, 4, 100, folder_), RenderPage(pdf, 2, 100, folder_));
    EXPECT_NE(RenderPage(pdf, 1, 100, folder_), RenderPage(pdf, 2, 100, folder_));
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Screen::Cursor(), crDefault);
}

// --- the dialog -----------------------------------------------------------------

TEST_F(SheetsTest, WindowShowsKindPaperCountAndPreview)
{
    main_->move(120, 80);
    dialog_->show();
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("分割印刷"));
    EXPECT_EQ(dialog_->minimumSize(), dialog_->maximumSize());
    EXPECT_EQ(dialog_->pos(), QPoint(main_->Left() + 50, main_->Top() + 50));
    EXPECT_EQ(dialog_->Label1->text(), QStringLiteral("封筒：長形３号（120mm×235mm）"));
    EXPECT_TRUE(dialog_->Label2->text().startsWith(QStringLiteral("用紙：A4")));
    EXPECT_EQ(dialog_->Label3->text(), QStringLiteral("必要な用紙：2枚（縦向き）"));
    EXPECT_EQ(dialog_->Edit1->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog_->Edit2->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog_->Button1->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dialog_->Button2->text(), QStringLiteral("キャンセル"));
    ASSERT_TRUE(dialog_->Preview1->Job().has_value());
    EXPECT_EQ(dialog_->Preview1->Job()->plan.Count(), 2);

    // The preview: the net in black, sheet outlines in blue, overlap shaded.
    const QImage shot = dialog_->Preview1->grab().toImage();
    int black = 0, blue = 0, shaded = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            black += p == qRgb(0, 0, 0) ? 1 : 0;
            blue += p == qRgb(0, 0, 200) ? 1 : 0;
            shaded += (qBlue(p) == 255 && qRed(p) < 240 && qRed(p) > 150) ? 1 : 0;
        }
    EXPECT_GT(black, 200);
    EXPECT_GT(blue, 200);
    EXPECT_GT(shaded, 200);

    // A wider overlap plans again at once; a bad one leaves no plan.
    dialog_->Edit1->setText(QStringLiteral("30"));
    EXPECT_TRUE(dialog_->Preview1->Job().has_value());
    dialog_->Edit1->setText(QStringLiteral("x"));
    EXPECT_FALSE(dialog_->Preview1->Job().has_value());
    EXPECT_EQ(dialog_->Label3->text(), QStringLiteral("必要な用紙：－"));
}

// Open, the window follows the main window: what it shows is what OK prints.
TEST_F(SheetsTest, WindowFollowsTheMainWindowWhileOpen)
{
    ConfigurePrinter(100);
    Select(2, 5);   // 角形４号 on A4: four sheets
    dialog_->show();
    EXPECT_TRUE(dialog_->Label1->text().contains(QStringLiteral("角形４号")));
    EXPECT_EQ(dialog_->Label3->text(), QStringLiteral("必要な用紙：4枚（縦向き）"));

    main_->ListBox1->setCurrentRow(4 - 1);   // 長形４号: one sheet
    EXPECT_TRUE(dialog_->Label1->text().contains(QStringLiteral("長形４号")));
    EXPECT_EQ(dialog_->Label3->text(), QStringLiteral("必要な用紙：1枚（縦向き）"));
    ASSERT_TRUE(dialog_->Preview1->Job().has_value());
    EXPECT_EQ(dialog_->Preview1->Job()->W, 90);

    main_->RadioGroup2->SetItemIndex(3);   // B5
    EXPECT_TRUE(dialog_->Label2->text().startsWith(QStringLiteral("用紙：B5")));

    // A new offset redraws the main window's preview, and plans again.
    ASSERT_TRUE(dialog_->Preview1->Job().has_value());
    const std::int64_t before = dialog_->Preview1->Job()->plan.width;
    settings::Open().WriteInteger(settings::kSetting, settings::kOffSetX, 20);
    main_->PaintBox1Paint();
    ASSERT_TRUE(dialog_->Preview1->Job().has_value());
    EXPECT_LT(dialog_->Preview1->Job()->plan.width, before);
    const int shown = dialog_->Preview1->Job()->plan.Count();
    EXPECT_TRUE(dialog_->Label3->text().contains(QStringLiteral("%1枚").arg(shown)));
    dialog_->Edit2->setText(QStringLiteral("1"));
    dialog_->Button1Click();
    ASSERT_EQ(PageCount(Pdf(QStringLiteral("sheets.pdf"))), shown);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {Pdf(QStringLiteral("sheets.pdf"))});
    info.waitForFinished(30000);
    // JIS B5 is 182 x 257 mm: 515.906 x 728.504 points, exactly.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("515.906")));

    // Hidden, it plans nothing.
    main_->ListBox1->setCurrentRow(5 - 1);
    EXPECT_TRUE(dialog_->Label1->text().contains(QStringLiteral("長形４号")));
}

TEST_F(SheetsTest, BadEntriesAreWarnedAboutAndNothingIsPrinted)
{
    struct Case {
        const char* overlap;
        const char* copies;
        std::string warning;
        QLineEdit* field;
    };
    const Case cases[] = {
        {"", "1", "重ね幅は整数で入力して下さい！", dialog_->Edit1},
        {"1.5", "1", "重ね幅は整数で入力して下さい！", dialog_->Edit1},
        {"-1", "1", "重ね幅は0～30mmの範囲で入力して下さい！", dialog_->Edit1},
        {"31", "1", "重ね幅は0～30mmの範囲で入力して下さい！", dialog_->Edit1},
        {"10", "abc", "印刷枚数は整数で入力して下さい！", dialog_->Edit2},
        {"10", "0", "印刷枚数は1枚以上で入力して下さい！", dialog_->Edit2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.overlap) + " / " + c.copies);
        ModalScript script;
        script.messageAnswers = {IDOK};
        dialog_->show();
        dialog_->Button1->setFocus();
        dialog_->Edit1->setText(QString::fromUtf8(c.overlap));
        dialog_->Edit2->setText(QString::fromUtf8(c.copies));
        dialog_->Button1Click();
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].text, c.warning);
        EXPECT_EQ(script.shown[0].caption, "警告");
        EXPECT_EQ(script.shown[0].flags, MB_OK | MB_ICONWARNING);
        EXPECT_EQ(dialog_->focusWidget(), c.field);
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_FALSE(QFile::exists(Pdf(QStringLiteral("sheets.pdf"))));
    }

    // No kind chosen.
    main_->ListBox1->setCurrentRow(-1);
    ModalScript script;
    script.messageAnswers = {IDOK};
    PrintSheets();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, "封筒種類を選択して下さい！");
    EXPECT_FALSE(QFile::exists(Pdf(QStringLiteral("sheets.pdf"))));
}

TEST_F(SheetsTest, ZeroOverlapStillJoinsAndCancelCloses)
{
    ConfigurePrinter(100);
    PrintSheets(QStringLiteral("0"));
    EXPECT_EQ(PageCount(Pdf(QStringLiteral("sheets.pdf"))), 2);
    dialog_->show();
    dialog_->Button2Click();
    EXPECT_FALSE(dialog_->isVisible());
}

TEST(ParseOverlap, WholeMillimetresFromZeroToThirty)
{
    for (const char* text : {"0", "10", "30", " 7", "+3"})
        EXPECT_TRUE(ParseOverlap(text).overlap.has_value()) << text;
    EXPECT_EQ(ParseOverlap("30").overlap, 30);
    for (const char* text : {"", "31", "-1", "2.5", "10mm"})
        EXPECT_FALSE(ParseOverlap(text).overlap.has_value()) << text;
}

// --- the test page --------------------------------------------------------------

class TestPageTest : public SheetsTest {
protected:
    void SetUp() override
    {
        SheetsTest::SetUp();
        form_ = std::make_unique<Ttestpageform>(*main_);
    }
    void TearDown() override
    {
        form_.reset();
        SheetsTest::TearDown();
    }

    // Prints the test page and measures its square: the distance between
    // the left and right edges' columns and the top and bottom edges' rows.
    QSize MeasureSquare(const QString& name)
    {
        ConfigurePrinter(600, name);
        form_->show();
        form_->Button3Click();
        const QImage page = RenderPage(Pdf(name), 1, 600, folder_,
                                       QRect(0, 0, 3700, 3700));   // the square lies inside
        EXPECT_FALSE(page.isNull());
        // Along the square's middle row and column, from where it must be.
        const int middle = static_cast<int>(Rnd(90 * 600 / 25.4L));
        auto firstInk = [&](int from, int step, bool alongX) {
            for (int i = from; i >= 0 && i < 3700; i += step)
                if (Grey(page, alongX ? i : middle, alongX ? middle : i) == 0)
                    return i;
            return -1;
        };
        const int left = firstInk(static_cast<int>(Rnd(30 * 600 / 25.4L)), 1, true);
        const int right = firstInk(static_cast<int>(Rnd(146 * 600 / 25.4L)), -1, true);
        const int top = firstInk(static_cast<int>(Rnd(30 * 600 / 25.4L)), 1, false);
        const int bottom = firstInk(static_cast<int>(Rnd(146 * 600 / 25.4L)), -1, false);
        return QSize(right - left, bottom - top);
    }

    std::unique_ptr<Ttestpageform> form_;
};

TEST_F(TestPageTest, SquareMeasuresWhatTheCorrectionSays)
{
    const long double pixelsPerMm = 600 / 25.4L;
    {
        SCOPED_TRACE("no correction: 100.00 mm within a printer pixel");
        const QSize square = MeasureSquare(QStringLiteral("plain.pdf"));
        EXPECT_LE(std::abs(square.width() - 100 * pixelsPerMm), 1.0L);
        EXPECT_LE(std::abs(square.height() - 100 * pixelsPerMm), 1.0L);
    }
    {
        SCOPED_TRACE("100.5 mm measured across, 99.0 mm down");
        settings::WritePrintScale({10050, 9900});
        const QSize square = MeasureSquare(QStringLiteral("corrected.pdf"));
        EXPECT_LE(std::abs(square.width() - 100 * 100 / 100.5L * pixelsPerMm), 1.0L);
        EXPECT_LE(std::abs(square.height() - 100 * 100 / 99.0L * pixelsPerMm), 1.0L);
    }
    {
        SCOPED_TRACE("out of range in the file: no correction");
        settings::WritePrintScale({20000, 0});
        const QSize square = MeasureSquare(QStringLiteral("ignored.pdf"));
        EXPECT_LE(std::abs(square.width() - 100 * pixelsPerMm), 1.0L);
        EXPECT_LE(std::abs(square.height() - 100 * pixelsPerMm), 1.0L);
    }
}

// With the keys absent or at their default the print job's page is what it
// always was; a correction changes it.
TEST_F(TestPageTest, DefaultScaleKeysLeaveTheNormalPrintAsItWas)
{
    Select(0, 3);   // 長形３号 on A3: one sheet
    auto print = [&](const QString& name) {
        ConfigurePrinter(150, name);
        Tpriansform dialog(*main_);
        dialog.show();
        dialog.Edit1->setText(QStringLiteral("1"));
        dialog.Button1Click();
        return RenderPage(Pdf(name), 1, 150, folder_);
    };
    const QImage absent = print(QStringLiteral("absent.pdf"));
    settings::WritePrintScale({10000, 10000});
    EXPECT_EQ(print(QStringLiteral("default.pdf")), absent);
    settings::WritePrintScale({10500, 10000});
    EXPECT_NE(print(QStringLiteral("corrected.pdf")), absent);
}

// The page's words as pdftotext reads them.
QString PageWords(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished(30000);
    // The embedded font maps some kanji to their radical look-alikes (⽔ for
    // 水); compatibility normalisation reads them as the kanji.
    return QString::fromUtf8(text.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

TEST_F(TestPageTest, PageCarriesRulersOriginAndTexts)
{
    settings::Open().WriteInteger(settings::kSetting, settings::kOffSetX, 5);
    ConfigurePrinter(150, QStringLiteral("page.pdf"));
    form_->show();
    form_->Button3Click();
    ASSERT_EQ(PageCount(Pdf(QStringLiteral("page.pdf"))), 1);
    const QString words = PageWords(Pdf(QStringLiteral("page.pdf")));
    // Where the mark should be: no margins here, 5 + 20 mm across, 20 down.
    for (const char* expected : {"印刷テスト", "150 dpi", "A4", "水平 5 mm", "印刷位置調整", "原点の印",
                                 "100 × 100 mm", "正方形", "倍率補正:横 100.0 mm 縦 100.0 mm",
                                 "予定は左端から 25.0 mm、上端から 20.0 mm です。", "差の分だけ", "減らし"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << " in " << words.toStdString();
    EXPECT_FALSE(words.contains(QStringLiteral("範囲外")));
    const QImage page = RenderPage(Pdf(QStringLiteral("page.pdf")), 1, 150, folder_);
    const float s = ToDrawingScale(150 / 25.4L);
    auto px = [&](long double mm) { return static_cast<int>(Rnd(mm * static_cast<long double>(s))); };
    const int ox = px(5);
    // The origin mark is the rulers' corner, 20 mm from the origin.
    const int corner = px(20);
    EXPECT_EQ(Grey(page, ox + corner, corner + 3), 0);
    EXPECT_EQ(Grey(page, ox + corner + px(9), corner), 0);
    EXPECT_EQ(Grey(page, ox + corner + px(9), corner + 1), 0);   // thick
    EXPECT_EQ(Grey(page, ox + corner - 1, corner + 3), kWhite);
    // A millimetre tick of the ruler across: 20 + 37 mm.
    EXPECT_EQ(Grey(page, ox + px(57), corner + 3), 0);
}

// Moved 20 mm left and up, the mark lies at the printable corner, whole; a
// stored scale out of range is named as not used.
TEST_F(TestPageTest, MarkStaysWholeAndAnIgnoredScaleIsNamed)
{
    settings::Open().WriteInteger(settings::kSetting, settings::kOffSetX, -20);
    settings::Open().WriteInteger(settings::kSetting, settings::kOffSetY, -20);
    settings::WritePrintScale({5000, 10050});
    ConfigurePrinter(150, QStringLiteral("page.pdf"));
    form_->show();
    form_->Button3Click();
    const QString words = PageWords(Pdf(QStringLiteral("page.pdf")));
    for (const char* expected : {"倍率補正:横 100.0 mm 縦 100.5 mm", "横 50.0 mm は", "範囲外",
                                 "予定は左端から 0.0 mm、上端から 0.0 mm です。"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(expected))) << expected << " in " << words.toStdString();
    const QImage page = RenderPage(Pdf(QStringLiteral("page.pdf")), 1, 150, folder_);
    const float sy = CorrectedScale(ToDrawingScale(150 / 25.4L), 10050);
    const int arm = static_cast<int>(Rnd(9.5L * static_cast<long double>(sy)));
    for (int along : {0, arm / 2, arm}) {
        EXPECT_EQ(Grey(page, along, 0), 0) << along;
        EXPECT_EQ(Grey(page, 0, along), 0) << along;
        EXPECT_EQ(Grey(page, 1, along), 0) << along;
    }
}

TEST_F(TestPageTest, FieldsTakeTheNewMeasurementWhichBuildsOnTheCorrection)
{
    settings::WritePrintScale({10100, 10000});
    form_->show();
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("印刷テスト"));
    EXPECT_EQ(form_->Label8->text(), QStringLiteral("今の補正：横 101.0 mm　縦 100.0 mm"));
    EXPECT_EQ(form_->Edit1->text(), QStringLiteral("100.0"));
    EXPECT_EQ(form_->Edit2->text(), QStringLiteral("100.0"));
    EXPECT_EQ(form_->focusWidget(), form_->Edit1);
    EXPECT_TRUE(form_->Label1->text().contains(QStringLiteral("sheets.pdf")));

    // The second page, printed under 101.0, measures 100.2: 101.2 in all.
    form_->Edit1->setText(QStringLiteral("100.2"));
    form_->Edit2->setText(QString());   // empty: measured right
    form_->Button1Click();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(settings::ReadPrintScale().x, 10120);
    EXPECT_EQ(settings::ReadPrintScale().y, 10000);

    form_->show();
    EXPECT_EQ(form_->Label8->text(), QStringLiteral("今の補正：横 101.2 mm　縦 100.0 mm"));
    form_->Edit1->setText(QStringLiteral("99"));
    form_->Button2Click();   // キャンセル stores nothing
    EXPECT_EQ(settings::ReadPrintScale().x, 10120);

    // Built on the correction, beyond the range: warned about, nothing stored.
    settings::WritePrintScale({10900, 10000});
    ModalScript script;
    script.messageAnswers = {IDOK};
    form_->show();
    form_->Edit1->setText(QStringLiteral("102"));
    form_->Button1Click();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, "今の補正と合わせると、横方向の補正が90.0～110.0mmの範囲を超えます！");
    EXPECT_EQ(form_->focusWidget(), form_->Edit1);
    EXPECT_EQ(settings::ReadPrintScale().x, 10900);
}

TEST_F(TestPageTest, BadLengthsAreWarnedAboutWithTheFocusBack)
{
    struct Case {
        const char* across;
        const char* down;
        std::string warning;
        QLineEdit* field;
    };
    const Case cases[] = {
        {"abc", "100", "横方向の測定値は数値で入力して下さい！", form_->Edit1},
        {"100", "1,5", "縦方向の測定値は数値で入力して下さい！", form_->Edit2},
        // Both conversions come before both range checks.
        {"200", "x", "縦方向の測定値は数値で入力して下さい！", form_->Edit2},
        {"89.99", "100", "横方向の測定値は90.0～110.0mmの範囲で入力して下さい！", form_->Edit1},
        {"100", "110.01", "縦方向の測定値は90.0～110.0mmの範囲で入力して下さい！", form_->Edit2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.across) + " / " + c.down);
        ModalScript script;
        script.messageAnswers = {IDOK};
        form_->show();
        form_->Edit1->setText(QString::fromUtf8(c.across));
        form_->Edit2->setText(QString::fromUtf8(c.down));
        form_->Button1->setFocus();
        form_->Button1Click();
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].text, c.warning);
        EXPECT_EQ(script.shown[0].caption, "警告");
        EXPECT_EQ(script.shown[0].flags, MB_OK | MB_ICONWARNING);
        EXPECT_EQ(form_->focusWidget(), c.field);
        EXPECT_TRUE(form_->isVisible());
    }
    EXPECT_EQ(settings::ReadPrintScale().x, 10000);
    EXPECT_EQ(settings::ReadPrintScale().y, 10000);
}

}  // namespace

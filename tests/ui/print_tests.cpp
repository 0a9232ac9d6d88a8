// The print dialog and the print job, printing to PDF files that poppler's
// pdftoppm renders back at the print resolution without anti-aliasing, so
// the net can be checked pixel by pixel where the geometry puts it.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPalette>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RenderedPdf.h"
#include "TempFolder.h"
#include "model/EnvUnit.h"
#include "model/NetGeometry.h"
#include "platform/IniFile.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "settings/Settings.h"
#include "render/PrinterRenderer.h"
#include "ui/Controls.h"
#include "ui/JobWatch.h"
#include "ui/PrnSetF.h"
#include "ui/main.h"
#include "ui/priansf.h"

namespace {

constexpr TColor kFold = 0xFF0000;   // blue: the dashes stand out from black and red
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kRed = 0xFFFF0000;

const std::string kNotWholeNumber = "印刷枚数は整数で入力して下さい！";
const std::string kBelowOne = "印刷枚数は1枚以上で入力して下さい！";
const std::string kMayNotFit =
    "この用紙では正しく印刷できない可能性があります。\r\n"
    "「ファイル」→「分割印刷」なら、この用紙何枚かに分けて原寸で印刷できます。\r\n"
    "印刷を続行しますか？";

// The net's coordinates by the geometry's own rule: rnd(s × mm) + origin.
struct Geometry {
    explicit Geometry(int dpi, std::int64_t ox = 0, std::int64_t oy = 0)
        : s(ToDrawingScale(dpi / 25.4L)), period(Rnd(static_cast<long double>(s) * 5)), ox(ox),
          oy(oy)
    {
    }
    std::int64_t X(long double mm) const { return Rnd(s * mm) + ox; }
    std::int64_t Y(long double mm) const { return Rnd(s * mm) + oy; }
    std::int64_t Size(long double mm) const { return Rnd(s * mm); }

    long double s;
    std::int64_t period;
    std::int64_t ox;
    std::int64_t oy;
};

class PrintJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::SetFolderForTesting(temp_.Path());
        {
            TIniFile ini = settings::Open();
            ini.WriteInteger(settings::kSetting, settings::kPaper, 0);   // A3
            ini.WriteInteger(settings::kSetting, settings::kEnv, 0);     // 長形１号
            ini.WriteInteger(settings::kSetting, settings::kOrimeColor, kFold);
        }
        main_ = std::make_unique<TMainform>();
        dialog_ = std::make_unique<Tpriansform>(*main_);
        ConfigurePrinter();
    }

    // A PDF printer at 300 dpi on A3 with the printable area the whole sheet.
    void ConfigurePrinter() const
    {
        QPrinter& device = Printer().Device();
        device.setOutputFormat(QPrinter::PdfFormat);
        device.setOutputFileName(Pdf());
        device.setResolution(300);
        device.setPageSize(QPageSize(QPageSize::A3));
        device.setPageOrientation(QPageLayout::Portrait);
        device.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        device.setCopyCount(1);
    }

    void TearDown() override
    {
        Printer().Abort();
        Screen::SetCursor(crDefault);
        dialog_.reset();
        main_.reset();
    }

    QString Pdf(const QString& name = QStringLiteral("out.pdf")) const
    {
        return folder_ + QLatin1Char('/') + name;
    }

    std::vector<QString> PdfFiles() const
    {
        std::vector<QString> files;
        for (const QString& name : QDir(folder_).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            files.push_back(name);
        return files;
    }

    void WriteSetting(const char* key, std::int32_t value) const
    {
        settings::Open().WriteInteger(settings::kSetting, key, value);
    }

    // Shows the dialog (which loads the stored copies), types `copies` and
    // runs the job directly, so that an error fails the test.
    void Print(const QString& copies = QStringLiteral("1"))
    {
        dialog_->show();
        dialog_->Edit1->setText(copies);
        dialog_->Button1Click();
    }

    TempFolder temp_;
    const QString folder_ = QString::fromStdString(temp_.Path().string());
    std::unique_ptr<TMainform> main_;
    std::unique_ptr<Tpriansform> dialog_;
};

// --- the printed net, pixel by pixel ----------------------------------------

struct NetCase {
    int dpi;
    std::int32_t offsetX;   // mm
    std::int32_t offsetY;
};

class PrintedNetTest : public PrintJobTest, public ::testing::WithParamInterface<NetCase> {};

// Checks the boundaries of dashes 2 to 4 of one fold-line edge: the first and
// last pixel of each dash in the fold colour, the pixels either side white.
void ExpectDashes(RenderedPage& page, const Geometry& g, std::int64_t start, std::int64_t end,
                  std::int64_t fixed, bool vertical)
{
    const std::int64_t dir = end > start ? 1 : -1;
    const long double step = static_cast<long double>(dir * g.period);
    auto at = [&](std::int64_t running) {
        return vertical ? page.Pixel(fixed, running) : page.Pixel(running, fixed);
    };
    for (int i = 2; i <= 4; ++i) {
        SCOPED_TRACE("dash " + std::to_string(i));
        const std::int64_t gapEnd = Rnd(start + (i - 0.5L) * step);
        const std::int64_t dashEnd = Rnd(start + i * step);
        EXPECT_EQ(at(gapEnd - dir), kWhite);        // last pixel of the gap
        EXPECT_EQ(at(gapEnd), kBlue);               // first pixel of the dash
        EXPECT_EQ(at(dashEnd - dir), kBlue);        // last pixel of the dash
        EXPECT_EQ(at(dashEnd), kWhite);             // first pixel of the next gap
    }
}

TEST_P(PrintedNetTest, NetLiesWhereTheGeometryPutsIt)
{
    const NetCase c = GetParam();
    WriteSetting(settings::kOffSetX, c.offsetX);
    WriteSetting(settings::kOffSetY, c.offsetY);
    settings::Open().WriteBool(settings::kSetting, settings::kZip, true);
    Printer().Device().setResolution(c.dpi);

    // A net moved left or up past the printable area's corner is announced
    // with what is lost, and prints after Yes.
    ModalScript script;
    script.messageAnswers = {IDYES};
    Print();
    if (c.offsetX < 0) {
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_NE(script.shown[0].text.find("（左 " + std::to_string(-c.offsetX) + ".0 mm）"),
                  std::string::npos)
            << script.shown[0].text;
        EXPECT_EQ(script.shown[0].flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON1);
    } else {
        EXPECT_TRUE(script.shown.empty());
    }
    ASSERT_EQ(PdfFiles(), std::vector<QString>{QStringLiteral("out.pdf")});
    EXPECT_EQ(PageCount(Pdf()), 1);
    EXPECT_FALSE(dialog_->isVisible());

    const Geometry g(c.dpi, Rnd(c.offsetX * static_cast<long double>(ToDrawingScale(c.dpi / 25.4L))),
                     Rnd(c.offsetY * static_cast<long double>(ToDrawingScale(c.dpi / 25.4L))));
    RenderedPage page(Pdf(), c.dpi, folder_);

    // 長形１号 on A3 is the horizontal layout.
    const std::int64_t xb = g.X(71), xc = g.X(213), xd = g.X(284), xe = g.X(294);
    const std::int64_t xf = g.X(81), xg = g.X(203);
    const std::int64_t ya = g.Y(0), yb = g.Y(15), yc = g.Y(347), yd = g.Y(362);

    {
        SCOPED_TRACE("front panel's fold lines");
        ExpectDashes(page, g, xb, xc, yb, false);   // top
        ExpectDashes(page, g, yb, yc, xc, true);    // right
        ExpectDashes(page, g, xc, xb, yc, false);   // bottom, leftwards
        ExpectDashes(page, g, yc, yb, xb, true);    // left, upwards
    }
    {
        SCOPED_TRACE("glue tab's outer edge, cut");
        for (std::int64_t y : {yb, yb + 1, (yb + yc) / 2, yc - 1, yc}) {
            EXPECT_EQ(page.Pixel(xe, y), kBlack) << y;
            EXPECT_EQ(page.Pixel(xe + 1, y), kWhite) << y;
            EXPECT_EQ(page.Pixel(xe - 1, (yb + yc) / 2), kWhite);
        }
        EXPECT_EQ(page.Pixel(xe, yb - 1), kWhite);
        EXPECT_EQ(page.Pixel(xe, yc + 1), kWhite);
    }
    {
        // Its gaps erase the two outlines' solid line beneath.
        SCOPED_TRACE("the edge the glue tab shares: a fold line, downwards");
        ExpectDashes(page, g, yb, yc, xd, true);
        EXPECT_EQ(page.Pixel(xd, yb + 1), kWhite) << "the first gap";
    }
    {
        SCOPED_TRACE("flaps' outer edges");
        for (std::int64_t x : {xf + 1, (xf + xg) / 2, xg - 1}) {
            EXPECT_EQ(page.Pixel(x, ya), kBlack) << x;
            EXPECT_EQ(page.Pixel(x, ya + 1), kWhite) << x;
            EXPECT_EQ(page.Pixel(x, yd), kBlack) << x;
            EXPECT_EQ(page.Pixel(x, yd - 1), kWhite) << x;
            EXPECT_EQ(page.Pixel(x, yd + 1), kWhite) << x;
        }
    }
    {
        SCOPED_TRACE("postal-code frame, first large box, in red");
        const std::int64_t t = g.Y(28);
        const std::int64_t b = t + g.Size(8.5f);
        const long double lead = 1.5L * 142 - 56.0f - static_cast<long double>(0.7f);
        const std::int64_t x1 = g.X(lead) + g.Size(0.7f);
        const std::int64_t x2 = x1 + g.Size(6.2f);
        const std::int64_t my = (t + b) / 2;
        const std::int64_t mx = (x1 + x2) / 2;
        // Two outlines, one pixel apart, and white inside them.
        EXPECT_EQ(page.Pixel(x1, my), kRed);
        EXPECT_EQ(page.Pixel(x1 + 1, my), kRed);
        EXPECT_EQ(page.Pixel(x1 + 2, my), kWhite);
        EXPECT_EQ(page.Pixel(x1 - 1, my), kWhite);
        EXPECT_EQ(page.Pixel(x2, my), kRed);
        EXPECT_EQ(page.Pixel(x2 - 1, my), kRed);
        EXPECT_EQ(page.Pixel(x2 - 2, my), kWhite);
        EXPECT_EQ(page.Pixel(mx, t), kRed);
        EXPECT_EQ(page.Pixel(mx, t + 1), kRed);
        EXPECT_EQ(page.Pixel(mx, t + 2), kWhite);
        EXPECT_EQ(page.Pixel(mx, b), kRed);
        EXPECT_EQ(page.Pixel(mx, b - 1), kRed);
        EXPECT_EQ(page.Pixel(mx, b + 1), kWhite);
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PrintedNetTest,
                         ::testing::Values(NetCase{300, 0, 0}, NetCase{600, 2, 7},
                                           NetCase{1200, -3, 4}),
                         [](const auto& info) {
                             return std::to_string(info.param.dpi) + "dpi";
                         });

// Moving the origin by the print offset moves every pixel of the page by the
// same amount. The shift is even, so that no half pixel rounds differently.
TEST_F(PrintJobTest, OffsetMovesTheWholeNet)
{
    settings::Open().WriteBool(settings::kSetting, settings::kZip, true);
    Print();
    const QImage base = RenderedPage::Whole(Pdf(), 300, folder_);
    ASSERT_FALSE(base.isNull());

    const int shift = 24;   // 2 mm at 300 dpi: rnd(23.62)
    WriteSetting(settings::kOffSetX, 2);
    WriteSetting(settings::kOffSetY, 2);
    Printer().Device().setOutputFileName(Pdf(QStringLiteral("moved.pdf")));
    Print();
    const QImage moved = RenderedPage::Whole(Pdf(QStringLiteral("moved.pdf")), 300, folder_);
    ASSERT_EQ(moved.size(), base.size());

    int inked = 0;
    int mismatches = 0;
    for (int y = 0; y + shift < base.height(); ++y)
        for (int x = 0; x + shift < base.width(); ++x) {
            const QRgb expected = base.pixel(x, y);
            inked += expected != kWhite ? 1 : 0;
            if (moved.pixel(x + shift, y + shift) != expected && ++mismatches <= 3)
                ADD_FAILURE() << "at (" << x << ", " << y << ")";
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(inked, 10000);
    // Nothing is left where the net used to begin.
    EXPECT_EQ(moved.pixel(static_cast<int>(Rnd(71 * 11.811023712158203L)) + 2,
                          static_cast<int>(Rnd(15 * 11.811023712158203L))),
              kWhite);
}

// The line width from the options reaches the paper: 0.3 mm at 300 dpi is
// 3.5 pixels across the front panel's left edge, centred on the one-pixel
// line that the finest width prints; the fold lines widen alike.
TEST_F(PrintJobTest, LineWidthOnPaper)
{
    const auto inkRun = [&](const QImage& page, int row, int from) {
        int x = from;
        while (x < page.width() && page.pixel(x, row) == kWhite)
            ++x;
        int run = 0;
        while (x + run < page.width() && page.pixel(x + run, row) != kWhite)
            ++run;
        return std::make_pair(x, run);
    };
    // Moved off the sheet's edge, where the wide line would be clipped.
    WriteSetting(settings::kOffSetX, 1);
    WriteSetting(settings::kOffSetY, 1);
    const Geometry g(300, 12, 12);
    const int row = static_cast<int>(g.Y(150));
    Print();
    const QImage thin = RenderedPage::Whole(Pdf(), 300, folder_);
    WriteSetting(settings::kLineWidth, 30);
    Printer().Device().setOutputFileName(Pdf(QStringLiteral("wide.pdf")));
    Print();
    const QImage wide = RenderedPage::Whole(Pdf(QStringLiteral("wide.pdf")), 300, folder_);
    ASSERT_FALSE(thin.isNull());
    ASSERT_EQ(wide.size(), thin.size());
    const auto [thinAt, thinRun] = inkRun(thin, row, 0);
    const auto [wideAt, wideRun] = inkRun(wide, row, 0);
    EXPECT_EQ(thinRun, 1);
    EXPECT_GE(wideRun, 3);
    EXPECT_LE(wideRun, 4);
    EXPECT_NEAR(wideAt + wideRun / 2.0, thinAt + 0.5, 1.0);
    // About three times the ink everywhere.
    int thinInk = 0;
    int wideInk = 0;
    for (int y = 0; y < thin.height(); ++y)
        for (int x = 0; x < thin.width(); ++x) {
            thinInk += thin.pixel(x, y) != kWhite ? 1 : 0;
            wideInk += wide.pixel(x, y) != kWhite ? 1 : 0;
        }
    EXPECT_GT(wideInk, 2 * thinInk);
}

// Into a file, the copies are the pages of one PDF, all alike; the status
// bar says where they went.
TEST_F(PrintJobTest, ThreeCopiesAreThreePagesOfOneFile)
{
    settings::Open().WriteBool(settings::kSetting, settings::kZip, true);
    Printer().Device().setResolution(150);
    Print(QStringLiteral("3"));

    ASSERT_EQ(PdfFiles(), std::vector<QString>{QStringLiteral("out.pdf")});
    EXPECT_EQ(PageCount(Pdf()), 3);
    const QImage first = RenderedPage::Whole(Pdf(), 150, folder_);
    ASSERT_FALSE(first.isNull());
    for (int page = 2; page <= 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(RenderedPage::Whole(Pdf(), 150, folder_, page), first);
    }
    EXPECT_EQ(Printer().Device().outputFileName(), Pdf());
    EXPECT_EQ(Screen::Cursor(), crDefault);
    EXPECT_EQ(main_->StatusBar1->PanelText(2),
              QStringLiteral("PDFファイル「%1」に 3 部を保存しました。").arg(Pdf()));
}

TEST_F(PrintJobTest, LandscapeChosenInSetupStillPrintsPortrait)
{
    ModalScript script;
    script.printerAnswers.push_back([](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    dialog_->Button3Click();
    ASSERT_EQ(script.shown.size(), 1u);
    ASSERT_EQ(Printer().Device().pageLayout().orientation(), QPageLayout::Landscape);

    Print();
    const QImage page = RenderedPage::Whole(Pdf(), 50, folder_);
    EXPECT_LT(page.width(), page.height());
    // The bottom flap's outer edge, 362 mm down, exists only on a portrait A3.
    const Geometry g(300);
    RenderedPage full(Pdf(), 300, folder_);
    EXPECT_EQ(full.Pixel(g.X(140), g.Y(362)), kBlack);
}

TEST_F(PrintJobTest, FitCodeThreeAsksFirst)
{
    // Find a paper and a kind that fit in neither layout.
    int paper = -1;
    int kindIndex = -1;
    for (int p = 0; p < 4 && paper < 0; ++p)
        for (int k = 1; k <= kEnvelopeKindCount && paper < 0; ++k) {
            EnvelopeKind kind;
            GetEnvelopeKind(k, kind);
            if (FitTest(GetPaperSize(p), kind) == 3) {
                paper = p;
                kindIndex = k;
            }
        }
    ASSERT_GE(paper, 0);
    main_->RadioGroup2->SetItemIndex(paper);
    main_->ListBox1->setCurrentRow(kindIndex - 1);

    {
        SCOPED_TRACE("No");
        ModalScript script;
        script.messageAnswers = {IDNO};
        Print();
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].text, kMayNotFit);
        EXPECT_EQ(script.shown[0].caption, "警告");
        EXPECT_EQ(script.shown[0].flags, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON1);
        EXPECT_FALSE(dialog_->isVisible());
        EXPECT_TRUE(PdfFiles().empty());
        EXPECT_EQ(Screen::Cursor(), crDefault);
    }
    {
        SCOPED_TRACE("Yes");
        ModalScript script;
        script.messageAnswers = {IDYES, IDYES};
        Print();
        // Such a net also reaches past the sheet, which is announced next.
        ASSERT_EQ(script.shown.size(), 2u);
        EXPECT_NE(script.shown[1].text.find("はみ出します"), std::string::npos);
        EXPECT_FALSE(dialog_->isVisible());
        ASSERT_EQ(PdfFiles().size(), 1u);
        // The vertical layout: the top flap's outer edge is the column x = 0,
        // from W/2 + 10 to 3W/2 - 10 mm down.
        EnvelopeKind kind;
        GetEnvelopeKind(kindIndex, kind);
        const Geometry g(300);
        RenderedPage page(Pdf(), 300, folder_);
        EXPECT_EQ(page.Pixel(0, g.Y(kind.Width)), kBlack);
        EXPECT_EQ(page.Pixel(1, g.Y(kind.Width)), kWhite);
    }
}

// --- refusals and failures -------------------------------------------------

TEST_F(PrintJobTest, BadCopiesAreWarnedAboutAndNothingIsPrinted)
{
    struct Case {
        const char* text;
        const std::string& warning;
    };
    const Case cases[] = {{"", kNotWholeNumber}, {"2.5", kNotWholeNumber},
                          {"3枚", kNotWholeNumber}, {"abc", kNotWholeNumber},
                          {"99999999999", kNotWholeNumber}, {"0", kBelowOne},
                          {"-2", kBelowOne}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ModalScript script;
        script.messageAnswers = {IDOK};
        dialog_->show();
        dialog_->Button1->setFocus();
        dialog_->Edit1->setText(QString::fromUtf8(c.text));
        dialog_->Button1Click();
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].text, c.warning);
        EXPECT_EQ(script.shown[0].caption, "警告");
        EXPECT_EQ(script.shown[0].flags, MB_OK | MB_ICONWARNING);
        EXPECT_EQ(dialog_->focusWidget(), dialog_->Edit1);
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_TRUE(PdfFiles().empty());
    }
}

TEST(ParseCopies, AcceptsAnyWholeNumberFromOne)
{
    for (const char* text : {"1", "999", "1500", " 7", "+3", "$10", "2147483647"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ParseCopies(text).copies.has_value());
    }
    EXPECT_EQ(ParseCopies("1500").copies, 1500);
    EXPECT_EQ(ParseCopies("1500").warning, nullptr);
}

// 1500 copies pass the check (the arrows' 999 is no limit); the job shows its
// progress, refuses a second OK, and stops after the copy in hand when asked.
TEST_F(PrintJobTest, LongJobShowsProgressAndStopsBetweenCopies)
{
    ModalScript script;
    script.messageAnswers = {IDOK};   // would only be used by a wrongly accepted second OK
    int maximum = -1;
    bool secondOkRan = false;
    std::function<void()> watch = [&] {
        QProgressDialog* progress = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<QProgressDialog*>(widget); candidate && candidate->isVisible())
                progress = candidate;
        if (progress == nullptr) {
            QTimer::singleShot(5, watch);
            return;
        }
        maximum = progress->maximum();
        EXPECT_TRUE(dialog_->Running());
        dialog_->Edit1->setText(QStringLiteral("abc"));
        dialog_->Button1->click();
        secondOkRan = !script.shown.empty() || !dialog_->Running();
        progress->cancel();
    };
    QTimer::singleShot(0, watch);
    Print(QStringLiteral("1500"));

    EXPECT_EQ(maximum, 1500);
    EXPECT_FALSE(secondOkRan);
    EXPECT_TRUE(script.shown.empty());
    EXPECT_FALSE(dialog_->Running());
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_EQ(Screen::Cursor(), crDefault);
    EXPECT_FALSE(Printer().Printing());

    // Some copies, not all, each one a whole page of the one file.
    ASSERT_EQ(PdfFiles(), std::vector<QString>{QStringLiteral("out.pdf")});
    const int pages = PageCount(Pdf());
    EXPECT_GE(pages, 1);
    EXPECT_LT(pages, 1500);
    EXPECT_EQ(main_->StatusBar1->PanelText(2),
              QStringLiteral("PDFファイル「%1」に %2 部を保存しました。").arg(Pdf()).arg(pages));
}

TEST_F(PrintJobTest, NoKindSelectedIsRefused)
{
    main_->ListBox1->setCurrentRow(-1);
    ModalScript script;
    script.messageAnswers = {IDOK};
    Print();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].caption, "警告");
    EXPECT_EQ(script.shown[0].flags, MB_OK | MB_ICONWARNING);
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_TRUE(PdfFiles().empty());
}

// Failures of the printer reach the standard error report with their own
// text; the cursor is back and no document stays open.
TEST_F(PrintJobTest, PrinterFailuresReachTheErrorReport)
{
    struct Case {
        const char* name;
        std::function<void(QPrinter&)> setUp;
        std::string textPart;
    };
    const QString unwritable = Pdf(QStringLiteral("no-such-folder/out.pdf"));
    const Case cases[] = {
        {"no printer",
         [](QPrinter& p) {
             p.setOutputFileName(QString());
             p.setOutputFormat(QPrinter::PdfFormat);
         },
         "プリンタがインストールされていません。"},
        {"2 dpi", [](QPrinter& p) { p.setResolution(2); }, "解像度"},
        {"file refused", [&](QPrinter& p) { p.setOutputFileName(unwritable); },
         unwritable.toStdString()},
        // Odd targets lie in a folder of their own, apart from the PDFs counted below.
        {"a full disk",
         [&](QPrinter& p) {
             QDir(folder_).mkpath(QStringLiteral("odd"));
             QFile::link(QStringLiteral("/dev/full"), Pdf(QStringLiteral("odd/full.pdf")));
             p.setOutputFileName(Pdf(QStringLiteral("odd/full.pdf")));
         },
         "印刷できません。ディスクに空きがないため " + Pdf(QStringLiteral("odd/full.pdf")).toStdString()
             + " に書き込めません"},
        {"a read-only file",
         [&](QPrinter& p) {
             QDir(folder_).mkpath(QStringLiteral("odd"));
             QFile old(Pdf(QStringLiteral("odd/locked.pdf")));
             ASSERT_TRUE(old.open(QIODevice::WriteOnly));
             old.write("old");
             old.setPermissions(QFileDevice::ReadOwner);
             p.setOutputFileName(old.fileName());
         },
         "は読み取り専用のため書き込めません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigurePrinter();
        c.setUp(Printer().Device());
        ModalScript script;
        script.messageAnswers = {IDOK};
        dialog_->show();
        dialog_->Edit1->setText(QStringLiteral("2"));
        dialog_->Button1->click();
        ASSERT_EQ(script.shown.size(), 1u);
        EXPECT_EQ(script.shown[0].caption, "Foldwise");
        EXPECT_EQ(script.shown[0].flags, MB_OK | MB_ICONERROR);
        EXPECT_NE(script.shown[0].text.find(c.textPart), std::string::npos)
            << script.shown[0].text;
        EXPECT_EQ(Screen::Cursor(), crDefault);
        EXPECT_FALSE(Printer().Printing());
        EXPECT_FALSE(dialog_->Running());
        EXPECT_TRUE(PdfFiles().empty());
        EXPECT_FALSE(main_->StatusBar1->PanelText(2).contains(QStringLiteral("保存しました")));
        if (std::string(c.name) == "no printer") {
            EXPECT_EQ(main_->StatusBar1->PanelText(2),
                      QStringLiteral("プリンタがありません。「プリンタの設定」で「PDFファイルに保存」を選べます。"));
        }
    }

    // Nothing was replaced, nothing left beside.
    const QDir odd(folder_ + QStringLiteral("/odd"));
    EXPECT_EQ(odd.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("full.pdf"), QStringLiteral("locked.pdf")}));
    EXPECT_TRUE(QFileInfo(Pdf(QStringLiteral("odd/full.pdf"))).isSymLink());
    QFile locked(Pdf(QStringLiteral("odd/locked.pdf")));
    ASSERT_TRUE(locked.open(QIODevice::ReadOnly));
    EXPECT_EQ(locked.readAll(), QByteArray("old"));

    // The printer is usable again afterwards.
    ConfigurePrinter();
    Print();
    EXPECT_EQ(PdfFiles().size(), 1u);
}

// --- the dialog itself --------------------------------------------------------

TEST_F(PrintJobTest, WindowAndControls)
{
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("印刷"));
    EXPECT_EQ(dialog_->size(), QSize(336, 92));
    EXPECT_EQ(dialog_->minimumSize(), dialog_->maximumSize());
    const Qt::WindowFlags flags = dialog_->windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));   // it belongs to the main window
    EXPECT_EQ(dialog_->parentWidget(), main_.get());
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog_->font().pixelSize(), 12);
    EXPECT_EQ(dialog_->font().families(), DesignFont().families());

    struct Control {
        QWidget* widget;
        QRect geometry;
        QString text;
    };
    const Control controls[] = {
        {dialog_->Label1, {16, 24, 48, 12}, QStringLiteral("印刷枚数")},
        {dialog_->Edit1, {80, 16, 97, 20}, QStringLiteral("1")},
        {dialog_->UpDown1, {177, 16, 15, 20}, {}},
        {dialog_->Label2, {200, 24, 12, 12}, QStringLiteral("枚")},
        {dialog_->Button1, {8, 48, 97, 33}, QStringLiteral("&OK")},
        {dialog_->Button2, {120, 48, 97, 33}, QStringLiteral("&CANCEL")},
        {dialog_->Button3, {232, 48, 97, 33}, QStringLiteral("プリンタの設定")},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.text.toStdString());
        if (auto* label = qobject_cast<QLabel*>(c.widget)) {
            EXPECT_EQ(label->pos(), c.geometry.topLeft());   // sized to its text
            EXPECT_EQ(label->text(), c.text);
        } else {
            EXPECT_EQ(c.widget->geometry(), c.geometry);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(c.widget)) {
            EXPECT_EQ(edit->text(), c.text);
        }
        if (auto* button = qobject_cast<QPushButton*>(c.widget)) {
            EXPECT_EQ(button->text(), c.text);
            EXPECT_EQ(button->isDefault(), button == dialog_->Button1);
        }
    }

    // Tab order as the eye reads: the copies field, its arrows, OK, CANCEL,
    // printer setup.
    const std::vector<QWidget*> order = {dialog_->Edit1, dialog_->UpDown1, dialog_->Button1,
                                         dialog_->Button2, dialog_->Button3};
    for (std::size_t i = 0; i < order.size(); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        while (next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order[(i + 1) % order.size()]) << i;
    }
    // The first showing focuses OK.
    dialog_->show();
    EXPECT_EQ(dialog_->focusWidget(), dialog_->Button1);
}

TEST_F(PrintJobTest, ShowingLoadsTheStoredCopiesAndPlacesTheDialog)
{
    main_->move(130, 90);
    dialog_->show();
    EXPECT_EQ(dialog_->Edit1->text(), QStringLiteral("1"));   // no Maisuu stored
    EXPECT_EQ(dialog_->pos(), QPoint(main_->Left() + 50, main_->Top() + 50));

    // A typed number lives until the dialog is hidden; showing an open dialog
    // reloads nothing.
    dialog_->Edit1->setText(QStringLiteral("5"));
    WriteSetting(settings::kMaisuu, 0);
    dialog_->show();
    EXPECT_EQ(dialog_->Edit1->text(), QStringLiteral("5"));
    dialog_->Button2Click();
    EXPECT_FALSE(dialog_->isVisible());
    dialog_->show();
    EXPECT_EQ(dialog_->Edit1->text(), QStringLiteral("0"));   // no range test here

    // ...which OK then refuses.
    ModalScript script;
    script.messageAnswers = {IDOK};
    dialog_->Button1Click();
    ASSERT_EQ(script.shown.size(), 1u);
    EXPECT_EQ(script.shown[0].text, kBelowOne);
}

TEST_F(PrintJobTest, ArrowsStepWithinOneTo999)
{
    auto* up = dialog_->UpDown1->findChild<QToolButton*>(QStringLiteral("up"));
    auto* down = dialog_->UpDown1->findChild<QToolButton*>(QStringLiteral("down"));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    struct Case {
        const char* typed;
        QToolButton* arrow;
        const char* shown;
    };
    const Case cases[] = {
        {"1", up, "2"},     {"1", down, "1"},   {"999", up, "999"}, {"998", up, "999"},
        {"1500", up, "999"}, {"1500", down, "998"}, {"0", down, "1"}, {"7", down, "6"},
        {"abc", up, "7"},   // not a number: the last position steps on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.arrow == up ? " up" : " down"));
        dialog_->Edit1->setText(QString::fromUtf8(c.typed));
        c.arrow->click();
        EXPECT_EQ(dialog_->Edit1->text(), QString::fromUtf8(c.shown));
    }
}

TEST_F(PrintJobTest, EscapeCancelsAndEnterInTheCopiesFieldPrints)
{
    dialog_->show();
    dialog_->Edit1->setFocus();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog_->Edit1, &escape);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(PdfFiles().empty());

    dialog_->show();
    dialog_->Edit1->setFocus();
    dialog_->Edit1->setText(QStringLiteral("\uFF12"));   // ２, typed with the input method on
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog_->Edit1, &enter);
    EXPECT_FALSE(dialog_->isVisible());
    ASSERT_EQ(PdfFiles(), std::vector<QString>{QStringLiteral("out.pdf")});
    EXPECT_EQ(PageCount(Pdf()), 2);
}

// --- the printer-setup dialog, with no print server at all --------------------

TEST(JobTexts, NameWhatIsLostAndWhereTheJobWent)
{
    const float s = ToDrawingScale(600 / 25.4L);
    EXPECT_EQ(OverhangText(Overhang{0, 0, 118, 0}, s),
              QStringLiteral("封筒の展開図がプリンタの印刷できる範囲からはみ出します（右 5.0 mm）。\r\n"
                             "はみ出した部分は印刷されません。\r\n"
                             "「ファイル」→「分割印刷」なら、この用紙何枚かに分けて原寸で印刷できます。\r\n"
                             "印刷を続行しますか？"));
    EXPECT_NE(OverhangText(Overhang{472, 12, 0, 1}, s).indexOf(QStringLiteral("（左 20.0 mm、上 0.5 mm、下 0.0 mm）")), -1);
    // What will happen to a paper the queue lacks, as far as the queue tells.
    PaperSupport unknown;
    unknown.listed = false;
    EXPECT_EQ(PaperNotTakenText(QStringLiteral("lp1"), 1, unknown).toStdString(),
              std::string("プリンタ「lp1」は用紙 B4（JIS、257mm×364mm）に対応していません。\r\n"
                          "別の大きさの用紙に印刷されるおそれがあります。\r\n印刷を続行しますか？"));
    PaperSupport fallback = unknown;
    fallback.fallback = QStringLiteral("A4");
    EXPECT_EQ(PaperNotTakenText(QStringLiteral("lp1"), 1, fallback).toStdString(),
              std::string("プリンタ「lp1」は用紙 B4（JIS、257mm×364mm）に対応していません。\r\n"
                          "このまま送ると、プリンタの既定の用紙（A4）に印刷され、"
                          "展開図がずれたり欠けたりします。\r\n印刷を続行しますか？"));
    JobReport stopped;
    stopped.state = JobReport::Stopped;
    EXPECT_EQ(JobFailedText(QStringLiteral("lp1"), stopped),
              QStringLiteral("プリンタ「lp1」で印刷が止まっています。プリンタを確かめて下さい。"));
    const JobReport failed{JobReport::Failed, QStringLiteral("out of paper")};
    EXPECT_EQ(JobFailedText(QStringLiteral("lp1"), failed),
              QStringLiteral("プリンタ「lp1」が印刷を取り消しました（out of paper）。何も印刷されていません。"));
    EXPECT_EQ(DoneText(false, QStringLiteral("lp1"), 2), QStringLiteral("プリンタ「lp1」に 2 部を送りました。"));
    EXPECT_EQ(DoneText(true, QStringLiteral("/tmp/a.pdf"), 1),
              QStringLiteral("PDFファイル「/tmp/a.pdf」に 1 部を保存しました。"));
}

// Both printer-setup commands open the program's own dialog, above the
// window they were given from.
TEST_F(PrintJobTest, BothSetupCommandsOpenTheDialogAboveTheirOpener)
{
    ModalScript script;
    script.printerAnswers = {[](QPrinter&) { return false; }, [](QPrinter&) { return false; },
                             [](QPrinter&) { return false; }};
    main_->S2Click();
    main_->ToolButton6Click();
    dialog_->Button3Click();
    ASSERT_EQ(script.shown.size(), 3u);
    EXPECT_EQ(script.shown[0].caption, "Foldwise");
    EXPECT_EQ(script.shown[1].caption, "Foldwise");
    EXPECT_EQ(script.shown[2].caption, "印刷");

    // It belongs to the print dialog, which belongs to the main window:
    // neither stays above every program.
    const TPrnSetForm form(Printer().Device(), 1, dialog_.get());
    EXPECT_EQ(form.parentWidget(), dialog_.get());
    EXPECT_TRUE(form.isModal());
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("プリンタの設定"));
    EXPECT_EQ(form.Label4->text().left(form.Label4->text().indexOf(QStringLiteral("、縦"))),
              QStringLiteral("B4（JIS、257mm×364mm）"));
}

// With no print server the dialog offers the PDF file alone; OK checks the
// name and carries the choice over, キャンセル changes nothing.
TEST_F(PrintJobTest, SetupWithoutPrintersOffersThePdfFile)
{
    QPrinter& printer = Printer().Device();
    {
        TPrnSetForm form(printer, 2, main_.get());
        ASSERT_EQ(form.ComboBox1->count(), 1);
        EXPECT_EQ(form.ComboBox1->itemText(0), QStringLiteral("PDFファイルに保存"));
        EXPECT_TRUE(form.Edit1->isEnabled());
        EXPECT_EQ(form.Edit1->text(), Pdf());
        form.Edit1->setText(Pdf(QStringLiteral("other.pdf")));
        form.Button2Click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(printer.outputFileName(), Pdf());

    struct Case {
        QString typed;
        std::string warning;   // empty: accepted
    };
    const Case cases[] = {
        {QStringLiteral("  "), "PDFファイルの名前を入力して下さい！"},
        {Pdf(QStringLiteral("missing/x.pdf")), "フォルダ「" + Pdf(QStringLiteral("missing")).toStdString() + "」が見つかりません！"},
        {Pdf(QStringLiteral("chosen.pdf")), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ModalScript script;
        script.messageAnswers = {IDOK};
        TPrnSetForm form(printer, 2, main_.get());
        form.Edit1->setText(c.typed);
        const int resolution = form.ComboBox2->findData(600);
        ASSERT_GE(resolution, 0);
        form.ComboBox2->setCurrentIndex(resolution);
        form.Button1Click();
        if (c.warning.empty()) {
            EXPECT_TRUE(script.shown.empty());
            EXPECT_EQ(form.result(), QDialog::Accepted);
        } else {
            ASSERT_EQ(script.shown.size(), 1u);
            EXPECT_EQ(script.shown[0].text, c.warning);
            EXPECT_EQ(script.shown[0].caption, "警告");
            EXPECT_NE(form.result(), QDialog::Accepted);
        }
    }
    EXPECT_EQ(printer.outputFileName(), Pdf(QStringLiteral("chosen.pdf")));
    EXPECT_EQ(printer.resolution(), 600);
    Print();
    EXPECT_EQ(PdfFiles(), std::vector<QString>{QStringLiteral("chosen.pdf")});
}

// The preview draws the fold lines in the colour that will print: on a dark
// desktop theme the default colour is black, as stored black is.
TEST_F(PrintJobTest, PreviewFoldLinesAreBlackOnADarkTheme)
{
    main_->resize(640, 480);
    WriteSetting(settings::kOrimeColor, clBlack);
    main_->PaintBox1Paint();
    const QImage black = main_->PaintBox1->Canvas().Image();

    settings::Open().EraseSection(settings::kSetting);   // OrimeColor: clBtnText
    WriteSetting(settings::kPaper, 0);
    WriteSetting(settings::kEnv, 0);
    const QPalette light = QApplication::palette();
    QPalette dark = light;
    dark.setColor(QPalette::ButtonText, QColor(0xfc, 0xfc, 0xfc));
    QApplication::setPalette(dark);
    main_->PaintBox1Paint();
    QApplication::setPalette(light);
    EXPECT_EQ(main_->PaintBox1->Canvas().Image(), black);
}

}  // namespace

// The preview, checked on the pixels of the paint box's canvas.
#include <QColor>
#include <QImage>
#include <QListWidget>

#include "SettingsFolderTest.h"
#include "model/NetGeometry.h"
#include "platform/Colors.h"
#include "platform/Screen.h"
#include "ui/Controls.h"
#include "ui/main.h"

namespace {

QRgb Rgb(TColor colour)
{
    const ::Rgb rgb = ColorToRGB(colour);
    return qRgb(rgb.red, rgb.green, rgb.blue);
}

class PreviewTest : public SettingsFolderTest {
protected:
    // Paints a paint box of the given size with paper and list index chosen.
    const QImage& Paint(int width, int height, int paper, int envelope)
    {
        if (!form_)
            form_ = std::make_unique<TMainform>();
        form_->RadioGroup2->SetItemIndex(paper);
        form_->ListBox1->setCurrentRow(envelope);
        form_->PaintBox1->resize(width, height);
        form_->PaintBox1Paint();
        return form_->PaintBox1->Canvas().Image();
    }

    void TearDown() override
    {
        form_.reset();   // stores its placement while the folder still exists
        SettingsFolderTest::TearDown();
    }

    std::unique_ptr<TMainform> form_;
};

struct SheetCase {
    int width, height;
    int right, bottom;
};

TEST_F(PreviewTest, SheetOutlineFitsThePaintBoxAcrossOrDown)
{
    const SheetCase cases[] = {
        {413, 300, 207, 290},   // too tall: the height fit takes over
        {413, 900, 408, 575},   // the width fit stays
        {220, 312, 215, 302},   // equal heights keep the width fit
        {220, 311, 214, 301},   // one pixel lower, the height fit
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const QImage& image = Paint(c.width, c.height, 2, -1);
        const QRgb blue = Rgb(clBlue);
        EXPECT_EQ(image.pixel(5, 5), blue);
        EXPECT_EQ(image.pixel(c.right, 5), blue);
        EXPECT_EQ(image.pixel(c.right, c.bottom), blue);
        EXPECT_EQ(image.pixel(5, c.bottom), blue);
        EXPECT_EQ(image.pixel(c.right + 1, 5), Rgb(clWhite));
        EXPECT_EQ(image.pixel(5, c.bottom + 1), Rgb(clWhite));
    }
}

// 413 x 300 on A4 gives s = 285 / 297; 長形３号 (120 x 235) takes the vertical
// layout: its first back half spans x 19..245 (rnd(15 s) + 5, rnd(250 s) + 5)
// from y 5, and the front panel's top fold line runs along y 63.
constexpr int kLongThree = 2;
constexpr int kA4 = 2;

TEST_F(PreviewTest, NetCornersAndTheFirstFoldLineEdge)
{
    const QImage& image = Paint(413, 300, kA4, kLongThree);
    EXPECT_EQ(image.pixel(19, 5), Rgb(clBlack));
    EXPECT_EQ(image.pixel(245, 5), Rgb(clBlack));
    EXPECT_EQ(image.pixel(19, 30), Rgb(clBlack));   // first back half's left side
    // Ten gaps and dashes of 22.6 px: the first gap ends at 30, the first dash at 42.
    EXPECT_EQ(image.pixel(25, 63), Rgb(clWhite));
    EXPECT_EQ(image.pixel(29, 63), Rgb(clWhite));
    EXPECT_EQ(image.pixel(30, 63), Rgb(clBtnText));
    EXPECT_EQ(image.pixel(41, 63), Rgb(clBtnText));
    EXPECT_EQ(image.pixel(42, 63), Rgb(clWhite));
    EXPECT_EQ(form_->StatusBar1->PanelText(1), QStringLiteral("A4版縦3つ折り DM"));
    EXPECT_EQ(Screen::Cursor(), crDefault);
}

// The edge the glue tab shares with the second back half, y = rnd(240 s) + 5,
// is a fold line from x 19 to 245 like the front panel's top edge: ten gaps
// that erase the outlines' solid line beneath, ten dashes, the last one up to
// the tab's far corner, which stays black with the tab's outer edge.
TEST_F(PreviewTest, GlueTabFoldsAlongTheEdgeItShares)
{
    const long double s = ToDrawingScale(285.0L / 297);
    const int y = static_cast<int>(Rnd(s * 240)) + 5;
    const int outer = static_cast<int>(Rnd(s * 250)) + 5;
    {
        const QImage& image = Paint(413, 300, kA4, kLongThree);
        for (int x : {20, 29, 42, 52, 233})
            EXPECT_EQ(image.pixel(x, y), Rgb(clWhite)) << x;
        for (int x : {30, 41, 53, 234, 244})
            EXPECT_EQ(image.pixel(x, y), Rgb(clBtnText)) << x;
        EXPECT_EQ(image.pixel(245, y), Rgb(clBlack));
        for (int x : {20, 29, 130, 244})
            EXPECT_EQ(image.pixel(x, outer), Rgb(clBlack)) << x;
    }

    // In the chosen colour, and gone with the fold lines.
    WriteIni("[Setting]\nOrimeColor=255\n");
    EXPECT_EQ(Paint(413, 300, kA4, kLongThree).pixel(30, y), Rgb(clRed));
    WriteIni("[Setting]\nOrime=0\n");
    const QImage& off = Paint(413, 300, kA4, kLongThree);
    for (int x : {20, 30, 41, 130, 244})
        EXPECT_EQ(off.pixel(x, y), Rgb(clWhite)) << x;
    EXPECT_EQ(off.pixel(130, outer), Rgb(clBlack));
}

TEST_F(PreviewTest, PostalCodeFrameOnlyWhenZipIsOn)
{
    // The first large box's left edge: x = rnd(28 s) + 5 = 32, y 109..115.
    EXPECT_EQ(Paint(413, 300, kA4, kLongThree).pixel(32, 112), Rgb(clWhite));
    WriteIni("[Setting]\nzip=1\n");
    EXPECT_EQ(Paint(413, 300, kA4, kLongThree).pixel(32, 112), Rgb(clRed));
    WriteIni("[Setting]\nZip=1\nZipColor=16711680\n");
    EXPECT_EQ(Paint(413, 300, kA4, kLongThree).pixel(32, 112), Rgb(clBlue));
}

TEST_F(PreviewTest, PrintOffsetMovesTheNetButNotTheSheet)
{
    WriteIni("[Setting]\nOffSetX=20\n");   // rnd(20 s) = 19 pixels
    const QImage& image = Paint(413, 300, kA4, kLongThree);
    EXPECT_EQ(image.pixel(5, 5), Rgb(clBlue));
    EXPECT_EQ(image.pixel(19 + 19, 5), Rgb(clBlack));
    EXPECT_NE(image.pixel(19, 30), Rgb(clBlack));
}

TEST_F(PreviewTest, FoldLinesOffLeaveTheFrontPanelOutlineWhite)
{
    WriteIni("[Setting]\nOrime=0\n");
    const QImage& image = Paint(413, 300, kA4, kLongThree);
    for (int x : {25, 30, 41, 100, 200})
        EXPECT_EQ(image.pixel(x, 63), Rgb(clWhite)) << x;
}

TEST_F(PreviewTest, NoKindSelectedDrawsTheSheetOnly)
{
    const QImage& image = Paint(413, 300, kA4, -1);
    EXPECT_EQ(image.pixel(5, 5), Rgb(clBlue));
    for (int y = 6; y < 290; ++y)
        for (int x = 6; x < 207; ++x)
            ASSERT_EQ(image.pixel(x, y), Rgb(clWhite)) << x << "," << y;
    EXPECT_TRUE(form_->StatusBar1->PanelText(1).isEmpty());
}

TEST_F(PreviewTest, OffsetsFarOutOfRangeDrawNothingOfTheNet)
{
    WriteIni("[Setting]\nOffSetX=2147483647\nOffSetY=-2147483648\nzip=1\n");
    const QImage& image = Paint(413, 300, kA4, kLongThree);
    EXPECT_EQ(image.pixel(5, 5), Rgb(clBlue));
    EXPECT_EQ(image.pixel(19, 30), Rgb(clWhite));
    EXPECT_EQ(image.pixel(25, 63), Rgb(clWhite));
}

}  // namespace

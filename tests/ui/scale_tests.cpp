// The preview at a fractional or double screen scale (ctest runs this with
// QT_SCALE_FACTOR at 1.25, 1.5 and 2): drawn at the screen's own pixels, its
// lines reach the screen one pixel wide.
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>

#include "SettingsFolderTest.h"
#include "platform/Colors.h"
#include "ui/Controls.h"
#include "ui/main.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr QRgb kBlue = qRgb(0, 0, 255);

double ScaleUnderTest()
{
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    return factor ? std::atof(factor) : 1.0;
}

// Widths of the runs of `colour` along row y.
std::vector<int> RunsAlongRow(const QImage& image, int y, QRgb colour)
{
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x <= image.width(); ++x) {
        if (x < image.width() && image.pixel(x, y) == colour) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

class ScaleTest : public SettingsFolderTest {
protected:
    void SetUp() override
    {
        SettingsFolderTest::SetUp();
        WriteIni("[Setting]\nEnv=-1\n");   // the sheet alone: its edges are the only lines
        form_ = std::make_unique<TMainform>();
        form_->show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        form_.reset();
        SettingsFolderTest::TearDown();
    }

    std::unique_ptr<TMainform> form_;
};

TEST_F(ScaleTest, TheCanvasHasTheScreensPixels)
{
    const double scale = ScaleUnderTest();
    ASSERT_GT(scale, 1.0) << "run under QT_SCALE_FACTOR, as ctest does";
    TPaintBox& box = *form_->PaintBox1;
    ASSERT_DOUBLE_EQ(box.PixelRatio(), scale);

    for (const QSize size : {QSize(413, 300), QSize(137, 201), QSize(1001, 777)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        box.resize(size);
        form_->PaintBox1Paint();
        const QImage& image = box.Canvas().Image();
        EXPECT_EQ(image.width(), static_cast<int>(std::ceil(size.width() * scale - 1e-6)));
        EXPECT_EQ(image.height(), static_cast<int>(std::ceil(size.height() * scale - 1e-6)));
        EXPECT_DOUBLE_EQ(image.devicePixelRatio(), scale);

        // The sheet's outline sits at the scaled margin and is one pixel wide.
        const int margin = static_cast<int>(std::lround(5 * scale));
        const int middle = image.height() / 2;
        EXPECT_EQ(image.pixel(margin, middle), kBlue);
        EXPECT_NE(image.pixel(margin - 1, middle), kBlue);
        EXPECT_NE(image.pixel(margin + 1, middle), kBlue);
    }
}

TEST_F(ScaleTest, TheWindowShowsThePreviewUnscaled)
{
    TPaintBox& box = *form_->PaintBox1;
    box.update();
    QApplication::processEvents();

    // What the widget puts on the screen is the canvas, pixel for pixel.
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage canvas = box.Canvas().Image();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.copy(0, 0, std::min(shown.width(), canvas.width()),
                         std::min(shown.height(), canvas.height())),
              canvas.copy(0, 0, std::min(shown.width(), canvas.width()),
                          std::min(shown.height(), canvas.height()))
                  .convertToFormat(QImage::Format_RGB32));

    // And in the whole window, wherever the paint box lands between screen
    // pixels, the sheet's left and right edges are single pixels.
    const QImage window = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint boxInWindow = box.mapTo(form_.get(), QPoint(0, box.height() / 2));
    const int row = static_cast<int>(std::lround(boxInWindow.y() * ScaleUnderTest()));
    const std::vector<int> runs = RunsAlongRow(window, row, kBlue);
    ASSERT_FALSE(runs.empty());
    for (const int run : runs)
        EXPECT_EQ(run, 1);
}

}  // namespace

// The address drawn on a canvas at the printer's resolution, and printed to
// a PDF, measured in the pixels it inks.
#include <gtest/gtest.h>

#include <QImage>
#include <QPageSize>
#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ExportRun.h"
#include "SettingsFolderTest.h"
#include "TempFolder.h"
#include "model/EnvUnit.h"
#include "platform/Canvas.h"
#include "platform/QtPrinter.h"
#include "render/AddressRenderer.h"
#include "render/PrinterRenderer.h"
#include "settings/Address.h"

namespace {

AddressData PostalCodeOnly(const std::string& code)
{
    AddressData address;
    address.options.print = true;
    address.recipient.postalCode = code;
    address.recipient.honorific.clear();
    return address;
}

struct InkBox {
    int left = 1 << 30;
    int top = 1 << 30;
    int right = -1;
    int bottom = -1;
    int coloured = 0;   // inked pixels that are not grey
    bool Empty() const { return right < left; }
};

InkBox InkIn(const QImage& image, const FrameBox& box)
{
    InkBox ink;
    for (int y = static_cast<int>(box.top) + 2; y < static_cast<int>(box.bottom) - 1; ++y) {
        for (int x = static_cast<int>(box.left) + 2; x < static_cast<int>(box.right) - 1; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qGray(pixel) < 160) {
                const int spread = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
                                   std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
                ink.coloured += spread > 64;
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

// Where a kind's frame lies on a small canvas: the printer's scale at
// `dpi`, the frame's corner 40 pixels inside.
struct FrameCanvas {
    EnvelopeKind kind;
    Layout layout = Layout::Vertical;
    PrinterParameters parameters;
    std::array<FrameBox, 7> boxes;
    QSize size;
};

FrameCanvas FrameCanvasFor(int index, Layout layout, int dpi)
{
    FrameCanvas frame;
    GetEnvelopeKind(index, frame.kind);
    frame.layout = layout;
    frame.parameters = ComputePrinterParameters(dpi, 0, 0);
    const auto placed = PostalCodeFrameBoxes(frame.kind.Width, layout, frame.parameters.scale,
                                             frame.parameters.scaleY, 0, 0);
    std::int64_t left = placed[0].left, top = placed[0].top;
    std::int64_t right = placed[0].right, bottom = placed[0].bottom;
    for (const FrameBox& box : placed) {
        left = std::min(left, box.left);
        top = std::min(top, box.top);
        right = std::max(right, box.right);
        bottom = std::max(bottom, box.bottom);
    }
    frame.parameters.originX = 40 - left;
    frame.parameters.originY = 40 - top;
    frame.boxes = PostalCodeFrameBoxes(frame.kind.Width, layout, frame.parameters.scale,
                                       frame.parameters.scaleY, frame.parameters.originX,
                                       frame.parameters.originY);
    frame.size = QSize(static_cast<int>(right - left + 80), static_cast<int>(bottom - top + 80));
    return frame;
}

// The net without its frame and the postal code "1234567" on `canvas`, so
// the ink in the boxes is the digits'; the pen left red, as the frame leaves it.
void DrawDigits(TCanvas& canvas, const FrameCanvas& frame)
{
    const AddressData address = PostalCodeOnly("1234567");
    PrintNetPage(canvas, frame.kind.Width, frame.kind.Height, frame.layout, frame.parameters,
                 false, clRed);
    canvas.SetPenColor(clRed);
    DrawAddress(canvas, PlanAddressFor(address, frame.kind, frame.layout), frame.parameters.scale,
                frame.parameters.scaleY, frame.parameters.originX, frame.parameters.originY);
}

// Each digit's ink centred in its box within 0.2 mm, clearly a digit, and black.
void ExpectDigitsCentred(const QImage& image, const FrameCanvas& frame)
{
    SCOPED_TRACE(frame.kind.Name + (frame.layout == Layout::Horizontal ? " horizontal" : " vertical"));
    const double tolerance = 0.2 * frame.parameters.scale;
    for (std::size_t i = 0; i < frame.boxes.size(); ++i) {
        const FrameBox& box = frame.boxes[i];
        const InkBox ink = InkIn(image, box);
        ASSERT_FALSE(ink.Empty()) << "box " << i;
        EXPECT_EQ(ink.coloured, 0) << "box " << i;
        const double inkX = (ink.left + ink.right + 1) / 2.0;
        const double inkY = (ink.top + ink.bottom + 1) / 2.0;
        const double boxX = (box.left + box.right + 1) / 2.0;
        const double boxY = (box.top + box.bottom + 1) / 2.0;
        EXPECT_NEAR(inkX, boxX, tolerance) << "box " << i;
        EXPECT_NEAR(inkY, boxY, tolerance) << "box " << i;
        // A digit, upright or turned: clearly inside its box.
        EXPECT_GT(std::max(ink.right - ink.left, ink.bottom - ink.top),
                  static_cast<int>(3 * frame.parameters.scale));
    }
}

// Every kind, both layouts, at 300 dpi: each digit's ink is centred in its
// box of the frame as the printer draws the frame.
TEST(AddressDrawing, PostalCodeDigitsSitInTheCentresOfTheirBoxes)
{
    for (int index = 1; index <= kEnvelopeKindCount; ++index) {
        for (Layout layout : {Layout::Horizontal, Layout::Vertical}) {
            const FrameCanvas frame = FrameCanvasFor(index, layout, 300);
            ImageCanvas canvas;
            canvas.Resize(frame.size.width(), frame.size.height());
            canvas.FillRect(QRect(QPoint(0, 0), frame.size), clWhite);
            DrawDigits(canvas, frame);
            ExpectDigitsCentred(canvas.Image(), frame);
        }
    }
}

// The same on a PDF printed at 600 dpi, where the printer places each
// digit's glyph, read back by poppler: one page for each kind and layout,
// and each digit's outline written once in the whole file.
TEST(AddressDrawing, PrintedPostalCodeDigitsSitInTheCentresOfTheirBoxes)
{
    const TempFolder folder;
    const QString pdf = QString::fromStdString((folder.Path() / "digits.pdf").string());
    std::vector<FrameCanvas> frames;
    QSize page;
    for (int index = 1; index <= kEnvelopeKindCount; ++index) {
        for (Layout layout : {Layout::Horizontal, Layout::Vertical}) {
            frames.push_back(FrameCanvasFor(index, layout, 600));
            page = page.expandedTo(frames.back().size);
        }
    }
    QtPrinter printer;
    printer.SetDestination(true, pdf);
    printer.Device().setResolution(600);
    printer.SetPageSize(
        QPageSize(QSizeF(page.width() / 600.0, page.height() / 600.0), QPageSize::Inch));
    printer.BeginDoc();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i > 0)
            printer.NewPage();
        printer.Canvas().SetPenColor(clBlack);
        DrawDigits(printer.Canvas(), frames[i]);
    }
    printer.EndDoc();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("/Subtype /Form"), 7);

    const QString base = QString::fromStdString((folder.Path() / "page").string());
    const ToolRun render = RunTool(QStringLiteral("pdftoppm"),
                                   {QStringLiteral("-r"), QStringLiteral("600"),
                                    pdf, base});
    ASSERT_EQ(render.exitCode, 0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const QString name = QStringLiteral("%1-%2.ppm").arg(base).arg(i + 1, 2, 10, QChar(u'0'));
        const QImage image(name);
        ASSERT_FALSE(image.isNull()) << name.toStdString();
        ExpectDigitsCentred(image.convertToFormat(QImage::Format_RGB32), frames[i]);
    }
}

// The preview keeps the last plan and each block's pixels: whatever changes
// (the scale, the origin, the address, the kind, the layout), what it draws
// is what a fresh plan draws there.
TEST(AddressDrawing, CachedPlanAndPixelsFollowEveryChange)
{
    AddressData first = PostalCodeOnly("1000001");
    first.recipient.address1 = "東京都千代田区千代田1-1-1";
    first.recipient.name = "山田太郎";
    first.recipient.honorific = "様";
    first.sender.name = "鈴木花子";
    AddressData second = first;
    second.recipient.name = "佐藤一郎";
    struct Step {
        const AddressData* address;
        int kind;
        Layout layout;
        float scale;
        std::int64_t origin;
    };
    const Step steps[] = {
        {&first, 3, Layout::Vertical, 2.5f, 5},   {&first, 3, Layout::Vertical, 2.5f, 5},
        {&first, 3, Layout::Vertical, 3.0f, 5},   {&first, 3, Layout::Vertical, 3.0f, 9},
        {&second, 3, Layout::Vertical, 3.0f, 9},  {&second, 3, Layout::Horizontal, 3.0f, 9},
        {&second, 12, Layout::Horizontal, 3.0f, 9}, {&first, 3, Layout::Vertical, 2.5f, 5},
    };
    auto drawn = [](const AddressDrawing& drawing, const Step& step) {
        ImageCanvas canvas;
        canvas.Resize(900, 900);
        DrawAddress(canvas, drawing, step.scale, step.scale, step.origin, step.origin);
        return canvas.Image().copy();
    };
    AddressPlanCache cache;
    for (const Step& step : steps) {
        EnvelopeKind kind;
        GetEnvelopeKind(step.kind, kind);
        SCOPED_TRACE(kind.Name + " " + std::to_string(step.scale) + " " + std::to_string(step.origin));
        const QImage cached = drawn(cache.PlanFor(*step.address, kind, step.layout), step);
        EXPECT_EQ(cached, drawn(PlanAddressFor(*step.address, kind, step.layout), step));
        EXPECT_NE(cached, drawn(AddressDrawing{}, step));
    }
}

using AddressSwitchTest = SettingsFolderTest;

// With the switch off nothing is planned and nothing drawn: every pixel is
// as without an address.
TEST_F(AddressSwitchTest, SwitchedOffTheCanvasIsAsWithoutAnAddress)
{
    AddressData address = PostalCodeOnly("1234567");
    address.recipient.name = "山田太郎";
    address.options.print = false;
    settings::WriteAddress(address);

    EnvelopeKind kind;
    GetEnvelopeKind(3, kind);
    const PrinterParameters parameters = ComputePrinterParameters(72, 0, 0);
    auto draw = [&](bool withAddress) {
        ImageCanvas canvas;
        canvas.Resize(800, 800);
        canvas.FillRect(QRect(0, 0, 800, 800), clWhite);
        PrintNetPage(canvas, kind.Width, kind.Height, Layout::Vertical, parameters, true, clRed);
        if (withAddress)
            DrawAddress(canvas, PlanStoredAddress(kind, Layout::Vertical), parameters.scale,
                        parameters.scaleY, parameters.originX, parameters.originY);
        return canvas.Image().copy();
    };
    EXPECT_TRUE(PlanStoredAddress(kind, Layout::Vertical).Empty());
    EXPECT_EQ(draw(true), draw(false));

    // Switched on, the same address inks the canvas.
    address.options.print = true;
    settings::WriteAddress(address);
    EXPECT_FALSE(PlanStoredAddress(kind, Layout::Vertical).Empty());
    EXPECT_NE(draw(true), draw(false));
}

}  // namespace

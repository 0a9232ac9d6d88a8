// The address drawn on a canvas at the printer's resolution, measured in the
// pixels it inks.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <string>

#include "SettingsFolderTest.h"
#include "model/EnvUnit.h"
#include "platform/Canvas.h"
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
    bool Empty() const { return right < left; }
};

InkBox InkIn(const QImage& image, const FrameBox& box)
{
    InkBox ink;
    for (int y = static_cast<int>(box.top) + 2; y < static_cast<int>(box.bottom) - 1; ++y) {
        for (int x = static_cast<int>(box.left) + 2; x < static_cast<int>(box.right) - 1; ++x) {
            if (qGray(image.pixel(x, y)) < 160) {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

// Every kind, both layouts, at 300 dpi: each digit's ink is centred in its
// box of the frame as the printer draws the frame, within 0.2 mm. The frame
// itself is left off, so the ink is the digits'.
TEST(AddressDrawing, PostalCodeDigitsSitInTheCentresOfTheirBoxes)
{
    const PrinterParameters parameters = ComputePrinterParameters(300, 0, 0);
    const double tolerance = 0.2 * parameters.scale;
    const AddressData address = PostalCodeOnly("1234567");
    for (int index = 1; index <= kEnvelopeKindCount; ++index) {
        EnvelopeKind kind;
        GetEnvelopeKind(index, kind);
        for (Layout layout : {Layout::Horizontal, Layout::Vertical}) {
            SCOPED_TRACE(kind.Name + (layout == Layout::Horizontal ? " horizontal" : " vertical"));
            // The frame's corner 40 pixels inside a small image.
            const auto placed = PostalCodeFrameBoxes(kind.Width, layout, parameters.scale,
                                                     parameters.scaleY, 0, 0);
            std::int64_t left = placed[0].left, top = placed[0].top;
            std::int64_t right = placed[0].right, bottom = placed[0].bottom;
            for (const FrameBox& box : placed) {
                left = std::min(left, box.left);
                top = std::min(top, box.top);
                right = std::max(right, box.right);
                bottom = std::max(bottom, box.bottom);
            }
            PrinterParameters shifted = parameters;
            shifted.originX = 40 - left;
            shifted.originY = 40 - top;
            ImageCanvas canvas;
            canvas.Resize(static_cast<int>(right - left + 80), static_cast<int>(bottom - top + 80));
            canvas.FillRect(QRect(0, 0, canvas.Image().width(), canvas.Image().height()), clWhite);
            PrintNetPage(canvas, kind.Width, kind.Height, layout, shifted, false, clRed);
            DrawAddress(canvas, PlanAddressFor(address, kind, layout), shifted.scale,
                        shifted.scaleY, shifted.originX, shifted.originY);

            const auto boxes = PostalCodeFrameBoxes(kind.Width, layout, shifted.scale,
                                                    shifted.scaleY, shifted.originX,
                                                    shifted.originY);
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const InkBox ink = InkIn(canvas.Image(), boxes[i]);
                ASSERT_FALSE(ink.Empty()) << "box " << i;
                const double inkX = (ink.left + ink.right + 1) / 2.0;
                const double inkY = (ink.top + ink.bottom + 1) / 2.0;
                const double boxX = (boxes[i].left + boxes[i].right + 1) / 2.0;
                const double boxY = (boxes[i].top + boxes[i].bottom + 1) / 2.0;
                EXPECT_NEAR(inkX, boxX, tolerance) << "box " << i;
                EXPECT_NEAR(inkY, boxY, tolerance) << "box " << i;
                // A digit, upright or turned: clearly inside its box.
                EXPECT_GT(std::max(ink.right - ink.left, ink.bottom - ink.top),
                          static_cast<int>(3 * parameters.scale));
            }
        }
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

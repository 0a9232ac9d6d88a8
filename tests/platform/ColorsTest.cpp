/*
 * Checks how ColorToRGB turns a TColor into red, green and blue bytes. Plain values are split by
 * byte, while values with the top bit set are treated as an index whose colour comes from the
 * application palette, from a fixed value, or is black. The fixture installs a marked palette
 * before each of its tests and puts the old one back afterwards, because the palette is shared by
 * the whole process.
 */
#include "platform/Colors.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

Rgb RgbOf(const QColor& c)
{
    return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
}

TEST(Colors, PlainColoursUnpackRedGreenBlueFromTheLowBytes)
{
    // Red sits in the lowest byte: 0x336699 gives red 0x99, green 0x66, blue 0x33. The three bytes
    // differ, so a swapped order would show.
    EXPECT_EQ(ColorToRGB(0x00336699), (Rgb{0x99, 0x66, 0x33}));
    EXPECT_EQ(ColorToRGB(clRed), (Rgb{255, 0, 0}));
    EXPECT_EQ(ColorToRGB(clBlue), (Rgb{0, 0, 255}));
    EXPECT_EQ(ColorToRGB(clWhite), (Rgb{255, 255, 255}));
    EXPECT_EQ(ColorToRGB(clBlack), (Rgb{0, 0, 0}));
}

// A palette of colours no style would pick, so a value that matches can only
// have come from the palette role it is meant to follow.
class SystemColours : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = QGuiApplication::palette();
        QPalette p = saved_;
        p.setColor(QPalette::Active, QPalette::ButtonText, QColor(1, 2, 3));
        p.setColor(QPalette::Active, QPalette::Button, QColor(11, 12, 13));
        p.setColor(QPalette::Active, QPalette::Base, QColor(21, 22, 23));
        p.setColor(QPalette::Active, QPalette::WindowText, QColor(31, 32, 33));
        p.setColor(QPalette::Active, QPalette::Highlight, QColor(41, 42, 43));
        p.setColor(QPalette::Active, QPalette::HighlightedText, QColor(51, 52, 53));
        // The one colour set in the Disabled group: index 0x11 must give this one, while index
        // 0x08 gives the Active WindowText (31, 32, 33).
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(61, 62, 63));
        QGuiApplication::setPalette(p);
    }
    void TearDown() override { QGuiApplication::setPalette(saved_); }

    QPalette saved_;
};

TEST_F(SystemColours, FollowTheApplicationPalette)
{
    EXPECT_EQ(ColorToRGB(clBtnText),
              RgbOf(QGuiApplication::palette().color(QPalette::ButtonText)));
    // The literal proves the marked palette is in force; the comparison above would also hold with
    // an unchanged palette.
    EXPECT_EQ(ColorToRGB(clBtnText), (Rgb{1, 2, 3}));
    EXPECT_EQ(ColorToRGB(clBtnFace), (Rgb{11, 12, 13}));
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x80000005U)), (Rgb{21, 22, 23}));
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x80000008U)), (Rgb{31, 32, 33}));
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x8000000DU)), (Rgb{41, 42, 43}));
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x8000000EU)), (Rgb{51, 52, 53}));
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x80000011U)), (Rgb{61, 62, 63}));
}

TEST_F(SystemColours, UnknownIndexesAreBlack)
{
    for (std::uint32_t index : {25U, 31U, 0x7FU, 0xFFU})
        EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x80000000U | index)), (Rgb{0, 0, 0})) << index;
}

// Colours the palette has no role for take the light palette's value.
TEST_F(SystemColours, WithoutARoleTheLightPalette)
{
    // Expected even with the marked palette installed, so these values do not follow it.
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x80000002U)), (Rgb{0x99, 0xB4, 0xD1}));   // caption
    EXPECT_EQ(ColorToRGB(static_cast<TColor>(0x80000006U)), (Rgb{0x64, 0x64, 0x64}));   // frame
}

}  // namespace

// Colour values as the model knows them: the net's colours never depend on
// a desktop.
#include <gtest/gtest.h>

#include <cstdint>

#include "model/Color.h"

namespace {

// System colours come from the light palette, so button text prints black.
TEST(NetColours, PlainBytesOrTheLightPalette)
{
    struct Case {
        TColor colour;
        Rgb rgb;
    };
    const Case cases[] = {
        {clBtnText, {0, 0, 0}},
        {clBtnFace, {0xF0, 0xF0, 0xF0}},
        {static_cast<TColor>(0x80000005U), {0xFF, 0xFF, 0xFF}},   // window
        {static_cast<TColor>(0x80000008U), {0, 0, 0}},            // window text
        {static_cast<TColor>(0x8000000DU), {0x00, 0x78, 0xD7}},   // highlight
        {static_cast<TColor>(0x80000019U), {0, 0, 0}},            // unused slot 25
        {static_cast<TColor>(0x8000001FU), {0, 0, 0}},            // past the table
        {static_cast<TColor>(0x800000FFU), {0, 0, 0}},            // unknown
        {0x00336699, {0x99, 0x66, 0x33}},
        {clRed, {0xFF, 0, 0}},
        {clBlue, {0, 0, 0xFF}},
        {clWhite, {0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetColorToRGB(c.colour), c.rgb) << std::hex << c.colour;
}

}  // namespace

#pragma once
// Colour values as the settings file stores them: 0x00BBGGRR for a plain
// colour, or a system colour with the top bit set. The desktop resolves a
// system colour for the screen (platform/Colors.h); the net's lines take the
// standard light palette's value (NetColorToRGB).
#include <cstdint>

using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000FU);
inline constexpr TColor clBtnText = static_cast<TColor>(0x80000012U);

constexpr bool IsSystemColor(TColor colour) { return colour < 0; }

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour a line of the net is drawn in, on paper and in the preview
// (and shown by the options dialog's swatches): plain colours unpack their
// bytes; system colours come from the standard light palette (button text
// black, window white), whatever the desktop's theme, so that a dark theme
// never prints white fold lines on white paper. An unknown system colour is
// black.
Rgb NetColorToRGB(TColor colour);

#pragma once
// The envelope net, drawn through a NetRenderer so that the preview and the
// printer share every coordinate, the drawing order and the postal-code frame.
#include <array>
#include <cstdint>

#include "model/Color.h"

enum class Layout { Horizontal, Vertical };

// Fit code 1 is the only one that selects the horizontal layout.
constexpr Layout LayoutForFitCode(std::int32_t fitCode)
{
    return fitCode == 1 ? Layout::Horizontal : Layout::Vertical;
}

// Nearest integer, ties to even, at extended precision.
std::int64_t Rnd(long double value);

// s rounded to a 32-bit float, as every drawing scale is held.
float ToDrawingScale(long double value);

// Device coordinates are 64-bit here so that no scale or offset can overflow;
// a renderer saturates them where its device needs 32 bits.
class NetRenderer {
public:
    virtual ~NetRenderer() = default;
    virtual void SetPenColor(TColor colour) = 0;
    virtual void MoveTo(std::int64_t x, std::int64_t y) = 0;
    // Sets every pixel of the line except its end point.
    virtual void LineTo(std::int64_t x, std::int64_t y) = 0;
    // One dashed fold line from the current position, along x (vertical false)
    // or along y; reads the fold-line settings itself; leaves the pen black.
    virtual void DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed,
                            bool vertical) = 0;
};

void OutlineRect(NetRenderer& r, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                 std::int64_t y2);
void DashedRect(NetRenderer& r, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                std::int64_t y2);
void HorizontalFlap(NetRenderer& r, std::int64_t bx1, std::int64_t tx1, std::int64_t tx2,
                    std::int64_t bx2, std::int64_t by, std::int64_t ty);
void VerticalFlap(NetRenderer& r, std::int64_t bx, std::int64_t tx, std::int64_t by1,
                  std::int64_t ty1, std::int64_t ty2, std::int64_t by2);

void DrawEnvelopeNet(NetRenderer& renderer, std::int32_t W, std::int32_t H, Layout layout,
                     float s, std::int64_t ox, std::int64_t oy, bool frame, TColor frameColor);

// The same with a scale of its own across (sx) and down (sy), for a printer
// whose scale is corrected per axis; with sx == sy it is the call above.
void DrawEnvelopeNet(NetRenderer& renderer, std::int32_t W, std::int32_t H, Layout layout,
                     float sx, float sy, std::int64_t ox, std::int64_t oy, bool frame,
                     TColor frameColor);

// One box of the postal-code frame as DrawEnvelopeNet draws its outline, in
// device pixels, left <= right and top <= bottom.
struct FrameBox {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    friend bool operator==(const FrameBox&, const FrameBox&) = default;
};

// The frame's seven boxes where DrawEnvelopeNet draws them with the same
// scale and origin, in the order a postal code is written into them (the
// three large boxes first), whether or not the frame is drawn.
std::array<FrameBox, 7> PostalCodeFrameBoxes(std::int32_t W, Layout layout, float sx, float sy,
                                             std::int64_t ox, std::int64_t oy);

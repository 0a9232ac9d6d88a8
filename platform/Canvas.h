#pragma once
// A drawing surface with the pen-and-current-position model the net needs:
// LineTo sets every pixel from the current position up to, not including,
// its end point. Coordinates are 64-bit and clipped to the surface.
#include <QImage>
#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Colors.h"

class QPainter;
struct PlacedGlyph;

// Drawing that only a painter does (shaped text), in the surface's device
// pixels.
using PainterDrawing = std::function<void(QPainter&)>;

class TCanvas {
public:
    virtual ~TCanvas() = default;

    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor colour) { penColor_ = colour; }
    std::int64_t PenX() const { return penX_; }
    std::int64_t PenY() const { return penY_; }

    void MoveTo(std::int64_t x, std::int64_t y) { penX_ = x; penY_ = y; }
    void LineTo(std::int64_t x, std::int64_t y);
    virtual void FillRect(const QRect& rect, TColor colour) = 0;

    // Text (UTF-8) in the pen colour, its box's top-left corner at (x, y),
    // `height` pixels high. A surface that shows no text ignores it.
    virtual void TextOut(std::int64_t x, std::int64_t y, const std::string& text, int height)
    {
        (void)x, (void)y, (void)text, (void)height;
    }
    // Limits every later drawing to `rect`, or lifts the limit (nullopt).
    // A surface that cannot clip ignores it.
    virtual void SetClipRect(const std::optional<QRect>& rect) { (void)rect; }
    // The width of later lines in device pixels (1 and below: one pixel, the
    // line rule above). A surface of whole pixels keeps one pixel.
    virtual void SetLineWidth(double pixels) { (void)pixels; }
    // Lets `paint` draw with a painter on the surface, within the clip. A
    // surface that shows no such drawing ignores it.
    virtual void PaintWith(const PainterDrawing& paint) { (void)paint; }
    // Whether the surface keeps glyphs as glyphs (FillGlyphs): a printed
    // document writes each glyph's outline once and places it where shown.
    virtual bool TakesGlyphs() const { return false; }
    // Fills each glyph's outline in the pen colour, the glyph placed in
    // device pixels, within the clip. Only a surface that takes glyphs draws them.
    virtual void FillGlyphs(const std::vector<PlacedGlyph>& glyphs) { (void)glyphs; }

protected:
    virtual void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) = 0;

private:
    TColor penColor_ = clBlack;
    std::int64_t penX_ = 0;
    std::int64_t penY_ = 0;
};

// A raster canvas over an image: lines are rasterised here (Bresenham,
// end pixel left out), never by Qt, so the line rule holds to the pixel.
// The pixels live in a buffer that a resize reuses while it is large enough,
// so dragging a window's border allocates now and then, not every frame.
class ImageCanvas : public TCanvas {
public:
    // A white image of the new size in pixels, shown at `pixelRatio` pixels
    // per screen unit (QImage::devicePixelRatio). Sizes below 1 give an empty
    // image; nothing is drawn on it.
    void Resize(int width, int height, double pixelRatio = 1);
    const QImage& Image() const { return image_; }
    void FillRect(const QRect& rect, TColor colour) override;
    void PaintWith(const PainterDrawing& paint) override;

protected:
    void DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) override;

private:
    struct Buffer;
    std::shared_ptr<Buffer> buffer_;
    QImage image_;
    // The image is known to be all white: a white fill of it changes nothing.
    bool blank_ = false;
};

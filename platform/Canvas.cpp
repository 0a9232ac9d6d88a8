#include "platform/Canvas.h"

#include <QColor>

#include <algorithm>

namespace {

// Differences of two 64-bit coordinates and their products need more than
// 64 bits; the compiler's 128-bit integers keep the arithmetic exact.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

Int128 Abs(Int128 v) { return v < 0 ? -v : v; }

QRgb ToQRgb(TColor colour)
{
    const Rgb rgb = NetColorToRGB(colour);
    return qRgb(rgb.red, rgb.green, rgb.blue);
}

}  // namespace

void TCanvas::LineTo(std::int64_t x, std::int64_t y)
{
    DrawLine(penX_, penY_, x, y);
    penX_ = x;
    penY_ = y;
}

void ImageCanvas::Resize(int width, int height)
{
    if (width < 1 || height < 1) {
        image_ = QImage();
        return;
    }
    image_ = QImage(width, height, QImage::Format_RGB32);
    // A failed allocation leaves a null image, which draws nothing.
    if (!image_.isNull())
        image_.fill(Qt::white);
}

void ImageCanvas::FillRect(const QRect& rect, TColor colour)
{
    if (image_.isNull())
        return;
    // Read the corners as 64-bit values: QRect's own width() can overflow.
    const std::int64_t left = std::max<std::int64_t>(rect.left(), 0);
    const std::int64_t top = std::max<std::int64_t>(rect.top(), 0);
    const std::int64_t right = std::min<std::int64_t>(rect.right(), image_.width() - 1);
    const std::int64_t bottom = std::min<std::int64_t>(rect.bottom(), image_.height() - 1);
    if (left > right || top > bottom)
        return;
    const QRgb rgb = ToQRgb(colour);
    for (std::int64_t y = top; y <= bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)));
        std::fill(row + left, row + right + 1, rgb);
    }
}

// Bresenham along the major axis: step i (0 <= i < n) sets the pixel at
// major position a0 + i and minor position b0 + round(i * m / n), a half
// rounding towards the start. The end point (i = n) is never set. Because the
// minor offset is known in closed form for any i, the steps outside the image
// along the major axis are skipped exactly, so the pixels chosen do not
// depend on how far the line reaches past the image, and the loop runs at
// most once per pixel row or column of the image.
void ImageCanvas::DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    if (image_.isNull())
        return;
    const Int128 dx = Int128(x1) - x0;
    const Int128 dy = Int128(y1) - y0;
    if (dx == 0 && dy == 0)
        return;

    const bool xMajor = Abs(dx) >= Abs(dy);
    const Int128 a0 = xMajor ? x0 : y0;
    const Int128 b0 = xMajor ? y0 : x0;
    const Int128 da = xMajor ? dx : dy;
    const Int128 db = xMajor ? dy : dx;
    const std::int64_t majorSize = xMajor ? image_.width() : image_.height();
    const std::int64_t minorSize = xMajor ? image_.height() : image_.width();

    const UInt128 n = static_cast<UInt128>(Abs(da));   // < 2^64
    const UInt128 m = static_cast<UInt128>(Abs(db));   // <= n

    // Steps whose major coordinate lies on the image.
    Int128 first = da > 0 ? -a0 : a0 - (majorSize - 1);
    Int128 last = da > 0 ? majorSize - 1 - a0 : a0;
    first = std::max<Int128>(first, 0);
    last = std::min<Int128>(last, static_cast<Int128>(n) - 1);
    if (first > last)
        return;

    // first < 2^64 and m < 2^64, so the product fits.
    const UInt128 product = static_cast<UInt128>(first) * m;
    UInt128 q = product / n;
    UInt128 r = product % n;

    const QRgb rgb = ToQRgb(PenColor());
    const int stepA = da > 0 ? 1 : -1;
    const int stepB = db > 0 ? 1 : -1;
    for (Int128 i = first; i <= last; ++i) {
        const UInt128 offset = q + (2 * r > n ? 1 : 0);
        const Int128 a = a0 + stepA * i;
        const Int128 b = b0 + stepB * static_cast<Int128>(offset);
        if (b >= 0 && b < minorSize) {
            const int x = static_cast<int>(xMajor ? a : b);
            const int y = static_cast<int>(xMajor ? b : a);
            reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb;
        }
        r += m;
        if (r >= n) {
            r -= n;
            ++q;
        }
    }
}

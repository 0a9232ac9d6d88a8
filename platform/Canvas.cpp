#include "platform/Canvas.h"

#include <QColor>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <sys/mman.h>

namespace {

// Differences of two 64-bit coordinates and their products need more than
// 64 bits; the compiler's 128-bit integers keep the arithmetic exact.
__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

Int128 Abs(Int128 v) { return v < 0 ? -v : v; }

const QRgb kWhite = qRgb(255, 255, 255);

QRgb ToQRgb(TColor colour)
{
    const Rgb rgb = NetColorToRGB(colour);
    return qRgb(rgb.red, rgb.green, rgb.blue);
}

// A run of pixels; white and black, the usual fills, go a byte pattern at a
// time through memset.
void FillPixels(QRgb* first, std::size_t count, QRgb rgb)
{
    const auto byte = static_cast<unsigned char>(rgb & 0xFF);
    if (rgb == 0x01010101U * byte)
        std::memset(first, byte, count * sizeof(QRgb));
    else
        std::fill_n(first, count, rgb);
}

}  // namespace

// The pixel memory; every image made over it holds a share, so a copy of
// Image() keeps it alive and the canvas reuses it only when nobody else does.
// It comes straight from the kernel, so that its pages can be mapped in one
// call (Populate) instead of one fault each at the first fill.
struct ImageCanvas::Buffer {
    explicit Buffer(std::size_t size)
    {
        void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages != MAP_FAILED) {
            data = static_cast<uchar*>(pages);
            bytes = size;
        }
    }
    ~Buffer()
    {
        if (data != nullptr)
            munmap(data, bytes);
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    // A kernel without this (before Linux 5.14) faults the pages in as before.
    void Populate(std::size_t used) const { madvise(data, used, MADV_POPULATE_WRITE); }

    uchar* data = nullptr;   // null when the memory could not be had
    std::size_t bytes = 0;
};

void TCanvas::LineTo(std::int64_t x, std::int64_t y)
{
    DrawLine(penX_, penY_, x, y);
    penX_ = x;
    penY_ = y;
}

void ImageCanvas::Resize(int width, int height, double pixelRatio)
{
    image_ = QImage();   // lets go of the old image's share of the buffer
    blank_ = false;
    if (width < 1 || height < 1)
        return;
    const auto bytesPerLine = static_cast<std::size_t>(width) * sizeof(QRgb);
    const std::size_t bytes = bytesPerLine * static_cast<std::size_t>(height);   // < 2^64

    // Grown with room to spare, so that a window dragged larger reallocates
    // rarely; given back when it has become much too large.
    if (!buffer_ || buffer_.use_count() > 1 || buffer_->bytes < bytes ||
        buffer_->bytes / 4 > bytes) {
        buffer_.reset();
        for (const std::size_t size : {bytes + bytes / 4, bytes}) {
            auto buffer = std::make_shared<Buffer>(size);
            if (buffer->data != nullptr) {
                buffer_ = std::move(buffer);
                break;
            }
        }
        // A failed allocation leaves a null image, which draws nothing.
        if (!buffer_)
            return;
    }
    buffer_->Populate(bytes);

    auto* share = new std::shared_ptr<Buffer>(buffer_);
    image_ = QImage(
        buffer_->data, width, height, static_cast<qsizetype>(bytesPerLine),
        QImage::Format_RGB32, [](void* info) { delete static_cast<std::shared_ptr<Buffer>*>(info); },
        share);
    if (image_.isNull()) {
        delete share;   // Qt refused the size and keeps no cleanup
        return;
    }
    image_.setDevicePixelRatio(pixelRatio);
    image_.fill(kWhite);
    blank_ = true;
}

void ImageCanvas::PaintWith(const PainterDrawing& paint)
{
    if (image_.isNull() || !paint)
        return;
    QPainter painter(&image_);
    // The painter counts in the image's own pixels, as the lines do.
    const qreal ratio = image_.devicePixelRatio();
    painter.scale(1 / ratio, 1 / ratio);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    blank_ = false;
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
    if (left == 0 && top == 0 && right == image_.width() - 1 && bottom == image_.height() - 1) {
        // The whole image, as every preview paint begins.
        if (!(blank_ && rgb == kWhite))
            image_.fill(rgb);
        blank_ = rgb == kWhite;
        return;
    }
    uchar* bits = image_.bits();
    const qsizetype bytesPerLine = image_.bytesPerLine();
    for (std::int64_t y = top; y <= bottom; ++y)
        FillPixels(reinterpret_cast<QRgb*>(bits + y * bytesPerLine) + left,
                   static_cast<std::size_t>(right - left + 1), rgb);
    blank_ = blank_ && rgb == kWhite;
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
    uchar* bits = image_.bits();
    const qsizetype bytesPerLine = image_.bytesPerLine();
    blank_ = false;
    const int stepA = da > 0 ? 1 : -1;
    const int stepB = db > 0 ? 1 : -1;

    if (m == 0) {
        // Along an axis, as nearly every line of the net: one run of pixels.
        if (b0 < 0 || b0 >= minorSize)
            return;
        const auto from = static_cast<std::int64_t>(std::min(a0 + stepA * first, a0 + stepA * last));
        const auto count = static_cast<std::size_t>(last - first + 1);
        const auto fixed = static_cast<std::int64_t>(b0);
        if (xMajor) {
            FillPixels(reinterpret_cast<QRgb*>(bits + fixed * bytesPerLine) + from, count, rgb);
        } else {
            uchar* pixel = bits + from * bytesPerLine + fixed * static_cast<qsizetype>(sizeof(QRgb));
            for (std::size_t k = 0; k < count; ++k, pixel += bytesPerLine)
                *reinterpret_cast<QRgb*>(pixel) = rgb;
        }
        return;
    }

    for (Int128 i = first; i <= last; ++i) {
        const UInt128 offset = q + (2 * r > n ? 1 : 0);
        const Int128 a = a0 + stepA * i;
        const Int128 b = b0 + stepB * static_cast<Int128>(offset);
        if (b >= 0 && b < minorSize) {
            const auto x = static_cast<qsizetype>(xMajor ? a : b);
            const auto y = static_cast<qsizetype>(xMajor ? b : a);
            reinterpret_cast<QRgb*>(bits + y * bytesPerLine)[x] = rgb;
        }
        r += m;
        if (r >= n) {
            r -= n;
            ++q;
        }
    }
}

#include "platform/QtPrinter.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QLineF>
#include <QFile>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QTransform>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CupsQueue.h"
#include "platform/FileDescriptor.h"
#include "platform/OutputFile.h"
#include "platform/PdfGlyphs.h"
#include "platform/UserTexts.h"

namespace {

// Far beyond any page at any resolution (about 350 m at 1200 dpi), and small
// enough that every coordinate is exact as a double.
constexpr std::int64_t kLimit = std::int64_t{1} << 24;

QColor ToQColor(TColor colour)
{
    const Rgb rgb = NetColorToRGB(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

std::string ToStd(const QString& text) { return text.toUtf8().toStdString(); }

// Clips the segment p + t (q - p), t in [0, 1], to the square
// [-kLimit, kLimit + 1]²; false when nothing of it is left.
bool ClipSegment(long double& px, long double& py, long double& qx, long double& qy)
{
    const long double dx = qx - px;
    const long double dy = qy - py;
    long double t0 = 0;
    long double t1 = 1;
    const long double low = -static_cast<long double>(kLimit);
    const long double high = static_cast<long double>(kLimit) + 1;
    // Each side as p·t <= r.
    const long double sides[4][2] = {
        {-dx, px - low}, {dx, high - px}, {-dy, py - low}, {dy, high - py}};
    for (const auto& side : sides) {
        const long double p = side[0];
        const long double r = side[1];
        if (p == 0) {
            if (r < 0)
                return false;
            continue;
        }
        const long double t = r / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const long double sx = px + t0 * dx;
    const long double sy = py + t0 * dy;
    qx = px + t1 * dx;
    qy = py + t1 * dy;
    px = sx;
    py = sy;
    return true;
}

void DrawText(QPainter& painter, const QPointF& topLeft, const QString& text, int height,
              const QColor& colour)
{
    QFont font = painter.font();
    font.setPixelSize(height);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(topLeft, QSizeF(1e7, height * 1.5)), Qt::AlignLeft | Qt::AlignTop,
                     text);
}

EPrinter NoPrinter()
{
    return EPrinter(ToStd(QCoreApplication::translate(
        "QtPrinter", "プリンタがインストールされていません。\r\n"
                     "「プリンタの設定」で「PDFファイルに保存」を選ぶと、PDFファイルに印刷できます。")));
}

}  // namespace

bool PainterCanvas::Drawing() const { return painter_ != nullptr && painter_->isActive(); }

void PainterCanvas::Fill(const QRectF& rect, const QColor& colour)
{
    painter_->fillRect(rect, colour);
}

void PainterCanvas::Stroke(const QLineF& line, const QColor& colour, qreal width)
{
    painter_->setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter_->drawLine(line);
}

// Text and clips are rare (a label, a test page), so they go through the
// painter's own text and clip; lines keep the pixel rule above.
void PainterCanvas::Text(const QPointF& topLeft, const QString& text, int height,
                         const QColor& colour)
{
    DrawText(*painter_, topLeft, text, height, colour);
}

void PainterCanvas::Clip(const std::optional<QRect>& rect)
{
    if (clipped_) {
        painter_->restore();
        clipped_ = false;
    }
    if (rect) {
        painter_->save();
        painter_->setClipRect(*rect, Qt::IntersectClip);
        clipped_ = true;
    }
}

void PainterCanvas::Paint(const PainterDrawing& paint)
{
    painter_->save();
    paint(*painter_);
    painter_->restore();
}

void PainterCanvas::PaintWith(const PainterDrawing& paint)
{
    if (Drawing() && paint)
        Paint(paint);
}

void PainterCanvas::TextOut(std::int64_t x, std::int64_t y, const std::string& text, int height)
{
    if (!Drawing() || height < 1 || x < -kLimit || x > kLimit || y < -kLimit || y > kLimit)
        return;
    Text(QPointF(static_cast<qreal>(x), static_cast<qreal>(y)), QString::fromStdString(text),
         height, ToQColor(PenColor()));
}

void PainterCanvas::SetClipRect(const std::optional<QRect>& rect)
{
    if (!Drawing())
        return;
    Clip(rect);
}

void PainterCanvas::SetLineWidth(double pixels)
{
    // NaN and anything below one pixel keep the one-pixel rule.
    width_ = pixels > 1 ? std::min(pixels, static_cast<double>(kLimit)) : 1.0;
}

void PainterCanvas::FillRect(const QRect& rect, TColor colour)
{
    if (!Drawing())
        return;
    // 64-bit corners: QRect's own width() can overflow.
    const std::int64_t left = rect.left();
    const std::int64_t top = rect.top();
    const std::int64_t right = rect.right();
    const std::int64_t bottom = rect.bottom();
    if (right < left || bottom < top)
        return;
    Fill(QRectF(static_cast<qreal>(left), static_cast<qreal>(top),
                static_cast<qreal>(right - left + 1), static_cast<qreal>(bottom - top + 1)),
         ToQColor(colour));
}

void PainterCanvas::DrawLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
{
    if (!Drawing())
        return;
    if (x0 == x1 && y0 == y1)
        return;
    const QColor colour = ToQColor(PenColor());
    // How far a wide line reaches past the one-pixel line on each side, and
    // past (inked) or short of (white) each end.
    const qreal extra = (width_ - 1) / 2;
    const qreal reach = colour == QColor(Qt::white) ? -extra : extra;

    if (x0 == x1 || y0 == y1) {
        // The pixels lo..hi along the line, the end pixel left out.
        const bool alongX = y0 == y1;
        const std::int64_t a0 = alongX ? x0 : y0;
        const std::int64_t a1 = alongX ? x1 : y1;
        const std::int64_t fixed = alongX ? y0 : x0;
        if (fixed < -kLimit || fixed > kLimit)
            return;
        const std::int64_t lo = std::max(a1 > a0 ? a0 : a1 + 1, -kLimit);
        const std::int64_t hi = std::min(a1 > a0 ? a1 - 1 : a0, kLimit);
        if (lo > hi)
            return;
        const auto from = static_cast<qreal>(lo) - reach;
        const auto length = static_cast<qreal>(hi - lo + 1) + 2 * reach;
        if (length <= 0)
            return;
        const auto at = static_cast<qreal>(fixed) - extra;
        const qreal across = 1 + 2 * extra;
        Fill(alongX ? QRectF(from, at, length, across) : QRectF(at, from, across, length),
             colour);
        return;
    }

    // A slanted line: one pixel wide with flat caps, through the pixel
    // centres, over the n steps of the major axis that the raster rule sets
    // (from half a step before the start centre to half a step before the
    // end centre).
    const long double dx = static_cast<long double>(x1) - static_cast<long double>(x0);
    const long double dy = static_cast<long double>(y1) - static_cast<long double>(y0);
    const long double n = std::max(std::fabs(dx), std::fabs(dy));
    const long double ux = dx / n;
    const long double uy = dy / n;
    const long double cx = static_cast<long double>(x0) + 0.5L;
    const long double cy = static_cast<long double>(y0) + 0.5L;
    // A wide line reaches along its own direction as far as across.
    const long double ends = 0.5L + static_cast<long double>(reach) / std::hypot(ux, uy);
    if (2 * ends >= n + 1)
        return;
    long double sx = cx - ends * ux;
    long double sy = cy - ends * uy;
    long double ex = cx + (n - ends) * ux;
    long double ey = cy + (n - ends) * uy;
    if (!ClipSegment(sx, sy, ex, ey))
        return;
    Stroke(QLineF(static_cast<qreal>(sx), static_cast<qreal>(sy), static_cast<qreal>(ex),
                  static_cast<qreal>(ey)),
           colour, width_);
}

// The page is recorded while it is drawn and handed to the printer whole at
// EndDoc, so a document dropped half-way never reaches the printer or the
// output file: neither Qt's PDF engine nor its print-server engine can take
// back a page once the printer's painter is open.
namespace {

struct PageOperation {
    enum Kind { FillOp, StrokeOp, TextOp, ClipOp, UnclipOp, PaintOp, GlyphsOp };
    Kind kind = FillOp;
    QRectF rect;     // a fill, a clip, or a text's top-left corner and height
    QLineF line;
    QColor colour;
    QString text;
    qreal width = 1;  // a stroke's
    PainterDrawing paint = {};
    std::vector<PlacedGlyph> glyphs = {};
};

}  // namespace

struct QtPrinter::Document {
    std::vector<std::vector<PageOperation>> pages{1};
    bool ownJob = false;   // begun outside a job: the document is a job of its own
};

// The PDF file of a job: its pages written into memory from the first page
// to EndJob; then the output layer puts it in place, whole, with every write
// checked (the engine checks none).
struct QtPrinter::FileJob {
    QString target;                      // the chosen file
    std::unique_ptr<PdfOutput> output;   // from the first page on
};

static EPrinter FileRefused(const QString& file)
{
    return EPrinter(ToStd(QCoreApplication::translate("QtPrinter", "印刷できません。ファイル「%1」に書き込めません。").arg(file)));
}

static EPrinter FileRefused(const EOutputFile& error)
{
    return EPrinter(ToStd(QCoreApplication::translate("QtPrinter", "印刷できません。%1").arg(ErrorText(error))));
}

static std::filesystem::path FilePath(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

static bool WriteAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.constData() + done,
                                      static_cast<std::size_t>(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        done += count;
    }
    return true;
}

// The whole of what the engine wrote; empty when it cannot be read back.
static QByteArray ReadBack(int fd)
{
    QByteArray bytes;
    char buffer[1 << 16];
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return {};
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return {};
        if (count == 0)
            return bytes;
        bytes.append(buffer, count);
    }
}

class QtPrinter::PageCanvas : public PainterCanvas {
public:
    void Record(std::vector<PageOperation>* page) { page_ = page; }

    // Glyphs go to `glyphs`, as page `pageIndex` of the document, placed
    // and clipped as the painter would draw them.
    static void Replay(const std::vector<PageOperation>& page, QPainter& painter,
                       std::vector<PageGlyphs>& glyphs, int pageIndex)
    {
        bool clipped = false;
        for (const PageOperation& operation : page) {
            switch (operation.kind) {
            case PageOperation::StrokeOp:
                painter.setPen(QPen(operation.colour, operation.width, Qt::SolidLine,
                                    Qt::FlatCap, Qt::MiterJoin));
                painter.drawLine(operation.line);
                break;
            case PageOperation::FillOp:
                painter.fillRect(operation.rect, operation.colour);
                break;
            case PageOperation::TextOp:
                DrawText(painter, operation.rect.topLeft(), operation.text,
                         static_cast<int>(operation.rect.height()), operation.colour);
                break;
            case PageOperation::PaintOp:
                painter.save();
                operation.paint(painter);
                painter.restore();
                break;
            case PageOperation::GlyphsOp:
                glyphs.push_back(OnDevice(operation, painter, pageIndex));
                break;
            case PageOperation::ClipOp:
            case PageOperation::UnclipOp:
                if (clipped)
                    painter.restore();
                clipped = operation.kind == PageOperation::ClipOp;
                if (clipped) {
                    painter.save();
                    painter.setClipRect(operation.rect, Qt::IntersectClip);
                }
                break;
            }
        }
        if (clipped)
            painter.restore();
    }

    bool TakesGlyphs() const override { return true; }
    void FillGlyphs(const std::vector<PlacedGlyph>& glyphs) override
    {
        if (Drawing() && !glyphs.empty())
            page_->push_back({PageOperation::GlyphsOp, QRectF(), QLineF(), ToQColor(PenColor()), QString(), 1, {}, glyphs});
    }

protected:
    bool Drawing() const override { return page_ != nullptr; }
    void Fill(const QRectF& rect, const QColor& colour) override
    {
        page_->push_back({PageOperation::FillOp, rect, QLineF(), colour, QString()});
    }
    void Stroke(const QLineF& line, const QColor& colour, qreal width) override
    {
        page_->push_back({PageOperation::StrokeOp, QRectF(), line, colour, QString(), width});
    }
    void Text(const QPointF& topLeft, const QString& text, int height,
              const QColor& colour) override
    {
        page_->push_back({PageOperation::TextOp, QRectF(topLeft, QSizeF(0, height)), QLineF(),
                          colour, text});
    }
    void Paint(const PainterDrawing& paint) override
    {
        page_->push_back({PageOperation::PaintOp, QRectF(), QLineF(), QColor(), QString(), 1, paint});
    }
    void Clip(const std::optional<QRect>& rect) override
    {
        if (rect)
            page_->push_back({PageOperation::ClipOp, QRectF(*rect), QLineF(), QColor(), QString()});
        else
            page_->push_back({PageOperation::UnclipOp, QRectF(), QLineF(), QColor(), QString()});
    }

private:
    // The glyphs of `operation` in the painter's device pixels, clipped as it clips.
    static PageGlyphs OnDevice(const PageOperation& operation, const QPainter& painter, int pageIndex)
    {
        const QTransform device = painter.transform();
        PageGlyphs set;
        set.page = pageIndex;
        set.clip = device.mapRect(painter.clipBoundingRect());
        set.colour = Rgb{static_cast<std::uint8_t>(operation.colour.red()),
                         static_cast<std::uint8_t>(operation.colour.green()),
                         static_cast<std::uint8_t>(operation.colour.blue())};
        set.glyphs.reserve(operation.glyphs.size());
        for (PlacedGlyph glyph : operation.glyphs) {
            const QTransform placed =
                QTransform(glyph.xx, glyph.xy, glyph.yx, glyph.yy, glyph.dx, glyph.dy) * device;
            glyph.xx = placed.m11();
            glyph.xy = placed.m12();
            glyph.yx = placed.m21();
            glyph.yy = placed.m22();
            glyph.dx = placed.dx();
            glyph.dy = placed.dy();
            set.glyphs.push_back(std::move(glyph));
        }
        return set;
    }

    std::vector<PageOperation>* page_ = nullptr;
};

QtPrinter::QtPrinter() : canvas_(std::make_unique<PageCanvas>())
{
    printer_.setDocName(QStringLiteral("Foldwise"));
    UseQueueResolution();
}

QtPrinter::~QtPrinter() { Abort(); }

bool QtPrinter::ToFile() const
{
    return printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty();
}

QString QtPrinter::Destination() const
{
    return ToFile() ? printer_.outputFileName() : printer_.printerName();
}

void QtPrinter::SetDestination(bool toFile, const QString& destination)
{
    if (destination.isEmpty())
        return;
    if (toFile) {
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(destination);
    } else if (QPrinterInfo::availablePrinterNames().contains(destination)) {
        printer_.setOutputFileName(QString());
        printer_.setOutputFormat(QPrinter::NativeFormat);
        printer_.setPrinterName(destination);
        UseQueueResolution();
    }
}

void QtPrinter::CheckPrinter() const
{
    // With no printer installed and none chosen, Qt falls back to a PDF
    // printer without a file name, which refuses every document.
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        if (printer_.outputFileName().isEmpty())
            throw NoPrinter();
        return;
    }
    const QString name = printer_.printerName();
    if (name.isEmpty())
        throw NoPrinter();
    if (!printer_.isValid())
        throw EPrinter(ToStd(QCoreApplication::translate("QtPrinter", "プリンタ「%1」が見つかりません。").arg(name)));
}

bool QtPrinter::Available() const
{
    try {
        CheckPrinter();
        return true;
    } catch (const EPrinter&) {
        return false;
    }
}

int QtPrinter::LogPixelsY()
{
    CheckPrinter();
    return printer_.logicalDpiY();
}

void QtPrinter::UseQueueResolution()
{
    if (printer_.outputFormat() == QPrinter::PdfFormat || printer_.printerName().isEmpty())
        return;
    if (const int dpi = Queue().defaultResolution; dpi > 0)
        printer_.setResolution(dpi);
}

void QtPrinter::SetOrientation(TPrinterOrientation orientation)
{
    const auto wanted = orientation == poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    if (!printer_.setPageOrientation(wanted))
        throw EPrinter(ToStd(orientation == poPortrait
                                 ? QCoreApplication::translate("QtPrinter", "このプリンタでは用紙の向きを縦に設定できません。")
                                 : QCoreApplication::translate("QtPrinter", "このプリンタでは用紙の向きを横に設定できません。")));
}

namespace {

// The printer's own entry for `size`: the same standard size, or one within
// 1 mm of it each way (printer descriptions round their sizes to points).
std::optional<QPageSize> ListedPageSize(const QPrinter& printer, const QPageSize& size)
{
    const QList<QPageSize> listed = QPrinterInfo(printer).supportedPageSizes();
    for (const QPageSize& entry : listed)
        if (entry.id() == size.id() && size.id() != QPageSize::Custom)
            return entry;
    const QSizeF wanted = size.size(QPageSize::Millimeter);
    for (const QPageSize& entry : listed) {
        const QSizeF own = entry.size(QPageSize::Millimeter);
        if (std::fabs(own.width() - wanted.width()) <= 1.0 &&
            std::fabs(own.height() - wanted.height()) <= 1.0)
            return entry;
    }
    return std::nullopt;
}

// A paper in hundredths of a millimetre, portrait, as the print server counts.
std::pair<int, int> Hundredths(const QPageSize& size)
{
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return {static_cast<int>(std::lround(mm.width() * 100)),
            static_cast<int>(std::lround(mm.height() * 100))};
}

// A landscape sheet is the portrait one turned a quarter anticlockwise, as
// the print server turns it: its top is the portrait's left edge.
QMarginsF Turned(const QMarginsF& portrait, QPageLayout::Orientation orientation)
{
    if (orientation == QPageLayout::Portrait)
        return portrait;
    return QMarginsF(portrait.bottom(), portrait.left(), portrait.top(), portrait.right());
}

}  // namespace

const cups::QueueInfo& QtPrinter::Queue() const
{
    const QString name =
        printer_.outputFormat() == QPrinter::PdfFormat ? QString() : printer_.printerName();
    if (!queue_ || name != queueName_) {
        queue_ = std::make_unique<cups::QueueInfo>(
            name.isEmpty() ? cups::QueueInfo{} : cups::LookUpQueue(name.toStdString()));
        queueName_ = name;
    }
    return *queue_;
}

std::optional<cups::Media> QtPrinter::EntryFor(const QPageSize& size) const
{
    const auto [width, length] = Hundredths(size);
    const cups::PaperEntries entries = cups::FindPaper(Queue().media, width, length);
    if (borderless_ && entries.borderless)
        return entries.borderless;
    return entries.usual;
}

bool QtPrinter::TakesPageSize(const QPageSize& size) const { return Support(size).listed; }

PaperSupport QtPrinter::Support(const QPageSize& size) const
{
    PaperSupport support;
    if (printer_.outputFormat() == QPrinter::PdfFormat)
        return support;
    const cups::QueueInfo& queue = Queue();
    if (!queue.found || queue.media.empty()) {
        support.listed = ListedPageSize(printer_, size).has_value();
        return support;
    }
    const auto [width, length] = Hundredths(size);
    const cups::PaperEntries entries = cups::FindPaper(queue.media, width, length);
    support.listed = entries.usual.has_value();
    support.borderless = entries.borderless.has_value();
    // The scheduler prints a paper its queue lacks on the queue's default
    // paper, a driverless queue's too.
    if (!support.listed && !queue.defaultMedia.empty())
        support.fallback = QString::fromStdString(cups::PaperName(queue.defaultMedia));
    return support;
}

void QtPrinter::SetPageSize(const QPageSize& size)
{
    const std::optional<QPageSize> listed =
        printer_.outputFormat() == QPrinter::PdfFormat ? std::nullopt : ListedPageSize(printer_, size);
    // The exact size for the page itself; the printer's entry only where its
    // description has another paper within 1 mm of it.
    printer_.setPageSize(listed && listed->id() != size.id() ? *listed : size);
    printer_.setFullPage(true);
}

QMarginsF QtPrinter::MarginsFor(const QPageSize& size, QPageLayout::Orientation orientation) const
{
    if (printer_.outputFormat() == QPrinter::PdfFormat)
        return {};
    if (const std::optional<cups::Media> entry = EntryFor(size))
        return Turned(QMarginsF(entry->left / 100.0, entry->top / 100.0, entry->right / 100.0,
                                entry->bottom / 100.0),
                      orientation);
    // A queue the print server cannot describe: Qt's own figures.
    QPageLayout layout = printer_.pageLayout();
    layout.setMargins(layout.minimumMargins());
    return layout.margins(QPageLayout::Millimeter);
}

PageArea QtPrinter::AreaOf(const QPageSize& size, QPageLayout::Orientation orientation) const
{
    PageArea area;
    area.resolution = printer_.logicalDpiY();
    area.margins = MarginsFor(size, orientation);
    QSizeF mm = size.size(QPageSize::Millimeter);
    if (orientation == QPageLayout::Landscape)
        mm.transpose();
    const double pixels = area.resolution / 25.4;
    const QMarginsF& m = area.margins;
    area.exact = QRectF(0, 0, std::max(0.0, (mm.width() - m.left() - m.right()) * pixels),
                        std::max(0.0, (mm.height() - m.top() - m.bottom()) * pixels));
    // A pixel counts as printable when at least half of it is: the clip at
    // the exact edge prints that much of it.
    area.printable = QRect(0, 0, static_cast<int>(std::lround(area.exact.width())),
                           static_cast<int>(std::lround(area.exact.height())));
    area.paper = QRect(static_cast<int>(-std::lround(m.left() * pixels)),
                       static_cast<int>(-std::lround(m.top() * pixels)),
                       static_cast<int>(std::lround(mm.width() * pixels)),
                       static_cast<int>(std::lround(mm.height() * pixels)));
    return area;
}

PageArea QtPrinter::Area() const
{
    const QPageLayout layout = printer_.pageLayout();
    return AreaOf(layout.pageSize(), layout.orientation());
}

PageArea QtPrinter::AreaFor(const QPageSize& size) const
{
    return AreaOf(size, QPageLayout::Portrait);
}

// The pages of a document or a file job, written as PDF into memory by Qt's
// PDF printer: the device origin at the paper's corner, each page moved to
// the printable area's exact corner and clipped to it.
struct QtPrinter::PdfOutput {
    FileDescriptor memory;             // where the engine writes
    std::unique_ptr<QPrinter> device;  // Qt's PDF printer, as a PDF file prints
    QPainter painter;
    PageArea area;
    QSizeF points;   // the page's exact size
    int pages = 0;   // begun so far
    std::vector<PageGlyphs> glyphs;   // added to the engine's pages at the end

    // Ends the engine's document; its bytes, the page at its exact size, or
    // empty when it could not be finished or read back.
    QByteArray Finish()
    {
        if (!painter.end())
            return {};
        const QByteArray bytes = ReadBack(memory.Get());
        // A document the engine could not finish has no trailer.
        if (!bytes.endsWith("%%EOF\n"))
            return {};
        // The engine draws down from the top edge of its page of whole points.
        const std::optional<QByteArray> whole =
            WithPageGlyphs(WithExactPageSize(bytes, points), glyphs, 72.0 / area.resolution,
                           static_cast<double>(std::lround(points.height())));
        return whole.value_or(QByteArray());
    }
};

std::unique_ptr<QtPrinter::PdfOutput> QtPrinter::OpenPdf()
{
    auto output = std::make_unique<PdfOutput>();
    const QPageLayout layout = printer_.pageLayout();
    output->area = Area();
    output->points = layout.pageSize().size(QPageSize::Millimeter) * (72 / 25.4);
    if (layout.orientation() == QPageLayout::Landscape)
        output->points.transpose();
    output->memory.Reset(::memfd_create("foldwise-print", MFD_CLOEXEC));
    if (output->memory.Get() < 0)
        return nullptr;
    output->device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter& device = *output->device;
    device.setOutputFormat(QPrinter::PdfFormat);
    device.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(output->memory.Get()));
    device.setDocName(printer_.docName());
    device.setCreator(QStringLiteral("Foldwise"));
    device.setResolution(output->area.resolution);
    device.setPageLayout(
        QPageLayout(layout.pageSize(), layout.orientation(), QMarginsF(0, 0, 0, 0)));
    device.setFullPage(true);
    if (!output->painter.begin(&device))
        return nullptr;
    return output;
}

void QtPrinter::Replay(PdfOutput& output, const Document& document, bool firstPage)
{
    const PageArea& area = output.area;
    const QPointF corner(area.margins.left() * area.resolution / 25.4,
                         area.margins.top() * area.resolution / 25.4);
    bool first = firstPage;
    for (const std::vector<PageOperation>& page : document.pages) {
        if (!first && !output.device->newPage())
            throw EPrinter(ToStd(QCoreApplication::translate("QtPrinter", "プリンタ「%1」で印刷できません。")
                                     .arg(Destination())));
        first = false;
        output.painter.save();
        output.painter.translate(corner);
        // Nothing outside the printable area reaches the paper.
        output.painter.setClipRect(area.exact);
        PageCanvas::Replay(page, output.painter, output.glyphs, output.pages++);
        output.painter.restore();
    }
}

void QtPrinter::BeginJob()
{
    Abort();
    sentJobs_.clear();
    if (!ToFile())
        return;
    file_ = std::make_unique<FileJob>();
    file_->target = printer_.outputFileName();
}

void QtPrinter::BeginDoc()
{
    if (document_)
        throw EPrinter(ToStd(
            QCoreApplication::translate("QtPrinter", "前の印刷文書がまだ終わっていないため、印刷を開始できません。")));
    CheckPrinter();
    auto document = std::make_unique<Document>();
    if (ToFile() && !file_) {
        BeginJob();
        document->ownJob = true;
    }
    document_ = std::move(document);
    canvas_->Record(&document_->pages.back());
}

void QtPrinter::NewPage()
{
    if (!document_)
        return;
    document_->pages.emplace_back();
    canvas_->Record(&document_->pages.back());
}

void QtPrinter::EndDoc()
{
    if (!document_)
        return;
    canvas_->Record(nullptr);
    const std::unique_ptr<Document> document = std::move(document_);

    if (file_) {
        try {
            const bool first = !file_->output;
            if (first) {
                // A place that cannot take the file is refused before any page is drawn.
                try {
                    CheckOutputFile(FilePath(file_->target));
                } catch (const EOutputFile& error) {
                    throw FileRefused(error);
                }
                file_->output = OpenPdf();
                if (!file_->output)
                    throw FileRefused(file_->target);
            }
            Replay(*file_->output, *document, first);
        } catch (...) {
            Abort();
            throw;
        }
        if (document->ownJob)
            EndJob();
        return;
    }

    // The job makes its copies itself, one document each: every document
    // is one PDF, sent to the queue as it is.
    const QString refused = QCoreApplication::translate("QtPrinter", "プリンタ「%1」で印刷できません。").arg(printer_.printerName());
    const std::unique_ptr<PdfOutput> output = OpenPdf();
    if (!output)
        throw EPrinter(ToStd(refused));
    Replay(*output, *document, true);
    const QByteArray pdf = output->Finish();
    if (pdf.isEmpty())
        throw EPrinter(ToStd(refused));
    SendToQueue(pdf);
}

void QtPrinter::SendToQueue(const QByteArray& pdf)
{
    const QString refused = QCoreApplication::translate("QtPrinter", "プリンタ「%1」で印刷できません。").arg(printer_.printerName());
    // The print server reads the job from a file of ours that no one else sees.
    FileDescriptor file(::memfd_create("foldwise-job", MFD_CLOEXEC));
    if (file.Get() < 0 || !WriteAll(file.Get(), pdf))
        throw EPrinter(ToStd(refused));
    const QPageLayout layout = printer_.pageLayout();
    const auto [width, length] = Hundredths(layout.pageSize());
    cups::JobRequest request;
    request.queue = printer_.printerName().toStdString();
    request.file = "/proc/self/fd/" + std::to_string(file.Get());
    request.title = printer_.docName().toStdString();
    request.width = width;
    request.length = length;
    request.media = EntryFor(layout.pageSize());
    // The queue prints at its own resolution unless another was picked.
    const int own = Queue().defaultResolution;
    if (own > 0 && printer_.resolution() != own)
        request.resolution = printer_.resolution();
    try {
        sentJobs_.push_back(cups::SubmitPdf(request));
    } catch (const std::runtime_error& error) {
        throw EPrinter(ToStd(refused + QCoreApplication::translate("QtPrinter", "（%1）").arg(ErrorText(error))));
    }
}

void QtPrinter::EndJob()
{
    if (document_)
        EndDoc();
    if (!file_)
        return;
    const std::unique_ptr<FileJob> job = std::move(file_);
    if (!job->output)
        return;   // no page at all: no file
    const QByteArray pdf = job->output->Finish();
    if (pdf.isEmpty())
        throw FileRefused(job->target);
    try {
        WriteOutputFile(FilePath(job->target), std::string_view(pdf.constData(), pdf.size()));
    } catch (const EOutputFile& error) {
        throw FileRefused(error);
    }
}

void QtPrinter::Abort()
{
    canvas_->Record(nullptr);
    document_.reset();
    if (file_) {
        const std::unique_ptr<FileJob> job = std::move(file_);
        if (job->output && job->output->painter.isActive())
            job->output->painter.end();
    }
}

bool QtPrinter::Printing() const { return document_ != nullptr; }

JobReport QtPrinter::ReportJob(int job) const
{
    const cups::JobStatus status = cups::StatusOfJob(job);
    JobReport report;
    switch (status.state) {
    case cups::JobState::Done: report.state = JobReport::Done; break;
    case cups::JobState::Stopped: report.state = JobReport::Stopped; break;
    case cups::JobState::Canceled:
    case cups::JobState::Aborted: report.state = JobReport::Failed; break;
    default: report.state = JobReport::Waiting; break;
    }
    report.reason = QString::fromStdString(status.message);
    return report;
}

TCanvas& QtPrinter::Canvas() { return *canvas_; }

QByteArray WithExactPageSize(const QByteArray& pdf, const QSizeF& points)
{
    const double width = static_cast<double>(std::lround(points.width()));
    const double height = static_cast<double>(std::lround(points.height()));
    // The engine draws down from a top edge at the rounded height: the box
    // keeps that top and reaches down the exact height ("0 bottom right top").
    const QByteArray exact = "0 " + QByteArray::number(height - points.height(), 'f', 6) + ' ' +
                             QByteArray::number(points.width(), 'f', 6) + ' ' +
                             QByteArray::number(height, 'f', 6);
    // Every page box of the rounded size ("[0 0 595 842]", however the
    // engine writes its numbers), and how much longer each makes the file.
    QByteArray out;
    std::vector<std::pair<qsizetype, qsizetype>> moves;   // old position, growth
    qsizetype from = 0;
    for (qsizetype at = 0; (at = pdf.indexOf("Box [", at)) >= 0;) {
        const qsizetype numbers = at + 5;
        const qsizetype end = pdf.indexOf(']', numbers);
        if (end < 0)
            break;
        at = end;
        const QList<QByteArray> box = pdf.mid(numbers, end - numbers).simplified().split(' ');
        if (box.size() != 4)
            continue;
        bool ok[4] = {};
        const double value[4] = {box[0].toDouble(&ok[0]), box[1].toDouble(&ok[1]),
                                 box[2].toDouble(&ok[2]), box[3].toDouble(&ok[3])};
        if (!(ok[0] && ok[1] && ok[2] && ok[3]) || value[0] != 0 || value[1] != 0 ||
            value[2] != width || value[3] != height)
            continue;
        out += pdf.mid(from, numbers - from);
        out += exact;
        from = end;
        moves.emplace_back(numbers, exact.size() - (end - numbers));
    }
    if (moves.empty())
        return pdf;
    out += pdf.mid(from);
    const auto moved = [&](qsizetype offset) {
        qsizetype grown = 0;
        for (const auto& [position, growth] : moves)
            if (position < offset)
                grown += growth;
        return offset + grown;
    };

    // The cross-reference table: "xref", "0 N", then N entries of 20 bytes
    // that begin with a 10-digit offset; then "startxref" and its offset.
    const qsizetype xref = out.lastIndexOf("\nxref\n");
    const qsizetype start = out.lastIndexOf("startxref\n");
    if (xref < 0 || start < xref)
        return pdf;
    const qsizetype header = xref + 6;
    const qsizetype headerEnd = out.indexOf('\n', header);
    const QList<QByteArray> range = out.mid(header, headerEnd - header).split(' ');
    bool ok = range.size() == 2;
    const int count = ok ? range[1].toInt(&ok) : 0;
    if (!ok || headerEnd + 1 + qsizetype{20} * count > start)
        return pdf;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = headerEnd + 1 + qsizetype{20} * i;
        if (out.at(entry + 17) != 'n')
            continue;
        const qlonglong offset = out.mid(entry, 10).toLongLong(&ok);
        if (!ok)
            return pdf;
        out.replace(entry, 10, QByteArray::number(moved(offset)).rightJustified(10, '0'));
    }
    const qsizetype numberAt = start + 10;
    const qsizetype numberEnd = out.indexOf('\n', numberAt);
    const qlonglong startOffset = out.mid(numberAt, numberEnd - numberAt).toLongLong(&ok);
    if (!ok)
        return pdf;
    out.replace(numberAt, numberEnd - numberAt, QByteArray::number(moved(startOffset)));
    return out;
}

namespace {
QtPrinter* instance = nullptr;
}

TPrinter* CreatedPrinter() { return instance; }

TPrinter& Printer()
{
    if (instance == nullptr) {
        instance = new QtPrinter;
        // QPrinter must go before the application object does.
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

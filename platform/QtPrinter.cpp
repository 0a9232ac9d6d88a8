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

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/OutputFile.h"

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

const char* const kNoPrinter =
    "プリンタがインストールされていません。\r\n"
    "「プリンタの設定」で「PDFファイルに保存」を選ぶと、PDFファイルに印刷できます。";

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
    enum Kind { FillOp, StrokeOp, TextOp, ClipOp, UnclipOp };
    Kind kind = FillOp;
    QRectF rect;     // a fill, a clip, or a text's top-left corner and height
    QLineF line;
    QColor colour;
    QString text;
    qreal width = 1;  // a stroke's
};

}  // namespace

struct QtPrinter::Document {
    std::vector<std::vector<PageOperation>> pages{1};
    bool ownJob = false;   // begun outside a job: the document is a job of its own
};

// The PDF file of a job: Qt's PDF engine writes it into memory, with the
// painter kept open from the first page to EndJob; then the output layer puts
// it in place, whole, with every write checked (the engine checks none).
struct QtPrinter::FileJob {
    QString target;      // the chosen file
    int memory = -1;     // where the engine writes until EndJob
    QPainter painter;
    bool open = false;   // the painter has begun (at the first page)
    int copyCount = 1;   // the printer's own, given back at the end

    FileJob() = default;
    FileJob(const FileJob&) = delete;
    FileJob& operator=(const FileJob&) = delete;
    ~FileJob()
    {
        if (memory >= 0)
            ::close(memory);
    }
};

static EPrinter FileRefused(const QString& file)
{
    return EPrinter(ToStd(QStringLiteral("印刷できません。ファイル「%1」に書き込めません。").arg(file)));
}

static EPrinter FileRefused(const EOutputFile& error)
{
    return EPrinter(std::string("印刷できません。") + error.what());
}

static std::filesystem::path FilePath(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

// The whole of what the engine wrote; empty when it cannot be read back.
static std::string ReadBack(int fd)
{
    std::string bytes;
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
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

class QtPrinter::PageCanvas : public PainterCanvas {
public:
    void Record(std::vector<PageOperation>* page) { page_ = page; }

    static void Replay(const std::vector<PageOperation>& page, QPainter& painter)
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
    void Clip(const std::optional<QRect>& rect) override
    {
        if (rect)
            page_->push_back({PageOperation::ClipOp, QRectF(*rect), QLineF(), QColor(), QString()});
        else
            page_->push_back({PageOperation::UnclipOp, QRectF(), QLineF(), QColor(), QString()});
    }

private:
    std::vector<PageOperation>* page_ = nullptr;
};

QtPrinter::QtPrinter() : canvas_(std::make_unique<PageCanvas>())
{
    printer_.setDocName(QStringLiteral("Foldwise"));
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
    }
}

void QtPrinter::CheckPrinter() const
{
    // With no printer installed and none chosen, Qt falls back to a PDF
    // printer without a file name, which refuses every document.
    if (printer_.outputFormat() == QPrinter::PdfFormat) {
        if (printer_.outputFileName().isEmpty())
            throw EPrinter(kNoPrinter);
        return;
    }
    const QString name = printer_.printerName();
    if (name.isEmpty())
        throw EPrinter(kNoPrinter);
    if (!printer_.isValid())
        throw EPrinter(ToStd(QStringLiteral("プリンタ「%1」が見つかりません。").arg(name)));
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

void QtPrinter::SetOrientation(TPrinterOrientation orientation)
{
    const auto wanted = orientation == poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    if (!printer_.setPageOrientation(wanted))
        throw EPrinter(orientation == poPortrait
                           ? "このプリンタでは用紙の向きを縦に設定できません。"
                           : "このプリンタでは用紙の向きを横に設定できません。");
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

}  // namespace

bool QtPrinter::TakesPageSize(const QPageSize& size) const
{
    if (printer_.outputFormat() == QPrinter::PdfFormat)
        return true;
    return ListedPageSize(printer_, size).has_value();
}

void QtPrinter::SetPageSize(const QPageSize& size)
{
    const std::optional<QPageSize> listed =
        printer_.outputFormat() == QPrinter::PdfFormat ? std::nullopt : ListedPageSize(printer_, size);
    printer_.setPageSize(listed ? *listed : size);
    UseMinimumMargins();
}

// The device origin at the printable area's corner: the page's margins are
// the printer's minimum margins for the current paper and orientation (Qt's
// own default margins would move everything in by 10 pt).
void QtPrinter::UseMinimumMargins()
{
    printer_.setFullPage(false);
    const QPageLayout layout = printer_.pageLayout();
    printer_.setPageMargins(layout.minimumMargins(), layout.units());
}

PageArea QtPrinter::Area() const
{
    QPageLayout layout = printer_.pageLayout();
    layout.setMode(QPageLayout::StandardMode);
    layout.setMargins(layout.minimumMargins());
    PageArea area;
    area.resolution = printer_.logicalDpiY();
    const QRect paper = layout.fullRectPixels(area.resolution);
    const QRect printable = layout.paintRectPixels(area.resolution);
    area.paper = paper.translated(-printable.topLeft());
    area.printable = QRect(QPoint(0, 0), printable.size());
    return area;
}

void QtPrinter::BeginJob()
{
    Abort();
    if (!ToFile())
        return;
    file_ = std::make_unique<FileJob>();
    file_->target = printer_.outputFileName();
}

void QtPrinter::BeginDoc()
{
    if (document_)
        throw EPrinter("前の印刷文書がまだ終わっていないため、印刷を開始できません。");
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

void QtPrinter::Replay(QPainter& painter, const Document& document, bool firstPage)
{
    // Nothing outside the printable area reaches the paper.
    const QRect clip = Area().printable;
    bool first = firstPage;
    for (const std::vector<PageOperation>& page : document.pages) {
        if (!first && !printer_.newPage())
            throw EPrinter(ToStd(QStringLiteral("プリンタ「%1」で印刷できません。")
                                     .arg(printer_.printerName())));
        first = false;
        painter.setClipRect(clip);
        PageCanvas::Replay(page, painter);
    }
}

void QtPrinter::EndDoc()
{
    if (!document_)
        return;
    canvas_->Record(nullptr);
    const std::unique_ptr<Document> document = std::move(document_);

    if (file_) {
        try {
            const bool first = !file_->open;
            if (first) {
                UseMinimumMargins();
                // A place that cannot take the file is refused before any page is drawn.
                try {
                    CheckOutputFile(FilePath(file_->target));
                } catch (const EOutputFile& error) {
                    throw FileRefused(error);
                }
                file_->memory = ::memfd_create("foldwise-print", MFD_CLOEXEC);
                if (file_->memory < 0)
                    throw FileRefused(file_->target);
                // The job makes its copies itself, one document each.
                file_->copyCount = printer_.copyCount();
                printer_.setCopyCount(1);
                printer_.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(file_->memory));
                file_->open = file_->painter.begin(&printer_);
                if (!file_->open)
                    throw FileRefused(file_->target);
            }
            Replay(file_->painter, *document, first);
        } catch (...) {
            Abort();
            throw;
        }
        if (document->ownJob)
            EndJob();
        return;
    }

    UseMinimumMargins();
    const int copyCount = printer_.copyCount();
    printer_.setCopyCount(1);
    QPainter out;
    bool sent = out.begin(&printer_);
    if (sent) {
        try {
            Replay(out, *document, true);
        } catch (...) {
            out.end();
            printer_.setCopyCount(copyCount);
            throw;
        }
        sent = out.end();
    }
    printer_.setCopyCount(copyCount);
    if (!sent)
        throw EPrinter(ToStd(QStringLiteral("プリンタ「%1」で印刷できません。")
                                 .arg(printer_.printerName())));
}

void QtPrinter::EndJob()
{
    if (document_)
        EndDoc();
    if (!file_)
        return;
    const std::unique_ptr<FileJob> job = std::move(file_);
    if (!job->open)
        return;   // no page at all: no file
    const bool written = job->painter.end();
    printer_.setOutputFileName(job->target);
    printer_.setCopyCount(job->copyCount);
    // A document the engine could not finish has no trailer.
    const std::string bytes = written ? ReadBack(job->memory) : std::string();
    if (!bytes.ends_with("%%EOF\n"))
        throw FileRefused(job->target);
    try {
        WriteOutputFile(FilePath(job->target), bytes);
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
        if (job->open)
            job->painter.end();
        if (job->memory >= 0) {
            printer_.setOutputFileName(job->target);
            printer_.setCopyCount(job->copyCount);
        }
    }
}

bool QtPrinter::Printing() const { return document_ != nullptr; }

TCanvas& QtPrinter::Canvas() { return *canvas_; }

TPrinter& Printer()
{
    static QtPrinter* instance = nullptr;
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

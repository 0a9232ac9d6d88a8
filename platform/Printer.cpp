#include "platform/Printer.h"

#include <QColor>
#include <QCoreApplication>
#include <QLineF>
#include <QPageLayout>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Far beyond any page at any resolution (about 350 m at 1200 dpi), and small
// enough that every coordinate is exact as a double.
constexpr std::int64_t kLimit = std::int64_t{1} << 24;

QColor ToQColor(TColor colour)
{
    const Rgb rgb = ColorToRGB(colour);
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

const char* const kNoPrinter = "プリンタがインストールされていません。";

}  // namespace

bool PainterCanvas::Drawing() const { return painter_ != nullptr && painter_->isActive(); }

void PainterCanvas::Fill(const QRectF& rect, const QColor& colour)
{
    painter_->fillRect(rect, colour);
}

void PainterCanvas::Stroke(const QLineF& line, const QColor& colour)
{
    painter_->setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter_->drawLine(line);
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
        const auto from = static_cast<qreal>(lo);
        const auto length = static_cast<qreal>(hi - lo + 1);
        const auto at = static_cast<qreal>(fixed);
        Fill(alongX ? QRectF(from, at, length, 1) : QRectF(at, from, 1, length), colour);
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
    long double sx = cx - 0.5L * ux;
    long double sy = cy - 0.5L * uy;
    long double ex = cx + (n - 0.5L) * ux;
    long double ey = cy + (n - 0.5L) * uy;
    if (!ClipSegment(sx, sy, ex, ey))
        return;
    Stroke(QLineF(static_cast<qreal>(sx), static_cast<qreal>(sy), static_cast<qreal>(ex),
                  static_cast<qreal>(ey)),
           colour);
}

// The page is recorded while it is drawn and handed to the printer whole at
// EndDoc, so a document dropped half-way never reaches the printer or the
// output file: neither Qt's PDF engine nor its print-server engine can take
// back a page once the printer's painter is open.
namespace {

struct PageOperation {
    bool stroke = false;
    QRectF rect;
    QLineF line;
    QColor colour;
};

}  // namespace

struct TPrinter::Document {
    std::vector<PageOperation> page;
    int copy = 1;
};

class TPrinter::PageCanvas : public PainterCanvas {
public:
    void Record(std::vector<PageOperation>* page) { page_ = page; }

    static void Replay(const std::vector<PageOperation>& page, QPainter& painter)
    {
        for (const PageOperation& operation : page) {
            if (operation.stroke) {
                painter.setPen(QPen(operation.colour, 1.0, Qt::SolidLine, Qt::FlatCap,
                                    Qt::MiterJoin));
                painter.drawLine(operation.line);
            } else {
                painter.fillRect(operation.rect, operation.colour);
            }
        }
    }

protected:
    bool Drawing() const override { return page_ != nullptr; }
    void Fill(const QRectF& rect, const QColor& colour) override
    {
        page_->push_back({false, rect, QLineF(), colour});
    }
    void Stroke(const QLineF& line, const QColor& colour) override
    {
        page_->push_back({true, QRectF(), line, colour});
    }

private:
    std::vector<PageOperation>* page_ = nullptr;
};

TPrinter::TPrinter() : canvas_(std::make_unique<PageCanvas>())
{
    printer_.setDocName(QStringLiteral("Foldwise"));
}

TPrinter::~TPrinter() = default;

void TPrinter::CheckPrinter() const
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

int TPrinter::LogPixelsY()
{
    CheckPrinter();
    return printer_.logicalDpiY();
}

void TPrinter::SetOrientation(TPrinterOrientation orientation)
{
    const auto wanted = orientation == poPortrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    if (!printer_.setPageOrientation(wanted))
        throw EPrinter(orientation == poPortrait
                           ? "このプリンタでは用紙の向きを縦に設定できません。"
                           : "このプリンタでは用紙の向きを横に設定できません。");
}

void TPrinter::BeginDoc(int copy)
{
    if (document_)
        throw EPrinter("前の印刷文書がまだ終わっていないため、印刷を開始できません。");
    CheckPrinter();
    auto document = std::make_unique<Document>();
    document->copy = std::max(copy, 1);
    document_ = std::move(document);
    canvas_->Record(&document_->page);
}

void TPrinter::EndDoc()
{
    if (!document_)
        return;
    const std::unique_ptr<Document> document = std::move(document_);
    canvas_->Record(nullptr);

    const QString chosen = printer_.outputFileName();
    const bool toFile = printer_.outputFormat() == QPrinter::PdfFormat && !chosen.isEmpty();
    const bool numbered = toFile && document->copy > 1;
    const QString target = numbered ? NumberedFileName(chosen, document->copy) : chosen;
    // The job makes its copies itself, one document each.
    const int copyCount = printer_.copyCount();
    if (numbered)
        printer_.setOutputFileName(target);
    printer_.setCopyCount(1);

    QPainter out;
    bool sent = out.begin(&printer_);
    if (sent) {
        PageCanvas::Replay(document->page, out);
        sent = out.end();
    }

    printer_.setCopyCount(copyCount);
    if (numbered)
        printer_.setOutputFileName(chosen);
    if (!sent) {
        if (toFile)
            throw EPrinter(ToStd(QStringLiteral("印刷できません。ファイル「%1」に書き込めません。")
                                     .arg(target)));
        throw EPrinter(ToStd(QStringLiteral("プリンタ「%1」で印刷できません。")
                                 .arg(printer_.printerName())));
    }
}

void TPrinter::Abort()
{
    canvas_->Record(nullptr);
    document_.reset();
}

bool TPrinter::Printing() const { return document_ != nullptr; }

TCanvas& TPrinter::Canvas() { return *canvas_; }

TPrinter& Printer()
{
    static TPrinter* instance = nullptr;
    if (instance == nullptr) {
        instance = new TPrinter;
        // QPrinter must go before the application object does.
        qAddPostRoutine([] {
            delete instance;
            instance = nullptr;
        });
    }
    return *instance;
}

QString NumberedFileName(const QString& fileName, int copy)
{
    if (copy <= 1)
        return fileName;
    const QString number = QStringLiteral("-%1").arg(copy);
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot that opens the name (".pdf") or sits in a folder is no suffix.
    if (dot <= slash + 1)
        return fileName + number;
    return fileName.left(dot) + number + fileName.mid(dot);
}

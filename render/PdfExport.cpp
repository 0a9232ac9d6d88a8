#include "render/PdfExport.h"

#include <QColor>
#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPen>

#include <stdexcept>
#include <vector>

namespace {

// A device unit of a thousandth of a millimetre: the drawing's own unit.
constexpr int kResolution = 25400;
static_assert(kResolution == 25.4 * kUnitsPerMm);

// Points (1/72 inch) for a length in units, rounded up.
std::int64_t PointsUp(std::int64_t units)
{
    constexpr std::int64_t kUnitsPerInch = kResolution;
    return (units * 72 + kUnitsPerInch - 1) / kUnitsPerInch;
}

QPageSize PageSize(const ExportDrawing& drawing)
{
    const std::int64_t width = PointsUp(drawing.pageWidth);
    const std::int64_t height = PointsUp(drawing.pageHeight);
    if (width < 1 || height < 1 || width > kPdfLargestPage || height > kPdfLargestPage)
        throw std::runtime_error("PDF のページは一辺 5080mm までです。この展開図は大きすぎます。");
    if (drawing.sheet) {
        const QSizeF mm(static_cast<double>(drawing.pageWidth) / kUnitsPerMm,
                        static_cast<double>(drawing.pageHeight) / kUnitsPerMm);
        return QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    }
    return QPageSize(QSize(static_cast<int>(width), static_cast<int>(height)), QString(),
                     QPageSize::ExactMatch);
}

void DrawLayer(QPainter& painter, Rgb colour, const std::vector<NetPath>& paths)
{
    QPen pen(QColor(colour.red, colour.green, colour.blue));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    for (const NetPath& path : paths) {
        pen.setWidthF(kPdfLineWidth * kUnitsPerMm * (path.heavy ? 2 : 1));
        painter.setPen(pen);
        QPainterPath shape;
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            const QPointF p(static_cast<double>(path.points[i].x),
                            static_cast<double>(path.points[i].y));
            if (i == 0)
                shape.moveTo(p);
            else
                shape.lineTo(p);
        }
        if (path.closed)
            shape.closeSubpath();
        painter.drawPath(shape);
    }
}

}  // namespace

void WritePdf(QIODevice& device, const ExportDrawing& drawing, const ExportColours& colours,
              const QString& title)
{
    const QPageSize pageSize = PageSize(drawing);
    QPdfWriter writer(&device);
    writer.setResolution(kResolution);
    writer.setCreator(QStringLiteral("Foldwise"));
    writer.setTitle(title);
    writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));

    QPainter painter;
    if (!painter.begin(&writer))
        throw std::runtime_error("PDF を書き始められません。");
    painter.setBrush(Qt::NoBrush);
    DrawLayer(painter, colours.cut, drawing.layers.cut);
    DrawLayer(painter, colours.fold, drawing.layers.fold);
    DrawLayer(painter, colours.frame, drawing.layers.frame);
    if (!painter.end())
        throw std::runtime_error("PDF を書き終えられません。");
}

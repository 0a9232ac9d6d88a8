// The export pipeline for any kind size, layout, fold style, frame, offset,
// paper and margin the program takes: the drawing becomes SVG, DXF and PDF,
// and each is read back. The SVG parses as XML with, in each layer, one path
// per line of the drawing, each starting at the line's first point; the DXF
// is pairs of group codes and values with one entity per line and one vertex
// per point; the PDF runs from its header to its trailer, and its
// cross-reference table points at every object. Nothing may crash or leave
// undefined behaviour behind.
#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/EnvUnit.h"
#include "model/ExportDrawing.h"
#include "render/DxfExport.h"
#include "render/PdfExport.h"
#include "render/SvgExport.h"

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

void ReadSvg(const QByteArray& svg, const ExportDrawing& drawing)
{
    std::map<QString, const std::vector<NetPath>*> layers;
    for (const NamedLayer& named : NamedLayers(drawing.layers))
        layers[QString::fromLatin1(named.name)] = named.paths;
    QXmlStreamReader xml(svg);
    QString layer;
    std::map<QString, std::size_t> paths;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("g")) {
            layer = xml.attributes().value(QLatin1String("id")).toString();
        } else if (xml.name() == QLatin1String("path")) {
            Check(layers.contains(layer), "a path outside the layers");
            const std::vector<NetPath>& lines = *layers[layer];
            const std::size_t index = paths[layer]++;
            Check(index < lines.size(), "more SVG paths than lines");
            const UnitPoint first = lines[index].points.front();
            const QString start = QStringLiteral("M %1 %2 ").arg(
                QString::fromStdString(MillimetreText(first.x)), QString::fromStdString(MillimetreText(first.y)));
            Check(xml.attributes().value(QLatin1String("d")).startsWith(start), "an SVG path elsewhere");
        }
    }
    Check(!xml.hasError(), "SVG that is no XML");
    for (const NamedLayer& named : NamedLayers(drawing.layers))
        Check(paths[QString::fromLatin1(named.name)] == named.paths->size(), "SVG paths missing");
}

void ReadDxf(const QByteArray& dxf, const ExportDrawing& drawing)
{
    const QList<QByteArray> lines = dxf.split('\n');
    Check(lines.size() % 2 == 1 && lines.back().isEmpty(), "DXF lines not in pairs");
    std::size_t entities = 0;
    std::size_t vertices = 0;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
        bool number = false;
        const int code = lines[i].trimmed().toInt(&number);
        Check(number, "a DXF group code that is no number");
        if (code != 0)
            continue;
        const QByteArray value = lines[i + 1].trimmed();
        entities += value == "LINE" || value == "POLYLINE";
        vertices += value == "VERTEX";
    }
    Check(lines[lines.size() - 2].trimmed() == "EOF", "DXF without its end");
    std::size_t paths = 0;
    std::size_t points = 0;
    for (const NamedLayer& named : NamedLayers(drawing.layers)) {
        for (const NetPath& path : *named.paths) {
            ++paths;
            if (path.points.size() != 2 || path.closed)
                points += path.points.size();
        }
    }
    Check(entities == paths && vertices == points, "DXF entities missing");
}

void ReadPdf(const QByteArray& pdf)
{
    Check(pdf.startsWith("%PDF-") && pdf.endsWith("%%EOF\n"), "PDF without header or trailer");
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    Check(startxref > 0, "PDF without startxref");
    const qsizetype xref = pdf.mid(startxref + 10).split('\n').front().toLongLong();
    Check(xref > 0 && xref < startxref && pdf.mid(xref, 5) == "xref\n", "startxref points elsewhere");
    const QList<QByteArray> table = pdf.mid(xref).split('\n');
    const int count = table[1].split(' ').back().toInt();
    Check(count > 1 && table.size() > count + 2, "a cross-reference table too short");
    for (int object = 1; object < count; ++object) {
        const qsizetype offset = table[object + 2].left(10).toLongLong();
        Check(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj"), "an object elsewhere");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    ExportOptions options;
    // As an own kind may be: 40 to 1000 mm, the width the shorter side.
    options.width = input.ConsumeIntegralInRange<std::int32_t>(40, 1000);
    options.height = input.ConsumeIntegralInRange<std::int32_t>(options.width, 1000);
    options.layout = input.ConsumeBool() ? Layout::Vertical : Layout::Horizontal;
    options.fold = input.PickValueInArray({FoldStyle::Dashed, FoldStyle::Score, FoldStyle::None});
    options.frame = input.ConsumeBool();
    options.offset = input.ConsumeBool();
    options.offsetX = input.ConsumeIntegralInRange<std::int32_t>(-20, 20);
    options.offsetY = input.ConsumeIntegralInRange<std::int32_t>(-20, 20);
    const std::int32_t paper = input.ConsumeIntegralInRange<std::int32_t>(-1, 3);
    if (paper >= 0)
        options.paper = GetPaperSize(paper);
    options.margin = input.ConsumeIntegralInRange<std::int64_t>(0, kLargestMargin);
    const Rgb frame{input.ConsumeIntegral<std::uint8_t>(), input.ConsumeIntegral<std::uint8_t>(),
                    input.ConsumeIntegral<std::uint8_t>()};
    const std::string title = input.ConsumeRemainingBytesAsString();

    const ExportDrawing drawing = MakeExportDrawing(options);
    const ExportColours colours = ColoursWithFrame(frame);
    ReadSvg(SvgDocument(drawing, colours), drawing);
    ReadDxf(DxfDocument(drawing), drawing);
    try {
        ReadPdf(PdfDocument(drawing, colours, QString::fromStdString(title)));
    } catch (const std::runtime_error&) {
        // Refused in words: a page larger than PDF allows.
    }
    return 0;
}

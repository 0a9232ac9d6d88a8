/*
 * Turns an export drawing into an SVG document in memory, with lengths written as millimetre text.
 * Inside the page element come the three line layers and, when the drawing has an address, a
 * filled group for it. Each group sets colour and stroke for its paths, so a path holds little
 * more than its points. One QXmlStreamWriter passes through the helpers, and each closes the group
 * it opens.
 */
#include "render/SvgExport.h"

#include <QString>
#include <QXmlStreamWriter>

#include <array>

namespace {

const QString kSvg = QStringLiteral("http://www.w3.org/2000/svg");
const QString kInkscape = QStringLiteral("http://www.inkscape.org/namespaces/inkscape");

QString Mm(std::int64_t units) { return QString::fromStdString(MillimetreText(units)); }

// Each channel is padded to two hex digits: red 255, green 0, blue 10 gives #ff000a.
QString Colour(Rgb colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red, 2, 16, QLatin1Char('0'))
        .arg(colour.green, 2, 16, QLatin1Char('0'))
        .arg(colour.blue, 2, 16, QLatin1Char('0'));
}

// Only straight segments are written, so curves must already be broken into points. Z joins the
// last point to the first.
QString PathData(const NetPath& path)
{
    QString data;
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        const UnitPoint& p = path.points[i];
        data += (i == 0 ? QStringLiteral("M ") : QStringLiteral(" L ")) + Mm(p.x) +
                QLatin1Char(' ') + Mm(p.y);
    }
    if (path.closed)
        data += QStringLiteral(" Z");
    return data;
}

void WriteLayer(QXmlStreamWriter& xml, const NamedLayer& layer, Rgb colour)
{
    const QString name = QString::fromLatin1(layer.name);
    xml.writeStartElement(kSvg, QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("id"), name);
    xml.writeAttribute(kInkscape, QStringLiteral("groupmode"), QStringLiteral("layer"));
    xml.writeAttribute(kInkscape, QStringLiteral("label"), name);
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke"), Colour(colour));
    xml.writeAttribute(QStringLiteral("stroke-width"), QString::number(kSvgHairline));
    xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("butt"));
    xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("miter"));
    for (const NetPath& path : *layer.paths) {
        xml.writeEmptyElement(kSvg, QStringLiteral("path"));
        xml.writeAttribute(QStringLiteral("d"), PathData(path));
        // Overrides the group's width for this path alone, 0.05 instead of 0.025. The attribute
        // must be written before the next element is begun.
        if (path.heavy)
            xml.writeAttribute(QStringLiteral("stroke-width"), QString::number(2 * kSvgHairline));
    }
    xml.writeEndElement();
}

// The glyphs' outlines as one filled path, as the glyphs are filled.
void WriteAddressLayer(QXmlStreamWriter& xml, const std::vector<NetPath>& outlines)
{
    const QString name = QString::fromLatin1(kAddressLayerName);
    xml.writeStartElement(kSvg, QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("id"), name);
    xml.writeAttribute(kInkscape, QStringLiteral("groupmode"), QStringLiteral("layer"));
    xml.writeAttribute(kInkscape, QStringLiteral("label"), name);
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#000000"));
    // Under this rule a contour wound against the one around it leaves a hole, while overlapping
    // contours wound the same way stay filled.
    xml.writeAttribute(QStringLiteral("fill-rule"), QStringLiteral("nonzero"));
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
    QString data;
    for (const NetPath& path : outlines)
        data += (data.isEmpty() ? QString() : QStringLiteral(" ")) + PathData(path);
    xml.writeEmptyElement(kSvg, QStringLiteral("path"));
    xml.writeAttribute(QStringLiteral("d"), data);
    xml.writeEndElement();
}

}  // namespace

QByteArray SvgDocument(const ExportDrawing& drawing, const ExportColours& colours)
{
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Declared before the svg element is started, so that both namespaces land on it and the
    // groups can use the inkscape prefix.
    xml.writeDefaultNamespace(kSvg);
    xml.writeNamespace(kInkscape, QStringLiteral("inkscape"));
    xml.writeStartElement(kSvg, QStringLiteral("svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("width"), Mm(drawing.pageWidth) + QStringLiteral("mm"));
    xml.writeAttribute(QStringLiteral("height"), Mm(drawing.pageHeight) + QStringLiteral("mm"));
    // The page size again without a unit, which makes one user unit one millimetre, so coordinates
    // and stroke widths need no scaling.
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(Mm(drawing.pageWidth), Mm(drawing.pageHeight)));
    // Colours are matched by index, so the order here must stay cut, fold, frame.
    const std::array<NamedLayer, 3> layers = NamedLayers(drawing.layers);
    WriteLayer(xml, layers[0], colours.cut);
    WriteLayer(xml, layers[1], colours.fold);
    WriteLayer(xml, layers[2], colours.frame);
    if (!drawing.address.empty())
        WriteAddressLayer(xml, drawing.address);
    xml.writeEndElement();
    xml.writeEndDocument();
    return document;
}

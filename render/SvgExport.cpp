#include "render/SvgExport.h"

#include <QString>
#include <QXmlStreamWriter>

#include <vector>

namespace {

const QString kSvg = QStringLiteral("http://www.w3.org/2000/svg");
const QString kInkscape = QStringLiteral("http://www.inkscape.org/namespaces/inkscape");

QString Mm(std::int64_t units) { return QString::fromStdString(MillimetreText(units)); }

QString Colour(Rgb colour)
{
    return QStringLiteral("#%1%2%3")
        .arg(colour.red, 2, 16, QLatin1Char('0'))
        .arg(colour.green, 2, 16, QLatin1Char('0'))
        .arg(colour.blue, 2, 16, QLatin1Char('0'));
}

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

void WriteLayer(QXmlStreamWriter& xml, const QString& id, const QString& label, Rgb colour,
                const std::vector<NetPath>& paths)
{
    xml.writeStartElement(kSvg, QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(kInkscape, QStringLiteral("groupmode"), QStringLiteral("layer"));
    xml.writeAttribute(kInkscape, QStringLiteral("label"), label);
    xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml.writeAttribute(QStringLiteral("stroke"), Colour(colour));
    xml.writeAttribute(QStringLiteral("stroke-width"), QString::number(kSvgHairline));
    xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("butt"));
    xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("miter"));
    for (const NetPath& path : paths) {
        xml.writeEmptyElement(kSvg, QStringLiteral("path"));
        xml.writeAttribute(QStringLiteral("d"), PathData(path));
        if (path.heavy)
            xml.writeAttribute(QStringLiteral("stroke-width"), QString::number(2 * kSvgHairline));
    }
    xml.writeEndElement();
}

}  // namespace

QByteArray SvgDocument(const ExportDrawing& drawing, const ExportColours& colours)
{
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(kSvg);
    xml.writeNamespace(kInkscape, QStringLiteral("inkscape"));
    xml.writeStartElement(kSvg, QStringLiteral("svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("width"), Mm(drawing.pageWidth) + QStringLiteral("mm"));
    xml.writeAttribute(QStringLiteral("height"), Mm(drawing.pageHeight) + QStringLiteral("mm"));
    xml.writeAttribute(QStringLiteral("viewBox"),
                       QStringLiteral("0 0 %1 %2").arg(Mm(drawing.pageWidth), Mm(drawing.pageHeight)));
    WriteLayer(xml, QStringLiteral("cut"), QStringLiteral("cut"), colours.cut, drawing.layers.cut);
    WriteLayer(xml, QStringLiteral("fold"), QStringLiteral("fold"), colours.fold,
               drawing.layers.fold);
    WriteLayer(xml, QStringLiteral("postal-code-frame"), QStringLiteral("postal-code frame"),
               colours.frame, drawing.layers.frame);
    xml.writeEndElement();
    xml.writeEndDocument();
    return document;
}

/*
 * Builds a DXF document as one string of group code and value pairs, in the order the format
 * wants: header, tables, entities. DxfWriter only appends, so the order of the calls is the order
 * of the file. Coordinates stay in page units with y downwards until Point turns them over and
 * writes millimetres.
 */
#include "render/DxfExport.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// AutoCAD colour indexes: white/black, blue, red.
constexpr int kCutColour = 7;
constexpr int kFoldColour = 5;
constexpr int kFrameColour = 1;

class DxfWriter {
public:
    explicit DxfWriter(std::int64_t pageHeight) : pageHeight_(pageHeight) {}

    void Pair(int code, const std::string& value)
    {
        text_ += std::to_string(code) + "\r\n" + value + "\r\n";
    }
    void Pair(int code, std::int64_t value) { Pair(code, std::to_string(value)); }
    void Mm(int code, std::int64_t units) { Pair(code, MillimetreText(units)); }
    // The codes for x, y and z lie ten apart: 10 gives 10, 20, 30 and 11 gives 11, 21, 31. On a
    // page 1000 units high, a y of 200 is written as 800 units.
    void Point(int code, UnitPoint p)
    {
        Mm(code, p.x);
        Mm(code + 10, pageHeight_ - p.y);
        Mm(code + 20, 0);
    }
    void Layer(const std::string& name, int colour)
    {
        Pair(0, "LAYER");
        Pair(2, name);
        Pair(70, 0);
        Pair(62, colour);
        Pair(6, "CONTINUOUS");
    }
    void Path(const std::string& layer, const NetPath& path)
    {
        // Only an open pair of points is a LINE; a closed one needs the polyline's flag.
        if (path.points.size() == 2 && !path.closed) {
            Pair(0, "LINE");
            Pair(8, layer);
            Point(10, path.points[0]);
            Point(11, path.points[1]);
            return;
        }
        Pair(0, "POLYLINE");
        Pair(8, layer);
        Pair(66, 1);
        // A POLYLINE's own point is a dummy that must be zero; passing the page height as y makes
        // Point's flip give 0.
        Point(10, {0, pageHeight_});
        Pair(70, path.closed ? 1 : 0);
        for (const UnitPoint& p : path.points) {
            Pair(0, "VERTEX");
            Pair(8, layer);
            Point(10, p);
        }
        Pair(0, "SEQEND");
        Pair(8, layer);
    }
    QByteArray Text() const { return QByteArray::fromStdString(text_); }

private:
    std::int64_t pageHeight_;
    std::string text_;
};

}  // namespace

QByteArray DxfDocument(const ExportDrawing& drawing)
{
    const std::array<NamedLayer, 3> named = NamedLayers(drawing.layers);

    // The drawing's extent, which an offset may move past the page.
    UnitPoint low{0, 0};
    UnitPoint high{drawing.pageWidth, drawing.pageHeight};
    for (const auto& [name, paths] : named) {
        for (const NetPath& path : *paths) {
            for (const UnitPoint& p : path.points) {
                low = {std::min(low.x, p.x), std::min(low.y, p.y)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y)};
            }
        }
    }

    DxfWriter dxf(drawing.pageHeight);
    dxf.Pair(0, "SECTION");
    dxf.Pair(2, "HEADER");
    dxf.Pair(9, "$ACADVER");
    dxf.Pair(1, "AC1009");
    dxf.Pair(9, "$INSUNITS");
    dxf.Pair(70, 4);   // millimetres
    dxf.Pair(9, "$MEASUREMENT");
    dxf.Pair(70, 1);   // metric
    dxf.Pair(9, "$EXTMIN");
    // low and high still count y downwards, so the lower left corner takes high.y: with nothing
    // below the page it comes out as 0.
    dxf.Point(10, {low.x, high.y});
    dxf.Pair(9, "$EXTMAX");
    dxf.Point(10, {high.x, low.y});
    dxf.Pair(9, "$LIMMIN");
    // Limits are flat points without a z, hence Mm and not Point.
    dxf.Mm(10, 0);
    dxf.Mm(20, 0);
    dxf.Pair(9, "$LIMMAX");
    dxf.Mm(10, drawing.pageWidth);
    dxf.Mm(20, drawing.pageHeight);
    dxf.Pair(0, "ENDSEC");

    dxf.Pair(0, "SECTION");
    dxf.Pair(2, "TABLES");
    dxf.Pair(0, "TABLE");
    dxf.Pair(2, "LTYPE");
    dxf.Pair(70, 1);
    dxf.Pair(0, "LTYPE");
    dxf.Pair(2, "CONTINUOUS");
    dxf.Pair(70, 0);
    dxf.Pair(3, "Solid line");
    dxf.Pair(72, 65);
    dxf.Pair(73, 0);
    dxf.Pair(40, "0.0");
    dxf.Pair(0, "ENDTAB");
    dxf.Pair(0, "TABLE");
    dxf.Pair(2, "LAYER");
    // Only flattened outlines count here: glyphs still in drawing.glyphs are not drawn, so the
    // caller turns them into outlines first.
    const bool address = !drawing.address.empty();
    // The number of layers that follow: 0, the three net layers and, with an address, its own.
    dxf.Pair(70, address ? 5 : 4);
    dxf.Layer("0", kCutColour);   // every DXF has it; nothing is drawn on it
    dxf.Layer(named[0].name, kCutColour);
    dxf.Layer(named[1].name, kFoldColour);
    dxf.Layer(named[2].name, kFrameColour);
    if (address)
        dxf.Layer(kAddressLayerName, kCutColour);
    dxf.Pair(0, "ENDTAB");
    dxf.Pair(0, "ENDSEC");

    dxf.Pair(0, "SECTION");
    dxf.Pair(2, "ENTITIES");
    for (const auto& [name, paths] : named) {
        for (const NetPath& path : *paths)
            dxf.Path(name, path);
    }
    // R12 fills nothing: the glyphs stand as their closed outlines.
    for (const NetPath& path : drawing.address)
        dxf.Path(kAddressLayerName, path);
    dxf.Pair(0, "ENDSEC");
    dxf.Pair(0, "EOF");
    return dxf.Text();
}

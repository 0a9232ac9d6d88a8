#include "render/PdfExport.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/UserText.h"

namespace {

// numerator / denominator, both positive or zero and far inside int64 here,
// with `decimals` places at most, rounded half up, trailing zeros dropped.
std::string Decimal(std::int64_t numerator, std::int64_t denominator, int decimals)
{
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const std::int64_t scaled = (numerator * scale * 2 + denominator) / (2 * denominator);
    std::string text = std::to_string(scaled / scale);
    std::string fraction = std::to_string(scaled % scale);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

constexpr std::int64_t kUnitsPerInch = 254 * kUnitsPerMm / 10;

// Points for a length in units, to a ten-thousandth: 72 points an inch.
std::string Points(std::int64_t units) { return Decimal(units * 72, kUnitsPerInch, 4); }

std::string Mm(std::int64_t units) { return MillimetreText(units); }

std::string Colour(Rgb colour)
{
    return Decimal(colour.red, 255, 4) + " " + Decimal(colour.green, 255, 4) + " " +
           Decimal(colour.blue, 255, 4) + " RG\n";
}

// A text string as PDF keeps any characters: UTF-16BE with its byte order mark.
std::string TextString(const QString& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out = "<FEFF";
    for (const char16_t unit : text.toStdU16String()) {
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(unit >> shift) & 0xF];
    }
    return out + ">";
}

// One layer's paths in millimetres, marked as the optional content `tag`.
std::string LayerContent(const std::string& tag, Rgb colour, const std::vector<NetPath>& paths)
{
    std::string out = "/OC /" + tag + " BDC\n" + Colour(colour) + Mm(kPdfLineWidth) + " w\n";
    bool heavy = false;
    for (const NetPath& path : paths) {
        if (path.heavy != heavy) {
            heavy = path.heavy;
            out += Mm(heavy ? 2 * kPdfLineWidth : kPdfLineWidth) + " w\n";
        }
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            const UnitPoint& p = path.points[i];
            out += Mm(p.x) + " " + Mm(p.y) + (i == 0 ? " m\n" : " l\n");
        }
        out += path.closed ? "h S\n" : "S\n";
    }
    return out + "EMC\n";
}

// The glyphs' outlines filled black (nonzero winding, as glyphs are filled).
std::string AddressContent(const std::string& tag, const std::vector<NetPath>& outlines)
{
    std::string out = "/OC /" + tag + " BDC\n0 g\n";
    for (const NetPath& path : outlines) {
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            const UnitPoint& p = path.points[i];
            out += Mm(p.x) + " " + Mm(p.y) + (i == 0 ? " m\n" : " l\n");
        }
        out += "h\n";
    }
    return out + "f\nEMC\n";
}

// The objects of the file in order, numbered from 1, then the cross-reference
// table that says where each one starts.
class PdfFile {
public:
    void Add(const std::string& body) { objects_.push_back(body); }

    QByteArray Bytes(int root, int info) const
    {
        // The binary comment tells transfer programs that the file is not text.
        std::string out = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
        std::vector<std::size_t> offsets;
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            offsets.push_back(out.size());
            out += std::to_string(i + 1) + " 0 obj\n" + objects_[i] + "\nendobj\n";
        }
        const std::size_t xref = out.size();
        out += "xref\n0 " + std::to_string(objects_.size() + 1) + "\n0000000000 65535 f \n";
        for (const std::size_t offset : offsets) {
            std::string number = std::to_string(offset);
            out += std::string(10 - number.size(), '0') + number + " 00000 n \n";
        }
        out += "trailer\n<< /Size " + std::to_string(objects_.size() + 1) + " /Root " +
               std::to_string(root) + " 0 R /Info " + std::to_string(info) +
               " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
        return QByteArray::fromStdString(out);
    }

private:
    std::vector<std::string> objects_;
};

std::string Ref(int object) { return std::to_string(object) + " 0 R"; }

}  // namespace

QByteArray PdfDocument(const ExportDrawing& drawing, const ExportColours& colours,
                       const QString& title)
{
    // 14400 points are exactly 5080 mm.
    constexpr std::int64_t kLargest = kPdfLargestPage * kUnitsPerInch / 72;
    if (drawing.pageWidth < 1 || drawing.pageHeight < 1 || drawing.pageWidth > kLargest ||
        drawing.pageHeight > kLargest)
        throw UserTextError(UserText{
            FOLDWISE_TEXT("PdfExport", "PDF のページは一辺 5080mm までです。この展開図は大きすぎます。"), {}});

    const std::array<NamedLayer, 3> layers = NamedLayers(drawing.layers);
    const Rgb colour[] = {colours.cut, colours.fold, colours.frame};
    const int groupCount = drawing.address.empty() ? 3 : 4;

    // Objects: 1 catalogue, 2 page tree, 3 page, 4 contents, 5 information,
    // then one optional content group per layer.
    constexpr int kFirstGroup = 6;
    std::string groups;
    std::string properties;
    for (int i = 0; i < groupCount; ++i) {
        groups += (i > 0 ? " " : "") + Ref(kFirstGroup + i);
        properties += "/L" + std::to_string(i) + " " + Ref(kFirstGroup + i) + " ";
    }

    // Millimetres, y downwards from the page's top-left corner, as the
    // drawing has them: 72 / 25.4 points a millimetre.
    const std::string width = Points(drawing.pageWidth);
    const std::string height = Points(drawing.pageHeight);
    std::string content = "2.834645669291 0 0 -2.834645669291 0 " + height +
                          " cm\n0 J 0 j\n";
    for (int i = 0; i < 3; ++i)
        content += LayerContent("L" + std::to_string(i), colour[i], *layers[i].paths);
    if (!drawing.address.empty())
        content += AddressContent("L3", drawing.address);

    PdfFile file;
    file.Add("<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [" + groups +
             "] /D << /Order [" + groups + "] /ON [" + groups + "] >> >> >>");
    file.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    file.Add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + width + " " + height +
             "] /Resources << /Properties << " + properties + ">> >> /Contents 4 0 R >>");
    file.Add("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
             "endstream");
    file.Add("<< /Title " + TextString(title) + " /Creator (Foldwise) /Producer (Foldwise) >>");
    for (const NamedLayer& layer : layers)
        file.Add("<< /Type /OCG /Name (" + std::string(layer.name) + ") >>");
    if (!drawing.address.empty())
        file.Add("<< /Type /OCG /Name (" + std::string(kAddressLayerName) + ") >>");
    return file.Bytes(1, 5);
}

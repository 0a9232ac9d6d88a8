#include "render/PdfExport.h"

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/UserText.h"
#include "platform/PdfGlyphs.h"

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

// The name a glyph's form goes by in a page's resources.
std::string GlyphName(const GlyphShape& shape) { return "/G" + std::to_string(shape.id); }

// The glyphs' outlines filled black (nonzero winding, as glyphs are filled):
// flattened outlines as paths, placed glyphs each as its form drawn through
// the glyph's own matrix, in millimetres.
std::string AddressContent(const std::string& tag, const std::vector<NetPath>& outlines,
                           const std::vector<PlacedGlyph>& glyphs)
{
    std::string out = "/OC /" + tag + " BDC\n0 g\n";
    for (const NetPath& path : outlines) {
        for (std::size_t i = 0; i < path.points.size(); ++i) {
            const UnitPoint& p = path.points[i];
            out += Mm(p.x) + " " + Mm(p.y) + (i == 0 ? " m\n" : " l\n");
        }
        out += "h\n";
    }
    if (!outlines.empty())
        out += "f\n";
    constexpr double kMm = kUnitsPerMm;
    for (const PlacedGlyph& glyph : glyphs) {
        out += "q " + PdfReal(glyph.xx / kMm, 9) + " " + PdfReal(glyph.xy / kMm, 9) + " " + PdfReal(glyph.yx / kMm, 9) +
               " " + PdfReal(glyph.yy / kMm, 9) + " " + PdfReal(glyph.dx / kMm, 4) + " " + PdfReal(glyph.dy / kMm, 4) +
               " cm " + GlyphName(*glyph.shape) + " Do Q\n";
    }
    return out + "EMC\n";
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

// 14400 points are exactly 5080 mm.
void CheckPageSize(const ExportDrawing& drawing)
{
    constexpr std::int64_t kLargest = kPdfLargestPage * kUnitsPerInch / 72;
    if (drawing.pageWidth < 1 || drawing.pageHeight < 1 || drawing.pageWidth > kLargest ||
        drawing.pageHeight > kLargest)
        throw UserTextError(UserText{
            FOLDWISE_TEXT("PdfExport", "PDF のページは一辺 5080mm までです。この展開図は大きすぎます。"), {}});
}

// A page's drawing: millimetres, y downwards from the page's top-left
// corner, as the drawing has them (72 / 25.4 points a millimetre); each
// layer marked as the optional content L0, L1, ...
std::string PageContent(const ExportDrawing& drawing, const ExportColours& colours)
{
    const std::array<NamedLayer, 3> layers = NamedLayers(drawing.layers);
    const Rgb colour[] = {colours.cut, colours.fold, colours.frame};
    std::string content = "2.834645669291 0 0 -2.834645669291 0 " + Points(drawing.pageHeight) +
                          " cm\n0 J 0 j\n";
    for (int i = 0; i < 3; ++i)
        content += LayerContent("L" + std::to_string(i), colour[i], *layers[i].paths);
    if (drawing.HasAddress())
        content += AddressContent("L3", drawing.address, drawing.glyphs);
    return content;
}

// `forms`: the resources' /XObject entry, or nothing when the page places
// no glyph.
std::string PageObject(const ExportDrawing& drawing, const std::string& properties, int contents,
                       const std::string& forms = {})
{
    return "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Points(drawing.pageWidth) + " " +
           Points(drawing.pageHeight) + "] /Resources << /Properties << " + properties + ">> " +
           (forms.empty() ? "" : "/XObject " + forms + " ") + ">> /Contents " + Ref(contents) + " >>";
}

std::string StreamObject(const std::string& content)
{
    return "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream";
}

std::string InformationObject(const QString& title)
{
    return "<< /Title " + TextString(title) + " /Creator (Foldwise) /Producer (Foldwise) >>";
}

}  // namespace

QByteArray PdfDocument(const ExportDrawing& drawing, const ExportColours& colours,
                       const QString& title)
{
    CheckPageSize(drawing);
    const std::array<NamedLayer, 3> layers = NamedLayers(drawing.layers);
    const int groupCount = drawing.HasAddress() ? 4 : 3;

    // Objects: 1 catalogue, 2 page tree, 3 page, 4 contents, 5 information,
    // then one optional content group per layer, then each glyph's form.
    constexpr int kFirstGroup = 6;
    std::string groups;
    std::string properties;
    for (int i = 0; i < groupCount; ++i) {
        groups += (i > 0 ? " " : "") + Ref(kFirstGroup + i);
        properties += "/L" + std::to_string(i) + " " + Ref(kFirstGroup + i) + " ";
    }
    std::map<std::uint32_t, const GlyphShape*> shapes;
    for (const PlacedGlyph& glyph : drawing.glyphs)
        shapes.emplace(glyph.shape->id, glyph.shape.get());
    std::string forms;
    int form = kFirstGroup + groupCount;
    for (const auto& [id, shape] : shapes)
        forms += GlyphName(*shape) + " " + Ref(form++) + " ";

    PdfFile file;
    file.Add("<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [" + groups +
             "] /D << /Order [" + groups + "] /ON [" + groups + "] >> >> >>");
    file.Add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    file.Add(PageObject(drawing, properties, 4, forms.empty() ? "" : "<< " + forms + ">>"));
    file.Add(StreamObject(PageContent(drawing, colours)));
    file.Add(InformationObject(title));
    for (const NamedLayer& layer : layers)
        file.Add("<< /Type /OCG /Name (" + std::string(layer.name) + ") >>");
    if (drawing.HasAddress())
        file.Add("<< /Type /OCG /Name (" + std::string(kAddressLayerName) + ") >>");
    for (const auto& [id, shape] : shapes)
        file.Add(GlyphFormObject(*shape));
    return file.Bytes(1, 5);
}

// Objects: 1 catalogue and 2 page tree (written last, once the pages are
// known), 3 information, the layers' groups (the address's among them, as
// every page of a list has one), the dictionary of the glyphs' forms that
// every page shares (written last, once every glyph is known), then each
// page with its contents, after the form of each glyph it is the first to
// place.
namespace {
constexpr int kPagesFirstGroup = 4;
constexpr int kPagesForms = kPagesFirstGroup + 4;
}

PdfPageWriter::PdfPageWriter(OutputWriter write, const ExportColours& colours, const QString& title)
    : write_(std::move(write)), colours_(colours), offsets_(kPagesFirstGroup, 0)
{
    // The binary comment tells transfer programs that the file is not text.
    Put("%PDF-1.5\n%\xE2\xE3\xCF\xD3\n");
    Object(3, InformationObject(title));
    const ExportDrawing none;
    int group = kPagesFirstGroup;
    std::vector<const char*> names;
    for (const NamedLayer& layer : NamedLayers(none.layers))
        names.push_back(layer.name);
    names.push_back(kAddressLayerName);
    for (const char* name : names) {
        properties_ += "/L" + std::to_string(group - kPagesFirstGroup) + " " + Ref(group) + " ";
        Object(group++, "<< /Type /OCG /Name (" + std::string(name) + ") >>");
    }
    offsets_.resize(kPagesForms + 1, 0);
}

void PdfPageWriter::AddPage(const ExportDrawing& drawing)
{
    CheckPageSize(drawing);
    for (const PlacedGlyph& glyph : drawing.glyphs) {
        const auto [found, added] = forms_.try_emplace(glyph.shape->id, static_cast<int>(offsets_.size()));
        if (added)
            Object(found->second, GlyphFormObject(*glyph.shape));
    }
    const int page = static_cast<int>(offsets_.size());
    pages_ += (pages_.empty() ? "" : " ") + Ref(page);
    ++pageCount_;
    Object(page, PageObject(drawing, properties_, page + 1, Ref(kPagesForms)));
    Object(page + 1, StreamObject(PageContent(drawing, colours_)));
}

void PdfPageWriter::Finish()
{
    std::string groups;
    for (int group = kPagesFirstGroup; group < kPagesFirstGroup + 4; ++group)
        groups += (group > kPagesFirstGroup ? " " : "") + Ref(group);
    std::string forms;
    for (const auto& [id, object] : forms_)
        forms += "/G" + std::to_string(id) + " " + Ref(object) + " ";
    Object(kPagesForms, "<< " + forms + ">>");
    Object(2, "<< /Type /Pages /Kids [" + pages_ + "] /Count " + std::to_string(pageCount_) + " >>");
    Object(1, "<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [" + groups +
                  "] /D << /Order [" + groups + "] /ON [" + groups + "] >> >> >>");
    const std::size_t xref = written_;
    std::string table = "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
    for (std::size_t i = 1; i < offsets_.size(); ++i) {
        const std::string number = std::to_string(offsets_[i]);
        table += std::string(10 - number.size(), '0') + number + " 00000 n \n";
    }
    table += "trailer\n<< /Size " + std::to_string(offsets_.size()) +
             " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    Put(table);
}

void PdfPageWriter::Object(int number, const std::string& body)
{
    if (static_cast<std::size_t>(number) >= offsets_.size())
        offsets_.resize(static_cast<std::size_t>(number) + 1, 0);
    offsets_[static_cast<std::size_t>(number)] = written_;
    Put(std::to_string(number) + " 0 obj\n" + body + "\nendobj\n");
}

void PdfPageWriter::Put(const std::string& bytes)
{
    write_(bytes);
    written_ += bytes.size();
}

/*
 * Places a drawn net on a page and keeps the text rules that go with exporting it.
 * MakeExportDrawing draws the net from (0, 0), measures it, settles the page size and then moves
 * paths and glyphs by the same margin and offset, so the address keeps its place on the net.
 * Lengths stay whole units until text is needed: MarginFromText reads them in and MillimetreText
 * writes them out.
 */
#include "model/ExportDrawing.h"

#include <algorithm>

static_assert(kUnitsPerMm == 1000, "MillimetreText writes three decimals");

namespace {

void Move(NetPath& path, std::int64_t dx, std::int64_t dy)
{
    for (UnitPoint& p : path.points) {
        p.x += dx;
        p.y += dy;
    }
}

}  // namespace

ExportDrawing MakeExportDrawing(const ExportOptions& options)
{
    ExportDrawing drawing;
    drawing.layers =
        DrawNetLayers(options.width, options.height, options.layout, options.frame, options.fold);

    // The net's extent as drawn: it starts at its point (0, 0).
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    // Measured before anything moves. The address has no say in the page size, so text reaching
    // past the net does not widen the page.
    for (const auto* layer : {&drawing.layers.cut, &drawing.layers.fold, &drawing.layers.frame}) {
        for (const NetPath& path : *layer) {
            for (const UnitPoint& p : path.points) {
                right = std::max(right, p.x);
                bottom = std::max(bottom, p.y);
            }
        }
    }

    // Whole millimetres of an int32 stay far inside int64 as units.
    const std::int64_t dx = options.offset ? options.offsetX * kUnitsPerMm : 0;
    const std::int64_t dy = options.offset ? options.offsetY * kUnitsPerMm : 0;
    drawing.sheet = options.paper.has_value();
    const std::int64_t margin = drawing.sheet ? 0 : options.margin;
    if (options.paper) {
        drawing.pageWidth = options.paper->Width * kUnitsPerMm;
        drawing.pageHeight = options.paper->Height * kUnitsPerMm;
    } else {
        // With a 5 mm margin, an offset of 3 mm adds 3000 units to the width and starts the net at
        // 8000; an offset of -3 mm adds nothing and starts it at 2000.
        drawing.pageWidth = right + 2 * margin + std::max<std::int64_t>(dx, 0);
        drawing.pageHeight = bottom + 2 * margin + std::max<std::int64_t>(dy, 0);
    }
    drawing.address = options.address;
    for (auto* layer :
         {&drawing.layers.cut, &drawing.layers.fold, &drawing.layers.frame, &drawing.address}) {
        for (NetPath& path : *layer)
            Move(path, margin + dx, margin + dy);
    }
    drawing.glyphs = options.glyphs;
    for (PlacedGlyph& glyph : drawing.glyphs) {
        glyph.dx += static_cast<double>(margin + dx);
        glyph.dy += static_cast<double>(margin + dy);
    }
    return drawing;
}

std::optional<std::int64_t> MarginFromText(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // An empty part passes the digits test, hence the separate checks: "5." and ".5" are refused.
    // A second point ends up in the fraction and fails there.
    if (whole.empty() || whole.size() > 3 || !digits(whole) || fraction.size() > 3 ||
        !digits(fraction) || (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    std::int64_t units = 0;
    for (char c : whole)
        units = units * 10 + (c - '0');
    units *= kUnitsPerMm;
    // For "2.5" the whole part gives 2000, place falls to 100 and the 5 adds 500: 2500 units.
    std::int64_t place = kUnitsPerMm;
    for (char c : fraction) {
        place /= 10;
        units += (c - '0') * place;
    }
    if (units > kLargestMargin)
        return std::nullopt;
    return units;
}

std::array<NamedLayer, 3> NamedLayers(const NetLayers& layers)
{
    // The paths point into the caller's layers, which must outlive the result.
    return {{{kCutLayerName, &layers.cut},
             {kFoldLayerName, &layers.fold},
             {kFrameLayerName, &layers.frame}}};
}

std::string ProposedFileName(std::string_view kindName)
{
    std::string name(kindName);
    for (char& c : name) {
        // Where char is signed, the bytes of a Japanese name are negative and would pass for
        // control characters; unsigned they are 0x80 or more and stay.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || byte < 0x20 || byte == 0x7F)
            c = '_';
    }
    return name + ".svg";
}

std::optional<ExportFormat> FormatForFileName(std::string_view fileName)
{
    // The folder is cut off first, so that the dot in "a.b/net" is not taken for an extension. A
    // name like ".svg" has its dot at 0 and gets no format.
    const std::size_t slash = fileName.find_last_of('/');
    const std::string_view base =
        slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0)
        return std::nullopt;
    std::string extension(base.substr(dot + 1));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    if (extension == "svg")
        return ExportFormat::Svg;
    if (extension == "pdf")
        return ExportFormat::Pdf;
    if (extension == "dxf")
        return ExportFormat::Dxf;
    return std::nullopt;
}

std::string MillimetreText(std::int64_t units)
{
    const bool negative = units < 0;
    // Unsigned, so that the most negative value has a magnitude too.
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(units)
                                             : static_cast<std::uint64_t>(units);
    const auto perMm = static_cast<std::uint64_t>(kUnitsPerMm);
    std::string text = (negative ? "-" : "") + std::to_string(magnitude / perMm);
    std::string fraction = std::to_string(magnitude % perMm);
    // 12050 leaves "50", padded to "050" and trimmed to "05": "12.05". A zero remainder is
    // skipped, since trimming it would leave a bare point.
    if (fraction != "0") {
        fraction.insert(0, 3 - fraction.size(), '0');
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text;
}

ExportColours ColoursWithFrame(Rgb frame)
{
    ExportColours colours;
    // The comparison is with the defaults: a black or pure blue frame is left at red.
    if (frame != colours.cut && frame != colours.fold)
        colours.frame = frame;
    return colours;
}

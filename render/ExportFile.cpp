/*
 * Picks the format from the file name, builds the document in memory and hands the bytes to the
 * output layer. PDF gets the drawing with its placed glyphs, while SVG and DXF get a copy in which
 * Flattened has turned them into outlines. Runtime errors from building and EOutputFile from
 * writing both leave as EExport.
 */
#include "render/ExportFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <optional>
#include <string_view>

#include "platform/OutputFile.h"
#include "platform/UserTexts.h"
#include "render/AddressRenderer.h"
#include "render/DxfExport.h"
#include "render/PdfExport.h"
#include "render/SvgExport.h"

// The macro only marks the text for translation; the lookup comes later, with the same context
// "Warnings" in the UserText.
const char* const kUnknownFileType = QT_TRANSLATE_NOOP(
    "Warnings", "ファイルの種類が分かりません。名前の終わりを .svg、.pdf、.dxf のどれかにして下さい。");

namespace {

// SVG and DXF take the glyphs as flattened outlines.
ExportDrawing Flattened(const ExportDrawing& drawing)
{
    if (drawing.glyphs.empty())
        return drawing;
    ExportDrawing flat = drawing;
    std::vector<NetPath> outlines = FlattenedGlyphs(flat.glyphs);
    flat.address.insert(flat.address.end(), outlines.begin(), outlines.end());
    // The glyphs now stand among the outlines; keeping them here too would describe them twice.
    flat.glyphs.clear();
    return flat;
}

QByteArray Document(ExportFormat format, const ExportDrawing& drawing,
                    const ExportColours& colours, const std::string& title)
{
    switch (format) {
    case ExportFormat::Svg:
        return SvgDocument(Flattened(drawing), colours);
    case ExportFormat::Dxf:
        return DxfDocument(Flattened(drawing));
    case ExportFormat::Pdf:
        break;
    }
    return PdfDocument(drawing, colours, QString::fromStdString(title));
}

}  // namespace

void WriteExportFile(const std::string& fileName, const ExportDrawing& drawing,
                     const ExportColours& colours, const std::string& title)
{
    const std::optional<ExportFormat> format = FormatForFileName(fileName);
    if (!format)
        throw EExport(UserText{"Warnings", kUnknownFileType, {}});

    // The whole document first, in memory; the file's place then takes it
    // whole or not at all.
    QByteArray bytes;
    try {
        // Nothing has touched the file yet, so a failure here leaves an existing one as it was.
        bytes = Document(*format, drawing, colours, title);
    } catch (const std::runtime_error& error) {
        throw EExport(QCoreApplication::translate("ExportFile", "ファイル「%1」に書き出せません。\n%2")
                          .arg(QString::fromStdString(fileName), ErrorText(error))
                          .toStdString());
    }
    try {
        WriteOutputFile(fileName, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const EOutputFile& error) {
        throw EExport(ErrorText(error).toStdString());
    }
}

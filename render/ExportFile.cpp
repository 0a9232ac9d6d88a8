#include "render/ExportFile.h"

#include <QSaveFile>
#include <QString>

#include <optional>

#include "render/DxfExport.h"
#include "render/PdfExport.h"
#include "render/SvgExport.h"

const char* const kUnknownFileType =
    "ファイルの種類が分かりません。名前の終わりを .svg、.pdf、.dxf のどれかにして下さい。";

namespace {

[[noreturn]] void Fail(const char* what, const QString& fileName, const QString& reason)
{
    throw EExport(QStringLiteral("ファイル「%1」%2。\n%3")
                      .arg(fileName, QString::fromUtf8(what), reason)
                      .toStdString());
}

}  // namespace

void WriteExportFile(const std::string& fileName, const ExportDrawing& drawing,
                     const ExportColours& colours, const std::string& title)
{
    const std::optional<ExportFormat> format = FormatForFileName(fileName);
    if (!format)
        throw EExport(kUnknownFileType);

    const QString name = QString::fromStdString(fileName);
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        Fail("を作れません", name, file.errorString());
    try {
        switch (*format) {
        case ExportFormat::Svg:
            file.write(SvgDocument(drawing, colours));
            break;
        case ExportFormat::Dxf:
            file.write(DxfDocument(drawing));
            break;
        case ExportFormat::Pdf:
            WritePdf(file, drawing, colours, QString::fromStdString(title));
            break;
        }
    } catch (const std::runtime_error& error) {
        file.cancelWriting();
        Fail("に書き出せません", name, QString::fromUtf8(error.what()));
    }
    if (!file.commit())
        Fail("に書き出せません", name, file.errorString());
}

// The address in the export files: its own layer, the glyphs as outlines,
// read back by qpdf, poppler, rsvg-convert and ezdxf.
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExportRun.h"
#include "TempFolder.h"
#include "model/EnvUnit.h"
#include "model/ExportDrawing.h"
#include "render/AddressRenderer.h"
#include "render/ExportFile.h"

namespace {

std::string Write(const TempFolder& folder, const std::string& name, const ExportOptions& options)
{
    const std::string path = (folder.Path() / name).string();
    WriteExportFile(path, MakeExportDrawing(options), ColoursWithFrame({255, 0, 0}), "test");
    return path;
}

void ExpectQpdfCheckPasses(const std::string& file)
{
    const ToolRun check =
        RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), QString::fromStdString(file)});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
}

}  // namespace

namespace {

// The address goes into every format as a layer of its own, its glyphs as
// filled outlines, so that the file needs no font; without one the files
// have no such layer.
TEST(ExportFiles, TheAddressIsALayerOfOutlines)
{
    const TempFolder folder;
    const EnvelopeKind kind = Kind(3);
    AddressData address;
    address.options.print = true;
    address.recipient.postalCode = "1234567";
    address.recipient.name = "山田太郎";
    address.sender.name = "鈴木花子";
    ExportOptions options = Options(kind, Layout::Horizontal, true, FoldStyle::Dashed);
    const std::vector<NetPath> plain = options.address;
    options.address = AddressExportPaths(PlanAddressFor(address, kind, Layout::Horizontal));
    ASSERT_GT(options.address.size(), 20u);

    const std::string pdf = Write(folder, "address.pdf", options);
    const std::string svg = Write(folder, "address.svg", options);
    const std::string dxf = Write(folder, "address.dxf", options);
    ExpectQpdfCheckPasses(pdf);
    const ToolRun fonts = RunTool(QStringLiteral("pdffonts"), {QString::fromStdString(pdf)});
    EXPECT_EQ(fonts.out.count('\n'), 2) << "no fonts: " << fonts.out.toStdString();
    QFile pdfFile(QString::fromStdString(pdf));
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdfFile.readAll().contains("/Name (ADDRESS)"));

    // 254 dpi: 10 pixels a millimetre; each digit inks the middle of its box.
    const QString stem = QString::fromStdString((folder.Path() / "address").string());
    ASSERT_EQ(RunTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), QString::fromStdString(pdf), stem})
                  .exitCode,
              0);
    const QImage image(stem + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    for (const FrameBox& box : PostalCodeFrameBoxes(kind.Width, Layout::Horizontal, 10.0f, 10.0f,
                                                    50, 50)) {
        int ink = 0;
        for (std::int64_t y = box.top + 20; y < box.bottom - 20; ++y)
            for (std::int64_t x = box.left + 15; x < box.right - 15; ++x)
                ink += qGray(image.pixel(static_cast<int>(x), static_cast<int>(y))) < 128;
        EXPECT_GT(ink, 20) << "box at " << box.left;
    }

    QFile svgFile(QString::fromStdString(svg));
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svgText = svgFile.readAll();
    EXPECT_TRUE(svgText.contains("inkscape:label=\"ADDRESS\""));
    EXPECT_FALSE(svgText.contains("<text"));
    EXPECT_EQ(RunTool(QStringLiteral("rsvg-convert"),
                      {QStringLiteral("-o"), stem + QStringLiteral("-svg.png"),
                       QString::fromStdString(svg)})
                  .exitCode,
              0);

    const ToolRun ezdxf = RunTool(QStringLiteral(FOLDWISE_PYTHON),
                                  {QStringLiteral(FOLDWISE_DXF_READER), QString::fromStdString(dxf)});
    ASSERT_EQ(ezdxf.exitCode, 0);
    const QJsonObject file = QJsonDocument::fromJson(ezdxf.out.split('\n').front()).object();
    EXPECT_EQ(file[QStringLiteral("errors")].toInt(), 0);
    EXPECT_TRUE(file[QStringLiteral("layers")].toObject().contains(QStringLiteral("ADDRESS")));

    // Without an address: no such layer in any format.
    options.address = plain;
    for (const char* name : {"plain.pdf", "plain.svg", "plain.dxf"}) {
        QFile written(QString::fromStdString(Write(folder, name, options)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_FALSE(written.readAll().contains("ADDRESS")) << name;
    }
}

}  // namespace

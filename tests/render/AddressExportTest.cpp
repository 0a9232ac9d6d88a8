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

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "ExportRun.h"
#include "TempFolder.h"
#include "model/EnvUnit.h"
#include "model/ExportDrawing.h"
#include "render/AddressRenderer.h"
#include "render/ExportFile.h"

namespace {

// Returns the full path, while Rendered takes the bare name. The format follows from the extension
// of `name`. The test over both layouts writes the same names twice, so it relies on a second
// write replacing the first.
std::string Write(const TempFolder& folder, const std::string& name, const ExportOptions& options)
{
    const std::string path = (folder.Path() / name).string();
    WriteExportFile(path, MakeExportDrawing(options), ColoursWithFrame({255, 0, 0}), "test");
    return path;
}

// An EXPECT and not an ASSERT: a failed check is recorded with qpdf's own output, and the rest of
// the test still runs.
void ExpectQpdfCheckPasses(const std::string& file)
{
    const ToolRun check =
        RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), QString::fromStdString(file)});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
}

// `pdf` is a name inside the folder, as it was given to Write. A failed run gives a null image,
// which callers have to check before they read pixels.
QImage Rendered(const TempFolder& folder, const std::string& pdf)
{
    // The PDF's path serves as input and as the stem of the output: pdftoppm appends .pgm, so
    // "glyphs.pdf" becomes "glyphs.pdf.pgm" and two PDFs in one folder do not overwrite each
    // other's picture.
    const QString stem = QString::fromStdString((folder.Path() / pdf).string());
    const ToolRun run = RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("254"),
                                                             QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                                                             stem, stem});
    return run.exitCode == 0 ? QImage(stem + QStringLiteral(".pgm")) : QImage();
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
    // Kept from before the address is set, so that the end of the test can export the same options
    // without one.
    const std::vector<NetPath> plain = options.address;
    // The plan needs the same kind and layout as the options, or the digits would miss the boxes
    // measured below.
    options.address = AddressExportPaths(PlanAddressFor(address, kind, Layout::Horizontal));
    // The three fields set above hold 15 characters, so the bound of 20 is passed because one
    // character can give several outlines.
    ASSERT_GT(options.address.size(), 20u);

    const std::string pdf = Write(folder, "address.pdf", options);
    const std::string svg = Write(folder, "address.svg", options);
    const std::string dxf = Write(folder, "address.dxf", options);
    ExpectQpdfCheckPasses(pdf);
    const ToolRun fonts = RunTool(QStringLiteral("pdffonts"), {QString::fromStdString(pdf)});
    // pdffonts prints two header lines even when it finds nothing, so two line ends mean an empty
    // list.
    EXPECT_EQ(fonts.out.count('\n'), 2) << "no fonts: " << fonts.out.toStdString();
    QFile pdfFile(QString::fromStdString(pdf));
    ASSERT_TRUE(pdfFile.open(QIODevice::ReadOnly));
    // A search in the raw bytes, which finds the layer's name as long as the writer leaves that
    // dictionary uncompressed.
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
    // The origin of 50 pixels is the page margin of 5 mm at 10 pixels a millimetre; the boxes come
    // out in pixels of the picture.
    for (const FrameBox& box : PostalCodeFrameBoxes(kind.Width, Layout::Horizontal, 10.0f, 10.0f,
                                                    50, 50)) {
        int ink = 0;
        // The scan stays 2 mm inside the top and bottom and 1.5 mm inside the sides to keep clear
        // of the frame: pure red has a qGray of 87, under the limit of 128, and would count as
        // ink.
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
    // One file was passed, so its JSON object is the first line of the output.
    const QJsonObject file = QJsonDocument::fromJson(ezdxf.out.split('\n').front()).object();
    // A missing key reads as 0 as well, so the layer check that follows is what shows that an
    // object was really read.
    EXPECT_EQ(file[QStringLiteral("errors")].toInt(), 0);
    EXPECT_TRUE(file[QStringLiteral("layers")].toObject().contains(QStringLiteral("ADDRESS")));

    // Without an address: no such layer in any format.
    options.address = plain;
    // The bare word is searched in the whole file, so neither the title nor these file names may
    // contain it.
    for (const char* name : {"plain.pdf", "plain.svg", "plain.dxf"}) {
        QFile written(QString::fromStdString(Write(folder, name, options)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_FALSE(written.readAll().contains("ADDRESS")) << name;
    }
}

}  // namespace

namespace {

// Placed once per glyph with its curves (as a list's PDF places them), the
// address is where its flattened outlines are: the same paths when SVG and
// DXF flatten them, the same ink in a PDF, whose text stays outlines.
TEST(ExportFiles, PlacedGlyphsDrawWhatTheFlattenedOutlinesDraw)
{
    const TempFolder folder;
    const EnvelopeKind kind = Kind(3);
    AddressData address;
    address.options.print = true;
    address.recipient.postalCode = "1234567";
    address.recipient.address1 = "東京都千代田区千代田1-1";
    // The space has no outline of its own; both routes have to treat it alike for the path counts
    // to match.
    address.recipient.name = "山田 太郎";
    address.sender.name = "鈴木花子";
    for (const Layout layout : {Layout::Vertical, Layout::Horizontal}) {
        // One plan feeds both routes, so a difference can come only from how they turn it into
        // outlines.
        const AddressDrawing drawing = PlanAddressFor(address, kind, layout);
        const std::vector<NetPath> outlines = AddressExportPaths(drawing);
        const std::vector<PlacedGlyph> glyphs = AddressExportGlyphs(drawing);
        const std::vector<NetPath> flattened = FlattenedGlyphs(glyphs);
        // Fatal, because the loop reads both lists with the same index.
        ASSERT_EQ(flattened.size(), outlines.size());
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            // Left, top, right and bottom of a path. It starts from points[0], so a path must have
            // at least one point.
            const auto box = [](const NetPath& path) {
                std::int64_t box[4] = {path.points[0].x, path.points[0].y, path.points[0].x, path.points[0].y};
                for (const UnitPoint& p : path.points) {
                    box[0] = std::min(box[0], p.x);
                    box[1] = std::min(box[1], p.y);
                    box[2] = std::max(box[2], p.x);
                    box[3] = std::max(box[3], p.y);
                }
                return std::vector<std::int64_t>(box, box + 4);
            };
            // Extents are compared instead of points, which lets the two routes divide a curve
            // differently as long as each outline keeps its place and size within 2 units.
            const std::vector<std::int64_t> expected = box(outlines[i]);
            const std::vector<std::int64_t> got = box(flattened[i]);
            for (std::size_t k = 0; k < 4; ++k)
                EXPECT_NEAR(got[k], expected[k], 2) << "path " << i;
        }
        // The same glyph twice is one shape: 田 in 千代田 and 山田.
        std::set<std::uint32_t> ids;
        for (const PlacedGlyph& glyph : glyphs)
            ids.insert(glyph.shape->id);
        EXPECT_LT(ids.size(), glyphs.size());

        ExportOptions options = Options(kind, layout, true, FoldStyle::Dashed);
        options.address = outlines;
        Write(folder, "outlines.pdf", options);
        // Emptied before the glyphs are set, so that the second PDF gets the address from the
        // glyphs alone.
        options.address.clear();
        options.glyphs = glyphs;
        const std::string placed = Write(folder, "glyphs.pdf", options);
        ExpectQpdfCheckPasses(placed);
        QFile placedFile(QString::fromStdString(placed));
        ASSERT_TRUE(placedFile.open(QIODevice::ReadOnly));
        const QByteArray bytes = placedFile.readAll();
        EXPECT_TRUE(bytes.contains("/Name (ADDRESS)"));
        EXPECT_FALSE(bytes.contains("/Font"));
        // Each distinct shape is stored as one form and placed as often as it occurs; a count
        // equal to the glyphs would mean that shapes were written again.
        EXPECT_EQ(bytes.count("/Subtype /Form"), static_cast<qsizetype>(ids.size()));

        const QImage before = Rendered(folder, "outlines.pdf");
        const QImage after = Rendered(folder, "glyphs.pdf");
        ASSERT_FALSE(before.isNull());
        // The loop reads both pictures at the same coordinates. A null picture has no size, so a
        // failed second rendering stops here too.
        ASSERT_EQ(after.size(), before.size());
        int ink = 0;
        int differing = 0;
        for (int y = 0; y < before.height(); ++y) {
            for (int x = 0; x < before.width(); ++x) {
                const int a = qGray(before.pixel(x, y));
                const int b = qGray(after.pixel(x, y));
                ink += a < 128;
                // More than half the grey range must change, so slightly different shades along
                // smoothed edges do not count.
                differing += std::abs(a - b) > 128;
            }
        }
        // Gives the next limit a meaning: 5001 inked pixels allow fewer than 50 differing ones.
        // The net's lines count as ink too.
        EXPECT_GT(ink, 5000);
        EXPECT_LT(differing, ink / 100) << "of " << ink << " inked pixels";

        // SVG takes the same glyphs flattened.
        options.address = outlines;
        options.glyphs.clear();
        const std::string svgOutlines = Write(folder, "outlines.svg", options);
        options.address.clear();
        options.glyphs = glyphs;
        const std::string svgGlyphs = Write(folder, "glyphs.svg", options);
        QFile a(QString::fromStdString(svgOutlines));
        QFile b(QString::fromStdString(svgGlyphs));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray aText = a.readAll();
        const QByteArray bText = b.readAll();
        EXPECT_TRUE(bText.contains("inkscape:label=\"ADDRESS\""));
        // Each closed outline ends in a Z, so equal counts mean that no outline was lost or left
        // open when the glyphs were flattened.
        EXPECT_EQ(bText.count("Z"), aText.count("Z")) << "closed outlines";
    }
}

}  // namespace

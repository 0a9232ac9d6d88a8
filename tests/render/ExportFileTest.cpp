// Export files read back by readers that are not ours: SVG by QXmlStreamReader
// and rendered by rsvg-convert, DXF by ezdxf, PDF by qpdf (structure, layers,
// strokes) and poppler (page, fonts, pictures, rendering); every line where
// the geometry puts it, within 0.001 mm where the format keeps numbers.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ExportReaders.h"
#include "ExportRun.h"
#include "TempFolder.h"
#include "model/EnvUnit.h"
#include "model/ExportDrawing.h"
#include "platform/OutputFile.h"
#include "render/ExportFile.h"
#include "render/PdfExport.h"

namespace {

// Translates the writer's fold style into the one ExpectedNet takes. Whatever is neither Dashed
// nor Score becomes None, so a new style needs a branch here or its lines would be expected to be
// missing.
ExpectedFold Expected(FoldStyle fold)
{
    return fold == FoldStyle::Dashed  ? ExpectedFold::Dashed
           : fold == FoldStyle::Score ? ExpectedFold::Score
                                      : ExpectedFold::None;
}

// The format follows from the extension of `name`. Only the frame's colour can be chosen, red
// unless a test asks for another; the title is fixed. WriteExportFile reports a failure by
// throwing EExport, which fails the calling test.
std::string Write(const TempFolder& folder, const std::string& name, const ExportOptions& options,
                  Rgb frame = {255, 0, 0})
{
    const std::string path = (folder.Path() / name).string();
    WriteExportFile(path, MakeExportDrawing(options), ColoursWithFrame(frame), "test");
    return path;
}

// DXF's y axis points up from the page's bottom edge.
MmLayers DxfPaths(const QJsonObject& file)
{
    // The upper drawing limit is the page's height, and subtracting from it turns y to run down
    // from the top as in the expected net: on a page 260 mm high, a point at 255 comes out at 5.
    const double pageHeight = file[QStringLiteral("limmax")].toArray()[1].toDouble();
    MmLayers layers;
    for (const QJsonValue& value : file[QStringLiteral("entities")].toArray()) {
        const QJsonObject entity = value.toObject();
        MmPath path;
        path.closed = entity[QStringLiteral("closed")].toBool();
        for (const QJsonValue& point : entity[QStringLiteral("points")].toArray())
            path.points.push_back({point.toArray()[0].toDouble(), pageHeight - point.toArray()[1].toDouble()});
        // An open path of two points has to be a LINE and everything else a POLYLINE, the entity
        // that R12 has for it.
        const QString layer = entity[QStringLiteral("layer")].toString();
        const QString type = entity[QStringLiteral("type")].toString();
        EXPECT_TRUE(type == (path.points.size() == 2 && !path.closed ? "LINE" : "POLYLINE"))
            << type.toStdString();
        // A path on a layer other than these three is reported and left out of the result, so the
        // remaining layers can still be compared.
        if (layer == QLatin1String("CUT"))
            layers.cut.push_back(path);
        else if (layer == QLatin1String("FOLD"))
            layers.fold.push_back(path);
        else if (layer == QLatin1String("FRAME"))
            layers.frame.push_back(path);
        else
            ADD_FAILURE() << "an entity on layer " << layer.toStdString();
    }
    return layers;
}

// What was asked for in one export, and the paths of the three files written for it. The DXF path
// is also the key under which the reader's result is found again.
struct TableCase {
    std::int32_t kind;
    Layout layout;
    bool frame;
    FoldStyle fold;
    std::string svg;
    std::string dxf;
    std::string pdf;
};

// The layer names, the same in every format and valid in DXF R12.
const QStringList kLayerNames = {QStringLiteral("CUT"), QStringLiteral("FOLD"), QStringLiteral("FRAME")};

// qpdf's own check of the file's structure and streams.
void ExpectQpdfCheckPasses(const std::string& file)
{
    // Both the exit code and the closing sentence are required, so a run that ends well without
    // stating the result does not pass.
    const ToolRun check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), QString::fromStdString(file)});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains("No syntax or stream encoding errors found")) << check.out.toStdString();
}

// 15 kinds x both layouts x frame on and off, on a page of the net's own size
// with the default margin of 5 mm; the fold lines are dashed with the frame
// and score lines without it, so both styles meet every kind. In every file
// the cut layer is the net's one closed outline.
TEST(ExportFiles, EveryKindLayoutAndFrameReadBackInMillimetres)
{
    const TempFolder folder;
    // All files are written before any is read, so that Python starts once for the whole list of
    // DXF files and not once for each of the 60 cases.
    std::vector<TableCase> cases;
    for (std::int32_t index = 1; index <= kEnvelopeKindCount; ++index) {
        for (Layout layout : {Layout::Horizontal, Layout::Vertical}) {
            for (bool frame : {false, true}) {
                const FoldStyle fold = frame ? FoldStyle::Dashed : FoldStyle::Score;
                // The index, a letter for the layout and an "f" for the frame keep the names
                // apart: "3hf" is kind 3, horizontal, with frame. Two cases with one name would
                // overwrite each other before they are read.
                const std::string stem = std::to_string(index) +
                                         (layout == Layout::Horizontal ? "h" : "v") +
                                         (frame ? "f" : "");
                const ExportOptions options = Options(Kind(index), layout, frame, fold);
                cases.push_back({index, layout, frame, fold, Write(folder, stem + ".svg", options),
                                 Write(folder, stem + ".dxf", options),
                                 Write(folder, stem + ".pdf", options)});
            }
        }
    }

    QStringList dxfFiles;
    for (const TableCase& c : cases)
        dxfFiles << QString::fromStdString(c.dxf);
    const ToolRun ezdxf = RunTool(QStringLiteral(FOLDWISE_PYTHON),
                              QStringList{QStringLiteral(FOLDWISE_DXF_READER)} + dxfFiles);
    ASSERT_EQ(ezdxf.exitCode, 0) << "ezdxf could not read the files";
    // Keyed by the path that the reader reports, which has to be spelt exactly as it was passed
    // for the lookup below to succeed.
    std::map<std::string, QJsonObject> dxf;
    for (const QByteArray& line : ezdxf.out.split('\n')) {
        // The output ends in a line break, after which split returns one more, empty item.
        if (!line.isEmpty()) {
            const QJsonObject file = QJsonDocument::fromJson(line).object();
            dxf[file[QStringLiteral("file")].toString().toStdString()] = file;
        }
    }

    for (const TableCase& c : cases) {
        const EnvelopeKind kind = Kind(c.kind);
        const bool horizontal = c.layout == Layout::Horizontal;
        SCOPED_TRACE(kind.Name + (horizontal ? " horizontal" : " vertical") +
                     (c.frame ? " with frame" : ""));
        // ExpectedNet starts at the net's own corner; the shift by 5, 5 is the default margin.
        const MmLayers expected =
            Moved(ExpectedNet(kind.Width, kind.Height, horizontal, c.frame, Expected(c.fold)), 5, 5);
        ASSERT_EQ(expected.cut.size(), 1u);
        const int across = (horizontal ? 2 * kind.Width + 10 : kind.Height + 30) + 10;
        const int down = (horizontal ? kind.Height + 30 : 2 * kind.Width + 10) + 10;

        const SvgFile svg = ReadSvg(QString::fromStdString(c.svg));
        ASSERT_TRUE(svg.valid);
        EXPECT_EQ(svg.width, QStringLiteral("%1mm").arg(across));
        EXPECT_EQ(svg.height, QStringLiteral("%1mm").arg(down));
        // The view box has the same numbers as the size in millimetres, so one user unit is one
        // millimetre and path coordinates can be compared without scaling.
        EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 %1 %2").arg(across).arg(down));
        ASSERT_EQ(svg.layers.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(svg.layers[static_cast<std::size_t>(i)].label, kLayerNames[i]);
        EXPECT_EQ(svg.layers[0].stroke, QStringLiteral("#000000"));
        EXPECT_EQ(svg.layers[1].stroke, QStringLiteral("#0000ff"));
        EXPECT_EQ(svg.layers[2].stroke, QStringLiteral("#ff0000"));
        EXPECT_TRUE(svg.others.isEmpty()) << svg.others.join(QLatin1Char(' ')).toStdString();
        ExpectLayers(svg.Paths(), expected);

        // Has to come before the lookup with [], which would insert an empty object for a missing
        // path and make a file that was not read look like one with wrong contents.
        ASSERT_EQ(dxf.count(c.dxf), 1u);
        const QJsonObject& file = dxf[c.dxf];
        EXPECT_EQ(file[QStringLiteral("version")].toString(), QStringLiteral("AC1009"));
        EXPECT_EQ(file[QStringLiteral("units")].toInt(), 4) << "millimetres";
        EXPECT_EQ(file[QStringLiteral("errors")].toInt(), 0);
        const QJsonObject layers = file[QStringLiteral("layers")].toObject();
        // DXF colour numbers for the colours that the SVG strokes have: 7 is black or white
        // depending on the background, 5 is blue and 1 is red.
        EXPECT_EQ(layers[QStringLiteral("CUT")].toInt(), 7);
        EXPECT_EQ(layers[QStringLiteral("FOLD")].toInt(), 5);
        EXPECT_EQ(layers[QStringLiteral("FRAME")].toInt(), 1);
        EXPECT_DOUBLE_EQ(file[QStringLiteral("limmax")].toArray()[0].toDouble(), across);
        EXPECT_DOUBLE_EQ(file[QStringLiteral("limmax")].toArray()[1].toDouble(), down);
        ExpectLayers(DxfPaths(file), expected);

        ExpectQpdfCheckPasses(c.pdf);
        const PdfFile pdf = ReadPdf(QString::fromStdString(c.pdf));
        ASSERT_TRUE(pdf.valid) << pdf.error.toStdString();
        // PDF sizes are in points, 72 to the inch, so 779.5276 points come to 275 mm.
        EXPECT_NEAR(pdf.widthPt * 25.4 / 72, across, kToleranceMm);
        EXPECT_NEAR(pdf.heightPt * 25.4 / 72, down, kToleranceMm);
        // The list of layers that the document declares; the loop below checks the layers that its
        // drawing really uses, in the same order.
        EXPECT_EQ(pdf.groups, kLayerNames);
        ASSERT_EQ(pdf.layers.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pdf.layers[static_cast<std::size_t>(i)].name, kLayerNames[i]);
        EXPECT_EQ(pdf.layers[0].colour, QStringLiteral("0 0 0"));
        EXPECT_EQ(pdf.layers[1].colour, QStringLiteral("0 0 1"));
        EXPECT_EQ(pdf.layers[2].colour, QStringLiteral("1 0 0"));
        EXPECT_EQ(pdf.unmarked, 0);
        ExpectLayers(pdf.Paths(), expected);
    }
}

// On a sheet the net is placed by the offset alone. The margin is set to 7 mm to show that it has
// no effect: the page stays 257 x 364 mm and the lines move by 4 and -3 only.
TEST(ExportFiles, PaperPageOffsetAndNoFoldLines)
{
    const TempFolder folder;
    ExportOptions options = Options(Kind(3), Layout::Horizontal, true, FoldStyle::None);
    options.margin = 7 * kUnitsPerMm;   // for the net's own size only, not a sheet's
    options.paper = GetPaperSize(1);   // B4, where 長形３号 lies across
    options.offset = true;
    options.offsetX = 4;
    // A negative offset has to reach the file as it is, not cut off at the sheet's edge.
    options.offsetY = -3;
    // A frame colour other than the default shows that the colour passed in is used, since red
    // would also appear if it were ignored.
    const SvgFile svg = ReadSvg(QString::fromStdString(Write(folder, "b4.svg", options, {0, 128, 0})));
    ASSERT_TRUE(svg.valid);
    EXPECT_EQ(svg.width, QStringLiteral("257mm"));
    EXPECT_EQ(svg.height, QStringLiteral("364mm"));
    EXPECT_EQ(svg.viewBox, QStringLiteral("0 0 257 364"));
    ASSERT_EQ(svg.layers.size(), 3u);
    EXPECT_EQ(svg.layers[2].stroke, QStringLiteral("#008000")) << "the frame's own colour";
    // Without fold lines the layer is still there, but empty, so the count of three layers holds
    // for each fold style.
    EXPECT_TRUE(svg.layers[1].paths.empty());
    ExpectLayers(svg.Paths(), Moved(ExpectedNet(120, 235, true, true, ExpectedFold::None), 4, -3));
}

// Pixel colour near a point: the darkest pixel within two pixels of it.
QColor Near(const QImage& image, double xMm, double yMm, double pixelsPerMm)
{
    // The position is cut down to a whole pixel, and the search around it makes up for that and
    // for thin lines. Two pixels are 0.1 mm at 20 pixels a millimetre and 0.2 mm at 10.
    const int cx = static_cast<int>(xMm * pixelsPerMm);
    const int cy = static_cast<int>(yMm * pixelsPerMm);
    QColor darkest(Qt::white);
    for (int y = cy - 2; y <= cy + 2; ++y) {
        for (int x = cx - 2; x <= cx + 2; ++x) {
            // Pixels outside the picture are skipped; a point well off the page therefore comes
            // out white and reads as paper.
            if (!image.valid(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < darkest.red() + darkest.green() + darkest.blue())
                darkest = c;
        }
    }
    return darkest;
}

// Classes of colour as a probe expects them. Other matches no probe, so a colour that fits none of
// the rest fails the comparison.
enum class Ink { Paper, Black, Blue, Red, Other };

Ink InkOf(const QColor& c)
{
    // Must come first: white and nearly white pixels have almost equal channels and would
    // otherwise pass the test for black at the end.
    if (std::min({c.red(), c.green(), c.blue()}) > 235)
        return Ink::Paper;
    // The limits are low because a thin line is blended with the paper. A blue line that half
    // covers a pixel gives about (128, 128, 255), a difference of 127, and still counts as blue.
    if (c.blue() - c.red() > 30 && c.blue() - c.green() > 30)
        return Ink::Blue;
    if (c.red() - c.blue() > 30 && c.red() - c.green() > 30)
        return Ink::Red;
    // Any grey darker than paper counts as black, so a half covered pixel of a cut line, about
    // (128, 128, 128), is recognised.
    if (std::abs(c.red() - c.blue()) < 20 && std::abs(c.red() - c.green()) < 20)
        return Ink::Black;
    return Ink::Other;
}

// A point to look at, in millimetres from the net's own corner without the page margin, and the
// ink expected there; `what` names the place when the check fails.
struct Probe {
    const char* what;
    double x;
    double y;
    Ink ink;
};

// 長形３号 in the vertical layout with the frame and dashed folds.
const Probe kNaga3Probes[] = {
    {"the glue tab's outer edge, cut", 130, 250, Ink::Black},
    {"a fold dash along the edge the glue tab shares", 128.75, 240, Ink::Blue},
    {"a gap there: no cut line under it", 126.25, 240, Ink::Paper},
    {"the first back half's side, cut", 15, 30, Ink::Black},
    {"a fold dash along the top edge", 18.75, 60, Ink::Blue},
    {"a fold gap: no cut line under it", 16.25, 60, Ink::Paper},
    {"a fold dash up the left edge", 15, 176.25, Ink::Blue},
    {"a fold gap up the left edge", 15, 178.75, Ink::Paper},
    {"the first large box", 28, 112, Ink::Red},
    {"inside the first large box", 32, 112, Ink::Paper},
    {"the hyphen", 32.25, 94.2, Ink::Red},
    {"the front panel", 130, 120, Ink::Paper},
};

// Takes the scale and margin from the caller, so that one table serves both the SVG and the PDF
// picture. The points for dashes and gaps lie in their middles: the dash from 127.5 to 130 mm is
// probed at 128.75, which keeps the neighbouring gap out of the pixels that Near searches.
void ExpectProbes(const QImage& image, double pixelsPerMm, double marginMm)
{
    for (const Probe& probe : kNaga3Probes) {
        // At 20 pixels a millimetre and a margin of 2.5 mm, the probe at 15, 30 is looked up at
        // pixel 350, 650; at 10 pixels and 5 mm, at 200, 350.
        const QColor c = Near(image, probe.x + marginMm, probe.y + marginMm, pixelsPerMm);
        EXPECT_EQ(InkOf(c), probe.ink) << probe.what << ": " << c.name().toStdString();
    }
}

TEST(ExportFiles, SvgRenderedByRsvgAtAKnownScale)
{
    const TempFolder folder;
    ExportOptions options = Options(Kind(3), Layout::Vertical, true, FoldStyle::Dashed);
    // In units of a thousandth of a millimetre, so 2.5 mm. ExpectProbes below is given the same
    // margin in millimetres, and the two have to change together.
    options.margin = 2500;
    const std::string svg = Write(folder, "naga3.svg", options);
    const QString png = QString::fromStdString((folder.Path() / "naga3.png").string());
    // 508 dpi: 20 pixels per millimetre.
    ASSERT_EQ(RunTool(QStringLiteral("rsvg-convert"),
                  {QStringLiteral("--dpi-x=508"), QStringLiteral("--dpi-y=508"),
                   QStringLiteral("--background-color=white"), QStringLiteral("-o"), png,
                   QString::fromStdString(svg)})
                  .exitCode,
              0);
    // The white background asked for above matters here: transparent pixels would read as (0, 0,
    // 0) and count as black where the probes expect paper.
    const QImage image(png);
    // The net is 265 x 250 mm in this layout, and 2.5 mm on each side make it 270 x 255.
    EXPECT_EQ(image.width(), 270 * 20);
    EXPECT_EQ(image.height(), 255 * 20);
    ExpectProbes(image, 20, 2.5);
}

// The row or column where a line crosses a scan, as the mean of its inked pixels.
double LineCentre(const QImage& image, int fixed, int from, int to, bool alongY)
{
    // Each pixel weighs as much as it is inked. Two neighbours at 2449 and 2450 with equal ink
    // give 2449.5, which is why the expected values carry a "- 0.5". The range must hold one line
    // and no other, since further ink would pull the mean away.
    double sum = 0;
    double weight = 0;
    for (int i = from; i <= to; ++i) {
        // With alongY, `fixed` is a column and i runs down its rows, which finds a horizontal
        // line; without it, `fixed` is a row and a vertical line is found.
        const QColor c = alongY ? image.pixelColor(fixed, i) : image.pixelColor(i, fixed);
        // The darkest channel decides, so full red, blue and black all weigh 255 and the colour of
        // a line does not shift its centre.
        const double ink = 255.0 - std::min({c.red(), c.green(), c.blue()});
        sum += ink * i;
        weight += ink;
    }
    // A scan without ink gives -1, far from the positions that the tests expect, and avoids a
    // division by zero.
    return weight > 0 ? sum / weight : -1;
}

// The smallest rectangle that holds every pixel with ink.
QRect InkBox(const QImage& image)
{
    // Starts as a null rectangle, which leaves the first inked pixel as it is when the two are
    // united. A blank picture returns it unchanged.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::min({c.red(), c.green(), c.blue()}) < 250)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(ExportFiles, PdfMeasuredByPoppler)
{
    const TempFolder folder;
    const std::string pdf =
        Write(folder, "naga3.pdf", Options(Kind(3), Layout::Vertical, true, FoldStyle::Dashed));
    const QString file = QString::fromStdString(pdf);

    // One page of the net's size and 5 mm all round, 275 x 260 mm exactly
    // (779.5276 x 737.0079 points); no pictures, no text.
    const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {file});
    ASSERT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.out.contains("Pages:           1"));
    EXPECT_TRUE(info.out.contains("Page size:       779.528 x 737.008 pts")) << info.out.toStdString();
    const ToolRun images = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    // The list starts with two header lines, so a single picture would bring the count to three.
    EXPECT_EQ(images.out.count('\n'), 2) << "only the header: " << images.out.toStdString();
    const ToolRun fonts = RunTool(QStringLiteral("pdffonts"), {file});
    EXPECT_EQ(fonts.out.count('\n'), 2) << fonts.out.toStdString();

    // 254 dpi: 10 pixels per millimetre.
    const QString stem = QString::fromStdString((folder.Path() / "page").string());
    ASSERT_EQ(RunTool(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), file, stem})
                  .exitCode,
              0);
    const QImage image(stem + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    // pdftoppm rounds a page of 2750.0001 pixels up to whole ones.
    EXPECT_NEAR(image.width(), 2750, 1);
    EXPECT_NEAR(image.height(), 2600, 1);
    ExpectProbes(image, 10, 5);
    // Lines where the geometry puts them, 5 mm in, to a tenth of a millimetre.
    // A line on a pixel boundary inks the pixels on both sides alike.
    EXPECT_NEAR(LineCentre(image, 1338, 2430, 2470, true), 2450 - 0.5, 0.5)
        << "y = 2W, a fold dash from 127.5 to 130 mm";
    // H + 15 is 250 mm, and the margin of 5 mm makes it 255 mm or column 2550. The scan runs along
    // row 350, which is 30 mm down the net.
    EXPECT_NEAR(LineCentre(image, 350, 2530, 2570, false), 2550 - 0.5, 0.5) << "x = H + 15";
    EXPECT_NEAR(LineCentre(image, 1050, 2530, 2570, true), 2550 - 0.5, 0.5)
        << "the glue tab's outer edge, y = 2W + 10";
    // All the ink lies on the page, the margin clear of it.
    const QRect ink = InkBox(image);
    // The margin of 5 mm is 50 pixels. On the far sides the ink must end at 275 - 5 = 270 mm and
    // 260 - 5 = 255 mm, which are the 2700 and 2550 below.
    EXPECT_NEAR(ink.left(), 50, 1);
    EXPECT_NEAR(ink.top(), 50, 1);
    EXPECT_NEAR(ink.right(), 2700, 1);
    EXPECT_NEAR(ink.bottom(), 2550, 1);
}

// Checks the sheet's size and the offset in a rendered PDF, where the test above reads them from
// an SVG. No margin enters the positions: they are the net's own plus 3 mm across and 4 mm down.
TEST(ExportFiles, PdfOnAPaperSheet)
{
    const TempFolder folder;
    ExportOptions options = Options(Kind(15), Layout::Vertical, false, FoldStyle::Score);
    options.paper = GetPaperSize(2);
    options.offset = true;
    options.offsetX = 3;
    options.offsetY = 4;
    const QString file = QString::fromStdString(Write(folder, "yo7.pdf", options));
    const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.out.contains("Page size:       595.276 x 841.89 pts (A4)")) << info.out.toStdString();

    const QString stem = QString::fromStdString((folder.Path() / "page").string());
    ASSERT_EQ(RunTool(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), file, stem})
                  .exitCode,
              0);
    const QImage image(stem + QStringLiteral(".png"));
    // 洋形７号 (92 mm wide): the glue tab's edge at y = 2W + 4 mm, its side at x = 15 + 3 mm.
    EXPECT_NEAR(LineCentre(image, 1000, 1860, 1900, true), 1880 - 0.5, 0.5);
    EXPECT_NEAR(LineCentre(image, 300, 160, 200, false), 180 - 0.5, 0.5);
    // Near takes millimetres on the page, so 18 is the net's 15 plus the offset of 3.
    EXPECT_EQ(InkOf(Near(image, 18, 80, 10)), Ink::Blue) << "a score line: solid all along";
}

TEST(ExportFiles, FailuresLeaveNoFile)
{
    const TempFolder folder;
    const ExportDrawing drawing =
        MakeExportDrawing(Options(Kind(3), Layout::Vertical, false, FoldStyle::Dashed));
    const ExportColours colours;
    // Its folder does not exist, so the file cannot be created; the next case names an existing
    // folder as the file itself.
    const std::filesystem::path missing = folder.Path() / "no such folder" / "net.svg";
    EXPECT_THROW(WriteExportFile(missing.string(), drawing, colours, "t"), EExport);
    EXPECT_THROW(WriteExportFile(folder.Path().string(), drawing, colours, "t"), EExport);
    // Written out as try and catch because EXPECT_THROW checks the type of the exception, not its
    // text. The ADD_FAILURE is reached only if nothing was thrown.
    try {
        WriteExportFile((folder.Path() / "net.eps").string(), drawing, colours, "t");
        ADD_FAILURE() << "an unknown extension was written";
    } catch (const EExport& error) {
        EXPECT_STREQ(error.what(), kUnknownFileType);
    }

    // 6010 mm of net is past what a PDF page can hold: no file, not half a one.
    ExportOptions huge = Options(Kind(3), Layout::Vertical, false, FoldStyle::Dashed);
    // Makes the net 2 * 3000 + 10 = 6010 mm long. Only the width is changed, so the kind's other
    // measures stay valid.
    huge.width = 3000;
    const std::filesystem::path pdf = folder.Path() / "huge.pdf";
    // The drawing is built inside the macro as well, so an EExport from either of the two calls
    // satisfies it.
    EXPECT_THROW(WriteExportFile(pdf.string(), MakeExportDrawing(huge), colours, "t"), EExport);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(missing));
    // Counts whatever is left in the folder, which also catches a temporary or partly written file
    // under another name, from any of the attempts above.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              0);
}

}  // namespace

namespace {

// Renders one page at 50 dpi. Giving the page as both first and last limits the run to it, and
// -singlefile keeps the page number out of the name, so the picture is simply the stem with .png.
// The exit code is not looked at: a failed run leaves no picture, and the image returned is null.
// Each call needs a stem of its own, or it could read an earlier page's picture.
QImage RenderedPage(const std::string& file, int page, const std::filesystem::path& stem)
{
    const QString name = QString::fromStdString(stem.string());
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-f"),
             QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-singlefile"), QString::fromStdString(file), name});
    return QImage(name + QStringLiteral(".png"));
}

}  // namespace

TEST(ExportFiles, PdfOfManyPagesWrittenAsTheyComeHoldsEachPageAsItsOwnDocument)
{
    const TempFolder folder;
    // The three differ in kind, layout, frame and fold style, so pages that were swapped or
    // carried over from the one before would not match their single files.
    const std::vector<ExportOptions> pages{Options(Kind(3), Layout::Vertical, true, FoldStyle::Dashed),
                                           Options(Kind(8), Layout::Horizontal, false, FoldStyle::Score),
                                           Options(Kind(13), Layout::Vertical, true, FoldStyle::None)};
    const std::string many = (folder.Path() / "many.pdf").string();
    // The pages are passed to the writer one after another while the output is open. Finish comes
    // after the last page and inside the callback, where `write` can still be used.
    WriteOutputFile(many, [&](const OutputWriter& write) {
        // The default colours have to agree with the red frame that Write uses, because two of the
        // pages have a frame and are compared pixel by pixel with files from Write.
        PdfPageWriter writer(write, ExportColours(), QStringLiteral("宛名リスト"));
        for (const ExportOptions& options : pages)
            writer.AddPage(MakeExportDrawing(options));
        writer.Finish();
    });
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), QString::fromStdString(many)}).exitCode, 0);
    const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {QString::fromStdString(many)});
    EXPECT_TRUE(info.out.contains("Pages:           3")) << info.out.toStdString();

    // Each page is compared with the same options exported alone, rendered by the same tool at the
    // same resolution, so the pictures can be required to be equal and not just similar.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string one = Write(folder, "one" + std::to_string(i) + ".pdf", pages[i]);
        const QImage expected = RenderedPage(one, 1, folder.Path() / ("one" + std::to_string(i)));
        const QImage got = RenderedPage(many, static_cast<int>(i) + 1, folder.Path() / ("many" + std::to_string(i)));
        // Only the expected picture needs this check: if it is valid, a null picture from the long
        // document already differs from it.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(got, expected) << "page " << i + 1;
    }
}

/*
 * Judges an exported SVG or PDF by its geometry, by bringing the expected net and the file's
 * content into the same three lists of millimetre paths. ExpectedNet builds the reference and
 * Moved shifts it to its place on a page. ReadSvg and ReadPdf fill a structure whose Paths() sorts
 * the strokes by layer name into cut, fold and frame. ExpectLayers then compares list by list,
 * whatever the order of the paths. Check valid before comparing: a file that could not be read
 * also gives layers, just empty or incomplete ones.
 */
#pragma once
// For the export tests: the net in millimetres written out from the
// geometry's own table (independently of the program's drawing), a reader of
// SVG files on QXmlStreamReader, a reader of PDF files on qpdf, and a
// comparison of paths within 0.001 mm.
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

inline constexpr double kToleranceMm = 0.001;

// Measured from the top-left corner with y growing downwards. ReadPdf turns PDF's upward y round
// to match.
struct MmPoint {
    double x = 0;
    double y = 0;
};

// closed stands for the line from the last point back to the first, so the first point is not
// repeated at the end: a rectangle has four points, not five.
struct MmPath {
    std::vector<MmPoint> points;
    bool closed = false;
};

struct MmLayers {
    std::vector<MmPath> cut;
    std::vector<MmPath> fold;
    std::vector<MmPath> frame;
};

enum class ExpectedFold { Dashed, Score, None };

inline std::string Describe(const MmPath& path)
{
    std::ostringstream out;
    for (const MmPoint& p : path.points)
        out << "(" << p.x << ", " << p.y << ")";
    return out.str() + (path.closed ? " closed" : "");
}

// The printed fold line along one edge: dashes of half a 5 mm period, their
// number the edge's length in periods rounded to even, none past the end.
inline void ExpectedDashes(std::vector<MmPath>& out, MmPoint from, MmPoint to)
{
    // Edges run along one axis only. The exact comparison works because both ends of such an edge
    // get their shared coordinate from the same expression.
    const bool alongX = from.y == to.y;
    const double a = alongX ? from.x : from.y;
    const double b = alongX ? to.x : to.y;
    // The sign of q carries the direction. An edge of 12.5 mm is 2.5 periods and gets 2 dashes,
    // one of 17.5 mm is 3.5 periods and gets 4.
    const double q = std::nearbyint((b - a) / 5.0);   // the default rounding: ties to even
    const double step = q < 0 ? -5.0 : 5.0;
    for (int i = 1; i <= static_cast<int>(std::fabs(q)); ++i) {
        // Each period is a gap followed by a dash, so the first dash of an edge starting at 0 runs
        // from 2.5 to 5.
        const double start = a + (i - 0.5) * step;
        double end = a + i * step;
        // Rounding up can carry the last dash past the corner: on 18 mm, 3.6 periods become 4, and
        // the dash from 17.5 to 20 is cut back to 18.
        if ((step > 0 && end > b) || (step < 0 && end < b))
            end = b;
        // The cut can leave nothing: on 17.5 mm the fourth dash would start and end at 17.5, and
        // no such stroke is expected in the file.
        if (std::fabs(end - start) < kToleranceMm)
            continue;
        out.push_back(alongX ? MmPath{{{start, from.y}, {end, from.y}}, false}
                             : MmPath{{{from.x, start}, {from.x, end}}, false});
    }
}

// Takes any two opposite corners. y2 may be smaller than y1, as in the vertical frame, because
// SamePath accepts either way round.
inline MmPath Rect(double x1, double y1, double x2, double y2)
{
    return {{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, true};
}

// The net as the geometry's table gives it, (0, 0) at the net's corner: one
// closed outline to cut, the front panel's edges and the glue tab's to fold.
inline MmLayers ExpectedNet(double W, double H, bool horizontal, bool frame, ExpectedFold fold)
{
    MmLayers net;
    std::vector<MmPoint> panel;   // the front panel's corners in drawing order
    std::vector<MmPoint> tab;     // the edge the glue tab shares, in drawing order
    if (horizontal) {
        // With W = 100 and H = 200 the net is 210 wide and 230 high: the front panel spans x 50 to
        // 150 and y 15 to 215, the glue tab x 200 to 210, and the flaps above and below are 15
        // high and narrow by 10 at each side.
        net.cut.push_back({{{0, 15},
                            {W / 2, 15},
                            {W / 2 + 10, 0},
                            {1.5 * W - 10, 0},
                            {1.5 * W, 15},
                            {2 * W + 10, 15},
                            {2 * W + 10, H + 15},
                            {1.5 * W, H + 15},
                            {1.5 * W - 10, H + 30},
                            {W / 2 + 10, H + 30},
                            {W / 2, H + 15},
                            {0, H + 15}},
                           true});
        // The order matters for dashed folds: a dash pattern starts with a gap, so an edge drawn
        // from its other end has its dashes elsewhere.
        panel = {{W / 2, 15}, {1.5 * W, 15}, {1.5 * W, H + 15}, {W / 2, H + 15}};
        tab = {{2 * W, 15}, {2 * W, H + 15}};
    } else {
        // The horizontal outline with x and y exchanged, point by point. A change to one table has
        // to be made in the other.
        net.cut.push_back({{{15, 0},
                            {15, W / 2},
                            {0, W / 2 + 10},
                            {0, 1.5 * W - 10},
                            {15, 1.5 * W},
                            {15, 2 * W + 10},
                            {H + 15, 2 * W + 10},
                            {H + 15, 1.5 * W},
                            {H + 30, 1.5 * W - 10},
                            {H + 30, W / 2 + 10},
                            {H + 15, W / 2},
                            {H + 15, 0}},
                           true});
        // Not the horizontal corners with x and y exchanged: in both layouts the panel goes
        // clockwise from its top-left corner, which gives the dashes their direction.
        panel = {{15, W / 2}, {H + 15, W / 2}, {H + 15, 1.5 * W}, {15, 1.5 * W}};
        tab = {{15, 2 * W}, {H + 15, 2 * W}};
    }
    // Scored folds are whole lines, a closed panel and an open tab edge. With None neither branch
    // runs and the layer stays empty.
    if (fold == ExpectedFold::Score) {
        net.fold.push_back({panel, true});
        net.fold.push_back({tab, false});
    }
    if (fold == ExpectedFold::Dashed) {
        // The remainder leads from the fourth corner back to the first, so the closing edge gets
        // its dashes too.
        for (std::size_t i = 0; i < 4; ++i)
            ExpectedDashes(net.fold, panel[i], panel[(i + 1) % 4]);
        ExpectedDashes(net.fold, tab[0], tab[1]);
    }
    if (!frame)
        return net;

    // Three large boxes, the hyphen, four small boxes.
    if (horizontal) {
        // For W = 120 start is 123.3: the large boxes begin at 124, 130.9 and 137.8 and are 6.2
        // wide, the hyphen runs from 144 to 146.1, and the small boxes begin there and end at
        // 172.4, inside the panel's edge at 180.
        const double start = 1.5 * W - 56.7;
        for (int i = 0; i < 3; ++i) {
            const double x = start + 0.7 + 6.9 * i;
            net.frame.push_back(Rect(x, 28, x + 6.2, 36.5));
        }
        // Joins the last large box to the first small one at half the large box's height, (28 +
        // 36.5) / 2 = 32.25.
        net.frame.push_back({{{start + 20.7, 32.25}, {start + 22.8, 32.25}}, false});
        for (int j = 0; j < 4; ++j) {
            const double x = start + 22.8 + 6.8 * j;
            net.frame.push_back(Rect(x, 28, x + 5.9, 36.1));
        }
    } else {
        // The row runs up the page here, so offsets are subtracted: for W = 120 start is 116 and
        // the first box reaches from y 115.3 up to 109.1.
        const double start = W / 2 + 56;
        for (int i = 0; i < 3; ++i) {
            const double y = start - 0.7 - 6.9 * i;
            net.frame.push_back(Rect(28, y, 36.5, y - 6.2));
        }
        net.frame.push_back({{{32.25, start - 20.7}, {32.25, start - 22.8}}, false});
        for (int j = 0; j < 4; ++j) {
            const double y = start - 22.8 - 6.8 * j;
            net.frame.push_back(Rect(28, y, 36.1, y - 5.9));
        }
    }
    return net;
}

// Works on its own copy, so one expected net can be moved to several places.
inline MmLayers Moved(MmLayers layers, double dx, double dy)
{
    for (auto* layer : {&layers.cut, &layers.fold, &layers.frame}) {
        for (MmPath& path : *layer) {
            for (MmPoint& p : path.points) {
                p.x += dx;
                p.y += dy;
            }
        }
    }
    return layers;
}

// Each axis is checked by itself, so the distance between the points may slightly exceed the
// tolerance.
inline bool Near(MmPoint a, MmPoint b)
{
    return std::fabs(a.x - b.x) <= kToleranceMm && std::fabs(a.y - b.y) <= kToleranceMm;
}

// The same path: the same points in order, either way round, and from any
// start when closed.
inline bool SamePath(const MmPath& a, const MmPath& b)
{
    // A path without points matches nothing, not even another empty one, so it always shows up as
    // a failure.
    const std::size_t n = a.points.size();
    if (a.closed != b.closed || n != b.points.size() || n == 0)
        return false;
    const std::size_t starts = a.closed ? n : 1;
    for (std::size_t start = 0; start < starts; ++start) {
        for (bool reversed : {false, true}) {
            bool same = true;
            for (std::size_t i = 0; i < n && same; ++i) {
                // For an open path, reversing means pairing the first point with the last.
                std::size_t k = reversed ? n - 1 - i : i;
                // Steps round the ring from start. With n = 4 and start = 1 the reversed order is
                // 1, 0, 3, 2. Adding n before subtracting i keeps the unsigned value from wrapping
                // below zero.
                if (a.closed)
                    k = reversed ? (start + n - i) % n : (start + i) % n;
                same = Near(a.points[i], b.points[k]);
            }
            if (same)
                return true;
        }
    }
    return false;
}

// Every expected path once, and nothing else.
inline void ExpectPaths(const std::vector<MmPath>& actual, const std::vector<MmPath>& expected,
                        const char* layer)
{
    // A copy from which matched paths are struck off, so a path expected twice must also be drawn
    // twice, and what remains at the end was not expected.
    std::vector<MmPath> left = actual;
    for (const MmPath& path : expected) {
        auto found = std::find_if(left.begin(), left.end(),
                                  [&](const MmPath& candidate) { return SamePath(candidate, path); });
        if (found == left.end()) {
            ADD_FAILURE() << layer << ": missing " << Describe(path);
            // Goes on to report the other paths too, and keeps end() from reaching erase.
            continue;
        }
        left.erase(found);
    }
    for (const MmPath& path : left)
        ADD_FAILURE() << layer << ": unexpected " << Describe(path);
}

inline void ExpectLayers(const MmLayers& actual, const MmLayers& expected)
{
    ExpectPaths(actual.cut, expected.cut, "cut");
    ExpectPaths(actual.fold, expected.fold, "fold");
    ExpectPaths(actual.frame, expected.frame, "frame");
}

// --- SVG, read with QXmlStreamReader ------------------------------------------------

struct SvgLayer {
    QString label;
    QString stroke;
    std::vector<MmPath> paths;
};

// valid stays false when the file cannot be opened. It speaks only for well-formed XML and
// readable path data, so others has to be checked separately.
struct SvgFile {
    bool valid = false;
    QString width;
    QString height;
    QString viewBox;
    std::vector<SvgLayer> layers;   // groups marked as layers, in file order
    QStringList others;             // any other element: there must be none

    // The result points into layers and holds only as long as that vector is unchanged. Of several
    // layers with one label the first is returned.
    const SvgLayer* Layer(const QString& label) const
    {
        for (const SvgLayer& layer : layers) {
            if (layer.label == label)
                return &layer;
        }
        return nullptr;
    }
    // A layer that is absent gives an empty list, so the comparison reports its paths as missing.
    MmLayers Paths() const
    {
        MmLayers out;
        if (const SvgLayer* l = Layer(QStringLiteral("CUT")))
            out.cut = l->paths;
        if (const SvgLayer* l = Layer(QStringLiteral("FOLD")))
            out.fold = l->paths;
        if (const SvgLayer* l = Layer(QStringLiteral("FRAME")))
            out.frame = l->paths;
        return out;
    }
};

// Path data of moves, lines and closes with absolute coordinates.
inline MmPath ParsePathData(const QString& data, bool& ok)
{
    MmPath path;
    // Commands and numbers must be separated by spaces: "M 0 15 L 60 15 Z" is read, "M0,15" is
    // refused.
    const QStringList tokens = data.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ok = true;
    for (qsizetype i = 0; i < tokens.size() && ok;) {
        const QString& command = tokens[i];
        if ((command == QLatin1String("M") || command == QLatin1String("L")) && i + 2 < tokens.size()) {
            bool okX = false;
            bool okY = false;
            path.points.push_back({tokens[i + 1].toDouble(&okX), tokens[i + 2].toDouble(&okY)});
            // The point just added tells which command was due: the first must come from M and
            // later ones from L, so a second M, which would start another subpath, is refused.
            ok = okX && okY && (command == QLatin1String("L")) == (path.points.size() > 1);
            i += 3;
        } else if (command == QLatin1String("Z") && i + 1 == tokens.size()) {
            // Accepted only as the last token, so nothing can follow the close.
            path.closed = true;
            ++i;
        } else {
            ok = false;
        }
    }
    return path;
}

inline SvgFile ReadSvg(const QString& fileName)
{
    // Attributes are looked up by namespace, so the prefix chosen in the file does not matter.
    const QString inkscape = QStringLiteral("http://www.inkscape.org/namespaces/inkscape");
    SvgFile svg;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return svg;
    QXmlStreamReader xml(&file);
    SvgLayer* layer = nullptr;
    bool pathsOk = true;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        const QXmlStreamAttributes attributes = xml.attributes();
        if (name == QLatin1String("svg") && xml.namespaceUri() == QLatin1String("http://www.w3.org/2000/svg")) {
            svg.width = attributes.value(QStringLiteral("width")).toString();
            svg.height = attributes.value(QStringLiteral("height")).toString();
            svg.viewBox = attributes.value(QStringLiteral("viewBox")).toString();
        } else if (name == QLatin1String("g") &&
                   attributes.value(inkscape, QStringLiteral("groupmode")) == QLatin1String("layer")) {
            svg.layers.push_back({attributes.value(inkscape, QStringLiteral("label")).toString(),
                                  attributes.value(QStringLiteral("stroke")).toString(),
                                  {}});
            // Taken anew after each push_back, which may move the earlier layers in memory.
            layer = &svg.layers.back();
        } else if (name == QLatin1String("path") && layer != nullptr) {
            bool ok = false;
            layer->paths.push_back(ParsePathData(attributes.value(QStringLiteral("d")).toString(), ok));
            pathsOk = pathsOk && ok;
        } else {
            // Also collects a path that comes before any layer and a group not marked as one.
            svg.others << name.toString();
        }
    }
    svg.valid = !xml.hasError() && pathsOk;
    return svg;
}

// --- PDF, read with qpdf ------------------------------------------------------------

// qpdf parses the file (cross-reference table, objects, the page's content
// stream) and hands it over as JSON; what is read here from that: the page,
// the optional content groups, and each group's strokes in millimetres from
// the page's top-left corner, through the content's own transformation.
struct PdfLayer {
    QString name;
    QString colour;   // the stroke colour's operands, as written
    std::vector<MmPath> paths;
};

struct PdfFile {
    bool valid = false;
    QString error;
    double widthPt = 0;    // the MediaBox
    double heightPt = 0;
    QStringList groups;    // the optional content groups' names, as the catalogue lists them
    std::vector<PdfLayer> layers;   // marked content in content order
    int unmarked = 0;      // strokes outside any optional content: there must be none

    // A group may be opened several times in the content, so strokes are appended, not assigned. A
    // name other than CUT or FOLD counts as frame.
    MmLayers Paths() const
    {
        MmLayers out;
        for (const PdfLayer& layer : layers) {
            auto& target = layer.name == QLatin1String("CUT")    ? out.cut
                           : layer.name == QLatin1String("FOLD") ? out.fold
                                                                 : out.frame;
            target.insert(target.end(), layer.paths.begin(), layer.paths.end());
        }
        return out;
    }
};

namespace pdf_reader {

// qpdf writes a reference as "12 0 R" and keeps that object under "obj:12 0 R". A value given
// directly is returned as it is, so callers need not know which form the file uses.
inline QJsonValue Resolve(const QJsonObject& objects, const QJsonValue& value)
{
    const QString text = value.toString();
    if (value.isString() && text.endsWith(QLatin1String(" R")))
        return objects[QStringLiteral("obj:") + text][QStringLiteral("value")];
    return value;
}

// qpdf's JSON marks a text string with the prefix "u:", which is not part of the name.
inline QString Text(const QJsonValue& value)
{
    QString text = value.toString();
    return text.startsWith(QLatin1String("u:")) ? text.mid(2) : text;
}

}  // namespace pdf_reader

inline PdfFile ReadPdf(const QString& fileName)
{
    using pdf_reader::Resolve;
    PdfFile pdf;
    QProcess qpdf;
    // Stream data comes inline as base64, and the decode level has qpdf undo general compression
    // first, so the operators arrive as plain text.
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--json=2"), QStringLiteral("--json-key=qpdf"),
                                         QStringLiteral("--json-stream-data=inline"),
                                         QStringLiteral("--decode-level=generalized"), fileName});
    // Also taken when qpdf is not installed, and when it only warns, as its exit code is then not
    // 0 either.
    if (!qpdf.waitForFinished(60000) || qpdf.exitCode() != 0) {
        pdf.error = QStringLiteral("qpdf --json failed: ") + QString::fromUtf8(qpdf.readAllStandardError());
        return pdf;
    }
    // The "qpdf" entry is an array: a header first, then the map of all objects.
    const QJsonObject objects =
        QJsonDocument::fromJson(qpdf.readAllStandardOutput())[QStringLiteral("qpdf")][1].toObject();
    const QJsonObject trailer = objects[QStringLiteral("trailer")][QStringLiteral("value")].toObject();
    const QJsonObject root = Resolve(objects, trailer[QStringLiteral("/Root")]).toObject();
    const QJsonObject pages = Resolve(objects, root[QStringLiteral("/Pages")]).toObject();
    const QJsonArray kids = pages[QStringLiteral("/Kids")].toArray();
    if (kids.size() != 1) {
        pdf.error = QStringLiteral("not one page");
        return pdf;
    }
    const QJsonObject page = Resolve(objects, kids[0]).toObject();
    const QJsonArray box = page[QStringLiteral("/MediaBox")].toArray();
    // Turning y round uses the height alone, which is right only for a box that starts at (0, 0).
    if (box.size() != 4 || box[0].toDouble() != 0 || box[1].toDouble() != 0) {
        pdf.error = QStringLiteral("a MediaBox not from (0, 0)");
        return pdf;
    }
    pdf.widthPt = box[2].toDouble();
    pdf.heightPt = box[3].toDouble();

    // Maps the tags used in the content stream to the groups they stand for.
    const QJsonObject properties = Resolve(objects, page[QStringLiteral("/Resources")])
                                       .toObject()[QStringLiteral("/Properties")]
                                       .toObject();
    const QJsonObject ocProperties = Resolve(objects, root[QStringLiteral("/OCProperties")]).toObject();
    for (const QJsonValue& group : ocProperties[QStringLiteral("/OCGs")].toArray())
        pdf.groups << pdf_reader::Text(Resolve(objects, group).toObject()[QStringLiteral("/Name")]);

    // Expects a reference to one single stream, whose text completes the object's key.
    const QString contents = page[QStringLiteral("/Contents")].toString();
    const QByteArray data = QByteArray::fromBase64(
        objects[QStringLiteral("obj:") + contents][QStringLiteral("stream")][QStringLiteral("data")]
            .toString()
            .toLatin1());

    // The operators this net needs; anything else is an error.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;   // the current transformation
    // Operands come before their operator, so they are gathered here until it arrives.
    std::vector<QByteArray> operands;
    PdfLayer* layer = nullptr;
    MmPath path;
    const double mmPerPt = 25.4 / 72;
    // Counts from the end, 1 being the last operand: after "1 0 0 1 10 20", number(6) is 1 and
    // number(1) is 20.
    auto number = [&](std::size_t i) { return operands.at(operands.size() - i).toDouble(); };
    // Applies the transformation in force when the point is read, then measures from the top:
    // untransformed, y = 72 on a page 842 pt high gives 770 pt, about 271.6 mm.
    auto point = [&]() {
        const double x = number(2);
        const double y = number(1);
        return MmPoint{(a * x + c * y + e) * mmPerPt, (pdf.heightPt - (b * x + d * y + f)) * mmPerPt};
    };
    // Line breaks become single spaces first, so splitting at spaces gives the tokens. An array
    // bracket is no operand and ends in the error below, so a dash pattern set in the file is
    // refused and dashes have to be strokes of their own.
    for (const QByteArray& token : data.simplified().split(' ')) {
        const bool isOperand = !token.isEmpty() && (token[0] == '/' || token[0] == '-' ||
                                                    token[0] == '.' || (token[0] >= '0' && token[0] <= '9'));
        if (isOperand) {
            operands.push_back(token);
            continue;
        }
        if (token == "cm" && operands.size() == 6) {
            a = number(6), b = number(5), c = number(4), d = number(3), e = number(2), f = number(1);
        } else if (token == "BDC" && operands.size() == 2 && operands[0] == "/OC") {
            // The tag keeps its leading slash, as the keys of properties do.
            const QString tag = QString::fromLatin1(operands[1]);
            const QJsonObject group = Resolve(objects, properties[tag]).toObject();
            pdf.layers.push_back({pdf_reader::Text(group[QStringLiteral("/Name")]), QString(), {}});
            layer = &pdf.layers.back();
        } else if (token == "EMC") {
            // Strokes from here to the next BDC are counted as unmarked.
            layer = nullptr;
        } else if (token == "RG" && operands.size() == 3 && layer != nullptr) {
            // A colour set outside a layer, or with another number of operands, falls through to
            // the error.
            layer->colour = QString::fromLatin1(operands[0] + ' ' + operands[1] + ' ' + operands[2]);
        } else if (token == "m" && operands.size() == 2) {
            // Begins a new path and drops the old one, so one stroke holds one subpath.
            path = MmPath{{point()}, false};
        } else if (token == "l" && operands.size() == 2) {
            path.points.push_back(point());
        } else if (token == "h") {
            path.closed = true;
        } else if (token == "S") {
            if (layer != nullptr)
                layer->paths.push_back(path);
            else
                ++pdf.unmarked;
        } else if (token != "w" && token != "J" && token != "j") {
            // Line width, cap and join are let through without being recorded. A known operator
            // with the wrong number of operands ends here as well.
            pdf.error = QStringLiteral("an unexpected operator ") + QString::fromLatin1(token);
            return pdf;
        }
        // Leaves the next operator only its own operands, which the exact counts above rely on.
        operands.clear();
    }
    pdf.valid = true;
    return pdf;
}

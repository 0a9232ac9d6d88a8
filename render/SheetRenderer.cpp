/*
 * Plans how a net is spread over sheets, draws one planned sheet, and draws the printer's test
 * page. Planning runs DrawEnvelopeNet into a renderer that only records boxes, then collects the
 * plan, marks, guides and texts in a SheetJob. Drawing takes that job and runs DrawEnvelopeNet
 * again, so plan and ink agree only while both use the same size, layout, scales and frame. Marks,
 * guides and texts stay in net pixels, measured from origin (0, 0), until a sheet is drawn and
 * moves them to device pixels. The test page needs no job and places everything in millimetres
 * from the print offset.
 */
#include "render/SheetRenderer.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/UserTexts.h"
#include "settings/Settings.h"

namespace {

// Keeps the box of every line the net draws instead of drawing it, and the
// box of every part drawn in one stroke from a MoveTo.
class ExtentRenderer : public NetRenderer {
public:
    NetExtent extent;

    // Colour is ignored, so a line drawn in white counts towards the extent like any other.
    void SetPenColor(TColor) override {}
    // Opens a new shape, seeded with the one pixel under the pen. The lines that follow grow this
    // last shape until the next MoveTo.
    void MoveTo(std::int64_t x, std::int64_t y) override
    {
        x_ = x;
        y_ = y;
        extent.shapes.push_back({x, y, x + 1, y + 1});
    }
    void LineTo(std::int64_t x, std::int64_t y) override
    {
        Add(x_, y_, x, y);
        x_ = x;
        y_ = y;
    }
    void DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed,
                    bool vertical) override
    {
        if (vertical)
            Add(fixed, start, fixed, end);
        else
            Add(start, fixed, end, fixed);
        // Where the printer's dashes leave the pen is near the far corner;
        // the next edge starts there, and its box covers the rest.
        x_ = vertical ? fixed : end;
        y_ = vertical ? end : fixed;
    }

private:
    // An empty `b` is replaced rather than merged, because its placeholder corners would otherwise
    // pull the union towards them.
    static void Join(PixelRect& b, const PixelRect& box)
    {
        if (b.Empty()) {
            b = box;
            return;
        }
        b = {std::min(b.left, box.left), std::min(b.top, box.top), std::max(b.right, box.right),
             std::max(b.bottom, box.bottom)};
    }

    // Sorts the ends, so the direction of drawing does not matter, and adds 1 because right and
    // bottom lie just past the last pixel. A line from (10, 5) to (4, 5) gives the box {4, 5, 11,
    // 6}.
    void Add(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
    {
        const PixelRect box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1,
                            std::max(y0, y1) + 1};
        extent.lines.push_back(box);
        Join(extent.bounds, box);
        // An edge that comes before any MoveTo still needs a shape to belong to; without this,
        // back() would be called on an empty vector.
        if (extent.shapes.empty())
            extent.shapes.push_back(box);
        Join(extent.shapes.back(), box);
    }

    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

std::int64_t Pixels(float scale, long double mm) { return Rnd(static_cast<long double>(scale) * mm); }

// The pixel coordinates are narrowed to int here, so they must fit in one.
QRect ToQRect(const PixelRect& r)
{
    return QRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.Width()),
                 static_cast<int>(r.Height()));
}

// Pixels for at least `mm` millimetres.
std::int64_t AtLeast(float scale, long double mm)
{
    // Rounds up where Pixels rounds, so a clearance never comes out narrower than asked, and never
    // as zero. At 300 dpi the scale is about 11.81 pixels per mm: 1.5 mm is 17.7 pixels and
    // becomes 18.
    return std::max<std::int64_t>(
        static_cast<std::int64_t>(std::ceil(static_cast<long double>(scale) * mm)), 1);
}

// Texts: the label 5 mm high (its characters print over 4 mm tall), the
// instruction 3.5 mm; nothing of a sheet's own lies within 1 mm of a
// printable edge, and its texts keep 1.5 mm off the net and the marks.
constexpr long double kLabelEmMm = 5;
constexpr long double kInstructionEmMm = 3.5L;
constexpr long double kEdgeGapMm = 1;
constexpr long double kClearanceMm = 1.5L;
constexpr long double kMarkArmMm = 2.5;
// The trim line: dashes of 3 mm, 1.5 mm apart.
constexpr long double kTrimDashMm = 3;
constexpr long double kTrimGapMm = 1.5L;

std::string Utf8(const QString& text) { return text.toStdString(); }

// The words of the sheets' texts in the language the program speaks.
SheetWords TranslatedWords()
{
    // The default text of each field is also its lookup key, and is overwritten by its
    // translation. A field left out of this list keeps its default text in every language.
    SheetWords words;
    for (std::string* word :
         {&words.left, &words.right, &words.above, &words.below, &words.space, &words.and_,
          &words.butt, &words.glueOn, &words.cutOnto, &words.cutBoth, &words.scale,
          &words.acrossUnused, &words.downUnused, &words.measureOrigin, &words.originAt,
          &words.correctOrigin})
        *word = Utf8(Translated("SheetWords", word->c_str()));
    return words;
}

PixelRect Moved(const PixelRect& r, std::int64_t dx, std::int64_t dy)
{
    return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

ScaleCorrection ReadScaleCorrection()
{
    const settings::PrintScale stored = settings::ReadPrintScale();
    return {stored.x, stored.y};
}

PrinterParameters StoredPrinterParameters(int resolution, const settings::NetOptions& options)
{
    return ComputePrinterParameters(resolution, options.offsetX, options.offsetY,
                                    ReadScaleCorrection(), settings::ReadLineWidth());
}

NetExtent MeasureNet(std::int32_t W, std::int32_t H, Layout layout,
                     const PrinterParameters& parameters, bool frame)
{
    ExtentRenderer renderer;
    // Origin (0, 0) gives the net's own pixels, in which the whole plan is reckoned. The colour
    // has no effect, since the renderer ignores it.
    DrawEnvelopeNet(renderer, W, H, layout, parameters.scale, parameters.scaleY, 0, 0, frame,
                    clBlack);
    return renderer.extent;
}

std::optional<SheetJob> PlanSheetJob(std::int32_t W, std::int32_t H, Layout layout,
                                     const PrinterParameters& parameters, bool frame,
                                     TColor frameColor, const SheetPages& pages,
                                     std::int32_t overlapMm)
{
    if (W <= 0 || H <= 0)
        return std::nullopt;
    const NetExtent extent = MeasureNet(W, H, layout, parameters, frame);
    // The print offset enters the plan here, through the usable areas. MeasureNet leaves it out,
    // and PrintSheetPage places the net by the usable corner, so adding the offset there as well
    // would count it twice.
    const PixelRect usablePortrait = UsableArea(pages.portrait, pages.portrait,
                                                SheetOrientation::Portrait, parameters.originX,
                                                parameters.originY);
    const PixelRect usableLandscape = UsableArea(pages.portrait, pages.landscape,
                                                 SheetOrientation::Landscape, parameters.originX,
                                                 parameters.originY);
    SheetRequest request;
    request.net = extent.bounds;
    // Margins and offset together can leave less than nothing of a page; the planner then gets a
    // size of 0 instead of a negative one.
    request.portraitWidth = std::max<std::int64_t>(usablePortrait.Width(), 0);
    request.portraitHeight = std::max<std::int64_t>(usablePortrait.Height(), 0);
    request.landscapeWidth = std::max<std::int64_t>(usableLandscape.Width(), 0);
    request.landscapeHeight = std::max<std::int64_t>(usableLandscape.Height(), 0);
    // The overlap runs across the join: across for a column, down for a row;
    // the larger of the two scales keeps it at least as wide as asked.
    const float larger = std::max(parameters.scale, parameters.scaleY);
    // With scales of 11.8 across and 12 down, an overlap of 10 mm becomes 120 pixels: 10 mm down
    // and about 10.2 mm across.
    request.overlap = Pixels(larger, overlapMm);
    const std::optional<SheetPlan> plan = PlanSheets(request);
    if (!plan)
        return std::nullopt;

    SheetJob job;
    job.W = W;
    job.H = H;
    job.layout = layout;
    job.parameters = parameters;
    job.frame = frame;
    job.frameColor = frameColor;
    job.plan = *plan;
    job.usable = plan->orientation == SheetOrientation::Portrait ? usablePortrait : usableLandscape;
    const std::int64_t gap = AtLeast(larger, kEdgeGapMm);
    // The overlap the plan really has is the sheet's size less its step: 2000 pixels wide with a
    // step of 1880 leaves 120. A direction with a single sheet has no join, so the requested
    // overlap stands in for it. The smaller value counts, as one arm length serves the crosses at
    // all joins.
    const std::int64_t overlap = std::min(plan->columns > 1 ? plan->width - plan->stepX : request.overlap,
                                          plan->rows > 1 ? plan->height - plan->stepY : request.overlap);
    job.markArm = MarkArm(Pixels(parameters.scale, kMarkArmMm), overlap, gap);
    job.marks = PlanMarks(job.plan, job.markArm, gap, extent.lines);
    TextRoom room;
    room.labelEm = AtLeast(parameters.scaleY, kLabelEmMm);
    room.instructionEm = AtLeast(parameters.scaleY, kInstructionEmMm);
    room.gap = gap;
    room.clearance = AtLeast(larger, kClearanceMm);
    room.shapes = extent.shapes;
    room.lines = extent.lines;
    room.words = TranslatedWords();
    // Guides and texts are pushed in sheet order because PrintSheetPage looks both up by sheet
    // number. The guides come first, since the text is placed with its own sheet's guides in view.
    for (int sheet = 0; sheet < plan->Count(); ++sheet) {
        job.guides.push_back(SheetGuides(job.plan, sheet, gap));
        job.texts.push_back(
            PlaceSheetText(job.plan, sheet, job.marks, job.markArm, job.guides.back(), room));
    }
    // The address keeps its default here; whatever the job holds when PrintSheetPage runs is what
    // gets drawn.
    return job;
}

void PrintSheetPage(TCanvas& canvas, const SheetJob& job, int sheet)
{
    const PixelRect window = job.plan.Window(sheet);
    // The net's origin on this page: the window's corner lands on the usable
    // area's corner.
    const std::int64_t ox = job.usable.left - window.left;
    const std::int64_t oy = job.usable.top - window.top;
    // The clip cuts the glue, trim lines, crosses, net and address to this sheet's window, since
    // the whole net is drawn on every sheet.
    canvas.SetClipRect(ToQRect(Moved(window, ox, oy)));

    // Under the net, lightest first: glue areas, trim lines, crosses.
    const JoinGuides& guides = job.guides.at(static_cast<std::size_t>(sheet));
    for (const PixelRect& glue : guides.glue)
        canvas.FillRect(ToQRect(Moved(glue, ox, oy)), kGlueColour);
    canvas.SetPenColor(kMarkColour);
    const std::int64_t dash = Pixels(job.parameters.scale, kTrimDashMm);
    const std::int64_t period = dash + Pixels(job.parameters.scale, kTrimGapMm);
    for (const PixelRect& trim : guides.trims) {
        const PixelRect line = Moved(trim, ox, oy);
        // A trim is a box one pixel thick: width 1 means that it runs down, anything else that it
        // runs across.
        const bool down = line.Width() == 1;
        const std::int64_t from = down ? line.top : line.left;
        const std::int64_t to = down ? line.bottom : line.right;
        // At 300 dpi a dash is 35 pixels and the period 53, so a trim from 0 to 100 gets dashes
        // from 0 to 35 and 53 to 88. The lower limit of 2 keeps the loop moving when a coarse
        // resolution rounds the period to 0.
        for (std::int64_t at = from; at < to; at += std::max<std::int64_t>(period, 2)) {
            const std::int64_t end = std::min(at + std::max<std::int64_t>(dash, 1), to);
            canvas.MoveTo(down ? line.left : at, down ? at : line.top);
            canvas.LineTo(down ? line.left : end, down ? end : line.top);
        }
    }
    const std::int64_t arm = job.markArm;
    for (const AlignmentMark& mark : job.marks) {
        // A cross that reaches into several windows is drawn on each of those sheets at the same
        // net position, which is what lets the sheets be aligned by it.
        if (!MarkBox(mark, arm).Intersects(window))
            continue;
        const std::int64_t x = mark.x + ox;
        const std::int64_t y = mark.y + oy;
        canvas.MoveTo(x - arm, y);
        // A line leaves out its end pixel, so the extra 1 makes both arms equal: an arm of 10
        // covers 21 pixels, from x - 10 to x + 10.
        canvas.LineTo(x + arm + 1, y);
        canvas.MoveTo(x, y - arm);
        canvas.LineTo(x, y + arm + 1);
    }
    canvas.SetPenColor(clBlack);
    canvas.SetLineWidth(job.parameters.lineWidth);
    PrinterRenderer renderer(canvas, job.parameters.period, job.parameters.periodY);
    DrawEnvelopeNet(renderer, job.W, job.H, job.layout, job.parameters.scale,
                    job.parameters.scaleY, ox, oy, job.frame, job.frameColor);
    // Back to one pixel, also for the next sheet on this canvas: its trim lines and crosses are
    // drawn before any width is set.
    canvas.SetLineWidth(1);
    DrawAddress(canvas, job.address, job.parameters.scale, job.parameters.scaleY, ox, oy);
    // The clip must be lifted before the label and instruction, or any part of them outside the
    // window would be cut off.
    canvas.SetClipRect(std::nullopt);

    canvas.SetPenColor(clBlack);
    // A sheet without a text entry prints none. The lines are placed in net pixels, hence the same
    // shift as for the net.
    if (const auto& text = job.texts.at(static_cast<std::size_t>(sheet)))
        for (const TextLine& line : text->lines)
            canvas.TextOut(line.x + ox, line.y + oy, line.text, static_cast<int>(line.em));
}

// --- test page ----------------------------------------------------------------

void PrintTestPage(TCanvas& canvas, const TestPageInfo& info)
{
    const PrinterParameters& p = info.parameters;
    canvas.SetLineWidth(p.lineWidth);
    // The length is rounded before the offset is added, so a changed offset moves the whole page
    // by whole pixels and leaves every distance on it as it was.
    auto X = [&](long double mm) { return Pixels(p.scale, mm) + p.originX; };
    auto Y = [&](long double mm) { return Pixels(p.scaleY, mm) + p.originY; };
    auto line = [&](long double x0, long double y0, long double x1, long double y1) {
        canvas.MoveTo(X(x0), Y(y0));
        canvas.LineTo(X(x1), Y(y1));
    };
    const int text = static_cast<int>(std::max<std::int64_t>(Pixels(p.scaleY, 3), 1));
    const int small = static_cast<int>(std::max<std::int64_t>(Pixels(p.scaleY, 2.2L), 1));
    auto write = [&](long double x, long double y, const std::string& s, int height) {
        canvas.TextOut(X(x), Y(y), s, height);
    };

    canvas.SetPenColor(clBlack);
    // The origin mark: the rulers' corner, a quarter of a millimetre thick
    // inwards, 10 mm each way.
    constexpr long double kRuler = kOriginMarkMm;
    // At 300 dpi a quarter of a millimetre is 3 pixels, drawn as three lines side by side. At
    // least 2 are drawn where the resolution is too coarse for that.
    const std::int64_t thick = std::max<std::int64_t>(Pixels(p.scale, 0.25L), 2);
    for (std::int64_t d = 0; d < thick; ++d) {
        canvas.MoveTo(X(kRuler), Y(kRuler) + d);
        canvas.LineTo(X(kRuler + 10), Y(kRuler) + d);
        canvas.MoveTo(X(kRuler) + d, Y(kRuler));
        canvas.LineTo(X(kRuler) + d, Y(kRuler + 10));
    }
    write(kRuler + 7, kRuler + 7, Utf8(QCoreApplication::translate("SheetRenderer", "原点の印")), small);

    // Rulers from the mark: 100 mm across and down, a tick every mm.
    line(kRuler, kRuler, kRuler + 100, kRuler);
    line(kRuler, kRuler, kRuler, kRuler + 100);
    // The ticks at 100 mm set the rulers' end pixels.
    for (int mm = 0; mm <= 100; ++mm) {
        // Ticks are 5 mm long at every tenth millimetre, 3.5 mm at the fives between and 2 mm
        // elsewhere: 20 gets 5, 25 gets 3.5 and 26 gets 2.
        const long double length = mm % 10 == 0 ? 5 : mm % 5 == 0 ? 3.5L : 2;
        line(kRuler + mm, kRuler, kRuler + mm, kRuler + length);
        line(kRuler, kRuler + mm, kRuler + length, kRuler + mm);
        if (mm % 10 == 0 && mm > 0) {
            write(kRuler + mm - 1, kRuler - 4.5L, std::to_string(mm), small);
            write(kRuler - 8, kRuler + mm - 1, std::to_string(mm), small);
        }
    }

    // The square, every side drawn to its end pixel.
    const long double l = kTestSquareLeft;
    const long double t = kTestSquareTop;
    const long double r = l + kTestSquareSize;
    const long double b = t + kTestSquareSize;
    canvas.MoveTo(X(l), Y(t));
    canvas.LineTo(X(r), Y(t));
    canvas.LineTo(X(r), Y(b));
    canvas.LineTo(X(l), Y(b));
    canvas.LineTo(X(l), Y(t));
    write(l + 30, t + 47, "100 × 100 mm", text);

    const SheetWords words = TranslatedWords();
    std::vector<std::string> lines = {
        Utf8(QCoreApplication::translate("SheetRenderer", "Foldwise 印刷テスト")),
        Utf8(QCoreApplication::translate("SheetRenderer", "プリンタ：%1").arg(QString::fromStdString(info.printer))),
        Utf8(QCoreApplication::translate("SheetRenderer", "解像度：%1 dpi　用紙：%2")
                 .arg(QString::number(info.resolution), QString::fromStdString(info.paper))),
        Utf8(QCoreApplication::translate("SheetRenderer", "印刷位置調整：水平 %1 mm　垂直 %2 mm")
                 .arg(QString::number(info.offsetX), QString::number(info.offsetY))),
    };
    for (const std::string& entry : ScaleLines(info.scale, words))
        lines.push_back(entry);
    lines.push_back(Utf8(QCoreApplication::translate("SheetRenderer", "1. 正方形の横と縦の辺を定規で測って下さい。")));
    lines.push_back(
        Utf8(QCoreApplication::translate("SheetRenderer", "　 100 mm でなければ、測った長さを「印刷テスト」に入力して下さい。")));
    for (const std::string& entry :
         OriginLines(info.marginLeft, info.marginTop, info.offsetX, info.offsetY, words))
        lines.push_back(entry);
    // The text starts 10 mm under the square, at 150 mm, and moves down 5.5 mm a line, so the
    // fifth line stands at 172 mm.
    long double y = b + 10;
    for (const std::string& s : lines) {
        write(kRuler, y, s, text);
        y += 5.5L;
    }
}

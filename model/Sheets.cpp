/*
 * Splits a net into overlapping windows, one per sheet, and works out what each sheet needs to be
 * joined to the others again: crosses, trim lines, glue areas and text. PlanSheets runs first, and
 * its SheetPlan is the input of the marks, guides and texts. PlanMarks, SheetGuides and
 * PlaceSheetText all take their strips from OverlapStrips, so they agree on where two sheets meet.
 * PlaceSheetText comes last, as it must keep clear of the marks and guides. Apart from this, the
 * later functions find a page's usable area and turn measured lengths into scale corrections.
 * Nothing is kept between calls.
 */
#include "model/Sheets.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "model/NetGeometry.h"

namespace {

// Clearing the lowest bit rounds towards minus infinity for negative values too: -15 becomes -16,
// where a division by two and back would give -14.
std::int64_t EvenFloor(std::int64_t v) { return v & ~std::int64_t{1}; }
std::int64_t EvenCeil(std::int64_t v) { return EvenFloor(v + 1); }

// The windows along one axis: window i covers `start` + i * `step` onwards. With a count of 1 the
// step is not used and may even be negative.
struct AxisTiles {
    int count = 0;
    std::int64_t start = 0;
    std::int64_t step = 0;
};

// The fewest windows of `usable` pixels, starting on even pixels and
// `step` apart, that cover [first, end); the whole run centred on the net.
std::optional<AxisTiles> TileAxis(std::int64_t first, std::int64_t end, std::int64_t usable,
                                  std::int64_t overlap)
{
    if (usable < 1 || end <= first)
        return std::nullopt;
    // Rounded down to even, so that with an even start every window starts on an even pixel. The
    // real overlap can only grow by this: 101 usable pixels and an overlap of 20 give a step of 80
    // and an overlap of 21.
    const std::int64_t step = EvenFloor(usable - overlap);
    for (int count = 1; count <= kMaxSheetsPerAxis; ++count) {
        // One window needs no step, but further ones would not advance with a step below 2, so the
        // overlap is too large for this page.
        if (count > 1 && step < 2)
            return std::nullopt;
        const std::int64_t run = (count - 1) * step + usable;
        // `lo` is the first even start from which the run still reaches the net's end, `hi` the
        // last one that does not cut off its beginning. They can cross although the run is long
        // enough: a net at [1, 11) and 10 usable pixels give lo 2 and hi 0, so a second window is
        // needed.
        const std::int64_t lo = EvenCeil(end - run);
        const std::int64_t hi = EvenFloor(first);
        if (lo > hi)
            continue;
        // Half of the spare length goes before the net. For a net at [0, 150), 100 usable pixels
        // and an overlap of 20, two windows run over 180; centred is -15, which becomes -16, and
        // the windows are [-16, 84) and [64, 164). The clamp keeps the net covered after the
        // rounding.
        const std::int64_t centred = first - (run - (end - first)) / 2;
        return AxisTiles{count, std::clamp(EvenFloor(centred), lo, hi), step};
    }
    return std::nullopt;
}

// Tiles both axes independently with the same overlap. If either axis fails, the orientation as a
// whole is refused.
std::optional<SheetPlan> PlanOrientation(const SheetRequest& request, SheetOrientation orientation,
                                         std::int64_t width, std::int64_t height)
{
    const auto across = TileAxis(request.net.left, request.net.right, width, request.overlap);
    const auto down = TileAxis(request.net.top, request.net.bottom, height, request.overlap);
    if (!across || !down)
        return std::nullopt;
    SheetPlan plan;
    plan.orientation = orientation;
    plan.columns = across->count;
    plan.rows = down->count;
    plan.left = across->start;
    plan.top = down->start;
    plan.width = width;
    plan.height = height;
    plan.stepX = across->step;
    plan.stepY = down->step;
    return plan;
}

bool Free(const PixelRect& box, const std::vector<PixelRect>& obstacles)
{
    return std::none_of(obstacles.begin(), obstacles.end(),
                        [&](const PixelRect& o) { return box.Intersects(o); });
}

// Marks along one overlap strip: `fixed` is the strip's centre line, the
// marks run from `from` to `to` (inclusive) along the other axis.
void MarksAlong(std::vector<AlignmentMark>& marks, bool alongY, std::int64_t fixed,
                std::int64_t from, std::int64_t to, std::int64_t arm,
                const std::vector<PixelRect>& obstacles)
{
    // The strip is too short to hold a cross and the gap at both ends, so it gets no mark at all.
    if (to < from)
        return;
    auto at = [&](std::int64_t along) {
        return alongY ? AlignmentMark{fixed, along} : AlignmentMark{along, fixed};
    };
    // Free when a little room is left around the cross, too.
    auto free = [&](std::int64_t along) {
        PixelRect box = MarkBox(at(along), arm + arm / 2);
        return Free(box, obstacles);
    };
    // At least 1, since a spacing of 0 would never end the loop below.
    const std::int64_t spacing = std::max<std::int64_t>(arm, 1);
    std::vector<std::int64_t> candidates;
    for (std::int64_t along = from; along <= to; along += spacing)
        if (free(along))
            candidates.push_back(along);
    const std::int64_t middle = from + (to - from) / 2;
    if (candidates.empty()) {
        marks.push_back(at(middle));   // under the net, which is drawn over it
        return;
    }
    // The first free place is always taken, then the last one, then the one nearest the middle,
    // the latter two only if more than four arms from those already chosen. With an arm of 10 and
    // free places from 0 to 100 the marks stand at 0, 50 and 100; from 0 to 80 the middle one is
    // exactly 40 away and is left out.
    std::vector<std::int64_t> chosen = {candidates.front()};
    auto farFromChosen = [&](std::int64_t along) {
        return std::all_of(chosen.begin(), chosen.end(), [&](std::int64_t c) {
            return std::llabs(c - along) > 4 * arm;
        });
    };
    if (farFromChosen(candidates.back()))
        chosen.push_back(candidates.back());
    // Of two places equally near the middle, min_element returns the first, so the smaller
    // coordinate wins.
    const auto nearest = std::min_element(
        candidates.begin(), candidates.end(),
        [&](std::int64_t a, std::int64_t b) { return std::llabs(a - middle) < std::llabs(b - middle); });
    if (farFromChosen(*nearest))
        chosen.push_back(*nearest);
    // The middle was added after the two ends; sorting puts the marks in order along the strip.
    std::sort(chosen.begin(), chosen.end());
    for (std::int64_t along : chosen)
        marks.push_back(at(along));
}

}  // namespace

// Sheets count from 0, row by row. Neighbouring windows share width - stepX columns or height -
// stepY rows of pixels.
PixelRect SheetPlan::Window(int sheet) const
{
    const std::int64_t x = left + Column(sheet) * stepX;
    const std::int64_t y = top + Row(sheet) * stepY;
    return {x, y, x + width, y + height};
}

// Returns nullopt when the net is empty, the overlap is negative or neither orientation can cover
// the net within kMaxSheetsPerAxis.
std::optional<SheetPlan> PlanSheets(const SheetRequest& request)
{
    if (request.net.Empty() || request.overlap < 0)
        return std::nullopt;
    const auto portrait = PlanOrientation(request, SheetOrientation::Portrait,
                                          request.portraitWidth, request.portraitHeight);
    const auto landscape = PlanOrientation(request, SheetOrientation::Landscape,
                                           request.landscapeWidth, request.landscapeHeight);
    // Landscape must need strictly fewer sheets; with equal counts portrait is kept.
    if (portrait && landscape)
        return landscape->Count() < portrait->Count() ? landscape : portrait;
    return portrait ? portrait : landscape;
}

// Right and bottom are exclusive, hence the extra 1: a mark at 10 with an arm of 3 covers 7 to 13,
// a box from 7 to 14.
PixelRect MarkBox(const AlignmentMark& mark, std::int64_t arm)
{
    return {mark.x - arm, mark.y - arm, mark.x + arm + 1, mark.y + arm + 1};
}

std::int64_t MarkArm(std::int64_t arm, std::int64_t overlap, std::int64_t gap)
{
    // The trim line lies (overlap - 1) / 2 from the strip's first pixel; the
    // cross must end `gap` short of either side.
    const std::int64_t room = (overlap - 1) / 2 - gap;
    // With an overlap of 21 and a gap of 2 the room is 10 - 2 = 8, so an arm of 10 is cut to 8.
    // Where there is no room the result is 0, which PlanMarks takes as "no marks".
    return std::max<std::int64_t>(std::min(arm, room), 0);
}

// Each sheet reports only its right and lower neighbour, so every shared strip is listed once: a
// plan of 2 x 2 has four. A strip runs the full length of the window, so strips in a plan with
// several rows and columns cross each other.
std::vector<OverlapStrip> OverlapStrips(const SheetPlan& plan)
{
    std::vector<OverlapStrip> strips;
    for (int sheet = 0; sheet < plan.Count(); ++sheet) {
        const PixelRect w = plan.Window(sheet);
        if (plan.Column(sheet) + 1 < plan.columns) {
            const PixelRect right = plan.Window(sheet + 1);
            const PixelRect both{right.left, w.top, w.right, w.bottom};
            // The trim line is the strip's middle pixel, or the left one of the middle two: for a
            // width of 21 it is `left` + 10, for 20 `left` + 9. MarkArm counts on the same rule.
            strips.push_back({true, sheet, sheet + 1, both, both.left + (both.Width() - 1) / 2});
        }
        if (plan.Row(sheet) + 1 < plan.rows) {
            const PixelRect below = plan.Window(sheet + plan.columns);
            const PixelRect both{w.left, below.top, w.right, w.bottom};
            strips.push_back({false, sheet, sheet + plan.columns, both,
                              both.top + (both.Height() - 1) / 2});
        }
    }
    return strips;
}

std::vector<AlignmentMark> PlanMarks(const SheetPlan& plan, std::int64_t arm, std::int64_t gap,
                                     const std::vector<PixelRect>& obstacles)
{
    std::vector<AlignmentMark> marks;
    if (arm < 1)
        return marks;
    for (const OverlapStrip& strip : OverlapStrips(plan)) {
        // With an overlap of 0 the windows may only touch; such a strip has no room for marks.
        if (strip.both.Width() < 1 || strip.both.Height() < 1)
            continue;
        // Along the strip, `gap` inside both windows' ends.
        if (strip.vertical)
            MarksAlong(marks, true, strip.trim, strip.both.top + gap + arm,
                       strip.both.bottom - 1 - gap - arm, arm, obstacles);
        else
            MarksAlong(marks, false, strip.trim, strip.both.left + gap + arm,
                       strip.both.right - 1 - gap - arm, arm, obstacles);
    }
    return marks;
}

// Collects for one sheet the lines to trim it along and the areas where a neighbour is glued onto
// it. The same strip gives a trim line to its upper sheet and a glue area to its lower one.
JoinGuides SheetGuides(const SheetPlan& plan, int sheet, std::int64_t gap)
{
    JoinGuides guides;
    const PixelRect w = plan.Window(sheet);
    const PixelRect inside{w.left + gap, w.top + gap, w.right - gap, w.bottom - gap};
    for (const OverlapStrip& strip : OverlapStrips(plan)) {
        // The trim line must lie `gap` inside the upper sheet, the glue area
        // keep `gap` inside the lower one.
        const std::int64_t from = strip.vertical ? strip.both.left : strip.both.top;
        const std::int64_t to = strip.vertical ? strip.both.right : strip.both.bottom;
        // The strip begins at the upper sheet's own edge and ends at the lower sheet's, which is
        // why one test uses `from` and the other `to`. The strip is skipped for both sheets
        // together, so neither gets a guide without its counterpart.
        if (strip.trim - from < gap || to - gap <= strip.trim)
            continue;
        if (strip.upper == sheet) {
            const PixelRect line = strip.vertical
                                       ? PixelRect{strip.trim, inside.top, strip.trim + 1, inside.bottom}
                                       : PixelRect{inside.left, strip.trim, inside.right, strip.trim + 1};
            if (!line.Empty())
                guides.trims.push_back(line);
        }
        if (strip.lower == sheet) {
            // Starts at the trim line, where the trimmed upper sheet will end, and goes on to
            // `gap` before the lower sheet's edge. For a strip from 0 to 21 with a gap of 2 that
            // is 10 to 19.
            const PixelRect glue = strip.vertical
                                       ? PixelRect{strip.trim, inside.top, to - gap, inside.bottom}
                                       : PixelRect{inside.left, strip.trim, inside.right, to - gap};
            if (!glue.Empty())
                guides.glue.push_back(glue);
        }
    }
    return guides;
}

// The sheet index starts at 0, the printed number at 1: index 1 of four sheets gives "2/4".
std::string SheetNumber(const SheetPlan& plan, int sheet)
{
    return std::to_string(sheet + 1) + "/" + std::to_string(plan.Count());
}

std::string SheetNeighbours(const SheetPlan& plan, int sheet, const SheetWords& words)
{
    std::string text;
    const int column = plan.Column(sheet);
    const int row = plan.Row(sheet);
    // A position outside the grid adds nothing, so border sheets name only the neighbours they
    // have. The printed number is counted row by row: in three columns, column 1 of row 1 is sheet
    // 5.
    auto neighbour = [&](const std::string& side, int c, int r) {
        if (c < 0 || c >= plan.columns || r < 0 || r >= plan.rows)
            return;
        text += (text.empty() ? "" : words.space) +
                FillIn(side, {std::to_string(r * plan.columns + c + 1)});
    };
    neighbour(words.left, column - 1, row);
    neighbour(words.right, column + 1, row);
    neighbour(words.above, column, row - 1);
    neighbour(words.below, column, row + 1);
    return text;
}

std::string SheetLabel(const SheetPlan& plan, int sheet, const SheetWords& words)
{
    const std::string neighbours = SheetNeighbours(plan, sheet, words);
    return SheetNumber(plan, sheet) + (neighbours.empty() ? "" : words.space + neighbours);
}

// Chooses the joining text by the sheet's place in the plan. A plan of one sheet needs none and
// gives an empty string.
std::string SheetInstruction(const SheetPlan& plan, int sheet, bool guides,
                             const SheetWords& words)
{
    if (plan.Count() < 2)
        return {};
    // The sheets this one lies on (left, above) and those that lie on it.
    std::vector<int> under;
    std::vector<int> over;
    const int column = plan.Column(sheet);
    const int row = plan.Row(sheet);
    if (column > 0)
        under.push_back(sheet - 1);
    if (row > 0)
        under.push_back(sheet - plan.columns);
    if (column + 1 < plan.columns)
        over.push_back(sheet + 1);
    if (row + 1 < plan.rows)
        over.push_back(sheet + plan.columns);
    // The left neighbour was added first but has the higher number when there is one above as
    // well. In three columns, sheet index 4 collects 3 and 1, which must read as sheets 2 and 4.
    // `over` is already ascending.
    std::sort(under.begin(), under.end());
    auto names = [&words](const std::vector<int>& sheets) {
        std::string text;
        for (std::size_t i = 0; i < sheets.size(); ++i)
            text += (i > 0 ? words.and_ : "") + std::to_string(sheets[i] + 1);
        return text;
    };
    // Without trim lines or glue areas there is nothing to cut along, so the sheets are put edge
    // to edge whatever their place.
    if (!guides)
        return words.butt;
    // With two sheets or more every sheet has a neighbour, so `under` and `over` are never both
    // empty and no text is filled with an empty list.
    if (under.empty())
        return FillIn(words.glueOn, {names(over)});
    if (over.empty())
        return FillIn(words.cutOnto, {names(under)});
    return FillIn(words.cutBoth, {names(under), names(over)});
}

namespace {

// The UTF-8 characters of a text, each with its estimated width in ems x 10.
std::vector<std::pair<std::string, int>> Characters(const std::string& utf8)
{
    std::vector<std::pair<std::string, int>> characters;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The length comes from the lead byte alone, so the text has to be valid UTF-8. A
        // character cut off at the end does no harm, since substr stops at the end of the string.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        characters.emplace_back(utf8.substr(i, length), lead < 0x80 ? 7 : 10);
        i += length;
    }
    return characters;
}

}  // namespace

// Adds up tenths of an em first and rounds up once at the end, so the estimate does not grow with
// each character. Three ASCII characters at an em of 12 give 21 * 12 = 252 tenths, thus 26.
std::int64_t TextWidth(const std::string& utf8, std::int64_t em)
{
    std::int64_t tenths = 0;
    for (const auto& character : Characters(utf8))
        tenths += character.second;
    return (tenths * em + 9) / 10;
}

std::vector<std::string> WrapText(const std::string& utf8, std::int64_t em, std::int64_t width)
{
    std::vector<std::string> lines;
    std::string line;
    std::int64_t tenths = 0;
    for (const auto& [character, w] : Characters(utf8)) {
        // A comma or full stop stays with the character before it.
        const bool closing = character == "、" || character == "。";
        // An empty line takes any character, even one wider than `width`, so the loop always
        // advances. Closing marks may stick out past the width.
        if (!line.empty() && !closing && ((tenths + w) * em + 9) / 10 > width) {
            // A word of Latin letters moves whole to the next line.
            const std::size_t space = line.rfind(' ');
            // Only a one-byte character other than a space can be inside such a word, and the line
            // must have a space after its first character; otherwise the line breaks right here.
            // With an em of 10 and a width of 35, "abc def" overflows at the "e": "abc" is
            // finished and "d" moves down to begin "def".
            const bool word = character.size() == 1 && character != " " && space != std::string::npos &&
                              space > 0;
            std::string rest = word ? line.substr(space + 1) : std::string();
            lines.push_back(word ? line.substr(0, space) : line);
            line = std::move(rest);
            // The moved part already takes up room on the new line, so its width is counted
            // afresh.
            tenths = 0;
            for (const auto& kept : Characters(line))
                tenths += kept.second;
            // A space that falls on the break is dropped, so that the next line does not begin
            // with it.
            if (character == " " && line.empty())
                continue;
        }
        line += character;
        tenths += w;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

namespace {

PixelRect Grown(const PixelRect& r, std::int64_t by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The first box of `width` x `height` inside `area` that meets none of
// `obstacles`, searched row by row from the top left in steps of `step`.
std::optional<PixelRect> FirstFreeBox(const PixelRect& area, std::int64_t width,
                                      std::int64_t height, const std::vector<PixelRect>& obstacles,
                                      std::int64_t step)
{
    for (std::int64_t y = area.top; y + height <= area.bottom; y += step) {
        std::int64_t x = area.left;
        while (x + width <= area.right) {
            const PixelRect box{x, y, x + width, y + height};
            const auto hit = std::find_if(obstacles.begin(), obstacles.end(),
                                          [&](const PixelRect& o) { return box.Intersects(o); });
            if (hit == obstacles.end())
                return box;
            // Each start before the obstacle's right edge would hit it again, so the search jumps
            // there. Moving on by at least `step` guarantees progress, though a free place less
            // than a step further may be passed over.
            x = std::max(x + step, hit->right);
        }
    }
    return std::nullopt;
}

// A text block: label lines and instruction lines, each `em` high, one and
// a half ems apart.
struct Block {
    std::vector<std::pair<std::string, std::int64_t>> lines;   // text, em
    std::int64_t width = 0;
    std::int64_t height = 0;
};

Block MakeBlock(const std::vector<std::string>& label, std::int64_t labelEm,
                const std::vector<std::string>& instruction, std::int64_t instructionEm)
{
    Block block;
    for (const std::string& line : label)
        block.lines.emplace_back(line, labelEm);
    for (const std::string& line : instruction)
        block.lines.emplace_back(line, instructionEm);
    for (const auto& [text, em] : block.lines) {
        block.width = std::max(block.width, TextWidth(text, em));
        // The half em below a line is counted for the last one too: two lines with an em of 12 are
        // 36 high. PlaceSheetText moves down by the same amount, so the two must change together.
        block.height += em + em / 2;
    }
    return block;
}

// The blocks to try, widest first: the label on one line or two, the
// instruction wrapped ever narrower down to the label's width.
std::vector<Block> Blocks(const SheetPlan& plan, int sheet, const std::string& instruction,
                          const TextRoom& room)
{
    std::vector<Block> blocks;
    const std::string number = SheetNumber(plan, sheet);
    const std::string neighbours = SheetNeighbours(plan, sheet, room.words);
    const std::vector<std::string> oneLine = {SheetLabel(plan, sheet, room.words)};
    std::vector<std::string> twoLines = {number};
    if (!neighbours.empty())
        twoLines.push_back(neighbours);
    const std::int64_t full = TextWidth(instruction, room.instructionEm);
    for (const auto& label : {oneLine, twoLines}) {
        std::int64_t narrowest = 0;
        for (const std::string& line : label)
            narrowest = std::max(narrowest, TextWidth(line, room.labelEm));
        // Below eight ems the instruction would break into very short lines, even if the label is
        // narrower still.
        narrowest = std::max(narrowest, 8 * room.instructionEm);
        for (int parts = 1; parts <= 8; ++parts) {
            // Divides the full width by 1, 2, 3 and so on, rounded up, but not below the
            // narrowest. A full width of 600 and a narrowest of 150 give 600, 300, 200 and 150,
            // then the loop ends, as more parts would repeat the last block. An empty instruction
            // gives one block per label.
            const std::int64_t width = std::max((full + parts - 1) / parts, narrowest);
            const std::vector<std::string> wrapped =
                instruction.empty() ? std::vector<std::string>{}
                                    : WrapText(instruction, room.instructionEm, width);
            blocks.push_back(MakeBlock(label, room.labelEm, wrapped, room.instructionEm));
            if (width == narrowest)
                break;
        }
    }
    return blocks;
}

}  // namespace

// Tries the passes from the strictest to the loosest, and within each pass every block from
// Blocks, so a narrow block in a better place wins over a wide one in a worse place. Returns
// nullopt when nothing fits; the text is never made smaller.
std::optional<SheetText> PlaceSheetText(const SheetPlan& plan, int sheet,
                                        const std::vector<AlignmentMark>& marks,
                                        std::int64_t arm, const JoinGuides& guides,
                                        const TextRoom& room)
{
    const PixelRect w = plan.Window(sheet);
    const PixelRect inside{w.left + room.gap, w.top + room.gap, w.right - room.gap,
                           w.bottom - room.gap};
    if (inside.Empty())
        return std::nullopt;
    // The text speaks of cutting and gluing only if SheetGuides found something for this very
    // sheet.
    const std::string instruction = SheetInstruction(
        plan, sheet, !guides.trims.empty() || !guides.glue.empty(), room.words);
    // Marks and trim lines are never covered; the net's parts (their inside
    // too) are kept clear of first, its lines alone at last.
    std::vector<PixelRect> guideBoxes;
    for (const AlignmentMark& mark : marks)
        guideBoxes.push_back(Grown(MarkBox(mark, arm), room.clearance));
    for (const PixelRect& trim : guides.trims)
        guideBoxes.push_back(Grown(trim, room.clearance));
    std::vector<PixelRect> strips;
    for (const OverlapStrip& strip : OverlapStrips(plan))
        if ((strip.lower == sheet || strip.upper == sheet) && !strip.both.Empty())
            strips.push_back(strip.both);
    // Builds a pass's obstacles: the marks and trim lines are in every one, while the net's boxes
    // and the overlap strips depend on the pass. Strips are taken without clearance, so text may
    // touch their edge.
    auto with = [&](const std::vector<PixelRect>& net, bool avoidStrips) {
        std::vector<PixelRect> obstacles = guideBoxes;
        for (const PixelRect& r : net)
            obstacles.push_back(Grown(r, room.clearance));
        if (avoidStrips)
            obstacles.insert(obstacles.end(), strips.begin(), strips.end());
        return obstacles;
    };
    struct Pass {
        std::vector<PixelRect> areas;
        std::vector<PixelRect> obstacles;
    };
    std::vector<PixelRect> stripAreas;
    for (const PixelRect& strip : strips) {
        const PixelRect area{std::max(strip.left, inside.left), std::max(strip.top, inside.top),
                             std::min(strip.right, inside.right),
                             std::min(strip.bottom, inside.bottom)};
        if (!area.Empty())
            stripAreas.push_back(area);
    }
    // First clear of the net's shapes and the strips, then on the strips too, then inside a strip
    // with only the net's lines avoided, and at last anywhere inside the sheet clear of those
    // lines.
    const std::vector<Pass> passes = {
        {{inside}, with(room.shapes, true)},
        {{inside}, with(room.shapes, false)},
        {stripAreas, with(room.lines, false)},
        {{inside}, with(room.lines, false)},
    };
    // A quarter of an em is fine enough to find most gaps without trying every pixel; at least 1,
    // or the search would stand still.
    const std::int64_t step = std::max<std::int64_t>(room.instructionEm / 4, 1);
    const std::vector<Block> blocks = Blocks(plan, sheet, instruction, room);
    for (const Pass& pass : passes)
        for (const Block& block : blocks)
            for (const PixelRect& area : pass.areas) {
                const auto box =
                    FirstFreeBox(area, block.width, block.height, pass.obstacles, step);
                if (!box)
                    continue;
                SheetText text;
                text.box = *box;
                std::int64_t y = box->top;
                for (const auto& [line, em] : block.lines) {
                    text.lines.push_back({line, box->left, y, em});
                    y += em + em / 2;
                }
                return text;
            }
    return std::nullopt;
}

PixelRect UsableArea(const SheetPage& portrait, const SheetPage& page,
                     SheetOrientation orientation, std::int64_t dx, std::int64_t dy)
{
    PixelRect area = page.printable;
    if (orientation == SheetOrientation::Landscape) {
        // Turned by +90 degrees: the landscape top lies on the paper's left
        // edge, its right on the paper's top, and so on round.
        const std::int64_t left = portrait.printable.left - portrait.paper.left;
        const std::int64_t top = portrait.printable.top - portrait.paper.top;
        const std::int64_t right = portrait.paper.right - portrait.printable.right;
        const std::int64_t bottom = portrait.paper.bottom - portrait.printable.bottom;
        // Portrait margins of 10 left, 20 top, 30 right and 40 bottom become landscape margins of
        // 40 left, 10 top, 20 right and 30 bottom. The intersection below then keeps the larger
        // margin on each side.
        const PixelRect turned{page.paper.left + bottom, page.paper.top + left,
                               page.paper.right - top, page.paper.bottom - right};
        area = {std::max(area.left, turned.left), std::max(area.top, turned.top),
                std::min(area.right, turned.right), std::min(area.bottom, turned.bottom)};
    }
    // The page moved by the offset, and what of it the area still shows.
    const PixelRect moved{area.left + dx, area.top + dy, area.right + dx, area.bottom + dy};
    // An offset can only shrink the area, on the side it moves away from: 100 to 900 moved by 20
    // leaves 120 to 900, moved by -20 it leaves 100 to 880. A large offset can leave it empty.
    return {std::max(area.left, moved.left), std::max(area.top, moved.top),
            std::min(area.right, moved.right), std::min(area.bottom, moved.bottom)};
}

// --- scale correction ---------------------------------------------------------

std::int32_t UsableScale(std::int32_t measured)
{
    // Both limits are allowed. A value outside them is replaced by the default, which means no
    // correction, and not by the nearest limit.
    return measured >= kScaleMin && measured <= kScaleMax ? measured : kScaleDefault;
}

float CorrectedScale(float scale, std::int32_t measured)
{
    const std::int32_t usable = UsableScale(measured);
    // Without a correction the scale is returned untouched, so it does not go through the rounding
    // of ToDrawingScale.
    if (usable == kScaleDefault)
        return scale;
    // A length measured too long makes the scale smaller by the same ratio, and one too short
    // makes it larger.
    return ToDrawingScale(static_cast<long double>(scale) * kScaleDefault / usable);
}

// Combines a new measurement with the correction it was printed under, as inForce * measured /
// kScaleDefault. With the default in force the result is the measured value itself. Only `inForce`
// is checked against the limits, so the result may lie outside them and the caller has to test it.
std::int32_t ComposeScale(std::int32_t inForce, std::int32_t measured)
{
    const std::int64_t product =
        static_cast<std::int64_t>(UsableScale(inForce)) * static_cast<std::int64_t>(measured);
    // Halves away from zero; lengths are never negative here.
    const std::int64_t sign = product < 0 ? -1 : 1;
    const std::int64_t composed = sign * ((sign * product + kScaleDefault / 2) / kScaleDefault);
    // Two 32-bit factors fit a 64-bit product, but the quotient may not fit 32 bits, so it is
    // clamped before the cast.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(composed, std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max()));
}

// Reads a length in hundredths: one to six digits, then optionally a dot with one or two more,
// with blanks and tabs around it ignored. Signs, commas, "5." and ".5" are refused.
std::optional<std::int32_t> ParseMeasuredLength(const std::string& text)
{
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::nullopt;
    const std::size_t end = text.find_last_not_of(" \t") + 1;
    const std::string number = text.substr(begin, end - begin);
    const std::size_t dot = number.find('.');
    const std::string whole = number.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : number.substr(dot + 1);
    auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // These checks must come before std::stoi, which could otherwise throw. Six digits keep the
    // result at 99999999 or less, within 32 bits. A second dot ends up in the fraction and fails
    // the digit test.
    if (whole.empty() || whole.size() > 6 || !digits(whole) || fraction.size() > 2 ||
        !digits(fraction) || (dot != std::string::npos && fraction.empty()))
        return std::nullopt;
    std::int32_t value = std::stoi(whole) * 100;
    // The first decimal counts tens of hundredths: "99.5" gives 9900 + 50 = 9950, while "99.05"
    // gives 9900 + 0 + 5 = 9905.
    if (fraction.size() >= 1)
        value += (fraction[0] - '0') * 10;
    if (fraction.size() == 2)
        value += fraction[1] - '0';
    return value;
}

std::string FormatMeasuredLength(std::int32_t hundredths)
{
    // Widened before the sign is changed, because the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    const std::int64_t value = hundredths;
    const std::int64_t magnitude = value < 0 ? -value : value;
    // The sign is written separately, as the whole part may be 0: -5 becomes "-0.05". At least one
    // decimal is shown and a second only when needed: 10000 gives "100.0", 9905 gives "99.05".
    std::string text = (value < 0 ? "-" : "") + std::to_string(magnitude / 100) + ".";
    const std::int64_t cents = magnitude % 100;
    if (cents % 10 == 0)
        text += std::to_string(cents / 10);
    else
        text += (cents < 10 ? "0" : "") + std::to_string(cents);
    return text;
}

std::vector<std::string> ScaleLines(const ScaleCorrection& stored, const SheetWords& words)
{
    const std::int32_t x = UsableScale(stored.x);
    const std::int32_t y = UsableScale(stored.y);
    std::vector<std::string> lines = {
        FillIn(words.scale, {FormatMeasuredLength(x), FormatMeasuredLength(y)})};
    // The first line shows the values in use; a stored value that UsableScale replaced is named in
    // a line of its own, so the user sees why it has no effect.
    auto ignored = [&](const std::string& line, std::int32_t value) {
        if (value != UsableScale(value))
            lines.push_back(FillIn(line, {FormatMeasuredLength(value)}));
    };
    ignored(words.acrossUnused, stored.x);
    ignored(words.downUnused, stored.y);
    return lines;
}

namespace {

std::string OneDecimal(long double mm)
{
    // Rounds to tenths before splitting the number, so that a carry reaches the whole part: 9.96
    // becomes 100 tenths and prints as "10.0".
    const std::int64_t tenths = Rnd(mm * 10);
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "." +
           std::to_string(magnitude % 10);
}

}  // namespace

std::vector<std::string> OriginLines(long double marginLeftMm, long double marginTopMm,
                                     std::int32_t offsetX, std::int32_t offsetY,
                                     const SheetWords& words)
{
    // The distance to expect on paper is the margin, plus the offset in whole millimetres, plus
    // the mark's own distance kOriginMarkMm. The offset is included, so the figures already
    // reflect a correction that is in force.
    const long double left = marginLeftMm + offsetX + kOriginMarkMm;
    const long double top = marginTopMm + offsetY + kOriginMarkMm;
    return {
        words.measureOrigin,
        FillIn(words.originAt, {OneDecimal(left), OneDecimal(top)}),
        words.correctOrigin,
    };
}

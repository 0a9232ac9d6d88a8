#include "model/Sheets.h"

#include <algorithm>
#include <cstdlib>

#include "model/NetGeometry.h"

namespace {

std::int64_t EvenFloor(std::int64_t v) { return v & ~std::int64_t{1}; }
std::int64_t EvenCeil(std::int64_t v) { return EvenFloor(v + 1); }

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
    const std::int64_t step = EvenFloor(usable - overlap);
    for (int count = 1; count <= kMaxSheetsPerAxis; ++count) {
        if (count > 1 && step < 2)
            return std::nullopt;
        const std::int64_t run = (count - 1) * step + usable;
        const std::int64_t lo = EvenCeil(end - run);
        const std::int64_t hi = EvenFloor(first);
        if (lo > hi)
            continue;
        const std::int64_t centred = first - (run - (end - first)) / 2;
        return AxisTiles{count, std::clamp(EvenFloor(centred), lo, hi), step};
    }
    return std::nullopt;
}

std::optional<SheetPlan> PlanOrientation(const SheetRequest& request, SheetOrientation orientation,
                                         std::int64_t width, std::int64_t height)
{
    const std::int64_t windowHeight = height - request.labelBand;
    const auto across = TileAxis(request.net.left, request.net.right, width, request.overlap);
    const auto down = TileAxis(request.net.top, request.net.bottom, windowHeight, request.overlap);
    if (!across || !down)
        return std::nullopt;
    SheetPlan plan;
    plan.orientation = orientation;
    plan.columns = across->count;
    plan.rows = down->count;
    plan.left = across->start;
    plan.top = down->start;
    plan.width = width;
    plan.height = windowHeight;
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
    std::vector<std::int64_t> chosen = {candidates.front()};
    auto farFromChosen = [&](std::int64_t along) {
        return std::all_of(chosen.begin(), chosen.end(), [&](std::int64_t c) {
            return std::llabs(c - along) > 4 * arm;
        });
    };
    if (farFromChosen(candidates.back()))
        chosen.push_back(candidates.back());
    const auto nearest = std::min_element(
        candidates.begin(), candidates.end(),
        [&](std::int64_t a, std::int64_t b) { return std::llabs(a - middle) < std::llabs(b - middle); });
    if (farFromChosen(*nearest))
        chosen.push_back(*nearest);
    std::sort(chosen.begin(), chosen.end());
    for (std::int64_t along : chosen)
        marks.push_back(at(along));
}

}  // namespace

PixelRect SheetPlan::Window(int sheet) const
{
    const std::int64_t x = left + Column(sheet) * stepX;
    const std::int64_t y = top + Row(sheet) * stepY;
    return {x, y, x + width, y + height};
}

std::optional<SheetPlan> PlanSheets(const SheetRequest& request)
{
    if (request.net.Empty() || request.overlap < 0 || request.labelBand < 0)
        return std::nullopt;
    const auto portrait = PlanOrientation(request, SheetOrientation::Portrait,
                                          request.portraitWidth, request.portraitHeight);
    const auto landscape = PlanOrientation(request, SheetOrientation::Landscape,
                                           request.landscapeWidth, request.landscapeHeight);
    if (portrait && landscape)
        return landscape->Count() < portrait->Count() ? landscape : portrait;
    return portrait ? portrait : landscape;
}

PixelRect MarkBox(const AlignmentMark& mark, std::int64_t arm)
{
    return {mark.x - arm, mark.y - arm, mark.x + arm + 1, mark.y + arm + 1};
}

std::vector<AlignmentMark> PlanMarks(const SheetPlan& plan, std::int64_t arm,
                                     const std::vector<PixelRect>& obstacles)
{
    std::vector<AlignmentMark> marks;
    // Between columns c and c + 1, in every row.
    for (int c = 0; c + 1 < plan.columns; ++c) {
        const std::int64_t lo = plan.left + (c + 1) * plan.stepX;
        const std::int64_t hi = plan.left + c * plan.stepX + plan.width;
        for (int r = 0; r < plan.rows; ++r) {
            const std::int64_t top = plan.top + r * plan.stepY;
            MarksAlong(marks, true, lo + (hi - lo - 1) / 2, top + arm + 1,
                       top + plan.height - arm - 2, arm, obstacles);
        }
    }
    // Between rows r and r + 1, in every column.
    for (int r = 0; r + 1 < plan.rows; ++r) {
        const std::int64_t lo = plan.top + (r + 1) * plan.stepY;
        const std::int64_t hi = plan.top + r * plan.stepY + plan.height;
        for (int c = 0; c < plan.columns; ++c) {
            const std::int64_t left = plan.left + c * plan.stepX;
            MarksAlong(marks, false, lo + (hi - lo - 1) / 2, left + arm + 1,
                       left + plan.width - arm - 2, arm, obstacles);
        }
    }
    return marks;
}

std::string SheetLabel(const SheetPlan& plan, int sheet)
{
    const int count = plan.Count();
    std::string label = std::to_string(sheet + 1) + "/" + std::to_string(count);
    const int column = plan.Column(sheet);
    const int row = plan.Row(sheet);
    auto neighbour = [&](const char* side, int c, int r) {
        if (c < 0 || c >= plan.columns || r < 0 || r >= plan.rows)
            return;
        label += std::string("　") + side + "：" + std::to_string(r * plan.columns + c + 1);
    };
    neighbour("左", column - 1, row);
    neighbour("右", column + 1, row);
    neighbour("上", column, row - 1);
    neighbour("下", column, row + 1);
    return label;
}

// --- scale correction ---------------------------------------------------------

std::int32_t UsableScale(std::int32_t measured)
{
    return measured >= kScaleMin && measured <= kScaleMax ? measured : kScaleDefault;
}

float CorrectedScale(float scale, std::int32_t measured)
{
    const std::int32_t usable = UsableScale(measured);
    if (usable == kScaleDefault)
        return scale;
    return ToDrawingScale(static_cast<long double>(scale) * kScaleDefault / usable);
}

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
    if (whole.empty() || whole.size() > 6 || !digits(whole) || fraction.size() > 2 ||
        !digits(fraction) || (dot != std::string::npos && fraction.empty()))
        return std::nullopt;
    std::int32_t value = std::stoi(whole) * 100;
    if (fraction.size() >= 1)
        value += (fraction[0] - '0') * 10;
    if (fraction.size() == 2)
        value += fraction[1] - '0';
    return value;
}

std::string FormatMeasuredLength(std::int32_t hundredths)
{
    const std::int64_t value = hundredths;
    const std::int64_t magnitude = value < 0 ? -value : value;
    std::string text = (value < 0 ? "-" : "") + std::to_string(magnitude / 100) + ".";
    const std::int64_t cents = magnitude % 100;
    if (cents % 10 == 0)
        text += std::to_string(cents / 10);
    else
        text += (cents < 10 ? "0" : "") + std::to_string(cents);
    return text;
}

// The sheet planner for any resolution, printable area, overlap and net, in millimetres well beyond any paper, turned into printer pixels
// as the program turns them: a plan covers the whole net with windows that
// fit the sheet and overlap as asked, its marks and labels can be made, and
// the scale correction keeps its range; nothing may crash or leave undefined
// behaviour behind.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/Sheets.h"

namespace {

// Millimetres, either way: twice the largest envelope, past any paper.
constexpr double kFarMm = 2000;
// The alignment mark's arm, as the sheet renderer gives it.
constexpr double kMarkArmMm = 2.5;

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// A length in millimetres as pixels at `scale` pixels per millimetre.
std::int64_t Pixels(FuzzedDataProvider& input, double scale, double low = -kFarMm)
{
    return std::llround(input.ConsumeFloatingPointInRange<double>(low, kFarMm) * scale);
}

void CheckPlan(const SheetRequest& request, const SheetPlan& plan)
{
    Check(plan.columns >= 1 && plan.columns <= kMaxSheetsPerAxis && plan.rows >= 1
              && plan.rows <= kMaxSheetsPerAxis,
          "sheet count out of range");
    const bool portrait = plan.orientation == SheetOrientation::Portrait;
    Check(plan.width == (portrait ? request.portraitWidth : request.landscapeWidth), "window width");
    Check(plan.height == (portrait ? request.portraitHeight : request.landscapeHeight),
          "window height");
    Check(plan.left % 2 == 0 && plan.top % 2 == 0, "a window on an odd pixel");
    Check(plan.left <= request.net.left && plan.top <= request.net.top, "the net's corner left out");
    Check(plan.left + (plan.columns - 1) * plan.stepX + plan.width >= request.net.right
              && plan.top + (plan.rows - 1) * plan.stepY + plan.height >= request.net.bottom,
          "the net's far side left out");
    if (plan.columns > 1)
        Check(plan.stepX >= 2 && plan.width - plan.stepX >= request.overlap, "too little overlap across");
    if (plan.rows > 1)
        Check(plan.stepY >= 2 && plan.height - plan.stepY >= request.overlap, "too little overlap down");
    for (int sheet = 0; sheet < plan.Count(); ++sheet) {
        const PixelRect window = plan.Window(sheet);
        Check(window.Width() == plan.width && window.Height() == plan.height, "a window of another size");
        Check(!SheetLabel(plan, sheet).empty(), "no label");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    // Printer resolutions from a fax's to a photo printer's.
    const double scale = input.ConsumeIntegralInRange<int>(36, 4800) / 25.4;
    SheetRequest request;
    request.net.left = Pixels(input, scale);
    request.net.top = Pixels(input, scale);
    request.net.right = Pixels(input, scale);
    request.net.bottom = Pixels(input, scale);
    request.portraitWidth = Pixels(input, scale);
    request.portraitHeight = Pixels(input, scale);
    request.landscapeWidth = Pixels(input, scale);
    request.landscapeHeight = Pixels(input, scale);
    request.overlap = Pixels(input, scale, 0);
    const std::int64_t gap = std::max<std::int64_t>(std::llround(scale), 1);
    const std::int64_t arm = MarkArm(std::max<std::int64_t>(std::llround(kMarkArmMm * scale), 1),
                                     request.overlap, gap);
    std::vector<PixelRect> obstacles(input.ConsumeIntegralInRange<int>(0, 8));
    for (PixelRect& box : obstacles)
        box = {Pixels(input, scale), Pixels(input, scale), Pixels(input, scale), Pixels(input, scale)};

    if (const std::optional<SheetPlan> plan = PlanSheets(request)) {
        CheckPlan(request, *plan);
        for (const AlignmentMark& mark : PlanMarks(*plan, arm, gap, obstacles))
            (void)MarkBox(mark, arm);
        if (plan->Count() <= 4)
            for (int sheet = 0; sheet < plan->Count(); ++sheet) {
                const JoinGuides guides = SheetGuides(*plan, sheet, gap);
                const PixelRect window = plan->Window(sheet);
                for (const PixelRect& r : guides.trims)
                    Check(r.left >= window.left && r.right <= window.right, "a trim line off its sheet");
                for (const PixelRect& r : guides.glue)
                    Check(r.left >= window.left && r.right <= window.right, "glue off its sheet");
            }
    }
    Check(ComposeScale(input.ConsumeIntegral<std::int32_t>(), input.ConsumeIntegralInRange<std::int32_t>(0, 11000)) >= 0,
          "a composed scale below zero");

    const std::int32_t measured = input.ConsumeIntegral<std::int32_t>();
    const std::int32_t usable = UsableScale(measured);
    Check(usable >= kScaleMin && usable <= kScaleMax, "a scale out of range");
    const float corrected = CorrectedScale(static_cast<float>(scale), measured);
    Check(std::isfinite(corrected) && corrected > 0, "a scale that is no size");
    const std::string text = input.ConsumeRemainingBytesAsString();
    if (const std::optional<std::int32_t> length = ParseMeasuredLength(text))
        Check(ParseMeasuredLength(FormatMeasuredLength(*length)) == length, "a length that does not come back");
    return 0;
}

#include "model/AddressLayout.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "model/AddressText.h"
#include "model/EnvUnit.h"

namespace {

constexpr double kUnits = 1000;   // frame boxes are measured at 1000 units per mm

// Em sizes of the postal-code digits: the large boxes are 6.2 x 8.5 mm, the
// small ones 5.9 x 8.1; a digit of these sizes inks about 4 mm high.
constexpr double kLargeDigitMm = 6.0;
constexpr double kSmallDigitMm = 5.6;
// Between a column (or line) and the next, half the size.
constexpr double kLineGap = 0.5;

// One line to fit: its text as drawn, how long it is at 1 mm, and where it
// starts and how large it is in parts of the common size.
struct Run {
    AddressLine line;
    std::string text;
    WritingDirection direction;
    double advance = 0;     // at 1 mm
    double scale = 1;       // its size over the common size
    double offset = 0;      // starts this many common sizes later (縦: lower, 横: further right)
};

double Clamp(double value, double low, double high) { return std::max(low, std::min(value, high)); }

// The common size at which every run fits in `length` along its line and
// all together fit `breadth` across (each as broad as its size, half a
// size between two); at most `wanted`. Runs that cannot fit at the smallest
// size are moved to `left`: first any too long for its place, then the last
// ones while the lines are too many for the breadth.
double FitRuns(std::vector<Run>& runs, double length, double breadth, double wanted,
               std::vector<AddressLine>& left)
{
    // A run that takes no room (a font without glyphs for it) limits nothing.
    auto longest = [&](const Run& r) {
        const double room = r.advance * r.scale + r.offset;
        return room > 0 ? length / room : wanted;
    };
    for (auto it = runs.begin(); it != runs.end();) {
        if (length <= 0 || longest(*it) * it->scale < kSmallestTextMm) {
            left.push_back(it->line);
            it = runs.erase(it);
        } else {
            ++it;
        }
    }
    for (;;) {
        double size = wanted;
        double across = 0;
        for (const Run& r : runs) {
            size = std::min(size, longest(r));
            across += r.scale;
        }
        if (runs.empty())
            return size;
        across += kLineGap * static_cast<double>(runs.size() - 1);
        size = std::min(size, breadth / across);
        double smallest = size;
        for (const Run& r : runs)
            smallest = std::min(smallest, size * r.scale);
        if (smallest >= kSmallestTextMm - 1e-9)
            return size;
        left.push_back(runs.back().line);
        runs.pop_back();
    }
}

class Planner {
public:
    Planner(const AddressData& address, WritingDirection direction, std::int32_t W,
            std::int32_t H, Layout layout, const TextMeasure& measure)
        : address_(address),
          direction_(direction),
          w_(W),
          h_(H),
          layout_(layout),
          fold_(W, H, layout),
          measure_(measure)
    {
    }

    AddressPlan Plan()
    {
        PlaceDigits();
        if (direction_ == WritingDirection::Vertical) {
            PlaceVerticalRecipient();
            PlaceVerticalSender();
        } else {
            PlaceHorizontalRecipient();
            PlaceHorizontalSender();
        }
        std::stable_sort(plan_.notFitting.begin(), plan_.notFitting.end());
        return plan_;
    }

private:
    // The frame's boxes on the front, read in order.
    std::vector<MmRect> FrameBoxes() const
    {
        std::vector<MmRect> boxes;
        for (const FrameBox& box :
             PostalCodeFrameBoxes(static_cast<std::int32_t>(w_), layout_,
                                  static_cast<float>(kUnits), static_cast<float>(kUnits), 0, 0)) {
            const FoldedPoint a = fold_.Fold({box.left / kUnits, box.top / kUnits});
            const FoldedPoint b = fold_.Fold({box.right / kUnits, box.bottom / kUnits});
            boxes.push_back({std::min(a.at.x, b.at.x), std::min(a.at.y, b.at.y),
                             std::max(a.at.x, b.at.x), std::max(a.at.y, b.at.y)});
        }
        return boxes;
    }

    // Below the frame on the front, and the right-hand end of its boxes.
    double FrameBottom() const { return FrameBoxes().front().bottom; }
    double FrameRight() const { return FrameBoxes().back().right; }

    Run MakeRun(AddressLine line, const std::string& typed, WritingDirection direction,
                double scale = 1, double offset = 0) const
    {
        Run run{line, LineText(typed, direction, address_.options.kanjiNumerals), direction};
        run.advance = measure_.Advance(run.text, direction);
        run.scale = scale;
        run.offset = offset;
        return run;
    }

    // Keeps the line when the fold model puts it wholly on one part of the
    // face that shows, clear of every line of the envelope.
    void Keep(const Run& run, Face face, const MmRect& onFace, double size, int frameBox = -1)
    {
        const std::optional<NetPlacement> net = fold_.Place(face, onFace);
        if (!net || !fold_.IsClear(face, onFace, kTextClearanceMm)) {
            plan_.notFitting.push_back(run.line);
            return;
        }
        AddressBlock block;
        block.line = run.line;
        block.text = run.text;
        block.direction = run.direction;
        block.sizeMm = size;
        block.face = face;
        block.onFace = onFace;
        block.net = *net;
        const MmPoint origin = run.direction == WritingDirection::Vertical
                                   ? MmPoint{(onFace.left + onFace.right) / 2, onFace.top}
                                   : MmPoint{onFace.left, onFace.top};
        block.origin = fold_.NetPointOn(net->part, origin);
        block.centreInk = frameBox >= 0;
        block.frameBox = frameBox;
        block.centre = fold_.NetPointOn(
            net->part, {(onFace.left + onFace.right) / 2, (onFace.top + onFace.bottom) / 2});
        plan_.blocks.push_back(std::move(block));
    }

    void PlaceDigits()
    {
        const std::string digits = PostalDigits(address_.recipient.postalCode);
        const std::vector<MmRect> boxes = FrameBoxes();
        for (std::size_t i = 0; i < digits.size(); ++i) {
            const double size = i < 3 ? kLargeDigitMm : kSmallDigitMm;
            const Run run = MakeRun(AddressLine::PostalDigit, digits.substr(i, 1),
                                    WritingDirection::Horizontal);
            const MmRect& box = boxes[i];
            const double cx = (box.left + box.right) / 2;
            const double cy = (box.top + box.bottom) / 2;
            const double half = run.advance * size / 2;
            Keep(run, Face::Front, {cx - half, cy - size / 2, cx + half, cy + size / 2}, size,
                 static_cast<int>(i));
        }
    }

    std::string NameText() const
    {
        const Recipient& to = address_.recipient;
        if (to.name.empty() || to.honorific.empty())
            return to.name;
        return to.name + "\u3000" + to.honorific;
    }

    // Columns from `right` leftwards, each starting `top` + its offset down.
    void KeepColumns(const std::vector<Run>& runs, Face face, double size, double right,
                     double top)
    {
        double x = right;
        for (const Run& run : runs) {
            const double own = size * run.scale;
            const double start = top + run.offset * size;
            Keep(run, face, {x - own, start, x, start + own * run.advance}, own);
            x -= own + kLineGap * size;
        }
    }

    // Lines from `top` downwards, each starting `left` + its offset across.
    void KeepLines(const std::vector<Run>& runs, Face face, double size, double left, double top)
    {
        double y = top;
        for (const Run& run : runs) {
            const double own = size * run.scale;
            const double start = left + run.offset * size;
            Keep(run, face, {start, y, start + own * run.advance, y + own}, own);
            y += own + kLineGap * size;
        }
    }

    static double LinesHeight(const std::vector<Run>& runs, double size)
    {
        double height = 0;
        for (const Run& run : runs)
            height += size * run.scale;
        if (!runs.empty())
            height += kLineGap * size * static_cast<double>(runs.size() - 1);
        return height;
    }

    void PlaceVerticalRecipient()
    {
        const Recipient& to = address_.recipient;
        constexpr auto kDown = WritingDirection::Vertical;
        const double top = FrameBottom() + 6;
        const double bottom = h_ - 8;
        const double right = std::min(FrameRight(), w_ - 6);
        const double wanted = Clamp(w_ * 0.05, 4, 7);

        // The name down the middle, from a little below the address's top.
        double nameBreadth = 0;
        if (!NameText().empty()) {
            std::vector<Run> name{MakeRun(AddressLine::Name, NameText(), kDown)};
            const double nameTop = top + wanted;
            const double size = FitRuns(name, bottom - nameTop, w_ / 3,
                                        Clamp(wanted * 1.7, 6, 14), plan_.notFitting);
            if (!name.empty()) {
                nameBreadth = size;
                KeepColumns(name, Face::Front, size, (w_ + size) / 2, nameTop);
            }
        }

        std::vector<Run> columns;
        for (auto [line, typed, offset] :
             {std::tuple{AddressLine::Address1, &to.address1, 0.0},
              std::tuple{AddressLine::Address2, &to.address2, 2.0},
              std::tuple{AddressLine::Company, &to.company, 1.0},
              std::tuple{AddressLine::Department, &to.department, 2.0}}) {
            if (!typed->empty())
                columns.push_back(MakeRun(line, *typed, kDown, 1, offset));
        }
        const double leftmost = nameBreadth > 0 ? (w_ + nameBreadth) / 2 + 3 : 6;
        const double size =
            FitRuns(columns, bottom - top, right - leftmost, wanted, plan_.notFitting);
        KeepColumns(columns, Face::Front, size, right, top);
    }

    void PlaceHorizontalRecipient()
    {
        const Recipient& to = address_.recipient;
        constexpr auto kAcross = WritingDirection::Horizontal;
        const double left = std::max(10.0, w_ * 0.12);
        const double right = w_ - 8;
        const double wanted = Clamp(w_ * 0.045, 3.5, 6);

        std::vector<Run> lines;
        for (auto [line, typed] : {std::pair{AddressLine::Address1, &to.address1},
                                   std::pair{AddressLine::Address2, &to.address2},
                                   std::pair{AddressLine::Company, &to.company},
                                   std::pair{AddressLine::Department, &to.department}}) {
            if (!typed->empty())
                lines.push_back(MakeRun(line, *typed, kAcross));
        }
        std::vector<Run> name;
        if (!NameText().empty())
            name.push_back(MakeRun(AddressLine::Name, NameText(), kAcross, 1, 1));

        // Fitted across; their height is the band's, which the kinds leave ample.
        const double size = FitRuns(lines, right - left, h_, wanted, plan_.notFitting);
        const double nameSize =
            FitRuns(name, right - left, h_, Clamp(wanted * 1.5, 5, 10), plan_.notFitting);
        const double gap = name.empty() || lines.empty() ? 0 : size;
        const double height = LinesHeight(lines, size) + gap + LinesHeight(name, nameSize);
        const double highest = FrameBottom() + 8;
        const double top = std::max(highest, std::min(h_ * 0.5 - height / 2, h_ - 8 - height));
        KeepLines(lines, Face::Front, size, left, top);
        KeepLines(name, Face::Front, nameSize, left, top + LinesHeight(lines, size) + gap);
    }

    void PlaceVerticalSender()
    {
        const Sender& from = address_.sender;
        constexpr auto kDown = WritingDirection::Vertical;
        // Left of the seam in the lower half, clear of the bottom flap.
        const double left = 6;
        const double right = w_ / 2 - 5;
        double top = h_ / 2;
        const double bottom = h_ - kFlapDepth - 5;
        const double wanted = Clamp(w_ * 0.035, 3, 4.5);

        std::vector<Run> postal;
        if (!SenderPostalLine(from.postalCode).empty()) {
            postal.push_back(MakeRun(AddressLine::SenderPostalCode,
                                     SenderPostalLine(from.postalCode),
                                     WritingDirection::Horizontal));
            const double size = FitRuns(postal, right - left, 1e9, wanted, plan_.notFitting);
            if (!postal.empty()) {
                const double length = size * postal.front().advance;
                Keep(postal.front(), Face::Back, {right - length, top, right, top + size}, size);
                top += size * 2;
            }
        }

        std::vector<Run> columns;
        for (auto [line, typed, scale, offset] :
             {std::tuple{AddressLine::SenderAddress1, &from.address1, 1.0, 0.0},
              std::tuple{AddressLine::SenderAddress2, &from.address2, 1.0, 1.0},
              std::tuple{AddressLine::SenderName, &from.name, 1.3, 2.0}}) {
            if (!typed->empty())
                columns.push_back(MakeRun(line, *typed, kDown, scale, offset));
        }
        const double size = FitRuns(columns, bottom - top, right - left, wanted, plan_.notFitting);
        KeepColumns(columns, Face::Back, size, right, top);
    }

    void PlaceHorizontalSender()
    {
        const Sender& from = address_.sender;
        constexpr auto kAcross = WritingDirection::Horizontal;
        // The lower right of the back, right of the seam, above the bottom flap.
        const double left = w_ / 2 + 5;
        const double right = w_ - 6;
        const double bottom = h_ - kFlapDepth - 5;
        const double wanted = Clamp(w_ * 0.03, 2.8, 4);

        std::vector<Run> lines;
        if (!SenderPostalLine(from.postalCode).empty())
            lines.push_back(MakeRun(AddressLine::SenderPostalCode,
                                    SenderPostalLine(from.postalCode), kAcross));
        for (auto [line, typed, scale] :
             {std::tuple{AddressLine::SenderAddress1, &from.address1, 1.0},
              std::tuple{AddressLine::SenderAddress2, &from.address2, 1.0},
              std::tuple{AddressLine::SenderName, &from.name, 1.2}}) {
            if (!typed->empty())
                lines.push_back(MakeRun(line, *typed, kAcross, scale));
        }
        const double size = FitRuns(lines, right - left, h_, wanted, plan_.notFitting);
        const double height = LinesHeight(lines, size);
        KeepLines(lines, Face::Back, size, left, std::max(h_ / 2 + 5, bottom - height));
    }

    const AddressData& address_;
    WritingDirection direction_;
    double w_;
    double h_;
    Layout layout_;
    FoldModel fold_;
    const TextMeasure& measure_;
    AddressPlan plan_;
};

}  // namespace

std::string LineText(const std::string& typed, WritingDirection direction, bool kanjiNumerals)
{
    if (direction == WritingDirection::Horizontal)
        return typed;
    VerticalTextOptions options;
    options.kanjiNumerals = kanjiNumerals;
    return ToVerticalText(typed, options);
}

std::string SenderPostalLine(const std::string& typed)
{
    const std::string digits = PostalDigits(typed);
    if (digits.empty())
        return "";
    if (digits.size() == 7)
        return "〒" + digits.substr(0, 3) + "-" + digits.substr(3);
    return "〒" + digits;
}

AddressPlan PlanAddress(const AddressData& address, WritingDirection direction, std::int32_t W,
                        std::int32_t H, Layout layout, const TextMeasure& measure)
{
    return Planner(address, direction, W, H, layout, measure).Plan();
}

#pragma once
// Printing one net over several sheets: which sheets, in which orientation,
// which part of the net each one carries, where the alignment marks go; and
// the scale correction measured on the test page. Pure decisions, no Qt.
//
// Everything is in printer pixels of the net as one big sheet would carry it
// (the net's millimetre point (0, 0) at pixel (0, 0)). A sheet carries one
// window of that picture at the top-left corner of its printable area, and a
// label band below it. Windows start on even pixels: moving the net by an
// even number of pixels moves every pixel of it alike, also where a dash end
// or the hyphen bar's row falls on a half pixel and rounds to even.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A rectangle of pixels; right and bottom are exclusive.
struct PixelRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    std::int64_t Width() const { return right - left; }
    std::int64_t Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(std::int64_t x, std::int64_t y) const
    {
        return x >= left && x < right && y >= top && y < bottom;
    }
    bool Intersects(const PixelRect& other) const
    {
        return left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class SheetOrientation { Portrait, Landscape };

// What a tiling is asked for.
struct SheetRequest {
    PixelRect net;              // the pixels the net inks
    std::int64_t portraitWidth = 0;    // printable area, portrait
    std::int64_t portraitHeight = 0;
    std::int64_t landscapeWidth = 0;   // printable area, landscape
    std::int64_t landscapeHeight = 0;
    std::int64_t overlap = 0;   // pixels two neighbouring windows share at least
    std::int64_t labelBand = 0; // pixels kept free below the window for the label
};

// Sheets are numbered from 0 here, row by row from the top left.
struct SheetPlan {
    SheetOrientation orientation = SheetOrientation::Portrait;
    int columns = 0;
    int rows = 0;
    std::int64_t left = 0;      // first window's corner
    std::int64_t top = 0;
    std::int64_t width = 0;     // every window's size
    std::int64_t height = 0;
    std::int64_t stepX = 0;     // from one window to the next
    std::int64_t stepY = 0;

    int Count() const { return columns * rows; }
    int Column(int sheet) const { return sheet % columns; }
    int Row(int sheet) const { return sheet / columns; }
    PixelRect Window(int sheet) const;
};

// The most sheets one axis may take; beyond that the plan is refused.
inline constexpr int kMaxSheetsPerAxis = 20;

// The fewest sheets that carry the whole net, portrait or landscape (portrait
// on a tie); nothing when neither orientation can hold a window that is
// wider than the overlap, or when more than kMaxSheetsPerAxis would be needed.
std::optional<SheetPlan> PlanSheets(const SheetRequest& request);

// Alignment marks: crosses centred in the overlaps between neighbours, each
// on both sheets at the same net pixel. `obstacles` are boxes the net's lines
// occupy; a mark keeps off them where the overlap has room, and otherwise
// lies under the net, which is drawn over it.
struct AlignmentMark {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(const AlignmentMark&, const AlignmentMark&) = default;
};
std::vector<AlignmentMark> PlanMarks(const SheetPlan& plan, std::int64_t arm,
                                     const std::vector<PixelRect>& obstacles);
// The box a mark's cross covers.
PixelRect MarkBox(const AlignmentMark& mark, std::int64_t arm);

// The label of one sheet, e.g. "2/4　左：1　下：4": its number and, for
// each side, the neighbour that joins there (numbers from 1).
std::string SheetLabel(const SheetPlan& plan, int sheet);

// --- scale correction ---------------------------------------------------------

// The length the printer gave a 100 mm line, in hundredths of a millimetre.
inline constexpr std::int32_t kScaleDefault = 10000;
inline constexpr std::int32_t kScaleMin = 9000;
inline constexpr std::int32_t kScaleMax = 11000;

struct ScaleCorrection {
    std::int32_t x = kScaleDefault;
    std::int32_t y = kScaleDefault;
};

// `measured` if it lies within kScaleMin..kScaleMax, else the default: a
// hand-edited value never scales by zero or by a negative factor.
std::int32_t UsableScale(std::int32_t measured);

// The printer's drawing scale (pixels per mm) corrected so that a printer
// that prints 100 mm as measured/100 mm prints it as 100 mm. With the
// default it is `scale` itself, bit for bit.
float CorrectedScale(float scale, std::int32_t measured);

// Reads "100", "100.5", " 99.75 " as hundredths of a mm; nothing for any
// other text (no sign, at most two decimals).
std::optional<std::int32_t> ParseMeasuredLength(const std::string& text);
// 10000 -> "100.0", 10050 -> "100.5", 10025 -> "100.25".
std::string FormatMeasuredLength(std::int32_t hundredths);

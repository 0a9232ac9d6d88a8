#pragma once
// Printing one net over several sheets: which sheets, in which orientation,
// which part of the net each one carries, where the alignment marks, the
// trim lines, the glue areas and the texts go; and the scale correction
// measured on the test page. Pure decisions, no Qt.
//
// Everything is in printer pixels of the net as one big sheet would carry it
// (the net's millimetre point (0, 0) at pixel (0, 0)). A sheet carries one
// window of that picture in the part of its printable area that the print
// offset leaves on the paper (UsableArea), the whole of that part: its texts
// go where the net leaves the sheet empty, never into a band of their own.
// Windows start on even pixels: moving the net by an even number of pixels
// moves every pixel of it alike, also where a dash end or the hyphen bar's
// row falls on a half pixel and rounds to even.
//
// Joining: of two neighbours the right (or lower) one lies on top. It is cut
// along its trim line, the centre line of the overlap, and laid on the glue
// area of the other one, which is tinted from that line on; the crosses sit
// on the trim line, so that the joined sheets show half of each cross from
// either sheet.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/UserText.h"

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

// A page as the printer reports it, in device pixels from the corner of the
// printable area it reports.
struct SheetPage {
    PixelRect paper;       // the whole sheet
    PixelRect printable;   // what the printer marks
};

// The part of `page` that a sheet's window may fill, in its device pixels:
// its printable area less what the print offset (dx, dy) moves off it. On a
// landscape page also within the portrait page's margins turned with the
// sheet (a landscape page lies on the paper turned by +90 degrees, its top
// on the paper's left edge), since a printer may report them unturned.
PixelRect UsableArea(const SheetPage& portrait, const SheetPage& page,
                     SheetOrientation orientation, std::int64_t dx, std::int64_t dy);

// What a tiling is asked for.
struct SheetRequest {
    PixelRect net;              // the pixels the net inks
    std::int64_t portraitWidth = 0;    // usable area, portrait
    std::int64_t portraitHeight = 0;
    std::int64_t landscapeWidth = 0;   // usable area, landscape
    std::int64_t landscapeHeight = 0;
    std::int64_t overlap = 0;   // pixels two neighbouring windows share at least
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

// The overlap strips: between columns c and c + 1 (vertical) or rows r and
// r + 1, as far as both windows reach, and the trim line in it.
struct OverlapStrip {
    bool vertical = true;   // between columns
    int lower = 0;          // the sheet underneath (left or upper one)
    int upper = 0;          // the sheet on top
    PixelRect both;         // what both windows show
    std::int64_t trim = 0;  // the column (vertical) or row of the trim line
};
std::vector<OverlapStrip> OverlapStrips(const SheetPlan& plan);

// Alignment marks: crosses centred on the trim lines, each on both sheets at
// the same net pixel, at least `gap` pixels inside every window that shows
// it. `obstacles` are boxes the net's lines occupy; a mark keeps off them
// where the overlap has room, and otherwise lies under the net, which is
// drawn over it. None where the overlap is too narrow for an arm of `arm`.
struct AlignmentMark {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(const AlignmentMark&, const AlignmentMark&) = default;
};
std::vector<AlignmentMark> PlanMarks(const SheetPlan& plan, std::int64_t arm, std::int64_t gap,
                                     const std::vector<PixelRect>& obstacles);
// The box a mark's cross covers.
PixelRect MarkBox(const AlignmentMark& mark, std::int64_t arm);
// The longest arm that keeps a cross `gap` pixels inside both windows of an
// overlap `overlap` pixels wide, at most `arm`; 0 when none fits.
std::int64_t MarkArm(std::int64_t arm, std::int64_t overlap, std::int64_t gap);

// What a sheet carries besides the net, in net pixels: its trim lines (one
// pixel wide boxes) where it lies on a neighbour, and its glue areas where a
// neighbour lies on it; each `gap` pixels inside the window. An overlap too
// narrow for that gets neither: the sheets are joined edge to edge.
struct JoinGuides {
    std::vector<PixelRect> trims;
    std::vector<PixelRect> glue;
};
JoinGuides SheetGuides(const SheetPlan& plan, int sheet, std::int64_t gap);

// The words the sheets' and the test page's texts are made of, as the
// program writes them in Japanese; "%1" and "%2" stand for numbers. The layer
// that prints them passes each one translated (lupdate context "SheetWords").
struct SheetWords {
    std::string left = FOLDWISE_SOURCE("SheetWords", "左：%1");
    std::string right = FOLDWISE_SOURCE("SheetWords", "右：%1");
    std::string above = FOLDWISE_SOURCE("SheetWords", "上：%1");
    std::string below = FOLDWISE_SOURCE("SheetWords", "下：%1");
    std::string space = FOLDWISE_SOURCE("SheetWords", "　");
    std::string and_ = FOLDWISE_SOURCE("SheetWords", "と");
    std::string butt = FOLDWISE_SOURCE("SheetWords", "線がつながるように、となりの用紙と突き合わせて貼って下さい。");
    std::string glueOn = FOLDWISE_SOURCE("SheetWords", "色の部分にのりを付け、十字を合わせて%1を重ねて下さい。");
    std::string cutOnto = FOLDWISE_SOURCE("SheetWords", "灰色の切り取り線で切り、十字を合わせて%1に重ねて貼って下さい。");
    std::string cutBoth = FOLDWISE_SOURCE("SheetWords", "灰色の切り取り線で切って%1に重ね、色の部分には%2を重ねて下さい。");
    std::string scale = FOLDWISE_SOURCE("SheetWords", "倍率補正：横 %1 mm　縦 %2 mm");
    std::string acrossUnused = FOLDWISE_SOURCE("SheetWords", "　（設定ファイルの横 %1 mm は90.0～110.0 mmの範囲外のため使っていません）");
    std::string downUnused = FOLDWISE_SOURCE("SheetWords", "　（設定ファイルの縦 %1 mm は90.0～110.0 mmの範囲外のため使っていません）");
    std::string measureOrigin = FOLDWISE_SOURCE("SheetWords", "2. 原点の印（目盛りの0の角）から用紙の左端と上端までを測って下さい。");
    std::string originAt = FOLDWISE_SOURCE("SheetWords", "　 予定は左端から %1 mm、上端から %2 mm です。");
    std::string correctOrigin = FOLDWISE_SOURCE("SheetWords", "　 長ければ差の分だけ「印刷位置調整」の値を減らし、短ければ増やして下さい。");
};

// The label of one sheet, e.g. "2/4　左：1　下：4": its number and, for
// each side, the neighbour that joins there (numbers from 1).
std::string SheetLabel(const SheetPlan& plan, int sheet, const SheetWords& words = {});
// Its number alone, "2/4", and its neighbours alone, "左：1　下：4".
std::string SheetNumber(const SheetPlan& plan, int sheet);
std::string SheetNeighbours(const SheetPlan& plan, int sheet, const SheetWords& words = {});
// One sentence on how this sheet is joined; empty for a single sheet.
std::string SheetInstruction(const SheetPlan& plan, int sheet, bool guides,
                             const SheetWords& words = {});

// A line of text estimated wide enough for any of the usual fonts, `em`
// pixels high: a full-width character one em, any other 0.7 em.
std::int64_t TextWidth(const std::string& utf8, std::int64_t em);
// `text` broken into lines no wider than `width` (a line holds at least one
// character): Japanese between any two characters, words of Latin letters
// at the space before them where the line has one.
std::vector<std::string> WrapText(const std::string& utf8, std::int64_t em, std::int64_t width);

// A sheet's texts, placed: each line's top-left corner and height in net
// pixels, and the box around them all.
struct TextLine {
    std::string text;
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t em = 0;
};
struct SheetText {
    std::vector<TextLine> lines;
    PixelRect box;
};

// What the texts must keep clear of, net pixels.
struct TextRoom {
    std::int64_t labelEm = 0;      // the label's height
    std::int64_t instructionEm = 0;
    std::int64_t gap = 0;          // from the window's edges
    std::int64_t clearance = 0;    // from the net and the marks
    std::vector<PixelRect> shapes; // the net's parts, each a box (its inside counts)
    std::vector<PixelRect> lines;  // the net's lines
    SheetWords words;              // what the label and the instruction say
};

// Where the label and the instruction of `sheet` go: beside the net where
// the sheet is empty (outside the overlaps first), else in an overlap, which
// the next sheet covers or the trim cuts off, else wherever no line of the
// net is; the block is narrowed, its instruction wrapped, until it finds a
// place. Nothing when no place is left (the net's lines fill the sheet).
std::optional<SheetText> PlaceSheetText(const SheetPlan& plan, int sheet,
                                        const std::vector<AlignmentMark>& marks,
                                        std::int64_t arm, const JoinGuides& guides,
                                        const TextRoom& room);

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

// The correction after a test page printed under the correction `inForce`
// measured `measured` (both hundredths of a mm for 100 mm): the printer's own
// length of 100 mm, measured x inForce / 100 to the nearest hundredth (101.0
// in force and 100.2 measured give 101.2). An out-of-range `inForce` is not in
// force: the default is.
std::int32_t ComposeScale(std::int32_t inForce, std::int32_t measured);

// Reads "100", "100.5", " 99.75 " as hundredths of a mm; nothing for any
// other text (no sign, at most two decimals).
std::optional<std::int32_t> ParseMeasuredLength(const std::string& text);
// 10000 -> "100.0", 10050 -> "100.5", 10025 -> "100.25".
std::string FormatMeasuredLength(std::int32_t hundredths);

// What the test page says of the correction: the lengths really applied and,
// for a stored one out of range, that it is not used.
std::vector<std::string> ScaleLines(const ScaleCorrection& stored, const SheetWords& words = {});

// The test page's origin mark is the corner of its rulers, this far right of
// and below the origin.
inline constexpr std::int32_t kOriginMarkMm = 20;
// What the test page tells to measure: where the origin mark should lie from
// the paper's left and top edges (the printer's margins, the offset and
// kOriginMarkMm, in mm) and which way to correct.
std::vector<std::string> OriginLines(long double marginLeftMm, long double marginTopMm,
                                     std::int32_t offsetX, std::int32_t offsetY,
                                     const SheetWords& words = {});

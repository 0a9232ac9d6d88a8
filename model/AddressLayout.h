#pragma once
// Where each line of the address goes on the net, decided on the folded
// envelope and carried back to the net through the fold model. No Qt.
//
// The recipient goes on the front, read with the top flap up: the postal
// code's digits each centred in its box of the frame (where the frame is
// drawn or not); in 縦書き the address in columns from the right-hand side
// below the frame, 住所2 starting lower than 住所1, then company and
// department, and the name with its honorific down the middle in the
// largest size; in 横書き the address lines left-aligned in the middle band
// and the name larger below them. The sender goes on the back: left of the
// centre seam in the lower half (縦書き), or in the lower right (横書き),
// with its postal code. Nothing comes within kTextClearanceMm of an edge, a
// fold, the seam or a flap's edge, nothing lies under a flap or on the tab:
// every line is checked through the fold model before it is kept.
//
// A line shrinks to fit its place, down to kSmallestTextMm; one that would
// need less is left out and reported. Measuring is the caller's (the shaper
// in render/), so the sizes here are those the glyphs will have.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Address.h"
#include "model/FoldModel.h"

// The smallest em size: 2.5 mm, about the 7-point type of small print,
// still read without a glass.
inline constexpr double kSmallestTextMm = 2.5;
inline constexpr double kTextClearanceMm = 3;

class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // The length of `text` along a line at an em size of 1 mm.
    virtual double Advance(const std::string& text, WritingDirection direction) const = 0;
};

enum class AddressLine {
    PostalDigit,
    Address1,
    Address2,
    Company,
    Department,
    Name,
    SenderPostalCode,
    SenderAddress1,
    SenderAddress2,
    SenderName,
};

struct AddressBlock {
    AddressLine line = AddressLine::Name;
    std::string text;              // as drawn: a vertical line's digits already kanji
    WritingDirection direction = WritingDirection::Vertical;   // of this line
    double sizeMm = 0;             // em size
    Face face = Face::Front;
    MmRect onFace;                 // the line's em boxes, seen from outside
    NetPlacement net;              // the same on the net, and the sheet's way up
    // The line's origin on the net: the top of a vertical line on its centre
    // line, the top-left corner of a horizontal line's em box (as read).
    MmPoint origin;
    // A postal-code digit is drawn with its ink centred here (net mm); on a
    // device, on the centre of frame box `frameBox` as the device draws it.
    bool centreInk = false;
    MmPoint centre;
    int frameBox = -1;
};

struct AddressPlan {
    std::vector<AddressBlock> blocks;      // what is drawn
    std::vector<AddressLine> notFitting;   // left out, in the order of the lines
};

// The text a line is drawn with: in a vertical line digits become kanji
// numerals (when asked) and dashes the long mark; a horizontal line as typed.
std::string LineText(const std::string& typed, WritingDirection direction, bool kanjiNumerals);

// The sender's postal code as a line: "〒123-4567"; "" when none is typed.
std::string SenderPostalLine(const std::string& typed);

AddressPlan PlanAddress(const AddressData& address, WritingDirection direction, std::int32_t W,
                        std::int32_t H, Layout layout, const TextMeasure& measure);

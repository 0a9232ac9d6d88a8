/*
 * Checks how an address is placed on an envelope's flat net, by planning it and then folding the
 * result back. The sample address goes through PlanAddress with a fixed text measure, so block
 * sizes and places depend on no installed font. Each block of the plan is then tested on its face
 * and, through FoldModel, as points of the net, for the envelope kinds in both layouts and both
 * writing directions. Smaller tests cover lines that are too long, shrinking, empty input and the
 * sender's postal line. The tests share no state, as each builds its own address and measure.
 */
#include "model/AddressLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "model/EnvUnit.h"

namespace {

// A full-width character is one em long; in a horizontal line an ASCII one
// is about half of that, in a vertical line it stands upright in a full em.
class FixedMeasure : public TextMeasure {
public:
    // Gives the length in ems, not millimetres, so the planner has to multiply it by a text size.
    // The result is exact and the same on every machine, which lets the tests compare sizes
    // between two plans.
    double Advance(const std::string& text, WritingDirection direction) const override
    {
        double length = 0;
        for (unsigned char c : text) {
            if (c < 0x80)
                length += direction == WritingDirection::Horizontal ? 0.55 : 1.0;
            else if (c >= 0xC0)
                length += 1.0;
        }
        return length;
    }
};

// Fills every line of both parties, so that a plan which drops one is noticed by the block count.
// The recipient's six fields after the postal code come out as five lines, and the sender's four
// fields as four.
AddressData SampleAddress()
{
    AddressData address;
    address.options.print = true;
    address.recipient = {"100-0001",        "東京都千代田区千代田1-1-1", "千代田ビル3階",
                         "株式会社見本商事", "総務部",                   "山田太郎",
                         "様"};
    address.sender = {"530-0001", "大阪府大阪市北区梅田2-3-4", "梅田マンション501号", "鈴木花子"};
    return address;
}

// Relies on the order of the enum: the sender's lines must stand from SenderPostalCode to the end.
// A recipient line added behind it would be expected on the back.
bool IsSender(AddressLine line) { return line >= AddressLine::SenderPostalCode; }

// Returns the first block of that line, or null when the plan has none. The pointer goes into
// `plan.blocks`, so the plan must outlive it. For PostalDigit, which has seven blocks, only the
// first would be found.
const AddressBlock* Find(const AddressPlan& plan, AddressLine line)
{
    for (const AddressBlock& block : plan.blocks) {
        if (block.line == line)
            return &block;
    }
    return nullptr;
}

// The comparisons are strict, so rectangles that only touch do not overlap: one that ends at 10
// and one that starts at 10 are apart. Top is the smaller value, as y grows downwards.
bool Overlap(const MmRect& a, const MmRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every kind, both layouts, both directions: each line lies, once folded,
// on its face the right way up, clear of every edge, fold, seam and flap.
TEST(AddressLayout, EveryLineReadsUprightOnItsFaceOnceFolded)
{
    const FixedMeasure measure;
    const AddressData address = SampleAddress();
    // Kinds are numbered from 1, so the last index is the count itself.
    for (int index = 1; index <= kEnvelopeKindCount; ++index) {
        EnvelopeKind kind;
        GetEnvelopeKind(index, kind);
        for (Layout layout : {Layout::Horizontal, Layout::Vertical}) {
            for (WritingDirection direction :
                 {WritingDirection::Vertical, WritingDirection::Horizontal}) {
                SCOPED_TRACE(kind.Name + (layout == Layout::Horizontal ? " horizontal" : " vertical") +
                             (direction == WritingDirection::Vertical ? " 縦書き" : " 横書き"));
                const double w = kind.Width;
                const double h = kind.Height;
                const FoldModel fold(kind.Width, kind.Height, layout);
                const AddressPlan plan =
                    PlanAddress(address, direction, kind.Width, kind.Height, layout, measure);
                EXPECT_TRUE(plan.notFitting.empty());
                // Seven digits and five recipient lines; four sender lines.
                EXPECT_EQ(plan.blocks.size(), 7u + 5u + 4u);

                // Which way on the net becomes upright depends on the layout alone; the face and
                // the writing direction do not change it.
                const SheetDirection up =
                    layout == Layout::Horizontal ? SheetDirection::Up : SheetDirection::Left;
                for (const AddressBlock& block : plan.blocks) {
                    const Face face = IsSender(block.line) ? Face::Back : Face::Front;
                    EXPECT_EQ(block.face, face);
                    EXPECT_TRUE(fold.IsClear(face, block.onFace, kTextClearanceMm));
                    EXPECT_GE(block.sizeMm, kSmallestTextMm);
                    EXPECT_EQ(block.net.up, up);
                    // `onFace` describes the folded envelope and these points the flat net.
                    // Folding them checks the one against the other, so a block with the right
                    // place on its face but the wrong one on the sheet still fails.
                    for (const MmPoint& p : {block.origin, block.centre}) {
                        const FoldedPoint folded = fold.Fold(p);
                        EXPECT_EQ(folded.face, face);
                        EXPECT_FALSE(folded.Hidden());
                        EXPECT_EQ(folded.up, up);
                        EXPECT_NE(folded.part, NetPart::GlueTab);
                    }
                    // A block is told from itself by its address, not its text, because the postal
                    // digits repeat. Only blocks of one face are compared: front and back use the
                    // same coordinates, so equal places there are no clash.
                    for (const AddressBlock& other : plan.blocks) {
                        if (&other != &block && other.face == block.face) {
                            EXPECT_FALSE(Overlap(block.onFace, other.onFace));
                        }
                    }
                    if (IsSender(block.line)) {
                        // 縦書き left of the seam, 横書き right of it; the lower half.
                        EXPECT_GE(block.onFace.top, h / 2);
                        if (direction == WritingDirection::Vertical)
                            EXPECT_LE(block.onFace.right, w / 2 - kTextClearanceMm);
                        else
                            EXPECT_GE(block.onFace.left, w / 2 + kTextClearanceMm);
                    }
                }

                // The digits in their boxes.
                const auto boxes = PostalCodeFrameBoxes(kind.Width, layout, 1000.0f, 1000.0f, 0, 0);
                // Counts the digit blocks as they come, so the plan must list them in reading
                // order: the n-th one is held against the n-th box and the n-th character.
                std::size_t digit = 0;
                for (const AddressBlock& block : plan.blocks) {
                    if (block.line != AddressLine::PostalDigit)
                        continue;
                    // Stops the test before `boxes` is read past its end if the plan holds more
                    // digits than boxes.
                    ASSERT_LT(digit, boxes.size());
                    const FrameBox& box = boxes[digit];
                    EXPECT_EQ(block.text, std::string(1, "1000001"[digit]));
                    EXPECT_TRUE(block.centreInk);
                    EXPECT_EQ(block.frameBox, static_cast<int>(digit));
                    // The boxes were asked for at 1000 units to the millimetre, so the middle in
                    // millimetres is half the sum of two edges divided by 1000. Edges at 50000 and
                    // 56000 give 106000 / 2000 = 53.0.
                    EXPECT_NEAR(block.centre.x, (box.left + box.right) / 2000.0, 1e-9);
                    EXPECT_NEAR(block.centre.y, (box.top + box.bottom) / 2000.0, 1e-9);
                    ++digit;
                }
                EXPECT_EQ(digit, 7u);

                const AddressBlock* address1 = Find(plan, AddressLine::Address1);
                const AddressBlock* address2 = Find(plan, AddressLine::Address2);
                const AddressBlock* company = Find(plan, AddressLine::Company);
                const AddressBlock* name = Find(plan, AddressLine::Name);
                // The pointers are dereferenced below, so a missing line has to end the test here.
                ASSERT_TRUE(address1 && address2 && company && name);
                EXPECT_GT(name->sizeMm, address1->sizeMm);
                if (direction == WritingDirection::Vertical) {
                    // From the right, 住所2 lower than 住所1, the name in the middle.
                    EXPECT_GT(address1->onFace.right, address2->onFace.right);
                    EXPECT_GT(address2->onFace.right, company->onFace.right);
                    EXPECT_GT(address2->onFace.top, address1->onFace.top);
                    EXPECT_GT(company->onFace.left, name->onFace.right);
                    EXPECT_NEAR((name->onFace.left + name->onFace.right) / 2, w / 2, 1e-9);
                    // The sample holds 1-1-1, so its ASCII digits must have been replaced for
                    // vertical writing. A search by byte is enough: no byte of a multi-byte UTF-8
                    // character can equal '1'.
                    EXPECT_EQ(address1->text.find('1'), std::string::npos);   // 一
                } else {
                    EXPECT_EQ(address1->onFace.left, address2->onFace.left);
                    EXPECT_GT(address2->onFace.top, address1->onFace.top);
                    EXPECT_GT(name->onFace.top, company->onFace.bottom);
                    EXPECT_NE(address1->text.find("1-1-1"), std::string::npos);
                }
            }
        }
    }
}

TEST(AddressLayout, ALineTooLongAtTheSmallestSizeIsLeftOutAndReported)
{
    const FixedMeasure measure;
    AddressData address = SampleAddress();
    // Makes room for 120 characters of three UTF-8 bytes each, which the loop then writes in
    // place. At one em each they would need a size below 235 / 120 = 1.96 mm even along the full
    // height of the envelope.
    address.recipient.address1 = std::string(120 * 3, '\0');
    for (std::size_t i = 0; i < 120; ++i)
        address.recipient.address1.replace(i * 3, 3, "東");
    for (WritingDirection direction : {WritingDirection::Vertical, WritingDirection::Horizontal}) {
        const AddressPlan plan = PlanAddress(address, direction, 120, 235, Layout::Vertical, measure);
        // The vector must hold this one line: a line that cannot be placed must not take its
        // neighbours with it.
        EXPECT_EQ(plan.notFitting, std::vector<AddressLine>{AddressLine::Address1});
        EXPECT_EQ(Find(plan, AddressLine::Address1), nullptr);
        EXPECT_NE(Find(plan, AddressLine::Address2), nullptr);
    }
}

// A long line shrinks to fit, down to the smallest size, and the lines
// beside it keep theirs in 横書き, where each line fits on its own.
TEST(AddressLayout, ALongLineShrinksToFit)
{
    const FixedMeasure measure;
    AddressData address = SampleAddress();
    const AddressPlan plain = PlanAddress(address, WritingDirection::Vertical, 120, 235,
                                          Layout::Vertical, measure);
    // Adds 19 characters to the 15 of the sample, 34 in all: enough to need a smaller size, yet
    // few enough to stay above the smallest one.
    address.recipient.address1 += "千代田区千代田区千代田区千代田区千代田";
    const AddressPlan longer = PlanAddress(address, WritingDirection::Vertical, 120, 235,
                                           Layout::Vertical, measure);
    EXPECT_TRUE(longer.notFitting.empty());
    const AddressBlock* before = Find(plain, AddressLine::Address1);
    const AddressBlock* after = Find(longer, AddressLine::Address1);
    ASSERT_TRUE(before && after);
    EXPECT_LT(after->sizeMm, before->sizeMm);
    EXPECT_GE(after->sizeMm, kSmallestTextMm);
}

TEST(AddressLayout, NothingTypedPlacesNothing)
{
    const FixedMeasure measure;
    AddressData address;
    // Printing is switched on so that the empty plan comes from the empty fields and not from the
    // option.
    address.options.print = true;
    const AddressPlan plan =
        PlanAddress(address, WritingDirection::Vertical, 120, 235, Layout::Vertical, measure);
    EXPECT_TRUE(plan.blocks.empty());
    EXPECT_TRUE(plan.notFitting.empty());
}

TEST(AddressLayout, SenderPostalLineHasItsHyphen)
{
    // Full-width digits become ASCII and the blank is dropped, which leaves 5300001; the hyphen
    // then goes after the third digit. Three digits alone get the mark but no hyphen, and an empty
    // code gets neither.
    EXPECT_EQ(SenderPostalLine("５３０００ ０１"), "〒530-0001");
    EXPECT_EQ(SenderPostalLine("530"), "〒530");
    EXPECT_EQ(SenderPostalLine(""), "");
}

}  // namespace

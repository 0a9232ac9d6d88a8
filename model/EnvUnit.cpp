/*
 * Keeps the envelope kinds, a fixed catalogue followed by the user's own list, under one run of
 * indices that starts at 1, and works out whether a kind fits a sheet of paper.
 * SetUserEnvelopeKinds replaces the user's list, which the lookups, the count and the index test
 * all read, so an index past the catalogue holds only until the next replacement. FitTest turns
 * sizes into a code, and EnvelopeListText takes such a code to mark its line.
 */
#include "model/EnvUnit.h"

#include <algorithm>
#include <array>
#include <utility>

#include "model/UserText.h"

namespace {

// standardSize is written out by hand for each row and agrees with IsStandardSize for the sizes
// below; when a size or that rule changes, check the flag as well.
struct CatalogueRow {
    std::int16_t width;
    std::int16_t height;
    const char* name;
    bool standardSize;
    const char* comment;
};

// Names use full-width digits; comments keep Latin letters and digits
// single-byte. 角形８号's comment is separated by a full-width space, written
// as it is (lupdate misreads \u escapes). Both are shown translated (lupdate
// context "EnvelopeKinds").
constexpr std::array<CatalogueRow, kEnvelopeKindCount> kCatalogue{{
    {142, 332, FOLDWISE_SOURCE("EnvelopeKinds", "長形１号"), false,
     FOLDWISE_SOURCE("EnvelopeKinds", "B4版横3つ折り A4版縦2つ折り")},
    {119, 277, FOLDWISE_SOURCE("EnvelopeKinds", "長形２号"), false,
     FOLDWISE_SOURCE("EnvelopeKinds", "B5版横2つ折り A4版縦3つ折り")},
    {120, 235, FOLDWISE_SOURCE("EnvelopeKinds", "長形３号"), true,
     FOLDWISE_SOURCE("EnvelopeKinds", "A4版縦3つ折り DM")},
    {90, 205, FOLDWISE_SOURCE("EnvelopeKinds", "長形４号"), true,
     FOLDWISE_SOURCE("EnvelopeKinds", "B5版横4つ折り")},
    {197, 267, FOLDWISE_SOURCE("EnvelopeKinds", "角形４号"), false,
     FOLDWISE_SOURCE("EnvelopeKinds", "B5版 新株割当通知")},
    {190, 240, FOLDWISE_SOURCE("EnvelopeKinds", "角形５号"), false,
     FOLDWISE_SOURCE("EnvelopeKinds", "A5版 書籍 雑誌")},
    {162, 229, FOLDWISE_SOURCE("EnvelopeKinds", "角形６号"), false,
     FOLDWISE_SOURCE("EnvelopeKinds", "A5版")},
    {142, 205, FOLDWISE_SOURCE("EnvelopeKinds", "角形７号"), false,
     FOLDWISE_SOURCE("EnvelopeKinds", "B6版 B4版横・縦4つ折り")},
    {119, 197, FOLDWISE_SOURCE("EnvelopeKinds", "角形８号"), true,
     FOLDWISE_SOURCE("EnvelopeKinds", "給料袋　DM")},
    {120, 176, FOLDWISE_SOURCE("EnvelopeKinds", "洋形１号"), true,
     FOLDWISE_SOURCE("EnvelopeKinds", "カード")},
    {114, 162, FOLDWISE_SOURCE("EnvelopeKinds", "洋形２号"), true,
     FOLDWISE_SOURCE("EnvelopeKinds", "はがき A4版縦4つ折り")},
    {98, 148, FOLDWISE_SOURCE("EnvelopeKinds", "洋形３号"), true,
     FOLDWISE_SOURCE("EnvelopeKinds", "B5版横・縦4つ折り")},
    {105, 235, FOLDWISE_SOURCE("EnvelopeKinds", "洋形４号"), true,
     FOLDWISE_SOURCE("EnvelopeKinds", "A4版縦3つ折り")},
    {98, 190, FOLDWISE_SOURCE("EnvelopeKinds", "洋形６号"), true,
     FOLDWISE_SOURCE("EnvelopeKinds", "B5版横3つ折り")},
    {92, 165, FOLDWISE_SOURCE("EnvelopeKinds", "洋形７号"), true,
     FOLDWISE_SOURCE("EnvelopeKinds", "A5版横3つ折り")},
}};

// The order is the meaning of GetPaperSize's index, which counts from 0, unlike the envelope
// kinds.
constexpr std::array<PaperSize, 4> kPapers{{
    {297, 420},  // A3
    {257, 364},  // B4
    {210, 297},  // A4
    {182, 257},  // B5
}};

constexpr PaperSize kDefaultPaper{210, 297};  // A4

// The one list of user kinds, created on first use, so that it exists even when called during
// static initialisation.
std::vector<EnvelopeKind>& UserKinds()
{
    static std::vector<EnvelopeKind> kinds;
    return kinds;
}

}  // namespace

// An index outside both lists leaves `kind` exactly as the caller passed it, so a caller that
// cannot be sure of the index should set it up beforehand.
void GetEnvelopeKind(std::int32_t index, EnvelopeKind& kind)
{
    if (IsUserEnvelopeKind(index)) {
        kind = UserKinds()[static_cast<std::size_t>(index - kEnvelopeKindCount - 1)];
        return;
    }
    if (index < 1 || index > kEnvelopeKindCount) {
        return;
    }
    const CatalogueRow& row = kCatalogue[static_cast<std::size_t>(index - 1)];
    kind.Width = row.width;
    kind.Height = row.height;
    kind.Name = row.name;
    kind.StandardSize = row.standardSize;
    kind.Comment = row.comment;
}

std::int32_t EnvelopeKindCount()
{
    return kEnvelopeKindCount + static_cast<std::int32_t>(UserKinds().size());
}

// The catalogue is searched first, so a user kind that bears a catalogue name is not found here.
// Names must match byte for byte, full-width digits included; 0 means no match, as indices start
// at 1.
std::int32_t FindEnvelopeKind(std::string_view name)
{
    for (std::int32_t index = 1; index <= kEnvelopeKindCount; ++index) {
        if (kCatalogue[static_cast<std::size_t>(index - 1)].name == name)
            return index;
    }
    const std::vector<EnvelopeKind>& own = UserKinds();
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (own[i].Name == name)
            return kEnvelopeKindCount + 1 + static_cast<std::int32_t>(i);
    }
    return 0;
}

std::string AsciiDigitForm(std::string_view name)
{
    // U+FF10..U+FF19 are EF BC 90..99 in UTF-8.
    std::string form;
    form.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Near the end substr gives fewer than two bytes and simply does not match; the second
        // test makes sure that the third byte exists before it is read.
        if (name.substr(i, 2) == "\xEF\xBC" && i + 2 < name.size()) {
            const auto last = static_cast<unsigned char>(name[i + 2]);
            if (last >= 0x90 && last <= 0x99) {
                form += static_cast<char>('0' + (last - 0x90));
                // Together with the loop's own step this passes the three bytes of the digit, so
                // 長形３号 becomes 長形3号.
                i += 2;
                continue;
            }
        }
        form += name[i];
    }
    return form;
}

// ASCII and full-width digits may be mixed: １2 counts as a number, while an empty name, a sign or
// a blank does not.
bool IsPlainNumber(std::string_view name)
{
    const std::string form = AsciiDigitForm(name);
    return !form.empty() && std::ranges::all_of(form, [](char c) { return c >= '0' && c <= '9'; });
}

bool IsUserEnvelopeKind(std::int32_t index)
{
    // 64-bit so that an index near INT32_MAX cannot overflow the sum.
    return index > kEnvelopeKindCount &&
           std::int64_t{index} <= std::int64_t{kEnvelopeKindCount} +
                                      static_cast<std::int64_t>(UserKinds().size());
}

// Whatever StandardSize the caller set is overwritten, so the flag always follows from the size.
// References into the former list must not be used afterwards.
void SetUserEnvelopeKinds(std::vector<EnvelopeKind> kinds)
{
    for (EnvelopeKind& kind : kinds)
        kind.StandardSize = IsStandardSize(kind.Width, kind.Height);
    UserKinds() = std::move(kinds);
}

const std::vector<EnvelopeKind>& UserEnvelopeKinds() { return UserKinds(); }

// All limits are inclusive and the sides are not interchangeable: 120 × 235 passes, 235 × 120 does
// not.
bool IsStandardSize(std::int32_t width, std::int32_t height)
{
    return width >= 90 && width <= 120 && height >= 140 && height <= 235;
}

PaperSize GetPaperSize(std::int32_t paperIndex)
{
    if (paperIndex < 0 || paperIndex >= static_cast<std::int32_t>(kPapers.size())) {
        return kDefaultPaper;
    }
    return kPapers[static_cast<std::size_t>(paperIndex)];
}

std::int32_t FitTest(std::int32_t paperWidth, std::int32_t paperHeight,
                     std::int32_t envelopeWidth, std::int32_t envelopeHeight,
                     std::int32_t glueTab, std::int32_t topFlapDepth,
                     std::int32_t bottomFlapDepth)
{
    // 64-bit sums so that no pair of 32-bit inputs can overflow.
    const std::int64_t flaps = std::int64_t{topFlapDepth} + bottomFlapDepth;
    // `run` is two envelope widths plus the glue tab, `drop` the height plus both flaps. With 120
    // × 235, a tab of 10 and flaps of 20 each, run is 250 and drop 275: A3 gives 0, B4 gives 1
    // because 257 < 275, and A4 gives 3.
    const std::int64_t run = 2 * std::int64_t{envelopeWidth} + glueTab;
    const std::int64_t drop = std::int64_t{envelopeHeight} + flaps;

    std::int32_t code = 0;
    if (paperWidth < drop || paperHeight < run) {
        code += 1;  // vertical layout does not fit
    }
    if (paperWidth < run || paperHeight < drop) {
        code += 2;  // horizontal layout does not fit
    }
    return code;
}

std::int32_t FitTest(const PaperSize& paper, const EnvelopeKind& kind)
{
    return FitTest(paper.Width, paper.Height, kind.Width, kind.Height, kGlueTab, kFlapDepth,
                   kFlapDepth);
}

std::string PadNumber(std::int32_t number, std::int32_t length)
{
    std::string text = std::to_string(number);
    // A number that is already long enough is never cut, and a length of zero or less adds
    // nothing; 90 at length 3 becomes one blank and 90.
    if (length > 0 && text.size() < static_cast<std::size_t>(length)) {
        text.insert(0, static_cast<std::size_t>(length) - text.size(), ' ');
    }
    return text;
}

std::string EnvelopeListText(const EnvelopeKind& kind, std::int32_t fitCode)
{
    // Only 3, where neither layout fits, earns the cross; with 1 or 2 the envelope can still be
    // made in the other direction.
    std::string text = fitCode > 2 ? "× " : "○ ";
    text += kind.Name;
    text += "\u3000(";
    text += PadNumber(kind.Width, 3);
    text += "mm×";
    text += PadNumber(kind.Height, 3);
    text += "mm)";
    return text;
}

/*
 * Keeps the user's own envelope kinds as numbered keys in the settings file and checks typed input
 * before it becomes such a kind. Reading gathers the lines into slots by number, then turns the
 * slots in ascending order into kinds, dropping those that break the rules. Storing and deleting
 * read the section afresh to find a name's slot and leave the other slots where they are. Storing
 * checks nothing itself, so a kind should pass the input check first; that check is stricter about
 * names than the reader.
 */
#include "settings/Envelopes.h"

#include "model/UserText.h"

#include <algorithm>
#include <map>
#include <utility>

#include "model/Cp932.h"
#include "model/UserText.h"
#include "platform/StrToInt.h"
#include "settings/Settings.h"

namespace settings {
namespace {

constexpr std::string_view kFullWidthSpace = "\u3000";

// Takes one blank per turn from either end until none is left, so ASCII and full-width blanks may
// be mixed. The result is a view into the argument, which must outlive it.
std::string_view TrimBlanks(std::string_view text)
{
    for (;;) {
        if (text.starts_with(' ') || text.starts_with('\t'))
            text.remove_prefix(1);
        else if (text.starts_with(kFullWidthSpace))
            text.remove_prefix(kFullWidthSpace.size());
        else if (text.ends_with(' ') || text.ends_with('\t'))
            text.remove_suffix(1);
        else if (text.ends_with(kFullWidthSpace))
            text.remove_suffix(kFullWidthSpace.size());
        else
            return text;
    }
}

// A control character would break the file's line or the list's look.
bool HasControl(std::string_view text)
{
    return std::ranges::any_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

enum class TextProblem { None, BadCharacter, TooLong };

// The limit counts CP932 bytes: 30 full-width characters make 60 here, though 90 in UTF-8. A text
// for which Cp932Length gives no length counts as having a bad character.
TextProblem CheckText(std::string_view text, std::size_t maxBytes)
{
    if (HasControl(text))
        return TextProblem::BadCharacter;
    const std::optional<std::size_t> bytes = Cp932Length(text);
    if (!bytes)
        return TextProblem::BadCharacter;
    return *bytes > maxBytes ? TextProblem::TooLong : TextProblem::None;
}

// Names are compared exactly. The kind being edited is passed over in own so that it can keep its
// name; an empty editing exempts none.
bool NameTaken(std::string_view name, const std::vector<EnvelopeKind>& own,
               std::string_view editing)
{
    for (std::int32_t index = 1; index <= kEnvelopeKindCount; ++index) {
        EnvelopeKind kind;
        GetEnvelopeKind(index, kind);
        if (kind.Name == name)
            return true;
    }
    return std::ranges::any_of(own, [&](const EnvelopeKind& kind) {
        return kind.Name == name && (editing.empty() || kind.Name != editing);
    });
}

// True when another kind's name differs from `name` only in the width of its
// digits: typed with ASCII digits (on the command line) the two are one.
bool DigitFormTaken(std::string_view name, const std::vector<EnvelopeKind>& own,
                    std::string_view editing)
{
    const std::string form = AsciiDigitForm(name);
    for (std::int32_t index = 1; index <= kEnvelopeKindCount; ++index) {
        EnvelopeKind kind;
        GetEnvelopeKind(index, kind);
        if (AsciiDigitForm(kind.Name) == form)
            return true;
    }
    return std::ranges::any_of(own, [&](const EnvelopeKind& kind) {
        return AsciiDigitForm(kind.Name) == form && (editing.empty() || kind.Name != editing);
    });
}

// The name rules, shared by the editor and the reader; nullptr when it passes.
const char* NameWarning(std::string_view name, const std::vector<EnvelopeKind>& own,
                        std::string_view editing)
{
    if (name.empty())
        return FOLDWISE_SOURCE("Warnings", "名称を入力して下さい！");
    switch (CheckText(name, kMaxNameBytes)) {
    case TextProblem::BadCharacter:
        return FOLDWISE_SOURCE("Warnings", "名称に使えない文字が含まれています！");
    case TextProblem::TooLong:
        return FOLDWISE_SOURCE("Warnings", "名称は60バイト（全角30文字）以内で入力して下さい！");
    case TextProblem::None:
        break;
    }
    if (NameTaken(name, own, editing))
        return FOLDWISE_SOURCE("Warnings", "その名称は既に使われています！");
    return nullptr;
}

bool SideInRange(std::int32_t side)
{
    return side >= kMinEnvelopeSide && side <= kMaxEnvelopeSide;
}

std::string NumberedKey(const char* key, std::int32_t number)
{
    return key + std::to_string(number);
}

// The file drops one pair of surrounding quotes when it reads a value, so a
// text that has such a pair of its own gets another one.
std::string Quoted(const std::string& value)
{
    // At least two characters, so that a lone quote mark is not taken for a pair. The text "A4",
    // quotes included, is written as ""A4"" and comes back with its own pair.
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        return '"' + value + '"';
    return value;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// The slot of a numbered key written as the program writes it ("Name12"),
// names matched free of case as the file matches them; 0 for any other key.
std::int32_t SlotOf(std::string_view key, std::string_view prefix)
{
    if (key.size() <= prefix.size() || Lower(key.substr(0, prefix.size())) != Lower(prefix))
        return 0;
    const std::string_view digits = key.substr(prefix.size());
    // Nine digits at most, since 999999999 still fits in 32 bits and ten digits may not. A leading
    // zero is refused, so Name012 is not a second spelling of slot 12.
    if (digits.size() > 9 || digits.front() == '0'
        || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    std::int32_t slot = 0;
    for (const char c : digits)
        slot = slot * 10 + (c - '0');
    return slot;
}

// One slot's values, each as the first line of its key gives it.
struct SlotValues {
    // These point into Section::values and own nothing. Null means the key is absent, which
    // differs from an empty value.
    const std::string* name = nullptr;
    const std::string* width = nullptr;
    const std::string* height = nullptr;
    const std::string* comment = nullptr;
};

struct OwnKindSlot {
    EnvelopeKind kind;
    std::int32_t slot = 0;
};

// The section as read: the kinds it lists, and the slots its keys use.
struct Section {
    // Must not change once slots is filled, as the slots point at these strings. Moving a Section
    // keeps the pointers good; a copy's would still point into the original.
    std::vector<std::pair<std::string, std::string>> values;
    std::optional<std::int32_t> count;   // a valid Count, when there is one
    std::map<std::int32_t, SlotValues> slots;
    // Includes slots above Count and slots whose values are refused, so a new kind does not land
    // on leftover keys.
    std::int32_t highest = 0;            // the highest slot any key uses
    std::vector<OwnKindSlot> listed;
};

struct NumberedField {
    const char* prefix;
    const std::string* SlotValues::*field;
};
constexpr NumberedField kFields[] = {{kEnvName, &SlotValues::name},
                                     {kEnvWidth, &SlotValues::width},
                                     {kEnvHeight, &SlotValues::height},
                                     {kEnvComment, &SlotValues::comment}};

// Gives nothing when the slot's name or sides break the rules. The kinds in before were accepted
// from lower slots, so of two slots with the same name the lower one wins.
std::optional<EnvelopeKind> KindOf(const SlotValues& values, const std::vector<EnvelopeKind>& before)
{
    const std::string name(TrimBlanks(values.name != nullptr ? *values.name : std::string()));
    if (NameWarning(name, before, {}) != nullptr)
        return std::nullopt;
    // A missing side, or one that is no number, becomes 0, which the range test below then
    // refuses.
    const auto side = [](const std::string* text) {
        return text != nullptr ? TryStrToInt(*text).value_or(0) : 0;
    };
    std::int32_t width = side(values.width);
    std::int32_t height = side(values.height);
    if (!SideInRange(width) || !SideInRange(height))
        return std::nullopt;
    if (width > height)
        std::swap(width, height);
    EnvelopeKind kind;
    kind.Width = static_cast<std::int16_t>(width);
    kind.Height = static_cast<std::int16_t>(height);
    kind.Name = name;
    kind.StandardSize = IsStandardSize(width, height);
    // A comment only shows: whatever the file holds is kept.
    kind.Comment = values.comment != nullptr ? *values.comment : std::string();
    return kind;
}

Section ReadSection(TIniFile& ini)
{
    Section section;
    section.values = ini.ReadSectionValues(kEnvelopes);
    bool countSeen = false;
    for (const auto& [key, value] : section.values) {
        if (Lower(key) == Lower(kCount)) {
            // A Count that is no number (or negative) is damage: every slot is looked at.
            if (!countSeen) {
                const std::optional<std::int32_t> count = TryStrToInt(value);
                if (count && *count >= 0)
                    section.count = count;
            }
            countSeen = true;
            continue;
        }
        for (const auto& [prefix, field] : kFields) {
            const std::int32_t slot = SlotOf(key, prefix);
            if (slot == 0)
                continue;
            section.highest = std::max(section.highest, slot);
            // A reference to the pointer, so the assignment below fills the slot itself. A
            // repeated key finds it already set and is ignored.
            const std::string*& kept = section.slots[slot].*field;
            if (kept == nullptr)
                kept = &value;
        }
    }
    std::vector<EnvelopeKind> kinds;
    // Slots come in ascending order, so the first one above Count ends the loop. With Count=3 and
    // slots 1, 2 and 4, slot 4 is not listed, but highest is still 4. Refused slots do not use up
    // the kMaxOwnKinds limit.
    for (const auto& [slot, values] : section.slots) {
        if ((section.count && slot > *section.count)
            || kinds.size() >= static_cast<std::size_t>(kMaxOwnKinds))
            break;
        if (std::optional<EnvelopeKind> kind = KindOf(values, kinds)) {
            kinds.push_back(*kind);
            section.listed.push_back({std::move(*kind), slot});
        }
    }
    return section;
}

// For a section whose slots reach the highest number the program writes.
std::int32_t LowestFreeSlot(const Section& section)
{
    // Walks the ordered slots until a number is skipped: 1, 2 and 4 give 3, and an empty section
    // gives 1.
    std::int32_t slot = 1;
    for (const auto& used : section.slots) {
        if (used.first != slot)
            break;
        ++slot;
    }
    return slot;
}

}  // namespace

std::vector<EnvelopeKind> ReadEnvelopeKinds(TIniFile& ini)
{
    std::vector<EnvelopeKind> kinds;
    for (OwnKindSlot& listed : ReadSection(ini).listed)
        kinds.push_back(std::move(listed.kind));
    return kinds;
}

// Overwrites the slot of the kind that replacing names, or takes a new slot when replacing is
// empty or names no listed kind. Overwriting leaves Count alone, as a listed slot already lies
// within it.
void StoreEnvelopeKind(TIniFile& ini, const EnvelopeKind& kind, std::string_view replacing)
{
    const Section section = ReadSection(ini);
    const auto at = std::ranges::find_if(section.listed, [&](const OwnKindSlot& listed) {
        return !replacing.empty() && listed.kind.Name == replacing;
    });
    std::int32_t slot = 0;
    if (at != section.listed.end()) {
        slot = at->slot;
    } else {
        // Slots 1, 2 and 4 in use give 5, not the gap at 3; gaps are filled only once highest
        // reaches kMaxSlot.
        slot = section.highest < kMaxSlot ? section.highest + 1 : LowestFreeSlot(section);
        // Count comes first, as in a section of the program's own.
        if (!section.count || *section.count < slot)
            ini.WriteInteger(kEnvelopes, kCount, slot);
    }
    ini.WriteString(kEnvelopes, NumberedKey(kEnvName, slot), Quoted(kind.Name));
    ini.WriteInteger(kEnvelopes, NumberedKey(kEnvWidth, slot), kind.Width);
    ini.WriteInteger(kEnvelopes, NumberedKey(kEnvHeight, slot), kind.Height);
    // Without the delete, a kind whose comment was cleared would get the slot's old comment back
    // on the next read.
    if (!kind.Comment.empty())
        ini.WriteString(kEnvelopes, NumberedKey(kEnvComment, slot), Quoted(kind.Comment));
    else
        ini.DeleteKey(kEnvelopes, NumberedKey(kEnvComment, slot));
}

// Removes the slot's keys but neither lowers Count nor renumbers the other slots; reading passes
// over the gap. Gives false, with nothing deleted, when no listed kind has the name.
bool DeleteEnvelopeKind(TIniFile& ini, std::string_view name)
{
    const Section section = ReadSection(ini);
    const auto at = std::ranges::find_if(
        section.listed, [&](const OwnKindSlot& listed) { return listed.kind.Name == name; });
    if (at == section.listed.end())
        return false;
    for (const char* key : {kEnvName, kEnvWidth, kEnvHeight, kEnvComment})
        ini.DeleteKey(kEnvelopes, NumberedKey(key, at->slot));
    return true;
}

std::int32_t LoadEnvelopeKinds()
{
    TIniFile ini = Open();
    SetUserEnvelopeKinds(ReadEnvelopeKinds(ini));
    return static_cast<std::int32_t>(UserEnvelopeKinds().size());
}

// Stops at the first problem and returns its warning with the field it belongs to. The kind is
// filled in only when every test has passed.
EnvelopeCheck CheckEnvelopeInput(const EnvelopeInput& input, const std::vector<EnvelopeKind>& own,
                                 std::string_view editing)
{
    EnvelopeCheck check;
    auto fail = [&check](const char* warning, EnvelopeField field) {
        check.warning = warning;
        check.field = field;
        return check;
    };

    const std::string name(TrimBlanks(input.name));
    if (const char* warning = NameWarning(name, own, editing))
        return fail(warning, EnvelopeField::Name);
    // A name becomes the export's proposed file name: no folders in it.
    if (name.find('/') != std::string::npos)
        return fail(FOLDWISE_SOURCE("Warnings", "名称に使えない文字が含まれています！"), EnvelopeField::Name);
    // A kind is chosen by its number or its name (the command line): a new
    // name never reads as a number or as another kind's name.
    if (IsPlainNumber(name))
        return fail(FOLDWISE_SOURCE("Warnings", "名称を数字だけにすることはできません！"), EnvelopeField::Name);
    // ReadSection does not make this test, so a file holding two such names still loads both.
    if (DigitFormTaken(name, own, editing))
        return fail(FOLDWISE_SOURCE("Warnings", "その名称は数字の全角と半角が違うだけで既に使われています！"), EnvelopeField::Name);
    // Editing a name that is not in own counts as adding, so the limit below applies to it, just
    // as StoreEnvelopeKind would take a new slot for it.
    const bool adding = editing.empty() ||
                        std::ranges::none_of(own, [&](const auto& k) { return k.Name == editing; });
    if (adding && own.size() >= static_cast<std::size_t>(kMaxOwnKinds))
        return fail(FOLDWISE_SOURCE("Warnings", "登録できる封筒種類は100件までです！"), EnvelopeField::Name);

    const std::optional<std::int32_t> width = TryStrToInt(HalfWidthNumber(input.width));
    if (!width)
        return fail(FOLDWISE_SOURCE("Warnings", "幅は整数で入力して下さい！"), EnvelopeField::Width);
    const std::optional<std::int32_t> height = TryStrToInt(HalfWidthNumber(input.height));
    if (!height)
        return fail(FOLDWISE_SOURCE("Warnings", "高さは整数で入力して下さい！"), EnvelopeField::Height);
    // Ranges wait until both sides are known to be integers, so a height that is no integer is
    // reported before a width out of range.
    if (!SideInRange(*width))
        return fail(FOLDWISE_SOURCE("Warnings", "幅は40～1000mmの範囲で入力して下さい！"), EnvelopeField::Width);
    if (!SideInRange(*height))
        return fail(FOLDWISE_SOURCE("Warnings", "高さは40～1000mmの範囲で入力して下さい！"), EnvelopeField::Height);

    const std::string comment(TrimBlanks(input.comment));
    switch (CheckText(comment, kMaxCommentBytes)) {
    case TextProblem::BadCharacter:
        return fail(FOLDWISE_SOURCE("Warnings", "コメントに使えない文字が含まれています！"), EnvelopeField::Comment);
    case TextProblem::TooLong:
        return fail(FOLDWISE_SOURCE("Warnings", "コメントは60バイト（全角30文字）以内で入力して下さい！"), EnvelopeField::Comment);
    case TextProblem::None:
        break;
    }

    EnvelopeKind kind;
    // The shorter side becomes the width, as in KindOf: 235 by 120 gives Width 120 and Height 235,
    // and swapped is set to tell the caller.
    kind.Width = static_cast<std::int16_t>(std::min(*width, *height));
    kind.Height = static_cast<std::int16_t>(std::max(*width, *height));
    kind.Name = name;
    kind.StandardSize = IsStandardSize(kind.Width, kind.Height);
    kind.Comment = comment;
    check.swapped = *width > *height;
    check.kind = std::move(kind);
    return check;
}

std::string EnvelopeSizeText(const EnvelopeKind& kind)
{
    return std::to_string(kind.Width) + "mm×" + std::to_string(kind.Height) + "mm";
}

}  // namespace settings

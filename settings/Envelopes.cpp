#include "settings/Envelopes.h"

#include <algorithm>
#include <utility>

#include "model/Cp932.h"
#include "platform/StrToInt.h"
#include "settings/Settings.h"

namespace settings {
namespace {

constexpr std::string_view kFullWidthSpace = "\u3000";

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

TextProblem CheckText(std::string_view text, std::size_t maxBytes)
{
    if (HasControl(text))
        return TextProblem::BadCharacter;
    const std::optional<std::size_t> bytes = Cp932Length(text);
    if (!bytes)
        return TextProblem::BadCharacter;
    return *bytes > maxBytes ? TextProblem::TooLong : TextProblem::None;
}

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

// The name rules, shared by the editor and the reader; nullptr when it passes.
const char* NameWarning(std::string_view name, const std::vector<EnvelopeKind>& own,
                        std::string_view editing)
{
    if (name.empty())
        return "名称を入力して下さい！";
    switch (CheckText(name, kMaxNameBytes)) {
    case TextProblem::BadCharacter:
        return "名称に使えない文字が含まれています！";
    case TextProblem::TooLong:
        return "名称は60バイト（全角30文字）以内で入力して下さい！";
    case TextProblem::None:
        break;
    }
    if (NameTaken(name, own, editing))
        return "その名称は既に使われています！";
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
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\''))
        return '"' + value + '"';
    return value;
}

}  // namespace

std::vector<EnvelopeKind> ReadEnvelopeKinds(TIniFile& ini)
{
    // A Count that is no number (or negative) is damage: every slot is looked at.
    const std::optional<std::int32_t> count = TryStrToInt(ini.ReadString(kEnvelopes, kCount, ""));
    const std::int32_t slots =
        count && *count >= 0 ? std::min(*count, kMaxOwnKinds) : kMaxOwnKinds;

    std::vector<EnvelopeKind> kinds;
    for (std::int32_t n = 1; n <= slots; ++n) {
        const std::string name(TrimBlanks(ini.ReadString(kEnvelopes, NumberedKey(kEnvName, n), "")));
        if (NameWarning(name, kinds, {}) != nullptr)
            continue;
        std::int32_t width = ini.ReadInteger(kEnvelopes, NumberedKey(kEnvWidth, n), 0);
        std::int32_t height = ini.ReadInteger(kEnvelopes, NumberedKey(kEnvHeight, n), 0);
        if (!SideInRange(width) || !SideInRange(height))
            continue;
        if (width > height)
            std::swap(width, height);
        EnvelopeKind kind;
        kind.Width = static_cast<std::int16_t>(width);
        kind.Height = static_cast<std::int16_t>(height);
        kind.Name = name;
        kind.StandardSize = IsStandardSize(width, height);
        // A comment only shows: whatever the file holds is kept.
        kind.Comment = ini.ReadString(kEnvelopes, NumberedKey(kEnvComment, n), "");
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

void WriteEnvelopeKinds(TIniFile& ini, const std::vector<EnvelopeKind>& kinds)
{
    // With no own kinds the file is left as the original program wrote it.
    ini.EraseSection(kEnvelopes);
    if (kinds.empty())
        return;
    ini.WriteInteger(kEnvelopes, kCount, static_cast<std::int32_t>(kinds.size()));
    std::int32_t n = 0;
    for (const EnvelopeKind& kind : kinds) {
        ++n;
        ini.WriteString(kEnvelopes, NumberedKey(kEnvName, n), Quoted(kind.Name));
        ini.WriteInteger(kEnvelopes, NumberedKey(kEnvWidth, n), kind.Width);
        ini.WriteInteger(kEnvelopes, NumberedKey(kEnvHeight, n), kind.Height);
        if (!kind.Comment.empty())
            ini.WriteString(kEnvelopes, NumberedKey(kEnvComment, n), Quoted(kind.Comment));
    }
}

std::int32_t LoadEnvelopeKinds()
{
    TIniFile ini = Open();
    SetUserEnvelopeKinds(ReadEnvelopeKinds(ini));
    return static_cast<std::int32_t>(UserEnvelopeKinds().size());
}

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
    const bool adding = editing.empty() ||
                        std::ranges::none_of(own, [&](const auto& k) { return k.Name == editing; });
    if (adding && own.size() >= static_cast<std::size_t>(kMaxOwnKinds))
        return fail("登録できる封筒種類は100件までです！", EnvelopeField::Name);

    const std::optional<std::int32_t> width = TryStrToInt(HalfWidthNumber(input.width));
    if (!width)
        return fail("幅は整数で入力して下さい！", EnvelopeField::Width);
    const std::optional<std::int32_t> height = TryStrToInt(HalfWidthNumber(input.height));
    if (!height)
        return fail("高さは整数で入力して下さい！", EnvelopeField::Height);
    if (!SideInRange(*width))
        return fail("幅は40～1000mmの範囲で入力して下さい！", EnvelopeField::Width);
    if (!SideInRange(*height))
        return fail("高さは40～1000mmの範囲で入力して下さい！", EnvelopeField::Height);

    const std::string comment(TrimBlanks(input.comment));
    switch (CheckText(comment, kMaxCommentBytes)) {
    case TextProblem::BadCharacter:
        return fail("コメントに使えない文字が含まれています！", EnvelopeField::Comment);
    case TextProblem::TooLong:
        return fail("コメントは60バイト（全角30文字）以内で入力して下さい！", EnvelopeField::Comment);
    case TextProblem::None:
        break;
    }

    EnvelopeKind kind;
    kind.Width = static_cast<std::int16_t>(std::min(*width, *height));
    kind.Height = static_cast<std::int16_t>(std::max(*width, *height));
    kind.Name = name;
    kind.StandardSize = IsStandardSize(kind.Width, kind.Height);
    kind.Comment = comment;
    check.swapped = *width > *height;
    check.kind = std::move(kind);
    return check;
}

void PutEnvelopeKind(std::vector<EnvelopeKind>& own, const EnvelopeKind& kind,
                     std::string_view replacing)
{
    const auto at = std::ranges::find_if(
        own, [&](const EnvelopeKind& k) { return !replacing.empty() && k.Name == replacing; });
    if (at != own.end())
        *at = kind;
    else
        own.push_back(kind);
}

bool RemoveEnvelopeKind(std::vector<EnvelopeKind>& own, std::string_view name)
{
    return std::erase_if(own, [&](const EnvelopeKind& k) { return k.Name == name; }) > 0;
}

std::string EnvelopeSizeText(const EnvelopeKind& kind)
{
    return std::to_string(kind.Width) + "mm×" + std::to_string(kind.Height) + "mm";
}

}  // namespace settings

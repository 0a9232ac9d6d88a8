#pragma once
// The user's own envelope kinds: their section of the settings file and the
// rules an own kind must pass, both for what the envelope editor takes from
// the user and for what is read back from the file.
//
//   [Envelopes]
//   Count=2
//   Name1=角形２号
//   Width1=240
//   Height1=332
//   Comment1=A4版そのまま
//   Name2=...
//
// Entry n (1..Count) is the own kind with catalogue index 15 + n. Reading
// never fails: an entry with a bad name or size, or a name already taken,
// is skipped and the rest are kept; a missing or unreadable Count means
// "look at every slot". The section is always written whole, through one
// settings-file object, so a change is one save.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/EnvUnit.h"
#include "platform/IniFile.h"

namespace settings {

inline constexpr const char* kEnvelopes = "Envelopes";
inline constexpr const char* kCount = "Count";
// Numbered keys: "Name1", "Width1", "Height1", "Comment1", ...
inline constexpr const char* kEnvName = "Name";
inline constexpr const char* kEnvWidth = "Width";
inline constexpr const char* kEnvHeight = "Height";
inline constexpr const char* kEnvComment = "Comment";

// Sides in whole millimetres; the width is the shorter side.
inline constexpr std::int32_t kMinEnvelopeSide = 40;
inline constexpr std::int32_t kMaxEnvelopeSide = 1000;
// Code page 932 bytes, the room the catalogue's records have.
inline constexpr std::size_t kMaxNameBytes = 60;
inline constexpr std::size_t kMaxCommentBytes = 60;
// More slots than anyone fills; it also bounds the reading of a hand-edited Count.
inline constexpr std::int32_t kMaxOwnKinds = 100;

// The own kinds as the file holds them, bad entries skipped.
std::vector<EnvelopeKind> ReadEnvelopeKinds(TIniFile& ini);
// Replaces the whole section with `kinds`.
void WriteEnvelopeKinds(TIniFile& ini, const std::vector<EnvelopeKind>& kinds);

// Reads the section from the settings file and installs it in the model
// (SetUserEnvelopeKinds); returns the number of own kinds.
std::int32_t LoadEnvelopeKinds();

// --- the editor's entry -------------------------------------------------------

enum class EnvelopeField { Name, Width, Height, Comment };

struct EnvelopeInput {
    std::string name;
    std::string width;    // as typed: StrToInt rules
    std::string height;
    std::string comment;
};

struct EnvelopeCheck {
    std::optional<EnvelopeKind> kind;   // set when the entry passes
    const char* warning = nullptr;      // otherwise the text to show ...
    EnvelopeField field = EnvelopeField::Name;   // ... and the field to go back to
    bool swapped = false;               // the longer side was given first
};

// Checks an entry against the own kinds `own` and the built-in kinds.
// `editing` is the name of the own kind being modified, which the entry may
// keep; empty when adding. Names and comments lose surrounding blanks
// (single-byte and full-width). Warnings come in field order, and both
// sizes are converted before either range is checked.
EnvelopeCheck CheckEnvelopeInput(const EnvelopeInput& input, const std::vector<EnvelopeKind>& own,
                                 std::string_view editing);

// Puts `kind` in the place of the own kind named `replacing`, or at the end
// when there is none of that name (adding, or it was deleted meanwhile).
void PutEnvelopeKind(std::vector<EnvelopeKind>& own, const EnvelopeKind& kind,
                     std::string_view replacing);
// Removes the own kind of that name; false when there is none.
bool RemoveEnvelopeKind(std::vector<EnvelopeKind>& own, std::string_view name);

// "120mm×235mm", the catalogue's way of writing a size.
std::string EnvelopeSizeText(const EnvelopeKind& kind);

}  // namespace settings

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
// Entry n is the own kind in slot n; the kinds follow the fifteen in the
// order of their slots. Reading never fails: an entry with a bad name or
// size, or a name already taken, is skipped and the rest are kept; Count
// bounds the slots looked at, and a missing or unreadable Count means "look
// at every slot". At most kMaxOwnKinds kinds are listed.
//
// A change writes only the lines of the kind it changes (and Count when a
// new slot lies beyond it): entries the program skipped or did not list,
// comments and unknown keys stay byte for byte.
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

// Slot numbers as the program writes them: up to nine digits.
inline constexpr std::int32_t kMaxSlot = 999'999'999;

// Sides in whole millimetres; the width is the shorter side.
inline constexpr std::int32_t kMinEnvelopeSide = 40;
inline constexpr std::int32_t kMaxEnvelopeSide = 1000;
// Code page 932 bytes, the room the catalogue's records have.
inline constexpr std::size_t kMaxNameBytes = 60;
inline constexpr std::size_t kMaxCommentBytes = 60;
// More kinds than anyone fills; the list shows no more.
inline constexpr std::int32_t kMaxOwnKinds = 100;

// The own kinds as the file holds them, bad entries skipped; one pass over
// the file, however many slots it holds.
std::vector<EnvelopeKind> ReadEnvelopeKinds(TIniFile& ini);
// Stores `kind` in the slot of the own kind named `replacing`, or in a new
// slot after every slot in use when there is none of that name (adding, or
// it was deleted meanwhile).
void StoreEnvelopeKind(TIniFile& ini, const EnvelopeKind& kind, std::string_view replacing);
// Removes the lines of the own kind of that name; false when there is none.
bool DeleteEnvelopeKind(TIniFile& ini, std::string_view name);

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

// "120mm×235mm", the catalogue's way of writing a size.
std::string EnvelopeSizeText(const EnvelopeKind& kind);

}  // namespace settings

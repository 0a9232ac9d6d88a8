#pragma once
// The envelope catalogue, the paper sizes, the fit test that picks the
// layout, and the text of one envelope-list entry. No Qt.
//
// The catalogue is the fifteen built-in kinds, index 1..15, followed by the
// user's own kinds, index 16..EnvelopeKindCount(). Every caller looks a kind
// up by index (GetEnvelopeKind) or by name (FindEnvelopeKind) and treats an
// own kind like a built-in one: the list, the preview, printing and export
// need no code of their own for it.
//
// The own kinds live in the settings file ([Envelopes], settings/Envelopes.h).
// The model holds the set that was last installed with SetUserEnvelopeKinds:
// the main window installs it each time it fills its envelope list (so an
// item index always means the kind that the list shows), and a program
// without the window (the command line) installs it once with
// settings::LoadEnvelopeKinds(). Until then only the fifteen exist.
// Single-threaded, like the rest of the program.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/UserText.h"

struct EnvelopeKind {
    std::int16_t Width = 0;    // mm, the shorter side
    std::int16_t Height = 0;   // mm
    std::string Name;          // UTF-8, e.g. "長形３号"
    bool StandardSize = false;
    std::string Comment;       // UTF-8
};

struct PaperSize {
    std::int16_t Width = 0;    // mm, portrait
    std::int16_t Height = 0;
};

// The built-in kinds; own kinds follow them.
inline constexpr int kEnvelopeKindCount = 15;
inline constexpr std::int32_t kGlueTab = 10;
inline constexpr std::int32_t kFlapDepth = 15;

// Fills `kind` for an index 1..EnvelopeKindCount(); leaves it untouched for
// any other index (0 is what a list with no selection asks for).
void GetEnvelopeKind(std::int32_t index, EnvelopeKind& kind);

// The built-in kinds plus the own kinds installed now.
std::int32_t EnvelopeKindCount();

// The index of the kind with exactly this name, or 0 when there is none.
std::int32_t FindEnvelopeKind(std::string_view name);

// The name with its full-width digits written as ASCII digits ("長形3号" for
// "長形３号"), the form in which a name can be typed where full-width input
// is awkward. Names of the same form cannot be told apart there.
std::string AsciiDigitForm(std::string_view name);
// True for a name of digits alone, of either width: it reads as an index.
bool IsPlainNumber(std::string_view name);

// True for an index past the built-in kinds that names an own kind.
bool IsUserEnvelopeKind(std::int32_t index);

// Replaces the own kinds. The caller gives kinds that pass the rules in
// settings/Envelopes.h (unique names, sides 40..1000 mm, width <= height);
// StandardSize is set here from the sizes, as for the built-in kinds.
void SetUserEnvelopeKinds(std::vector<EnvelopeKind> kinds);
const std::vector<EnvelopeKind>& UserEnvelopeKinds();

// Common sizes that the built-in kinds lack, offered by the envelope editor
// to fill its fields.
struct CommonEnvelopeSize {
    const char* Name;
    std::int16_t Width;
    std::int16_t Height;
};
inline constexpr CommonEnvelopeSize kCommonEnvelopeSizes[] = {
    {FOLDWISE_SOURCE("EnvelopeKinds", "角形０号"), 287, 382},
    {FOLDWISE_SOURCE("EnvelopeKinds", "角形１号"), 270, 382},
    {FOLDWISE_SOURCE("EnvelopeKinds", "角形２号"), 240, 332},
    {FOLDWISE_SOURCE("EnvelopeKinds", "角形３号"), 216, 277},
    {FOLDWISE_SOURCE("EnvelopeKinds", "角形２０号"), 229, 324},
    {FOLDWISE_SOURCE("EnvelopeKinds", "長形３０号"), 92, 235},
    {FOLDWISE_SOURCE("EnvelopeKinds", "長形４０号"), 90, 225},
    {FOLDWISE_SOURCE("EnvelopeKinds", "洋長３号"), 120, 235},
};

// The standard-size rule of the catalogue: width 90..120 mm, height 140..235 mm.
bool IsStandardSize(std::int32_t width, std::int32_t height);

// 0..3 = A3, B4, A4, B5; any other index gives A4.
PaperSize GetPaperSize(std::int32_t paperIndex);

// Bit 0: the vertical layout does not fit; bit 1: the horizontal one does not.
std::int32_t FitTest(std::int32_t paperWidth, std::int32_t paperHeight,
                     std::int32_t envelopeWidth, std::int32_t envelopeHeight,
                     std::int32_t glueTab, std::int32_t topFlapDepth,
                     std::int32_t bottomFlapDepth);

// FitTest with the constants every caller passes.
std::int32_t FitTest(const PaperSize& paper, const EnvelopeKind& kind);

std::string PadNumber(std::int32_t number, std::int32_t length);

// e.g. "○ 洋形７号　( 92mm×165mm)"
std::string EnvelopeListText(const EnvelopeKind& kind, std::int32_t fitCode);

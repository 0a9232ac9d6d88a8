#pragma once
// The envelope catalogue, the paper sizes, the fit test that picks the
// layout, and the text of one envelope-list entry. Pure functions, no Qt.
#include <cstdint>
#include <string>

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

inline constexpr int kEnvelopeKindCount = 15;
inline constexpr std::int32_t kGlueTab = 10;
inline constexpr std::int32_t kFlapDepth = 15;

// Fills `kind` for an index 1..15; leaves it untouched for any other index.
void GetEnvelopeKind(std::int32_t index, EnvelopeKind& kind);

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

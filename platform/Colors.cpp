#include "platform/Colors.h"

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace {

// One desktop colour: the palette role it follows while a GUI application
// runs (if the palette has one) and the value used without one.
struct SystemColour {
    std::optional<QPalette::ColorGroup> group;
    QPalette::ColorRole role = QPalette::NoRole;
    std::uint32_t fallback = 0;   // 0xRRGGBB
};

constexpr QPalette::ColorGroup Active = QPalette::Active;

// Indexed by the low byte of a system colour; the fallbacks are the standard
// light palette; entries past the end, and the
// unused slot 25, give black.
const std::array<SystemColour, 31> kSystemColours = {{
    {{}, QPalette::NoRole, 0xC8C8C8},                   // 0  scroll bar
    {{}, QPalette::NoRole, 0x000000},                   // 1  desktop
    {{}, QPalette::NoRole, 0x99B4D1},                   // 2  active caption
    {{}, QPalette::NoRole, 0xBFCDDB},                   // 3  inactive caption
    {Active, QPalette::Window, 0xF0F0F0},               // 4  menu
    {Active, QPalette::Base, 0xFFFFFF},                 // 5  window
    {{}, QPalette::NoRole, 0x646464},                   // 6  window frame
    {Active, QPalette::WindowText, 0x000000},           // 7  menu text
    {Active, QPalette::WindowText, 0x000000},           // 8  window text
    {{}, QPalette::NoRole, 0x000000},                   // 9  caption text
    {{}, QPalette::NoRole, 0xB4B4B4},                   // 10 active border
    {{}, QPalette::NoRole, 0xF4F7FC},                   // 11 inactive border
    {Active, QPalette::Dark, 0xABABAB},                 // 12 application workspace
    {Active, QPalette::Highlight, 0x0078D7},            // 13 highlight
    {Active, QPalette::HighlightedText, 0xFFFFFF},      // 14 highlighted text
    {Active, QPalette::Button, 0xF0F0F0},               // 15 button face
    {Active, QPalette::Mid, 0xA0A0A0},                  // 16 button shadow
    {QPalette::Disabled, QPalette::WindowText, 0x6D6D6D},  // 17 grey text
    {Active, QPalette::ButtonText, 0x000000},           // 18 button text
    {{}, QPalette::NoRole, 0x000000},                   // 19 inactive caption text
    {Active, QPalette::Light, 0xFFFFFF},                // 20 button highlight
    {Active, QPalette::Shadow, 0x696969},               // 21 3-D dark shadow
    {Active, QPalette::Midlight, 0xE3E3E3},             // 22 3-D light
    {Active, QPalette::ToolTipText, 0x000000},          // 23 tool-tip text
    {Active, QPalette::ToolTipBase, 0xFFFFE1},          // 24 tool-tip background
    {{}, QPalette::NoRole, 0x000000},                   // 25 unused
    {Active, QPalette::Link, 0x0066CC},                 // 26 hot-tracked item
    {{}, QPalette::NoRole, 0xB9D1EA},                   // 27 active caption gradient
    {{}, QPalette::NoRole, 0xD7E4F2},                   // 28 inactive caption gradient
    {Active, QPalette::Highlight, 0x3399FF},            // 29 menu highlight
    {Active, QPalette::Window, 0xF0F0F0},               // 30 menu bar
}};

Rgb FromRgb24(std::uint32_t rgb)
{
    return Rgb{static_cast<std::uint8_t>((rgb >> 16) & 0xFF),
               static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
               static_cast<std::uint8_t>(rgb & 0xFF)};
}

bool HaveGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

namespace {

Rgb Unpack(std::uint32_t bits)
{
    return Rgb{static_cast<std::uint8_t>(bits & 0xFF), static_cast<std::uint8_t>((bits >> 8) & 0xFF),
               static_cast<std::uint8_t>((bits >> 16) & 0xFF)};
}

}  // namespace

Rgb NetColorToRGB(TColor colour)
{
    const auto bits = static_cast<std::uint32_t>(colour);
    if (!IsSystemColor(colour))
        return Unpack(bits);
    const std::uint32_t index = bits & 0xFF;
    return index < kSystemColours.size() ? FromRgb24(kSystemColours[index].fallback) : Rgb{};
}

Rgb ColorToRGB(TColor colour)
{
    // Work on the bit pattern: the value is a packed record, not a number.
    const auto bits = static_cast<std::uint32_t>(colour);
    if (!IsSystemColor(colour))
        return Unpack(bits);

    const std::uint32_t index = bits & 0xFF;
    if (index >= kSystemColours.size())
        return Rgb{};
    const SystemColour& entry = kSystemColours[index];
    if (entry.group && HaveGuiApplication()) {
        const QColor c = QGuiApplication::palette().color(*entry.group, entry.role);
        return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue())};
    }
    return FromRgb24(entry.fallback);
}

#include "platform/Colors.h"

#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace {

// The palette role a desktop colour follows while a GUI application runs,
// if the palette has one; indexed by the low byte of a system colour.
struct PaletteRole {
    std::optional<QPalette::ColorGroup> group;
    QPalette::ColorRole role = QPalette::NoRole;
};

constexpr QPalette::ColorGroup Active = QPalette::Active;

const std::array<PaletteRole, 31> kPaletteRoles = {{
    {},                                               // 0  scroll bar
    {},                                               // 1  desktop
    {},                                               // 2  active caption
    {},                                               // 3  inactive caption
    {Active, QPalette::Window},                       // 4  menu
    {Active, QPalette::Base},                         // 5  window
    {},                                               // 6  window frame
    {Active, QPalette::WindowText},                   // 7  menu text
    {Active, QPalette::WindowText},                   // 8  window text
    {},                                               // 9  caption text
    {},                                               // 10 active border
    {},                                               // 11 inactive border
    {Active, QPalette::Dark},                         // 12 application workspace
    {Active, QPalette::Highlight},                    // 13 highlight
    {Active, QPalette::HighlightedText},              // 14 highlighted text
    {Active, QPalette::Button},                       // 15 button face
    {Active, QPalette::Mid},                          // 16 button shadow
    {QPalette::Disabled, QPalette::WindowText},       // 17 grey text
    {Active, QPalette::ButtonText},                   // 18 button text
    {},                                               // 19 inactive caption text
    {Active, QPalette::Light},                        // 20 button highlight
    {Active, QPalette::Shadow},                       // 21 3-D dark shadow
    {Active, QPalette::Midlight},                     // 22 3-D light
    {Active, QPalette::ToolTipText},                  // 23 tool-tip text
    {Active, QPalette::ToolTipBase},                  // 24 tool-tip background
    {},                                               // 25 unused
    {Active, QPalette::Link},                         // 26 hot-tracked item
    {},                                               // 27 active caption gradient
    {},                                               // 28 inactive caption gradient
    {Active, QPalette::Highlight},                    // 29 menu highlight
    {Active, QPalette::Window},                       // 30 menu bar
}};

bool HaveGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

Rgb ColorToRGB(TColor colour)
{
    const std::uint32_t index = static_cast<std::uint32_t>(colour) & 0xFF;
    if (IsSystemColor(colour) && index < kPaletteRoles.size() && kPaletteRoles[index].group &&
        HaveGuiApplication()) {
        const PaletteRole& entry = kPaletteRoles[index];
        const QColor c = QGuiApplication::palette().color(*entry.group, entry.role);
        return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                   static_cast<std::uint8_t>(c.blue())};
    }
    return NetColorToRGB(colour);
}

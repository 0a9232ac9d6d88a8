#include "platform/Screen.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <array>
#include <memory>

namespace {

// Kept here as well as in Qt's override stack so the state reads the same
// without a display or before the application object exists.
TCursor g_cursor = crDefault;

bool HaveGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The hourglass, drawn here: '#' black, '.' white, ' ' clear. The desktop
// theme's wait cursor is an animation of several megabytes that X11 loads on
// first use, which every preview paint, the first one at start-up included,
// would pay for; a cursor made of two small bitmaps costs next to nothing.
constexpr const char* kHourGlass[] = {
    "################",
    "#..............#",
    "################",
    " #............# ",
    " #............# ",
    "  #..######..#  ",
    "   #..####..#   ",
    "    #..##..#    ",
    "    #..##..#    ",
    "   #...##...#   ",
    "  #....##....#  ",
    " #....####....# ",
    " #...######...# ",
    "################",
    "#..............#",
    "################",
};
constexpr int kArtSize = 16;
constexpr int kScale = 2;   // 32 x 32 pixels on the screen

QCursor MakeHourGlassCursor()
{
    // One bit a pixel, least significant bit leftmost; a set bit is black
    // ink in the picture and opaque in the shape.
    constexpr int size = kArtSize * kScale;
    constexpr int rowBytes = size / 8;
    std::array<uchar, size * rowBytes> ink{};
    std::array<uchar, size * rowBytes> shape{};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const char c = kHourGlass[y / kScale][x / kScale];
            const auto bit = static_cast<uchar>(1u << (x % 8));
            if (c == '#')
                ink[y * rowBytes + x / 8] |= bit;
            if (c != ' ')
                shape[y * rowBytes + x / 8] |= bit;
        }
    }
    return QCursor(QBitmap::fromData(QSize(size, size), ink.data()),
                   QBitmap::fromData(QSize(size, size), shape.data()), size / 2, size / 2);
}

// Made once, at the first hourglass, and let go before the application
// object goes, as every pixmap must be.
const QCursor& HourGlassCursor()
{
    static std::unique_ptr<QCursor> cursor;
    if (!cursor) {
        cursor = std::make_unique<QCursor>(MakeHourGlassCursor());
        qAddPostRoutine([] { cursor.reset(); });
    }
    return *cursor;
}

}  // namespace

namespace Screen {

void SetCursor(TCursor cursor)
{
    if (cursor == crHourGlass) {
        // Setting the hourglass twice must not need two restores.
        if (g_cursor == crHourGlass)
            return;
        if (HaveGuiApplication())
            QGuiApplication::setOverrideCursor(HourGlassCursor());
        g_cursor = crHourGlass;
        return;
    }
    if (HaveGuiApplication()) {
        while (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::restoreOverrideCursor();
    }
    g_cursor = crDefault;
}

TCursor Cursor()
{
    return g_cursor;
}


}  // namespace Screen

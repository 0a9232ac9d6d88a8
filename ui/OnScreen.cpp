/*
 * Finds a place on a screen for a window's frame and moves the window there. KeepOnScreen gathers
 * the screens' available areas, adds the frame margins to the client size, lets PlaceOnScreen
 * choose the rectangle and takes the margins off again before resizing. PlaceOnScreen works on
 * rectangles alone.
 */
#include "ui/OnScreen.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

std::int64_t Area(const QRect& rect)
{
    return rect.isEmpty() ? 0 : static_cast<std::int64_t>(rect.width()) * rect.height();
}

// Squared distance between the rectangles' centres, in 64 bits: screens may
// lie far apart.
std::int64_t Distance(const QRect& a, const QRect& b)
{
    const std::int64_t dx = static_cast<std::int64_t>(a.center().x()) - b.center().x();
    const std::int64_t dy = static_cast<std::int64_t>(a.center().y()) - b.center().y();
    return dx * dx + dy * dy;
}

// Title bar and borders of a window the window manager has framed.
QMargins FrameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Equal frame and client rectangles mean the window has no frame yet, so the margins are borrowed
// from another visible, framed window.
QMargins ExpectedFrame(const QWidget& window)
{
    if (window.isVisible() && window.frameGeometry() != window.geometry())
        return FrameOf(window);
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other != &window && other->isVisible() && other->frameGeometry() != other->geometry())
            return FrameOf(*other);
    }
    return {8, 32, 8, 8};   // more than the usual window managers draw
}

}  // namespace

QRect PlaceOnScreen(const QRect& frame, const QList<QRect>& screens)
{
    if (screens.isEmpty())
        return frame;
    const QRect* target = nullptr;
    // These starting values let the first screen become the target even when it overlaps nothing.
    std::int64_t bestOverlap = 0;
    std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
    for (const QRect& screen : screens) {
        if (screen.contains(frame))
            return frame;
        const std::int64_t overlap = Area(screen.intersected(frame));
        const std::int64_t distance = Distance(screen, frame);
        // Distance decides only between equal overlaps, which includes the case of no overlap at
        // all.
        if (overlap > bestOverlap || (overlap == bestOverlap && distance < bestDistance)) {
            target = &screen;
            bestOverlap = overlap;
            bestDistance = distance;
        }
    }
    // Bounding the size first keeps the upper limit of each clamp from falling below the lower
    // one. On a screen 1920 wide starting at 0, a frame 400 wide at x = 1800 moves to x = 1520.
    const QSize size = frame.size().boundedTo(target->size());
    const int x = std::clamp(frame.x(), target->left(), target->left() + target->width() - size.width());
    const int y = std::clamp(frame.y(), target->top(), target->top() + target->height() - size.height());
    return {QPoint(x, y), size};
}

void KeepOnScreen(QWidget& window)
{
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    const QMargins margins = ExpectedFrame(window);
    // A window's place is its frame's corner; its size is the client's.
    const QRect frame(window.pos(), window.size().grownBy(margins));
    const QRect placed = PlaceOnScreen(frame, screens);
    if (placed == frame)
        return;
    // The minimum size wins over the fit to the screen.
    if (placed.size() != frame.size())
        window.resize(placed.size().shrunkBy(margins).expandedTo(window.minimumSize()));
    window.move(placed.topLeft());
}

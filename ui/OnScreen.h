#pragma once
// Every window opens wholly on a screen: a stored or derived place that lies
// (partly) off every screen, as one saved on a larger desktop or at another
// scale does, is moved, and the window shrunk when it is larger, onto the
// screen it overlaps most.
#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

// Where a window whose frame (title bar and borders included) is `frame`
// goes: `frame` itself when it lies wholly on one of `screens` (their
// available areas); else on the screen it overlaps most, or the nearest one
// when it overlaps none, as near its place as that screen allows and no
// larger than it. No screens: `frame` as it is.
QRect PlaceOnScreen(const QRect& frame, const QList<QRect>& screens);

// Moves (and shrinks when needed) `window` so that its frame lies wholly on
// a screen. Before the window manager has framed it, the frame is taken to be
// that of the application's framed windows, or a generous guess.
void KeepOnScreen(QWidget& window);

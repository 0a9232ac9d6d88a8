#pragma once
// The program's own icons are compiled in as pixels (the build converts
// ui/icons/*.png, see icon_pixels.h): decoding image files at start-up cost
// more than the rest of the tool bar.
#include <QIcon>

#include <cstdint>

struct EmbeddedIcon {
    int width;
    int height;
    const std::uint32_t* argb;   // rows top to bottom, not premultiplied
};

QIcon IconOf(const EmbeddedIcon& icon);

// The program's own icon, for its windows.
QIcon ApplicationIcon();

#include "ui/Icons.h"

#include <QImage>
#include <QPixmap>

#include "icon_pixels.h"

QIcon IconOf(const EmbeddedIcon& icon)
{
    // The image reads the pixels where they lie; the pixmap takes a copy.
    const QImage image(reinterpret_cast<const uchar*>(icon.argb), icon.width, icon.height,
                       QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(image));
}

QIcon ApplicationIcon() { return IconOf(kIconFoldwise); }

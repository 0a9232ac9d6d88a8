#pragma once
// Whether a net printed over several sheets is whole: every inked pixel of
// the net in a sheet's window is on that sheet's printed page, where the
// usable area's corner puts it.
#include <QImage>
#include <QPoint>

#include <cstdint>
#include <algorithm>

#include "model/NetGeometry.h"
#include "render/SheetRenderer.h"

// How many inked pixels of the net in sheet `sheet`'s window have no ink on
// `page` (the printed page in grey; `corner` is where the device origin lies
// on it). `one` is the net printed whole on one big sheet, its origin at
// pixel (0, 0). A pixel may lie one pixel off: at another origin a dash end
// rounds to another pixel; the joins are tested exactly elsewhere.
inline std::int64_t MissingNetPixels(const SheetJob& job, int sheet, const QImage& page,
                                     QPoint corner, const QImage& one)
{
    const PixelRect window = job.plan.Window(sheet);
    const QImage net = one.convertToFormat(QImage::Format_Grayscale8);
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    auto inked = [&](std::int64_t x, std::int64_t y) {
        return x >= 0 && y >= 0 && x < grey.width() && y < grey.height() &&
               grey.constScanLine(static_cast<int>(y))[x] < 130;
    };
    std::int64_t missing = 0;
    for (std::int64_t y = std::max<std::int64_t>(window.top, 0);
         y < std::min<std::int64_t>(window.bottom, net.height()); ++y) {
        const uchar* row = net.constScanLine(static_cast<int>(y));
        for (std::int64_t x = std::max<std::int64_t>(window.left, 0);
             x < std::min<std::int64_t>(window.right, net.width()); ++x) {
            if (row[x] >= 130)
                continue;
            const std::int64_t px = corner.x() + job.usable.left + x - window.left;
            const std::int64_t py = corner.y() + job.usable.top + y - window.top;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = inked(px + dx, py + dy);
            missing += found ? 0 : 1;
        }
    }
    return missing;
}

// Whether the windows together cover the net's bounds.
inline bool WindowsCoverTheNet(const SheetJob& job)
{
    const NetExtent extent =
        MeasureNet(job.W, job.H, job.layout, job.parameters, job.frame);
    const PixelRect first = job.plan.Window(0);
    const PixelRect last = job.plan.Window(job.plan.Count() - 1);
    return first.left <= extent.bounds.left && first.top <= extent.bounds.top &&
           last.right >= extent.bounds.right && last.bottom >= extent.bounds.bottom &&
           job.plan.stepX <= job.plan.width && job.plan.stepY <= job.plan.height;
}

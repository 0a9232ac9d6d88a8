#include "render/PreviewRenderer.h"

#include "platform/Canvas.h"
#include "settings/Settings.h"

void PreviewRenderer::DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed,
                                 bool vertical)
{
    const settings::FoldLines lines = settings::ReadFoldLines();
    const TColor foldColour = lines.on ? lines.colour : clWhite;

    // Every edge, long or short, gets ten gaps and ten dashes; the last dash
    // ends exactly on the far corner.
    const float step = static_cast<float>(static_cast<long double>(end - start) / 10.0L);
    auto lineAlong = [&](long double at) {
        const std::int64_t running = Rnd(static_cast<long double>(start) + at * step);
        if (vertical)
            canvas_.LineTo(fixed, running);
        else
            canvas_.LineTo(running, fixed);
    };
    for (int i = 1; i <= 10; ++i) {
        canvas_.SetPenColor(clWhite);
        lineAlong(i - 0.5L);
        canvas_.SetPenColor(foldColour);
        lineAlong(i);
    }
    canvas_.SetPenColor(clBlack);
}

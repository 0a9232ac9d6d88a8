#pragma once
// The net on the screen: the paint box's canvas, with every fold-line edge
// cut into ten gaps and ten dashes.
#include "render/CanvasRenderer.h"

class PreviewRenderer : public CanvasRenderer {
public:
    using CanvasRenderer::CanvasRenderer;

    void DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed,
                    bool vertical) override;
};

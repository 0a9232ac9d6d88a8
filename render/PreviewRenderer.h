#pragma once
// The net on the screen: the paint box's canvas, with every fold-line edge
// cut into ten gaps and ten dashes.
#include "model/NetGeometry.h"

class TCanvas;

class PreviewRenderer : public NetRenderer {
public:
    explicit PreviewRenderer(TCanvas& canvas) : canvas_(canvas) {}

    void SetPenColor(TColor colour) override;
    void MoveTo(std::int64_t x, std::int64_t y) override;
    void LineTo(std::int64_t x, std::int64_t y) override;
    void DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed,
                    bool vertical) override;

private:
    TCanvas& canvas_;
};

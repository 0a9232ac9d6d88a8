#pragma once
// A NetRenderer whose pen and lines are a canvas's own; each device adds
// only its rule for the dashed fold lines.
#include "model/NetGeometry.h"
#include "platform/Canvas.h"

class CanvasRenderer : public NetRenderer {
public:
    explicit CanvasRenderer(TCanvas& canvas) : canvas_(canvas) {}

    void SetPenColor(TColor colour) override { canvas_.SetPenColor(colour); }
    void MoveTo(std::int64_t x, std::int64_t y) override { canvas_.MoveTo(x, y); }
    void LineTo(std::int64_t x, std::int64_t y) override { canvas_.LineTo(x, y); }

protected:
    TCanvas& canvas_;
};

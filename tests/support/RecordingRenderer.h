#pragma once
// A NetRenderer that keeps every call as a value, so tests can compare a
// drawing call by call and benchmarks can draw without a device.
#include <cstdint>
#include <ostream>
#include <vector>

#include "model/Color.h"
#include "model/NetGeometry.h"

struct RecordedCall {
    enum class Op { SetPenColor, MoveTo, LineTo, DashedEdge };

    Op op = Op::MoveTo;
    std::int64_t a = 0;   // x, or an edge's start
    std::int64_t b = 0;   // y, or an edge's end
    std::int64_t c = 0;   // an edge's fixed coordinate
    bool flag = false;    // an edge runs along y
    TColor colour = 0;    // SetPenColor only

    friend bool operator==(const RecordedCall&, const RecordedCall&) = default;

    static RecordedCall Pen(TColor colour) { return {Op::SetPenColor, 0, 0, 0, false, colour}; }
    static RecordedCall Move(std::int64_t x, std::int64_t y) { return {Op::MoveTo, x, y, 0, false, 0}; }
    static RecordedCall Line(std::int64_t x, std::int64_t y) { return {Op::LineTo, x, y, 0, false, 0}; }
    static RecordedCall Dash(std::int64_t start, std::int64_t end, std::int64_t fixed, bool vertical)
    {
        return {Op::DashedEdge, start, end, fixed, vertical, 0};
    }
};

// Readable failure messages in GoogleTest.
inline std::ostream& operator<<(std::ostream& out, const RecordedCall& call)
{
    switch (call.op) {
    case RecordedCall::Op::SetPenColor:
        return out << "Pen(0x" << std::hex << static_cast<std::uint32_t>(call.colour) << std::dec
                   << ")";
    case RecordedCall::Op::MoveTo:
        return out << "Move(" << call.a << ", " << call.b << ")";
    case RecordedCall::Op::LineTo:
        return out << "Line(" << call.a << ", " << call.b << ")";
    case RecordedCall::Op::DashedEdge:
        return out << "Dash(" << call.a << ", " << call.b << ", " << call.c << ", "
                   << (call.flag ? "along y" : "along x") << ")";
    }
    return out << "?";
}

class RecordingRenderer : public NetRenderer {
public:
    std::vector<RecordedCall> calls;
    // The pen as a device would hold it; every dashed edge leaves it black.
    TColor pen = clBlack;

    void SetPenColor(TColor colour) override
    {
        pen = colour;
        calls.push_back(RecordedCall::Pen(colour));
    }
    void MoveTo(std::int64_t x, std::int64_t y) override
    {
        calls.push_back(RecordedCall::Move(x, y));
    }
    void LineTo(std::int64_t x, std::int64_t y) override
    {
        calls.push_back(RecordedCall::Line(x, y));
    }
    void DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed,
                    bool vertical) override
    {
        pen = clBlack;
        calls.push_back(RecordedCall::Dash(start, end, fixed, vertical));
    }
};

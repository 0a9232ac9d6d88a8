#pragma once
// The net as a cutting file holds it. DrawEnvelopeNet draws at a fine scale,
// kUnitsPerMm units per millimetre, so that every line of the net falls on a
// whole unit and nothing is rounded away, into a LayerRenderer that keeps
// what is drawn by kind of line. SortIntoLayers then decides which line goes
// to which layer and joins the lines into paths:
//  - fold: every edge the net draws dashed (the front panel's four edges and
//    the glue tab's), as dashes, as whole score lines, or not at all;
//  - cut: every other solid line of the net, less any part that lies on a
//    fold line (a cutter must never cut along a fold), each piece once: the
//    net's outline as one closed path, any rest as open paths;
//  - postal-code frame: what the net draws with a pen of its own; a stroke
//    repeated one unit beside the one before it is a device pixel's
//    thickening and goes into the file once, marked heavy.
#include <compare>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/NetGeometry.h"

inline constexpr std::int64_t kUnitsPerMm = 1000;

// The printed fold line's period: a gap and a dash of 2.5 mm each.
inline constexpr std::int64_t kDashPeriod = 5 * kUnitsPerMm;

struct UnitPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(const UnitPoint&, const UnitPoint&) = default;
    friend auto operator<=>(const UnitPoint&, const UnitPoint&) = default;
};

struct UnitSegment {
    UnitPoint from;
    UnitPoint to;
    friend bool operator==(const UnitSegment&, const UnitSegment&) = default;
};

struct NetPath {
    std::vector<UnitPoint> points;
    bool closed = false;   // the last point joins the first
    bool heavy = false;    // drawn doubled on paper: the large boxes, the hyphen
    friend bool operator==(const NetPath&, const NetPath&) = default;
};

struct NetLayers {
    std::vector<NetPath> cut;
    std::vector<NetPath> fold;
    std::vector<NetPath> frame;
};

enum class FoldStyle { Dashed, Score, None };

// One run of MoveTo and LineTo calls.
struct NetStroke {
    std::vector<UnitPoint> points;
    bool frame = false;   // drawn after the net set a pen of its own
};

// Keeps what DrawEnvelopeNet draws. The net draws its outline with the pen it
// finds and sets a pen only for the postal-code frame, so every line after a
// pen change is the frame's, whatever its colour.
class LayerRenderer final : public NetRenderer {
public:
    void SetPenColor(TColor colour) override;
    void MoveTo(std::int64_t x, std::int64_t y) override;
    void LineTo(std::int64_t x, std::int64_t y) override;
    void DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed,
                    bool vertical) override;

    const std::vector<NetStroke>& Strokes() const { return strokes_; }
    const std::vector<UnitSegment>& FoldEdges() const { return foldEdges_; }

private:
    std::vector<NetStroke> strokes_;
    std::vector<UnitSegment> foldEdges_;
    UnitPoint at_;
    bool continuing_ = false;   // a LineTo extends the last stroke
    bool framePen_ = false;
};

// The printed dash rule along one edge from `start` towards `end`: as many
// dashes as the edge is long in periods (rounded, ties to even), each the
// second half of its period. A last dash that would run past the far end is
// cut there, so that no fold runs into a cut line.
std::vector<std::pair<std::int64_t, std::int64_t>> FoldDashes(std::int64_t start,
                                                              std::int64_t end,
                                                              std::int64_t period);

// Merges repeated and overlapping collinear segments, takes away every part
// that lies on a segment of `removed`, and splits what is left where another
// segment ends on it, so that the segments meet only at their ends.
// Coordinates are at most 2^60 in size.
std::vector<UnitSegment> PlanarSegments(const std::vector<UnitSegment>& segments,
                                        const std::vector<UnitSegment>& removed);

// Joins segments that meet only at their ends into paths: of each connected
// group, its outer boundary as one closed path when that is a simple loop,
// then the rest as open paths, each as long as the branchings allow (closed
// where it comes round). Points where a path runs straight on are dropped.
std::vector<NetPath> JoinIntoPaths(const std::vector<UnitSegment>& segments);

// The frame's strokes as paths, without their thickenings.
std::vector<NetPath> FramePaths(const std::vector<NetStroke>& strokes);

NetLayers SortIntoLayers(const std::vector<NetStroke>& strokes,
                         const std::vector<UnitSegment>& foldEdges, FoldStyle fold);

// The whole net, its millimetre point (0, 0) at unit (0, 0).
NetLayers DrawNetLayers(std::int32_t W, std::int32_t H, Layout layout, bool frame,
                        FoldStyle fold);

#pragma once
// Where every point of the net ends up once the envelope is cut, folded and
// glued. No Qt.
//
// The net is printed on one side, and every part folds behind the front
// panel, so the printed side is the outside everywhere: what is printed on a
// part is seen from outside as printed, never mirrored, only moved and
// turned. The envelope is read with the top flap up; the front is the front
// panel (the postal-code frame in its top right-hand corner), the back is
// what the user sees after turning the envelope over left to right.
//
// On the back, from the outside in: the two flaps (folded down onto the back
// and glued there), then the back half without the glue tab, then the half
// that carries the tab, then the tab itself, which reaches past the centre
// seam under the other half. So the tab is always hidden, and the halves are
// hidden where a flap lies over them.
//
// Every length is in millimetres. Net points have x to the right and y
// downwards from the net's point (0, 0), as the net is drawn; face points
// have x to the right and y downwards from the face's top-left corner, seen
// from outside with the top flap up, on a face of W x H.
#include <cstdint>
#include <optional>
#include <vector>

#include "model/NetGeometry.h"

struct MmPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const MmPoint&, const MmPoint&) = default;
};

struct MmRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    friend bool operator==(const MmRect&, const MmRect&) = default;
};

struct MmSegment {
    MmPoint from;
    MmPoint to;
};

enum class NetPart { None, FrontPanel, FirstBackHalf, SecondBackHalf, GlueTab, TopFlap, BottomFlap };
enum class Face { Front, Back };
// A direction on the sheet as it lies in the printer.
enum class SheetDirection { Up, Right, Down, Left };

struct FoldedPoint {
    NetPart part = NetPart::None;     // None: the point is not on the net
    Face face = Face::Front;
    MmPoint at;                       // on the face, seen from outside
    SheetDirection up = SheetDirection::Up;   // the sheet's direction that reads as up there
    NetPart coveredBy = NetPart::None;        // the outermost part that lies over it
    bool Hidden() const { return coveredBy != NetPart::None; }
};

// A line the folded envelope shows on one face: an edge, a fold, the seam or
// the edge of a flap lying on the back.
struct FaceLine {
    Face face = Face::Front;
    MmSegment line;
};

struct PartRegion {
    NetPart part = NetPart::None;
    std::vector<MmPoint> outline;     // net mm, the corners in drawing order
};

// Where a rectangle of a face lies on the net: a rectangle of the net, and
// the sheet direction that is up on the face (a text drawn there turns so).
struct NetPlacement {
    NetPart part = NetPart::None;
    MmRect net;
    SheetDirection up = SheetDirection::Up;
};

class FoldModel {
public:
    FoldModel(std::int32_t W, std::int32_t H, Layout layout);

    double Width() const { return w_; }
    double Height() const { return h_; }

    FoldedPoint Fold(MmPoint net) const;

    // The net point that shows at `at` on `face` from outside (the outermost
    // layer there); nothing off the envelope.
    std::optional<MmPoint> Unfold(Face face, MmPoint at) const;

    // A face rectangle that lies wholly on one part that shows there (its
    // border may touch the part's edges), as a net rectangle; nothing when it
    // straddles two parts, leaves the face or lies under another part.
    std::optional<NetPlacement> Place(Face face, const MmRect& rect) const;
    // Where a point of a part's face lies on the net, by that part's own
    // fold (also on the part's border, where parts meet).
    MmPoint NetPointOn(NetPart part, MmPoint at) const;

    // The parts on the net, the front panel first.
    std::vector<PartRegion> Parts() const;
    // Net lines: the fold lines (the front panel's four edges and the tab's
    // edge) and the cut edges (the net's outline).
    std::vector<MmSegment> FoldLines() const;
    std::vector<MmSegment> CutEdges() const;
    // The centre seam on the back face: where the outer back half ends.
    MmSegment Seam() const;
    // The parts lying on the back over a half, as back-face outlines: the
    // top flap and the bottom flap; and where the tab lies, hidden.
    std::vector<PartRegion> BackCovers() const;
    PartRegion TabUnderneath() const;
    // Every line the folded envelope shows on each face.
    std::vector<FaceLine> VisibleLines() const;

    // The nearest a face rectangle comes to a visible line of its face; 0
    // when one crosses it.
    double Clearance(Face face, const MmRect& rect) const;
    // On one visible part, and at least `margin` from every edge, fold,
    // seam and flap edge that face shows.
    bool IsClear(Face face, const MmRect& rect, double margin) const;

private:
    struct Canonical {
        double u = 0;
        double v = 0;
    };
    Canonical ToCanonical(MmPoint net) const;
    MmPoint ToNet(Canonical c) const;
    NetPart PartAt(Canonical c) const;
    std::vector<Canonical> CanonicalOutline(NetPart part) const;
    bool LiesLeft(NetPart half) const;
    MmPoint FaceOf(NetPart part, Canonical c) const;
    Canonical FromFace(NetPart part, MmPoint at) const;
    NetPart CoverAt(NetPart part, MmPoint onBack) const;
    SheetDirection UpOf(NetPart part) const;
    NetPart OuterHalf() const;
    NetPart TabHalf() const;

    double w_;
    double h_;
    Layout layout_;
};

// The sheet direction a text turns to when its up should be `up`: in
// quarter turns clockwise from upright on the sheet (0 to 3).
int QuarterTurns(SheetDirection up);

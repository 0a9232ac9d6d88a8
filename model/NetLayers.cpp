/*
 * Sorts the envelope net into cut, fold and frame layers made of joined paths. DrawNetLayers has
 * DrawEnvelopeNet draw onto a LayerRenderer, which records strokes and fold edges instead of
 * painting them. SortIntoLayers takes the solid lines less the fold edges as cuts, and the fold
 * edges, whole or dashed, as folds. Both pass through PlanarSegments, which removes overlaps and
 * splits segments at each other's ends, and then JoinIntoPaths, which relies on that to walk them
 * as a graph. Frame strokes bypass the graph and keep their own shapes. Whether points share a
 * line is decided in exact integers, without a tolerance.
 */
#include "model/NetLayers.h"

#include <algorithm>
#include <map>

namespace {

// Products of two coordinates need more than 64 bits.
__extension__ typedef __int128 Wide;

struct Vec {
    Wide x = 0;
    Wide y = 0;
};

// Widens before subtracting, so the difference of two coordinates far apart does not overflow.
Vec Minus(UnitPoint a, UnitPoint b) { return {Wide{a.x} - b.x, Wide{a.y} - b.y}; }
Wide Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
Wide Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }

// Tests the endless line through the segment, not just the stretch between its ends. If from
// equals to, every point passes, so zero-length lines must be kept out.
bool OnLine(const UnitSegment& line, UnitPoint p)
{
    return Cross(Minus(line.to, line.from), Minus(p, line.from)) == 0;
}

bool Collinear(const UnitSegment& line, const UnitSegment& s)
{
    return OnLine(line, s.from) && OnLine(line, s.to);
}

// A piece of one line: its ends as positions along the line and as points.
struct Span {
    // Positions are dot products with the line's direction, so they grow with its length and
    // compare only within one group: on a line from (0, 0) to (10, 0), the point (4, 0) lies at 40
    // and the end at 100.
    Wide start = 0;
    Wide end = 0;
    UnitPoint first;
    UnitPoint last;
};

// Segments of one line as spans along it, merged where they touch or overlap.
std::vector<Span> UnitedSpans(const std::vector<UnitSegment>& group,
                              const std::vector<UnitSegment>& removed)
{
    // The first segment gives the whole group its origin and direction, so the group must not be
    // empty and this segment must have a length.
    const UnitSegment& line = group.front();
    const Vec direction = Minus(line.to, line.from);
    auto spanOf = [&](const UnitSegment& s) {
        const Wide a = Dot(direction, Minus(s.from, line.from));
        const Wide b = Dot(direction, Minus(s.to, line.from));
        // The ends are swapped where needed so that start <= end, as outlines and dashed
        // rectangles run some of their sides backwards.
        return a <= b ? Span{a, b, s.from, s.to} : Span{b, a, s.to, s.from};
    };

    std::vector<Span> spans;
    for (const UnitSegment& s : group)
        spans.push_back(spanOf(s));
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.start < b.start; });

    std::vector<Span> united;
    for (const Span& span : spans) {
        // With the spans sorted by start, comparing with the last united one is enough. Spans that
        // merely touch are joined too, and one lying wholly inside changes nothing.
        if (!united.empty() && span.start <= united.back().end) {
            if (span.end > united.back().end) {
                united.back().end = span.end;
                united.back().last = span.last;
            }
        } else {
            united.push_back(span);
        }
    }

    for (const UnitSegment& r : removed) {
        if (r.from == r.to || !Collinear(line, r))
            continue;
        // A removed piece can trim a span, split it or swallow it: 0 to 100 less 40 to 60 leaves 0
        // to 40 and 60 to 100. The strict comparisons below keep empty remainders out.
        const Span away = spanOf(r);
        std::vector<Span> kept;
        for (const Span& span : united) {
            if (away.end <= span.start || away.start >= span.end) {
                kept.push_back(span);
                continue;
            }
            if (away.start > span.start)
                kept.push_back({span.start, away.start, span.first, away.first});
            if (away.end < span.end)
                kept.push_back({away.end, span.end, away.last, span.last});
        }
        united = std::move(kept);
    }
    return united;
}

// The segments as a graph: vertices in point order, so that the first vertex
// of every connected group is its leftmost (then topmost) point.
struct Graph {
    std::vector<UnitPoint> points;
    std::vector<std::pair<int, int>> edges;
    std::vector<std::vector<int>> incident;

    int Other(int edge, int vertex) const
    {
        const auto& [a, b] = edges[static_cast<std::size_t>(edge)];
        return a == vertex ? b : a;
    }
    Vec Direction(int edge, int vertex) const
    {
        return Minus(points[static_cast<std::size_t>(Other(edge, vertex))],
                     points[static_cast<std::size_t>(vertex)]);
    }
};

Graph MakeGraph(const std::vector<UnitSegment>& segments)
{
    // The first pass only collects the distinct points; their numbers can be given once all are
    // in, because they follow the map's order.
    std::map<UnitPoint, int> index;
    for (const UnitSegment& s : segments) {
        index.emplace(s.from, 0);
        index.emplace(s.to, 0);
    }
    Graph graph;
    for (auto& [point, number] : index) {
        number = static_cast<int>(graph.points.size());
        graph.points.push_back(point);
    }
    graph.incident.resize(graph.points.size());
    for (const UnitSegment& s : segments) {
        const int a = index.at(s.from);
        const int b = index.at(s.to);
        const int edge = static_cast<int>(graph.edges.size());
        graph.edges.emplace_back(a, b);
        graph.incident[static_cast<std::size_t>(a)].push_back(edge);
        graph.incident[static_cast<std::size_t>(b)].push_back(edge);
    }
    return graph;
}

// Turning order around a vertex, starting just past `reference`: which half
// turn a direction lies in, the reference itself coming last.
int Turn(Vec reference, Vec d)
{
    // With y downwards, a positive cross product means clockwise on the drawing. From a reference
    // pointing left, up gives 0, right 1, down 2 and left itself 3. As the reference comes last, a
    // walk goes back along the edge it came by only at a dead end.
    const Wide cross = Cross(reference, d);
    if (cross > 0)
        return 0;
    if (cross == 0 && Dot(reference, d) < 0)
        return 1;
    if (cross < 0)
        return 2;
    return 3;
}

bool TurnsFirst(Vec reference, Vec a, Vec b)
{
    const int ta = Turn(reference, a);
    const int tb = Turn(reference, b);
    if (ta != tb)
        return ta < tb;
    // Within one of the open half turns two directions are less than 180 degrees apart, so the
    // sign of their cross product orders them. Parallel ones compare equal.
    return Cross(a, b) > 0;
}

// The edge at `vertex` that comes first turning from `reference`.
int FirstTurn(const Graph& graph, int vertex, Vec reference)
{
    int best = -1;
    for (int edge : graph.incident[static_cast<std::size_t>(vertex)]) {
        if (best < 0 ||
            TurnsFirst(reference, graph.Direction(edge, vertex), graph.Direction(best, vertex)))
            best = edge;
    }
    return best;
}

// The outer boundary of the group whose leftmost vertex is `start`, walked
// with the outside always on the same hand; empty unless it is a simple loop.
std::vector<int> OuterLoop(const Graph& graph, int start, std::vector<int>& loopEdges)
{
    std::vector<int> loop;
    loopEdges.clear();
    // Nothing lies to the left of the leftmost vertex: that is outside.
    const int first = FirstTurn(graph, start, Vec{-1, 0});
    int vertex = start;
    int edge = first;
    // An edge can be walked once each way, which bounds the steps. Reaching the start is not
    // enough to stop: the walk must also be about to leave by the first edge, so a group pinched
    // at its start shows that vertex twice and is rejected below.
    for (std::size_t step = 0; step <= 2 * graph.edges.size(); ++step) {
        loop.push_back(vertex);
        loopEdges.push_back(edge);
        const int next = graph.Other(edge, vertex);
        // Turning starts from the edge just walked, seen from its far end, which keeps the outside
        // on the same hand. A rectangle is walked right along the top, down, left and up again.
        edge = FirstTurn(graph, next, graph.Direction(edge, next));
        vertex = next;
        if (vertex == start && edge == first)
            break;
    }
    std::vector<int> vertices = loop;
    std::vector<int> edges = loopEdges;
    std::sort(vertices.begin(), vertices.end());
    std::sort(edges.begin(), edges.end());
    // A dead end is walked out and back, so its edge appears twice, and two loops that meet in one
    // corner repeat that vertex; such groups are left to the open-path walk in JoinIntoPaths. Two
    // squares sharing a side pass: their outline is the loop and the shared side is left over.
    const bool simple = loop.size() >= 3 &&
                        std::adjacent_find(vertices.begin(), vertices.end()) == vertices.end() &&
                        std::adjacent_find(edges.begin(), edges.end()) == edges.end();
    if (!simple) {
        loop.clear();
        loopEdges.clear();
    }
    return loop;
}

// Drops the points where a path runs straight on.
void Straighten(NetPath& path)
{
    const std::vector<UnitPoint>& p = path.points;
    const std::size_t n = p.size();
    if (n < 3)
        return;
    std::vector<UnitPoint> kept;
    for (std::size_t i = 0; i < n; ++i) {
        if (!path.closed && (i == 0 || i == n - 1)) {
            kept.push_back(p[i]);
            continue;
        }
        // Neighbours come from the old list, so a straight run loses all its inner points at once.
        // For (0, 0), (4, 0), (10, 0) the cross product is 0 and the dot product 24, so the middle
        // point goes. Where a path doubles back the dot product is negative and the point stays. A
        // closed path wraps round, so its first point can go too.
        const Vec in = Minus(p[i], p[(i + n - 1) % n]);
        const Vec out = Minus(p[(i + 1) % n], p[i]);
        if (Cross(in, out) != 0 || Dot(in, out) <= 0)
            kept.push_back(p[i]);
    }
    path.points = std::move(kept);
}

// A stroke that repeats `before` within one unit at every point.
bool Repeats(const NetPath& before, const NetPath& path)
{
    // Points are compared in order, so a copy that starts at another corner or runs the other way
    // does not count as a repeat.
    if (before.closed != path.closed || before.points.size() != path.points.size())
        return false;
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        const Vec d = Minus(path.points[i], before.points[i]);
        if (d.x < -1 || d.x > 1 || d.y < -1 || d.y > 1)
            return false;
    }
    return true;
}

}  // namespace

void LayerRenderer::SetPenColor(TColor)
{
    // Nothing here sets the flag back, so every stroke begun after the first colour change belongs
    // to the frame. That fits DrawEnvelopeNet, which sets a colour just before drawing the frame.
    framePen_ = true;
    continuing_ = false;
}

void LayerRenderer::MoveTo(std::int64_t x, std::int64_t y)
{
    at_ = {x, y};
    continuing_ = false;
}

void LayerRenderer::LineTo(std::int64_t x, std::int64_t y)
{
    // A stroke is opened by its first line, not by the move, so a MoveTo with no line after it
    // leaves no stroke behind.
    if (!continuing_) {
        strokes_.push_back({{at_}, framePen_});
        continuing_ = true;
    }
    at_ = {x, y};
    strokes_.back().points.push_back(at_);
}

void LayerRenderer::DashedEdge(std::int64_t start, std::int64_t end, std::int64_t fixed,
                               bool vertical)
{
    const UnitSegment edge = vertical ? UnitSegment{{fixed, start}, {fixed, end}}
                                      : UnitSegment{{start, fixed}, {end, fixed}};
    // The whole edge is kept, without dashes, because SortIntoLayers needs it to clear the cut
    // lines as well. The position moves to its end, and a LineTo after it opens a new stroke
    // there.
    foldEdges_.push_back(edge);
    at_ = edge.to;
    continuing_ = false;
}

std::vector<std::pair<std::int64_t, std::int64_t>> FoldDashes(std::int64_t start,
                                                              std::int64_t end,
                                                              std::int64_t period)
{
    std::vector<std::pair<std::int64_t, std::int64_t>> dashes;
    if (period < 1)
        return dashes;
    const long double first = static_cast<long double>(start);
    const long double length = static_cast<long double>(end) - first;
    // Each period is a gap of half its length followed by a dash. With period 10, 0 to 34 gives q
    // = 3 and the dashes 5 to 10, 15 to 20 and 25 to 30. An edge running backwards gives a
    // negative q and step: 34 to 0 gives 29 to 24, 19 to 14 and 9 to 4.
    const std::int64_t q = Rnd(length / static_cast<long double>(period));
    const long double step =
        q < 0 ? -static_cast<long double>(period) : static_cast<long double>(period);
    // Negating in unsigned arithmetic also works for the smallest int64, which has no positive
    // counterpart.
    const std::uint64_t count =
        q < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(q) : static_cast<std::uint64_t>(q);
    for (std::uint64_t i = 1; i <= count; ++i) {
        const auto at = static_cast<long double>(i);
        const std::int64_t from = Rnd(first + (at - 0.5L) * step);
        std::int64_t to = Rnd(first + at * step);
        // When q was rounded up, the last dash reaches past the end and is cut off there: with
        // period 10, 0 to 36 ends with the dash 35 to 36. For 0 to 35 the last one shrinks to
        // nothing and is dropped.
        to = step > 0 ? std::min(to, end) : std::max(to, end);
        if (from != to)
            dashes.emplace_back(from, to);
    }
    return dashes;
}

std::vector<UnitSegment> PlanarSegments(const std::vector<UnitSegment>& segments,
                                        const std::vector<UnitSegment>& removed)
{
    std::vector<std::vector<UnitSegment>> lines;
    for (const UnitSegment& s : segments) {
        // A zero-length segment at the head of a group would make every other segment count as
        // collinear with it.
        if (s.from == s.to)
            continue;
        auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& group) {
            return Collinear(group.front(), s);
        });
        if (line == lines.end())
            lines.push_back({s});
        else
            line->push_back(s);
    }

    std::vector<UnitSegment> merged;
    for (const auto& line : lines) {
        for (const Span& span : UnitedSpans(line, removed))
            merged.push_back({span.first, span.last});
    }

    // These are the ends after merging and removal, so an end that disappeared inside a longer
    // span no longer splits anything.
    std::vector<UnitPoint> ends;
    for (const UnitSegment& s : merged) {
        ends.push_back(s.from);
        ends.push_back(s.to);
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());

    std::vector<UnitSegment> result;
    for (const UnitSegment& s : merged) {
        const Vec d = Minus(s.to, s.from);
        const Wide length = Dot(d, d);
        std::vector<std::pair<Wide, UnitPoint>> cuts;
        for (const UnitPoint& p : ends) {
            if (!OnLine(s, p))
                continue;
            // An end strictly inside the segment splits it: (4, 0) on (0, 0) to (10, 0) has t = 40
            // of 100 and makes two pieces, while the segment's own ends have t = 0 and t = length.
            // Lines that cross where neither ends are not split, so the graph gets no vertex
            // there.
            const Wide t = Dot(d, Minus(p, s.from));
            if (t > 0 && t < length)
                cuts.emplace_back(t, p);
        }
        std::sort(cuts.begin(), cuts.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        UnitPoint from = s.from;
        for (const auto& cut : cuts) {
            result.push_back({from, cut.second});
            from = cut.second;
        }
        result.push_back({from, s.to});
    }
    return result;
}

std::vector<NetPath> JoinIntoPaths(const std::vector<UnitSegment>& segments)
{
    const Graph graph = MakeGraph(segments);
    const std::size_t vertexCount = graph.points.size();
    std::vector<bool> used(graph.edges.size(), false);
    std::vector<int> unused(vertexCount);
    for (std::size_t v = 0; v < vertexCount; ++v)
        unused[v] = static_cast<int>(graph.incident[v].size());
    // Marks an edge as spent and lowers the count at both its ends. The choice of starts and stops
    // below depends on used and unused agreeing.
    auto use = [&](int edge) {
        used[static_cast<std::size_t>(edge)] = true;
        const auto& [a, b] = graph.edges[static_cast<std::size_t>(edge)];
        --unused[static_cast<std::size_t>(a)];
        --unused[static_cast<std::size_t>(b)];
    };

    // The connected groups, each listed from its first vertex.
    std::vector<int> group(vertexCount, -1);
    std::vector<std::vector<int>> groups;
    for (std::size_t v = 0; v < vertexCount; ++v) {
        if (group[v] >= 0)
            continue;
        const int number = static_cast<int>(groups.size());
        groups.push_back({static_cast<int>(v)});
        group[v] = number;
        // The group's list is also its work queue and grows while the index runs through it.
        for (std::size_t i = 0; i < groups.back().size(); ++i) {
            const int at = groups.back()[i];
            for (int edge : graph.incident[static_cast<std::size_t>(at)]) {
                const int next = graph.Other(edge, at);
                if (group[static_cast<std::size_t>(next)] < 0) {
                    group[static_cast<std::size_t>(next)] = number;
                    groups.back().push_back(next);
                }
            }
        }
        // The first vertex is already the lowest of its group, as a lower one would have claimed
        // the group earlier. Sorting puts the rest in point order for the scans below.
        std::sort(groups.back().begin(), groups.back().end());
    }

    std::vector<NetPath> paths;
    for (const std::vector<int>& vertices : groups) {
        std::vector<int> loopEdges;
        // Taking the outer loop first keeps a group's contour as one closed path instead of
        // breaking it at every vertex where an inner line branches off.
        const std::vector<int> loop = OuterLoop(graph, vertices.front(), loopEdges);
        if (!loop.empty()) {
            NetPath path;
            path.closed = true;
            for (int v : loop)
                path.points.push_back(graph.points[static_cast<std::size_t>(v)]);
            for (int edge : loopEdges)
                use(edge);
            paths.push_back(std::move(path));
        }

        // The rest: open paths from ends and branchings first, then loops.
        for (;;) {
            int start = -1;
            for (int v : vertices) {
                const int left = unused[static_cast<std::size_t>(v)];
                // Exactly two unused edges mean the vertex lies inside a run, and starting there
                // would break an open path in two.
                if (left > 0 && left != 2) {
                    start = v;
                    break;
                }
            }
            if (start < 0) {
                // Each vertex with edges left now has exactly two, so the remainder consists of
                // closed loops and any such vertex will do as a start.
                for (int v : vertices) {
                    if (unused[static_cast<std::size_t>(v)] > 0) {
                        start = v;
                        break;
                    }
                }
            }
            if (start < 0)
                break;

            NetPath path;
            path.points.push_back(graph.points[static_cast<std::size_t>(start)]);
            int at = start;
            for (;;) {
                int edge = -1;
                for (int e : graph.incident[static_cast<std::size_t>(at)]) {
                    if (!used[static_cast<std::size_t>(e)]) {
                        edge = e;
                        break;
                    }
                }
                if (edge < 0)
                    break;
                use(edge);
                const int next = graph.Other(edge, at);
                // The start is not added a second time; closed stands for the side back to it.
                if (next == start) {
                    path.closed = true;
                    break;
                }
                path.points.push_back(graph.points[static_cast<std::size_t>(next)]);
                at = next;
                // One unused edge means there is one way on. With none the path has reached an
                // end; with more it stops at a branching, and the edges there go into further
                // paths.
                if (unused[static_cast<std::size_t>(at)] != 1)
                    break;
            }
            paths.push_back(std::move(path));
        }
    }
    // Straightening waits until the joining is done, because points on a straight run may be
    // vertices where other segments meet.
    for (NetPath& path : paths)
        Straighten(path);
    return paths;
}

std::vector<NetPath> FramePaths(const std::vector<NetStroke>& strokes)
{
    std::vector<NetPath> paths;
    for (const NetStroke& stroke : strokes) {
        if (!stroke.frame)
            continue;
        NetPath path;
        for (const UnitPoint& p : stroke.points) {
            if (path.points.empty() || path.points.back() != p)
                path.points.push_back(p);
        }
        // Four points are the least for a loop: three corners and the start repeated. A line out
        // and back, A, B, A, stays open.
        if (path.points.size() >= 4 && path.points.front() == path.points.back()) {
            path.points.pop_back();
            path.closed = true;
        }
        if (path.points.size() < 2)
            continue;
        // Only the last path kept is compared, so a thickening line has to be drawn right after
        // the first, as the large boxes' inner outlines and the bar's second line are. An exact
        // repeat is dropped without making the path heavy.
        if (!paths.empty() && Repeats(paths.back(), path)) {
            // A second line a unit beside the first thickens it on paper.
            if (paths.back().points != path.points)
                paths.back().heavy = true;
            continue;
        }
        paths.push_back(std::move(path));
    }
    return paths;
}

NetLayers SortIntoLayers(const std::vector<NetStroke>& strokes,
                         const std::vector<UnitSegment>& foldEdges, FoldStyle fold)
{
    std::vector<UnitSegment> solid;
    for (const NetStroke& stroke : strokes) {
        if (stroke.frame)
            continue;
        for (std::size_t i = 1; i < stroke.points.size(); ++i)
            solid.push_back({stroke.points[i - 1], stroke.points[i]});
    }

    std::vector<UnitSegment> folds;
    // With a style other than Score or Dashed the fold layer stays empty.
    if (fold == FoldStyle::Score) {
        folds = foldEdges;
    } else if (fold == FoldStyle::Dashed) {
        for (const UnitSegment& edge : foldEdges) {
            // An edge of zero length fails this test and reaches the second branch, where its
            // length of 0 gives no dashes.
            if (edge.from.y == edge.to.y && edge.from.x != edge.to.x) {
                for (const auto& [a, b] : FoldDashes(edge.from.x, edge.to.x, kDashPeriod))
                    folds.push_back({{a, edge.from.y}, {b, edge.from.y}});
            } else if (edge.from.x == edge.to.x) {
                for (const auto& [a, b] : FoldDashes(edge.from.y, edge.to.y, kDashPeriod))
                    folds.push_back({{edge.from.x, a}, {edge.from.x, b}});
            }
        }
    }

    NetLayers layers;
    // The fold edges are taken out whole, whatever the fold style. The back halves' outlines run
    // along two sides of the front panel and the tab's outline along its fold, so otherwise these
    // folds would be cut through.
    layers.cut = JoinIntoPaths(PlanarSegments(solid, foldEdges));
    layers.fold = JoinIntoPaths(PlanarSegments(folds, {}));
    layers.frame = FramePaths(strokes);
    return layers;
}

// Draws at kUnitsPerMm with the origin at (0, 0), so the layers' points are net positions in those
// units.
NetLayers DrawNetLayers(std::int32_t W, std::int32_t H, Layout layout, bool frame,
                        FoldStyle fold)
{
    LayerRenderer renderer;
    // The frame colour plays no part here: the layer says what a line is.
    DrawEnvelopeNet(renderer, W, H, layout, ToDrawingScale(kUnitsPerMm), 0, 0, frame, clRed);
    return SortIntoLayers(renderer.Strokes(), renderer.FoldEdges(), fold);
}

#include "segment_crossings.h"

#include <algorithm>
#include <cmath>

#include "uniform_grid.h"

using frame::IntersectSegments;

namespace overlap {

namespace {

bool BoxesMeet(const Segment& a, const Segment& b) {
  return std::max(a.start.x, a.end.x) >= std::min(b.start.x, b.end.x) &&
         std::max(b.start.x, b.end.x) >= std::min(a.start.x, a.end.x) &&
         std::max(a.start.y, a.end.y) >= std::min(b.start.y, b.end.y) &&
         std::max(b.start.y, b.end.y) >= std::min(a.start.y, a.end.y);
}

bool SharesEnd(const Segment& e, const Segment& f) {
  return e.start_vertex == f.start_vertex || e.start_vertex == f.end_vertex ||
         e.end_vertex == f.start_vertex || e.end_vertex == f.end_vertex;
}

// A t that is not a number (coordinates so huge that the products overflow)
// still has to sort.
double Along(double t) { return std::isnan(t) ? 0.5 : t; }

// t along the segment for a point X of its line, NotInside at its ends.
double Inside(const Segment& s, Point X, double t) {
  return SamePoint(X, s.start) || SamePoint(X, s.end) ? NotInside : Along(t);
}

// The ends of b lying strictly inside a, both on one line.
void EndsInside(const std::vector<Segment>& segments, int a, int b,
                std::vector<SegmentCrossing>& found) {
  const Segment& s = segments[a];
  const Point d = s.end - s.start;
  const double length2 = Dot(d, d);
  for (Point P : {segments[b].start, segments[b].end}) {
    const double along = Dot(P - s.start, d);
    if (along > 0 && along < length2) found.push_back({P, a, b, Along(along / length2), NotInside});
  }
}

// The pair's meeting points, if any.
void Meet(const std::vector<Segment>& segments, int a, int b, Crossings& crossings) {
  const Segment& e = segments[a];
  const Segment& f = segments[b];
  const Point de = e.end - e.start, df = f.end - f.start;
  const double den = Cross(de, df);
  // Both ends of one strictly on one side of the other's line: they cannot
  // meet. Segments not on one line that share an end meet only there.
  if (!BoxesMeet(e, f) || Cross(de, f.start - e.start) * Cross(de, f.end - e.start) > 0 ||
      Cross(df, e.start - f.start) * Cross(df, e.end - f.start) > 0 ||
      (den != 0 && SharesEnd(e, f)))
    return;
  Point X;
  bool crossing = false;
  IntersectSegments(e.start, e.end, f.start, f.end, X, crossing);
  if (crossing) {
    // Coordinates so huge that the products overflow give no point at all:
    // such a meeting is left out from both sides alike.
    if (!std::isfinite(X.x) || !std::isfinite(X.y)) return;
    const LineMeeting meeting = MeetLines(e.start, de, f.start, df);
    crossings.found.push_back({X, a, b, Inside(e, X, meeting.t), Inside(f, X, meeting.s)});
  } else if (den == 0 && Cross(de, f.start - e.start) == 0) {
    crossings.collinear[a] = crossings.collinear[b] = 1;
    EndsInside(segments, a, b, crossings.found);
    EndsInside(segments, b, a, crossings.found);
  }
}

}  // namespace

void FindCrossings(const std::vector<Segment>& segments, UniformGrid& grid, Crossings& crossings) {
  crossings.found.clear();
  crossings.collinear.assign(segments.size(), 0);
  grid.Build(segments);
  grid.ForEachCandidatePair([&](int a, int b) { Meet(segments, a, b, crossings); });
}

}  // namespace overlap

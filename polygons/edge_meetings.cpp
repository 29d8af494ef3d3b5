#include "edge_meetings.h"

#include <algorithm>
#include <cmath>

#include "edge_grid.h"

using frame::IntersectSegments;

namespace overlap {

namespace {

bool BoxesMeet(const Edge& a, const Edge& b) {
  return std::max(a.start.x, a.end.x) >= std::min(b.start.x, b.end.x) &&
         std::max(b.start.x, b.end.x) >= std::min(a.start.x, a.end.x) &&
         std::max(a.start.y, a.end.y) >= std::min(b.start.y, b.end.y) &&
         std::max(b.start.y, b.end.y) >= std::min(a.start.y, a.end.y);
}

// A t that is not a number (coordinates so huge that the products overflow)
// still has to sort.
void Add(std::vector<EdgeMeeting>& meetings, int edge, double t, Point X, int id) {
  meetings.push_back({edge, std::isnan(t) ? 0.5 : t, X, id});
}

// The ends of b lying inside a, both on one line.
void EndsInside(const std::vector<Edge>& edges, int a, int b, std::vector<EdgeMeeting>& meetings) {
  const Edge& e = edges[a];
  const Point d = e.end - e.start;
  const double length2 = Dot(d, d);
  for (const auto& [P, id] :
       {std::pair{edges[b].start, edges[b].start_id}, {edges[b].end, edges[b].end_id}}) {
    const double along = Dot(P - e.start, d);
    if (along > 0 && along < length2) Add(meetings, a, along / length2, P, id);
  }
}

// The number of an end of either edge at X, or -1.
int EndAt(const Edge& e, const Edge& f, Point X) {
  for (const Edge* g : {&e, &f}) {
    if (SamePoint(X, g->start)) return g->start_id;
    if (SamePoint(X, g->end)) return g->end_id;
  }
  return -1;
}

bool SharesEnd(const Edge& e, const Edge& f) {
  return e.start_id == f.start_id || e.start_id == f.end_id || e.end_id == f.start_id ||
         e.end_id == f.end_id;
}

struct Meeter {
  std::vector<Edge>& edges;
  std::vector<EdgeMeeting>& meetings;
  PointList& points;

  void operator()(int a, int b) {
    Edge& e = edges[a];
    Edge& f = edges[b];
    const Point de = e.end - e.start, df = f.end - f.start;
    const double den = Cross(de, df);
    // Both ends of one strictly on one side of the other's line: they cannot
    // meet. Edges not on one line that share an end meet only there.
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
      int id = EndAt(e, f, X);
      if (id < 0) {
        id = static_cast<int>(points.size());
        points.push_back(X);
      }
      const Point s = f.start - e.start;
      if (!SamePoint(X, e.start) && !SamePoint(X, e.end))
        Add(meetings, a, Cross(s, df) / den, X, id);
      if (!SamePoint(X, f.start) && !SamePoint(X, f.end))
        Add(meetings, b, Cross(s, de) / den, X, id);
    } else if (den == 0 && Cross(de, f.start - e.start) == 0) {
      e.runs_along = f.runs_along = true;
      EndsInside(edges, a, b, meetings);
      EndsInside(edges, b, a, meetings);
    }
  }
};

}  // namespace

void FindMeetings(std::vector<Edge>& edges, EdgeGrid& grid, std::vector<EdgeMeeting>& meetings,
                  PointList& points) {
  meetings.clear();
  grid.Build(edges);
  grid.ForEachPair(Meeter{edges, meetings, points});
}

}  // namespace overlap

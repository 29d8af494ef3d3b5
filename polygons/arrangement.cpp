#include "arrangement.h"

#include <algorithm>
#include <cmath>

namespace overlap {

namespace {

// Grows with the angle of d anticlockwise from (1, 0), from 0 up to 4, one
// for each quarter: the diamond angle. With whole-number directions it is
// the same for directions that are the same and orders the others exactly.
double AngleKey(Point d) {
  const double t = d.y / (std::abs(d.x) + std::abs(d.y));
  const double key = d.x >= 0 ? (d.y >= 0 ? t : 4 + t) : 2 - t;
  return std::isnan(key) ? 0 : key;
}

void CollectEdges(const PointList& A, const PointList& B, std::vector<Edge>& edges) {
  edges.clear();
  for (int polygon : {0, 1}) {
    const PointList& P = polygon == 0 ? A : B;
    for (std::size_t i = 0; i < P.size(); ++i) {
      const Point end = P[NextVertex(i, P.size())];
      if (!SamePoint(P[i], end)) edges.push_back({P[i], end, polygon});
    }
  }
}

// The meetings edge by edge, each edge's along it from its start.
void SortMeetings(Arrangement& g) {
  std::vector<int>& start = g.fill;
  start.assign(g.edges.size() + 1, 0);
  for (const EdgeMeeting& m : g.meetings) ++start[m.edge + 1];
  for (std::size_t e = 1; e < start.size(); ++e) start[e] += start[e - 1];
  g.sorted_meetings.resize(g.meetings.size());
  for (const EdgeMeeting& m : g.meetings) g.sorted_meetings[start[m.edge]++] = m;
  auto first = g.sorted_meetings.begin();
  for (std::size_t e = 0; e < g.edges.size(); ++e) {
    const auto last = g.sorted_meetings.begin() + start[e];
    std::sort(first, last, [](const EdgeMeeting& a, const EdgeMeeting& b) {
      return a.t < b.t || (a.t == b.t && PointBefore(a.X, b.X));
    });
    first = last;
  }
}

// The ends of the edges numbered, the same number for the same point, in
// found.
void NumberEnds(Arrangement& g) {
  g.ends.clear();
  for (int e = 0; e < static_cast<int>(g.edges.size()); ++e)
    g.ends.push_back({g.edges[e].start, 2 * e}), g.ends.push_back({g.edges[e].end, 2 * e + 1});
  std::sort(g.ends.begin(), g.ends.end(),
            [](const auto& a, const auto& b) { return PointBefore(a.first, b.first); });
  g.found.clear();
  for (std::size_t k = 0; k < g.ends.size(); ++k) {
    const auto& [P, end] = g.ends[k];
    if (k == 0 || !SamePoint(P, g.ends[k - 1].first)) g.found.push_back(P);
    Edge& e = g.edges[end / 2];
    (end % 2 == 0 ? e.start_id : e.end_id) = static_cast<int>(g.found.size()) - 1;
  }
}

int Representative(std::vector<int>& same, int id) {
  while (same[id] != id) id = same[id] = same[same[id]];
  return id;
}

// A point found by several pairs of edges has several numbers; an edge
// through it has them side by side among its meetings. Those numbers become
// one, and the points are numbered afresh without gaps.
void MakeOne(Arrangement& g) {
  const int n = static_cast<int>(g.found.size());
  g.same.resize(n);
  for (int id = 0; id < n; ++id) g.same[id] = id;
  for (std::size_t k = 1; k < g.sorted_meetings.size(); ++k) {
    const EdgeMeeting &a = g.sorted_meetings[k - 1], &b = g.sorted_meetings[k];
    if (a.edge == b.edge && SamePoint(a.X, b.X))
      g.same[Representative(g.same, a.id)] = Representative(g.same, b.id);
  }
  g.number.assign(n, -1);
  g.points.clear();
  for (int id = 0; id < n; ++id) {
    int& number = g.number[Representative(g.same, id)];
    if (number < 0) {
      number = static_cast<int>(g.points.size());
      g.points.push_back(g.found[id]);
    }
    g.number[id] = number;
  }
}

// One step of an edge between two different points: onto the piece between
// them, made when first met. Only edges that run along others can share a
// piece.
void AddStep(Arrangement& g, int from, int to, int edge) {
  const int u = std::min(from, to), v = std::max(from, to);
  const Edge& e = g.edges[edge];
  const int fresh = static_cast<int>(g.pieces.size());
  const int k = e.runs_along ? g.piece_ids.Find(static_cast<std::uint64_t>(u),
                                                static_cast<std::uint64_t>(v), fresh)
                             : fresh;
  if (k == fresh) {
    const Point d{e.end.x - e.start.x, e.end.y - e.start.y};
    g.pieces.push_back({u, v, from == u ? d : Point{-d.x, -d.y}});
  }
  Piece& piece = g.pieces[k];
  piece.odd ^= 1 << e.polygon;
  if (piece.edge[e.polygon] < 0) piece.edge[e.polygon] = edge;
  g.steps.push_back({k, from == u});
  g.on[from] |= 1 << e.polygon;
  g.on[to] |= 1 << e.polygon;
}

// Each edge from its start through its meeting points to its end.
void CutEdges(Arrangement& g) {
  std::size_t along = 0;
  for (const EdgeMeeting& m : g.sorted_meetings) along += g.edges[m.edge].runs_along;
  g.piece_ids.Reset(along + g.edges.size());
  g.pieces.clear();
  g.steps.clear();
  g.on.assign(g.points.size(), 0);
  g.steps_of_B = -1;
  std::size_t m = 0;
  for (int e = 0; e < static_cast<int>(g.edges.size()); ++e) {
    if (g.edges[e].polygon == 1 && g.steps_of_B < 0)
      g.steps_of_B = static_cast<int>(g.steps.size());
    int from = g.number[g.edges[e].start_id];
    auto step_to = [&](int id) {
      const int to = g.number[id];
      if (to != from) AddStep(g, from, to, e);
      from = to;
    };
    for (; m < g.sorted_meetings.size() && g.sorted_meetings[m].edge == e; ++m)
      step_to(g.sorted_meetings[m].id);
    step_to(g.edges[e].end_id);
  }
  if (g.steps_of_B < 0) g.steps_of_B = static_cast<int>(g.steps.size());
}

void SortAround(Arrangement& g) {
  const int n = static_cast<int>(g.points.size());
  g.around_start.assign(n + 1, 0);
  for (const Piece& piece : g.pieces) ++g.around_start[piece.u + 1], ++g.around_start[piece.v + 1];
  for (int p = 0; p < n; ++p) g.around_start[p + 1] += g.around_start[p];
  g.around.resize(2 * g.pieces.size());
  g.fill.assign(g.around_start.begin(), g.around_start.end() - 1);
  for (int k = 0; k < static_cast<int>(g.pieces.size()); ++k) {
    const Piece& piece = g.pieces[k];
    const Point d = piece.direction;
    g.around[g.fill[piece.u]++] = {k, true, AngleKey(d)};
    g.around[g.fill[piece.v]++] = {k, false, AngleKey({-d.x, -d.y})};
  }
  for (int p = 0; p < n; ++p) {
    std::sort(g.around.begin() + g.around_start[p], g.around.begin() + g.around_start[p + 1],
              [](const Around& a, const Around& b) { return a.angle < b.angle; });
    for (int k = g.around_start[p]; k < g.around_start[p + 1]; ++k) {
      Piece& piece = g.pieces[g.around[k].piece];
      (g.around[k].leaves ? piece.at_u : piece.at_v) = k;
    }
  }
}

}  // namespace

void BuildArrangement(const PointList& A, const PointList& B, Arrangement& g) {
  CollectEdges(A, B, g.edges);
  NumberEnds(g);
  FindMeetings(g.edges, g.grid, g.meetings, g.found);
  SortMeetings(g);
  MakeOne(g);
  CutEdges(g);
  SortAround(g);
}

void FindSides(Arrangement& g) {
  if (g.points.empty()) return;
  g.reached.assign(g.points.size(), 0);
  g.queue.clear();
  // Round p anticlockwise from place k, the region before it being inside
  // the polygons of the bits of region.
  auto go_round = [&g](int p, int k, unsigned char region) {
    const int first = g.around_start[p], count = g.AroundEnd(p) - first;
    for (int i = 0; i < count; ++i) {
      const Around& a = g.around[first + (k - first + i) % count];
      Piece& piece = g.pieces[a.piece];
      // Leaving p, the region before the piece lies on its right.
      piece.left = a.leaves ? region ^ piece.odd : region;
      region ^= piece.odd;
      const int q = g.OtherEnd(piece, p);
      if (!g.reached[q]) g.reached[q] = 1, g.queue.push_back({q, a.piece});
    }
  };
  // Nothing lies left of the leftmost point: there both polygons are
  // outside, and that region comes before the first direction beyond (-1, 0).
  const int leftmost =
      static_cast<int>(std::min_element(g.points.begin(), g.points.end(),
                                        [](Point P, Point Q) { return PointBefore(P, Q); }) -
                       g.points.begin());
  int k = g.around_start[leftmost];
  while (k < g.AroundEnd(leftmost) && g.around[k].angle <= 2) ++k;
  if (k == g.AroundEnd(leftmost)) k = g.around_start[leftmost];
  g.reached[leftmost] = 1;
  go_round(leftmost, k, 0);
  for (std::size_t next = 0; next < g.queue.size(); ++next) {
    const auto [p, known] = g.queue[next];
    const Piece& piece = g.pieces[known];
    const bool leaves = piece.u == p;
    go_round(p, leaves ? piece.at_u : piece.at_v, leaves ? piece.left ^ piece.odd : piece.left);
  }
}

}  // namespace overlap

#include "arrangement.h"

#include <algorithm>
#include <cmath>

namespace {

Point Minus(Point P, Point Q) { return {P.x - Q.x, P.y - Q.y}; }

// Grows with the angle of d anticlockwise from (1, 0), from 0 up to 4, one
// for each quarter: the diamond angle. With whole-number directions it is
// the same for directions that are the same and orders the others exactly.
double AngleKey(Point d) {
  const double t = d.y / (std::abs(d.x) + std::abs(d.y));
  const double key = d.x >= 0 ? (d.y >= 0 ? t : 4 + t) : 2 - t;
  return std::isnan(key) ? 0 : key;
}

int PointIndex(const PointList& points, Point P) {
  return static_cast<int>(std::lower_bound(points.begin(), points.end(), P, PointBefore) -
                          points.begin());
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

// A step of an outline before the steps along one piece are gathered.
struct RawStep {
  int from, to, edge;
  int low() const { return std::min(from, to); }
  int high() const { return std::max(from, to); }
};

void CollectPoints(const std::vector<Edge>& edges, const std::vector<EdgeMeeting>& meetings,
                   PointList& points) {
  points.clear();
  for (const Edge& e : edges) points.push_back(e.start);
  for (const EdgeMeeting& m : meetings) points.push_back(m.X);
  std::sort(points.begin(), points.end(), PointBefore);
  points.erase(std::unique(points.begin(), points.end(), SamePoint), points.end());
}

// Each edge from its start through its meeting points to its end, in steps
// between different points.
std::vector<RawStep> CutEdges(const Arrangement& g, const std::vector<EdgeMeeting>& meetings) {
  std::vector<RawStep> steps;
  std::size_t m = 0;
  for (int e = 0; e < static_cast<int>(g.edges.size()); ++e) {
    int from = PointIndex(g.points, g.edges[e].start);
    auto step_to = [&](Point P) {
      const int to = PointIndex(g.points, P);
      if (to != from) steps.push_back({from, to, e});
      from = to;
    };
    for (; m < meetings.size() && meetings[m].edge == e; ++m) step_to(meetings[m].X);
    step_to(g.edges[e].end);
  }
  return steps;
}

// The steps along one piece become that piece, which counts them per polygon.
void GatherPieces(Arrangement& g, const std::vector<RawStep>& raw) {
  std::vector<int> order(raw.size());
  for (std::size_t k = 0; k < raw.size(); ++k) order[k] = static_cast<int>(k);
  std::sort(order.begin(), order.end(), [&raw](int a, int b) {
    const RawStep &s = raw[a], &t = raw[b];
    return s.low() != t.low()     ? s.low() < t.low()
           : s.high() != t.high() ? s.high() < t.high()
                                  : a < b;
  });
  g.pieces.clear();
  g.steps.assign(raw.size(), {});
  for (std::size_t k = 0; k < order.size(); ++k) {
    const RawStep& s = raw[order[k]];
    if (k == 0 || s.low() != raw[order[k - 1]].low() || s.high() != raw[order[k - 1]].high()) {
      const Edge& e = g.edges[s.edge];
      const Point d = Minus(e.end, e.start);
      g.pieces.push_back({s.low(), s.high(), s.from < s.to ? d : Point{-d.x, -d.y}});
    }
    Piece& piece = g.pieces.back();
    const int polygon = g.edges[s.edge].polygon;
    piece.odd ^= 1 << polygon;
    if (piece.edge[polygon] < 0) piece.edge[polygon] = s.edge;
    g.steps[order[k]] = {static_cast<int>(g.pieces.size()) - 1, s.from < s.to};
  }
}

void SortAround(Arrangement& g) {
  const int n = static_cast<int>(g.points.size());
  g.around_start.assign(n + 1, 0);
  for (const Piece& piece : g.pieces) ++g.around_start[piece.u + 1], ++g.around_start[piece.v + 1];
  for (int p = 0; p < n; ++p) g.around_start[p + 1] += g.around_start[p];
  g.around.resize(2 * g.pieces.size());
  std::vector<int> fill(g.around_start.begin(), g.around_start.end() - 1);
  for (int k = 0; k < static_cast<int>(g.pieces.size()); ++k) {
    const Piece& piece = g.pieces[k];
    const Point d = piece.direction;
    g.around[fill[piece.u]++] = {k, true, AngleKey(d)};
    g.around[fill[piece.v]++] = {k, false, AngleKey({-d.x, -d.y})};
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

void BuildArrangement(const PointList& A, const PointList& B, std::vector<EdgeMeeting>& meetings,
                      Arrangement& g) {
  CollectEdges(A, B, g.edges);
  FindMeetings(g.edges, meetings);
  std::sort(meetings.begin(), meetings.end(), [](const EdgeMeeting& a, const EdgeMeeting& b) {
    return a.edge != b.edge ? a.edge < b.edge : a.t != b.t ? a.t < b.t : PointBefore(a.X, b.X);
  });
  CollectPoints(g.edges, meetings, g.points);
  const std::vector<RawStep> raw = CutEdges(g, meetings);
  g.steps_of_B = static_cast<int>(std::count_if(
      raw.begin(), raw.end(), [&g](const RawStep& s) { return g.edges[s.edge].polygon == 0; }));
  GatherPieces(g, raw);
  g.on.assign(g.points.size(), 0);
  for (const RawStep& s : raw) {
    const unsigned char bit = 1 << g.edges[s.edge].polygon;
    g.on[s.from] |= bit, g.on[s.to] |= bit;
  }
  SortAround(g);
}

void FindSides(Arrangement& g) {
  std::vector<char> reached(g.points.size(), 0);
  // (point, piece whose left side is known) still to go round.
  std::vector<std::pair<int, int>> queue;
  // Round p anticlockwise from place k, the region before it being inside
  // the polygons of the bits of region.
  auto go_round = [&](int p, int k, unsigned char region) {
    const int first = g.around_start[p], count = g.AroundEnd(p) - first;
    for (int i = 0; i < count; ++i) {
      const Around& a = g.around[first + (k - first + i) % count];
      Piece& piece = g.pieces[a.piece];
      // Leaving p, the region before the piece lies on its right.
      piece.left = a.leaves ? region ^ piece.odd : region;
      region ^= piece.odd;
      const int q = g.OtherEnd(piece, p);
      if (!reached[q]) reached[q] = 1, queue.push_back({q, a.piece});
    }
  };
  if (g.points.empty()) return;
  // Nothing lies left of the first point: there both polygons are outside,
  // and the region before the first direction beyond (-1, 0) is that one.
  int k = g.around_start[0];
  while (k < g.AroundEnd(0) && g.around[k].angle <= 2) ++k;
  if (k == g.AroundEnd(0)) k = g.around_start[0];
  reached[0] = 1;
  go_round(0, k, 0);
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const auto [p, known] = queue[next];
    const Piece& piece = g.pieces[known];
    const bool leaves = piece.u == p;
    go_round(p, leaves ? piece.at_u : piece.at_v, leaves ? piece.left ^ piece.odd : piece.left);
  }
}

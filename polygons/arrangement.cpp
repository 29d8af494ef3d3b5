#include "arrangement.h"

#include <algorithm>

namespace overlap {

namespace {

// Half-edges round a vertex sorted in room on the stack, up to this many.
constexpr int FewLeaving = 16;

// The number of an end of either segment at X, or -1.
int EndAt(const Segment& e, const Segment& f, Point X) {
  for (const Segment* s : {&e, &f}) {
    if (SamePoint(X, s->start)) return s->start_vertex;
    if (SamePoint(X, s->end)) return s->end_vertex;
  }
  return -1;
}

}  // namespace

void ArrangementBuilder::CollectSegments(const PointList& A, const PointList& B) {
  g_.segments.clear();
  for (int polygon : {0, 1}) {
    const PointList& P = polygon == 0 ? A : B;
    for (std::size_t i = 0; i < P.size(); ++i) {
      const Point end = P[NextVertex(i, P.size())];
      if (!SamePoint(P[i], end)) g_.segments.push_back({P[i], end, polygon, -1, -1});
    }
  }
}

// The segments' ends numbered, the same number for the same point. Each
// segment ends where the next one round its outline starts, so only the
// starts are sorted.
void ArrangementBuilder::NumberEnds() {
  const int count = static_cast<int>(g_.segments.size());
  ends_.clear();
  for (int s = 0; s < count; ++s) ends_.push_back({g_.segments[s].start, s});
  std::sort(ends_.begin(), ends_.end(),
            [](const auto& a, const auto& b) { return PointBefore(a.first, b.first); });
  points_.clear();
  for (std::size_t k = 0; k < ends_.size(); ++k) {
    const auto& [P, s] = ends_[k];
    if (k == 0 || !SamePoint(P, ends_[k - 1].first)) points_.push_back(P);
    g_.segments[s].start_vertex = static_cast<int>(points_.size()) - 1;
  }
  for (int s = 0, first = 0; s < count; ++s) {
    Segment& segment = g_.segments[s];
    const bool last = s + 1 == count || g_.segments[s + 1].polygon != segment.polygon;
    segment.end_vertex = g_.segments[last ? first : s + 1].start_vertex;
    if (last) first = s + 1;
  }
}

// A polygon may run along the same edge several times, both ways (its
// vertices rounded to whole pixels make that common): such edges are cut at
// the same points and searched once.
void ArrangementBuilder::MergeIdentical() {
  keys_.clear();
  for (int s = 0; s < static_cast<int>(g_.segments.size()); ++s) {
    const Segment& segment = g_.segments[s];
    const auto [u, v] = std::minmax(segment.start_vertex, segment.end_vertex);
    keys_.push_back({static_cast<std::uint64_t>(u) << 32 | static_cast<std::uint32_t>(v), s});
  }
  std::sort(keys_.begin(), keys_.end());
  distinct_.clear();
  copies_.clear();
  distinct_of_.resize(g_.segments.size());
  reversed_.resize(g_.segments.size());
  for (std::size_t k = 0; k < keys_.size(); ++k) {
    const int s = keys_[k].second;
    if (k == 0 || keys_[k].first != keys_[k - 1].first) {
      distinct_.push_back(g_.segments[s]);
      copies_.push_back(0);
    }
    const int d = static_cast<int>(distinct_.size()) - 1;
    distinct_of_[s] = d;
    ++copies_[d];
    reversed_[s] = g_.segments[s].start_vertex != distinct_[d].start_vertex;
  }
}

// Every crossing as the cuts it makes: a meeting at an end takes that end's
// number, any other a new number (a point met by several pairs gets
// several). Sorted segment by segment, each segment's along it.
void ArrangementBuilder::SortCuts() {
  // By segment (a counting sort), then along each.
  cut_start_.assign(distinct_.size() + 1, 0);
  for (const SegmentCrossing& c : crossings_.found) {
    if (c.t_first != NotInside) ++cut_start_[c.first + 1];
    if (c.t_second != NotInside) ++cut_start_[c.second + 1];
  }
  for (std::size_t s = 1; s < cut_start_.size(); ++s) cut_start_[s] += cut_start_[s - 1];
  cut_fill_.assign(cut_start_.begin(), cut_start_.end() - 1);
  sorted_cuts_.resize(cut_start_.back());
  for (const SegmentCrossing& c : crossings_.found) {
    int point = EndAt(distinct_[c.first], distinct_[c.second], c.X);
    if (point < 0) {
      point = static_cast<int>(points_.size());
      points_.push_back(c.X);
    }
    if (c.t_first != NotInside) sorted_cuts_[cut_fill_[c.first]++] = {c.t_first, point};
    if (c.t_second != NotInside) sorted_cuts_[cut_fill_[c.second]++] = {c.t_second, point};
  }
  for (std::size_t s = 0; s < distinct_.size(); ++s)
    std::sort(sorted_cuts_.begin() + cut_start_[s], sorted_cuts_.begin() + cut_start_[s + 1],
              [this](const Cut& a, const Cut& b) {
                return a.t < b.t || (a.t == b.t && PointBefore(points_[a.point], points_[b.point]));
              });
}

// A point found by several pairs has several numbers, side by side among the
// cuts of a segment through it: they are made one.
void ArrangementBuilder::MergeCoincident() {
  const int n = static_cast<int>(points_.size());
  same_.Reset(n);
  for (std::size_t s = 0; s < distinct_.size(); ++s)
    for (int k = cut_start_[s] + 1; k < cut_start_[s + 1]; ++k) {
      const int a = sorted_cuts_[k - 1].point, b = sorted_cuts_[k].point;
      if (SamePoint(points_[a], points_[b])) same_.Union(a, b);
    }
  vertex_.assign(n, -1);
  g_.vertices.clear();
  g_.on_outline.clear();
}

// The vertex at a point, numbered when the walk first reaches it: neighbours
// along the outlines get near numbers, and the later steps, which go from
// each vertex to its neighbours, find them close together in memory.
int ArrangementBuilder::VertexAt(int point) {
  int& number = vertex_[same_.Find(point)];
  if (number < 0) {
    number = static_cast<int>(g_.vertices.size());
    g_.vertices.push_back(points_[point]);
    g_.on_outline.push_back(0);
  }
  return number;
}

// Each segment from its start through its cuts to its end, one half-edge for
// each step between two different vertices, a segment run the other way
// from its distinct one taking its cuts backwards. Copies of one segment
// share its edges; other segments only when collinear, looked up by their end
// vertices.
void ArrangementBuilder::SplitSegments() {
  g_.edges.clear();
  g_.origins.clear();
  g_.walk.clear();
  shared_.clear();
  g_.walk_of_B = -1;
  // Per distinct segment, where its first copy's steps are in the walk.
  first_step_.assign(distinct_.size(), -1);
  step_count_.resize(distinct_.size());
  first_copy_.resize(distinct_.size());
  for (int s = 0; s < static_cast<int>(g_.segments.size()); ++s) {
    const int d = distinct_of_[s];
    const Segment& segment = g_.segments[s];
    const Coverage polygon = CoverageOf(segment.polygon);
    if (segment.polygon == 1 && g_.walk_of_B < 0) g_.walk_of_B = static_cast<int>(g_.walk.size());
    auto step_along = [&](HalfEdge h) {
      Edge& edge = g_.edges[h.edge];
      edge.parity ^= polygon;
      int& first_along = g_.origins[h.edge].segment[segment.polygon];
      if (first_along < 0) first_along = s;
      g_.walk.push_back(h);
      // The outline is closed: each vertex it passes is the tail of a step.
      g_.on_outline[g_.Tail(h)] |= polygon;
    };
    if (first_step_[d] >= 0) {
      // A copy: the first copy's steps, backwards where it runs the other way.
      const int first = first_step_[d], count = step_count_[d];
      const bool same_way = reversed_[s] == reversed_[first_copy_[d]];
      for (int i = 0; i < count; ++i) {
        const HalfEdge h = g_.walk[same_way ? first + i : first + count - 1 - i];
        step_along({h.edge, h.forward == same_way});
      }
      continue;
    }
    first_step_[d] = static_cast<int>(g_.walk.size());
    first_copy_[d] = s;
    int from = VertexAt(segment.start_vertex);
    auto step_to = [&](int to) {
      if (to == from) return;
      const int u = std::min(from, to), v = std::max(from, to);
      int e = static_cast<int>(g_.edges.size());
      if (crossings_.collinear[d])
        e = shared_
                .try_emplace(static_cast<std::uint64_t>(u) << 32 | static_cast<std::uint32_t>(v), e)
                .first->second;
      if (e == static_cast<int>(g_.edges.size())) {
        const Point direction = segment.end - segment.start;
        g_.edges.push_back({u, v});
        g_.origins.push_back({from == u ? direction : -direction});
      }
      step_along({e, from == u});
      from = to;
    };
    // Through the cuts, backwards where the segment runs the other way, to
    // its end.
    const int cuts = cut_start_[d + 1] - cut_start_[d];
    for (int i = 0; i <= cuts; ++i) {
      const int c = reversed_[s] ? cut_start_[d + 1] - 1 - i : cut_start_[d] + i;
      step_to(VertexAt(i == cuts ? segment.end_vertex : sorted_cuts_[c].point));
    }
    step_count_[d] = static_cast<int>(g_.walk.size()) - first_step_[d];
  }
  if (g_.walk_of_B < 0) g_.walk_of_B = static_cast<int>(g_.walk.size());
}

// The half-edges leaving each vertex, sorted by pseudo-angle: placed vertex
// by vertex (a counting sort), then each vertex's few sorted, their angles
// looked up in a table per edge that stays in cache.
void ArrangementBuilder::SortRotations() {
  const int n = static_cast<int>(g_.vertices.size());
  const int edges = static_cast<int>(g_.edges.size());
  g_.rotation_start.assign(n + 1, 0);
  for (const Edge& e : g_.edges) ++g_.rotation_start[e.u + 1], ++g_.rotation_start[e.v + 1];
  for (int p = 0; p < n; ++p) g_.rotation_start[p + 1] += g_.rotation_start[p];
  angles_.resize(edges);
  rotation_fill_.assign(g_.rotation_start.begin(), g_.rotation_start.end() - 1);
  g_.rotation.resize(2 * edges);
  for (int k = 0; k < edges; ++k) {
    const Edge& e = g_.edges[k];
    // The pieces of one polygon edge come one after another, with its
    // direction: their angles are worked out once.
    const Point direction = g_.origins[k].direction;
    if (k == 0 || !SamePoint(direction, g_.origins[k - 1].direction))
      angles_[k] = {PseudoAngle(-direction), PseudoAngle(direction)};
    else
      angles_[k] = angles_[k - 1];
    g_.rotation[rotation_fill_[e.u]++] = {k, true};
    g_.rotation[rotation_fill_[e.v]++] = {k, false};
  }
  for (int p = 0; p < n; ++p) {
    const int first = g_.rotation_start[p], count = g_.rotation_start[p + 1] - first;
    // Most vertices have four half-edges: an insertion sort for the few, in
    // room on the stack.
    Leaving few[FewLeaving];
    if (count > FewLeaving) leaving_.resize(count);
    Leaving* const leaving = count > FewLeaving ? leaving_.data() : few;
    for (int i = 0; i < count; ++i) {
      const HalfEdge h = g_.rotation[first + i];
      leaving[i] = {h, angles_[h.edge][h.forward]};
    }
    auto by_angle = [](const Leaving& a, const Leaving& b) { return a.angle < b.angle; };
    if (count > FewLeaving) std::sort(leaving, leaving + count, by_angle);
    for (int i = 1; i < count; ++i)
      for (int j = i; j > 0 && by_angle(leaving[j], leaving[j - 1]); --j)
        std::swap(leaving[j], leaving[j - 1]);
    for (int i = 0; i < count; ++i) {
      const HalfEdge h = leaving[i].h;
      g_.rotation[first + i] = h;
      g_.edges[h.edge].at[h.forward] = first + i;
    }
  }
}

const Arrangement& ArrangementBuilder::Build(const PointList& A, const PointList& B) {
  CollectSegments(A, B);
  NumberEnds();
  MergeIdentical();
  FindCrossings(distinct_, grid_, crossings_);
  SortCuts();
  MergeCoincident();
  SplitSegments();
  SortRotations();
  return g_;
}

}  // namespace overlap

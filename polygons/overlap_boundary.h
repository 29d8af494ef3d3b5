// The boundary of the overlap in the arrangement: the edges with the faces
// covered by both polygons on one side only, each run with that side on its
// right (negative orientation, as both polygons run after orienting).
#pragma once

#include <optional>
#include <vector>

#include "arrangement.h"

namespace overlap {

class OverlapBoundary {
 public:
  // The bounding edges of g, whose faces left labels. Keeps its room from one
  // arrangement to the next, and refers to g until the next call.
  void Find(const Arrangement& g, const std::vector<Coverage>& left) {
    g_ = &g;
    way_.resize(g.edges.size());
    count_ = 0;
    for (std::size_t e = 0; e < g.edges.size(); ++e) {
      const bool left_both = left[e] == CoveredByBoth;
      const bool right_both = (left[e] ^ g.edges[e].parity) == CoveredByBoth;
      way_[e] = left_both == right_both ? Way::None : right_both ? Way::Forward : Way::Backward;
      count_ += left_both != right_both;
    }
  }

  int Count() const { return count_; }
  bool Bounds(int edge) const { return way_[edge] != Way::None; }
  // The way a bounding edge is run: the overlap on its right.
  HalfEdge Run(int edge) const { return {edge, way_[edge] == Way::Forward}; }

  // The boundary half-edge after h round its head: the first bounding edge
  // anticlockwise from the way back, which keeps the overlap on the right.
  // None where that edge does not leave the head as it is run (only with
  // inexact points).
  std::optional<HalfEdge> Next(HalfEdge h) const {
    const Arrangement& g = *g_;
    const int q = g.Head(h);
    const int first = g.rotation_start[q], end = g.RotationEnd(q);
    const int back = g.PlaceAtTail({h.edge, !h.forward});
    for (int k = back + 1 == end ? first : back + 1; k != back; k = k + 1 == end ? first : k + 1) {
      const HalfEdge next = g.rotation[k];
      if (!Bounds(next.edge)) continue;
      if (next.forward != Run(next.edge).forward) return std::nullopt;
      return next;
    }
    return std::nullopt;
  }

 private:
  // Per edge: off the boundary, or run forward (u to v) or backward.
  enum class Way : char { None, Forward, Backward };

  const Arrangement* g_ = nullptr;
  std::vector<Way> way_;
  int count_ = 0;
};

}  // namespace overlap

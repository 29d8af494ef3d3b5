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
  OverlapBoundary(const Arrangement& g, const std::vector<Coverage>& left) : g_(g), left_(left) {}

  Coverage LeftFace(int edge) const { return left_[edge]; }
  Coverage RightFace(int edge) const { return left_[edge] ^ g_.edges[edge].parity; }
  bool Bounds(int edge) const {
    return (LeftFace(edge) == CoveredByBoth) != (RightFace(edge) == CoveredByBoth);
  }
  // The way a bounding edge is run: the overlap on its right.
  HalfEdge Run(int edge) const { return {edge, RightFace(edge) == CoveredByBoth}; }

  // The boundary half-edge after h round its head: the first bounding edge
  // anticlockwise from the way back, which keeps the overlap on the right.
  // None where that edge does not leave the head as it is run (only with
  // inexact points).
  std::optional<HalfEdge> Next(HalfEdge h) const {
    const int q = g_.Head(h);
    const int first = g_.rotation_start[q], end = g_.RotationEnd(q);
    const int back = g_.PlaceAtTail({h.edge, !h.forward});
    for (int k = back + 1 == end ? first : back + 1; k != back; k = k + 1 == end ? first : k + 1) {
      const HalfEdge next = g_.rotation[k];
      if (!Bounds(next.edge)) continue;
      if (next.forward != Run(next.edge).forward) return std::nullopt;
      return next;
    }
    return std::nullopt;
  }

 private:
  const Arrangement& g_;
  const std::vector<Coverage>& left_;
};

}  // namespace overlap

/*
 * Copies one polygon whole into the overlap as a single loop when the outlines never meet and that
 * polygon lies inside the other, with its first vertex standing for all of it.
 */
#include "containment.h"

#include <algorithm>

namespace overlap {

namespace {

// Some edge has the polygon's inside on one side only.
bool EnclosesSomething(const Arrangement& g, int polygon) {
  return std::any_of(g.edges.begin(), g.edges.end(),
                     [polygon](const Edge& e) { return e.parity & CoverageOf(polygon); });
}

}  // namespace

bool ContainedPolygon(const Arrangement& g, const PointList& A, const PointList& B,
                      OverlapLoops& overlap) {
  // A is tried before B; a polygon whose edges all cancel in pairs has no parity bit set, so it is
  // never taken.
  const PointList* inner = EnclosesSomething(g, 0) && InsidePolygon(B, A[0])   ? &A
                           : EnclosesSomething(g, 1) && InsidePolygon(A, B[0]) ? &B
                                                                               : nullptr;
  if (inner == nullptr) return false;
  overlap.Loops = *inner;
  overlap.LoopEnd.push_back(static_cast<int>(inner->size()));
  return true;
}

}  // namespace overlap

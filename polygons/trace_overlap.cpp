/*
 * Traces the overlap of two polygons: both are turned to negative orientation in place and their
 * arrangement is built; when no entry of its on_outline is CoveredByBoth, ContainedPolygon gives
 * the answer, otherwise faces are labelled, the bounding edges found, loops emitted by FillOrder
 * and holes joined. Room keeps this working storage from one Trace call to the next.
 */
#include <algorithm>

#include "containment.h"
#include "face_labels.h"
#include "fill_order.h"
#include "holes.h"

namespace overlap {

namespace {

// Reversed unless already negative, so that both run the same way round.
void OrientNegatively(PointList& P) {
  if (!NegativeOrientation(P)) std::reverse(P.begin(), P.end());
}

}  // namespace

struct OverlapTracer::Room {
  ArrangementBuilder arrangement;
  FaceLabels faces;
  OverlapBoundary boundary;
  std::vector<char> traced;
};

OverlapTracer::OverlapTracer() : room_(std::make_unique<Room>()) {}
OverlapTracer::~OverlapTracer() = default;

bool OverlapTracer::Trace(PointList& A, PointList& B, OverlapLoops& overlap) {
  overlap.Loops.clear();
  overlap.LoopEnd.clear();
  OrientNegatively(A);
  OrientNegatively(B);
  const Arrangement& g = room_->arrangement.Build(A, B);
  if (std::none_of(g.on_outline.begin(), g.on_outline.end(),
                   [](Coverage on) { return on == CoveredByBoth; }))
    return ContainedPolygon(g, A, B, overlap);
  room_->boundary.Find(g, room_->faces.Label(g));
  FillOrder(g, room_->boundary, room_->traced, overlap);
  JoinHoles(overlap);
  return !overlap.LoopEnd.empty();
}

bool TraceOverlap(PointList& A, PointList& B, OverlapLoops& overlap) {
  // A fresh tracer for each call, so no room is kept from one pair to the next.
  return OverlapTracer().Trace(A, B, overlap);
}

}  // namespace overlap

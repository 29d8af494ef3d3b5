#include "fill_order.h"

namespace overlap {

namespace {

class LoopWriter {
 public:
  LoopWriter(const Arrangement& g, const OverlapBoundary& boundary, std::vector<char>& traced,
             OverlapLoops& overlap)
      : g_(g),
        boundary_(boundary),
        overlap_(overlap),
        traced_(traced),
        untraced_(boundary.Count()) {
    traced_.assign(g.edges.size(), 0);
  }

  // A loop from each walk step whose edge bounds the overlap, is not yet
  // traced and passes the test.
  template <typename Test>
  void TraceFrom(int first_step, int end_step, Test&& test) {
    for (int i = first_step; i < end_step && untraced_ > 0; ++i) {
      const int edge = g_.walk[i].edge;
      if (boundary_.Bounds(edge) && !traced_[edge] && test(g_.walk[i])) Trace(boundary_.Run(edge));
    }
  }

 private:
  void Emit(HalfEdge h) {
    const Edge& e = g_.edges[h.edge];
    const Point P = g_.vertices[g_.Tail(h)];
    const Segment& s = g_.segments[g_.origins[h.edge].segment[(e.parity & CoveredByA) ? 0 : 1]];
    overlap_.Loops.push_back(P);
    if (SamePoint(P, s.start) || SamePoint(P, s.end)) overlap_.Loops.push_back(P);
  }

  // Round the cycle until it is back at a traced edge.
  void Trace(HalfEdge h) {
    for (std::optional<HalfEdge> at = h; at && !traced_[at->edge]; at = boundary_.Next(*at)) {
      traced_[at->edge] = 1;
      --untraced_;
      Emit(*at);
    }
    overlap_.LoopEnd.push_back(static_cast<int>(overlap_.Loops.size()));
  }

  const Arrangement& g_;
  const OverlapBoundary& boundary_;
  OverlapLoops& overlap_;
  std::vector<char>& traced_;
  int untraced_;  // bounding edges: once all are traced, no step can start a loop
};

}  // namespace

void FillOrder(const Arrangement& g, const OverlapBoundary& boundary, std::vector<char>& traced,
               OverlapLoops& overlap) {
  LoopWriter writer(g, boundary, traced, overlap);
  const int steps = static_cast<int>(g.walk.size());
  // The walk runs into the overlap here: its step is the boundary's way, from
  // a point on both outlines.
  auto entering = [&](HalfEdge step) {
    return boundary.Run(step.edge).forward == step.forward &&
           g.on_outline[g.Tail(step)] == CoveredByBoth;
  };
  writer.TraceFrom(0, g.walk_of_B, entering);
  writer.TraceFrom(g.walk_of_B, steps, entering);
  writer.TraceFrom(0, steps, [](HalfEdge) { return true; });
}

}  // namespace overlap

#include <algorithm>

#include "arrangement.h"
#include "holes.h"

namespace overlap {

namespace {

constexpr unsigned char InBoth = 3;

// Reversed unless already negative, so that both run the same way round.
void OrientNegatively(PointList& P) {
  if (!NegativeOrientation(P)) std::reverse(P.begin(), P.end());
}

// The common part lies on the right of the piece, not on its left, or the
// other way round.
bool Borders(const Piece& piece) {
  return (piece.left == InBoth) != ((piece.left ^ piece.odd) == InBoth);
}
// The loops run a bordering piece from u to v: the common part on its right
// (negative orientation, as the polygons now run).
bool Forward(const Piece& piece) { return (piece.left ^ piece.odd) == InBoth; }

// The pieces that border the common part and the loops they close into.
class LoopTracer {
 public:
  LoopTracer(Arrangement& g, OverlapLoops& overlap) : g_(g), overlap_(overlap) {}

  // A loop from each bordering step not yet taken that passes the test, in
  // the order of the outlines.
  template <typename Test>
  void TraceFrom(int first_step, int end_step, Test&& test) {
    for (int i = first_step; i < end_step; ++i) {
      const Step& step = g_.steps[i];
      const Piece& piece = g_.pieces[step.piece];
      if (Borders(piece) && !piece.taken && test(step)) Trace(step.piece);
    }
  }

  bool Runs(const Step& step) const { return Forward(g_.pieces[step.piece]) == step.forward; }
  // Where the piece begins as the loops run it.
  int Start(int piece) const {
    return Forward(g_.pieces[piece]) ? g_.pieces[piece].u : g_.pieces[piece].v;
  }

 private:
  // The next piece round the end of this one: the first bordering piece
  // anticlockwise from the way back, which keeps the common part on the
  // right. None when that one is taken, the first piece of the loop being
  // back, or does not go on from there (only with inexact points).
  int Next(int piece) const {
    const Piece& p = g_.pieces[piece];
    const bool forward = Forward(p);
    const int q = forward ? p.v : p.u;
    const int first = g_.around_start[q], count = g_.AroundEnd(q) - first;
    const int here = forward ? p.at_v : p.at_u;
    for (int i = 1; i < count; ++i) {
      const Around& a = g_.around[first + (here - first + i) % count];
      const Piece& next = g_.pieces[a.piece];
      if (!Borders(next)) continue;
      return a.leaves == Forward(next) && !next.taken ? a.piece : -1;
    }
    return -1;
  }

  // The start of each piece, twice where it is a vertex of the polygon the
  // piece is taken from (A's where both run along it), as a vertex stands
  // at the end of one edge and the start of the next.
  void Emit(int piece) {
    const Piece& p = g_.pieces[piece];
    const Point P = g_.points[Start(piece)];
    const Edge& e = g_.edges[p.edge[(p.odd & 1) ? 0 : 1]];
    overlap_.Loops.push_back(P);
    if (SamePoint(P, e.start) || SamePoint(P, e.end)) overlap_.Loops.push_back(P);
  }

  void Trace(int first) {
    for (int piece = first; piece >= 0; piece = Next(piece)) {
      g_.pieces[piece].taken = true;
      Emit(piece);
    }
    overlap_.LoopEnd.push_back(static_cast<int>(overlap_.Loops.size()));
  }

  Arrangement& g_;
  OverlapLoops& overlap_;
};

// Loops begin where A's outline goes into B, then where B's goes into A; any
// loop left runs where one outline crosses itself.
void TraceLoops(Arrangement& g, OverlapLoops& overlap) {
  LoopTracer tracer(g, overlap);
  const int steps = static_cast<int>(g.steps.size());
  auto entering = [&](const Step& step) {
    return tracer.Runs(step) && g.on[tracer.Start(step.piece)] == InBoth;
  };
  tracer.TraceFrom(0, g.steps_of_B, entering);
  tracer.TraceFrom(g.steps_of_B, steps, entering);
  tracer.TraceFrom(0, steps, [](const Step&) { return true; });
}

// Some piece of the polygon's outline has the polygon's inside on one side
// only.
bool EnclosesSomething(const Arrangement& g, int polygon) {
  return std::any_of(g.pieces.begin(), g.pieces.end(),
                     [polygon](const Piece& p) { return p.odd & (1 << polygon); });
}

// Outlines that do not meet: one lies in a single region of the other, and
// the common part is that polygon where the region is inside.
bool ContainedPolygon(const Arrangement& g, const PointList& A, const PointList& B,
                      OverlapLoops& overlap) {
  const PointList* inner = EnclosesSomething(g, 0) && InsidePolygon(B, A[0])   ? &A
                           : EnclosesSomething(g, 1) && InsidePolygon(A, B[0]) ? &B
                                                                               : nullptr;
  if (inner == nullptr) return false;
  overlap.Loops = *inner;
  overlap.LoopEnd.push_back(static_cast<int>(inner->size()));
  return true;
}

}  // namespace

bool TraceOverlap(PointList& A, PointList& B, OverlapLoops& overlap) {
  overlap.Loops.clear();
  overlap.LoopEnd.clear();
  OrientNegatively(A);
  OrientNegatively(B);

  // Kept from call to call, so that its room is found again.
  static Arrangement g;
  BuildArrangement(A, B, g);
  if (std::none_of(g.on.begin(), g.on.end(), [](unsigned char on) { return on == InBoth; }))
    return ContainedPolygon(g, A, B, overlap);
  FindSides(g);
  TraceLoops(g, overlap);
  JoinHoles(overlap);
  return !overlap.LoopEnd.empty();
}

}  // namespace overlap

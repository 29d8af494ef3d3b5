// The outlines of two polygons cut at every point where edges meet, as a
// plane graph: its points, the pieces of outline between them, and for each
// piece whether the regions on either side lie inside each polygon by the
// even-odd rule.
#pragma once

#include <vector>

#include "edge_grid.h"
#include "edge_meetings.h"
#include "id_table.h"

namespace overlap {

// A piece of outline between two points with no other point between them.
// Pieces that several edges run along are one piece; an edge of a polygon
// running along it an even number of times leaves it no side of that
// polygon's.
struct Piece {
  int u, v;         // its ends, u < v
  Point direction;  // from u towards v, the whole edge's, exact with whole-number vertices
  // Per polygon (bit 0 A, bit 1 B): the edges along it are odd in number, and
  // the region on its left (towards the quarter turn of direction) lies inside.
  unsigned char odd = 0, left = 0;
  int edge[2] = {-1, -1};  // the first edge of each polygon along it
  int at_u = 0, at_v = 0;  // its place among the pieces around u and around v
  bool taken = false;      // by a loop
};

// One step of an outline: a piece, run from u to v or back.
struct Step {
  int piece;
  bool forward;
};

struct Around {
  int piece;
  bool leaves;   // the piece leaves this point towards its v, else towards its u
  double angle;  // a key of the direction leaving, growing anticlockwise
};

struct Arrangement {
  std::vector<Edge> edges;
  PointList points;  // all different, in the order they are first met
  std::vector<Piece> pieces;
  // The outline of A, then B's: every edge's steps in order.
  std::vector<Step> steps;
  int steps_of_B = 0;  // where B's outline begins in steps
  // The pieces at each point in anticlockwise order of their directions
  // leaving it: point p's are around[around_start[p]] up to around_start[p + 1].
  std::vector<int> around_start;
  std::vector<Around> around;
  std::vector<unsigned char> on;  // per point, bit 0: on A's outline, bit 1: on B's

  int AroundEnd(int p) const { return around_start[p + 1]; }
  int OtherEnd(const Piece& piece, int p) const { return piece.u == p ? piece.v : piece.u; }

  // Room kept from one use to the next.
  EdgeGrid grid;
  std::vector<EdgeMeeting> meetings, sorted_meetings;
  PointList found;  // points before those found more than once are made one
  std::vector<std::pair<Point, int>> ends;
  std::vector<int> same, number, fill;
  IdTable piece_ids;
  std::vector<char> reached;
  std::vector<std::pair<int, int>> queue;
};

// Cuts both outlines at every meeting point. The left sides stay unset.
void BuildArrangement(const PointList& A, const PointList& B, Arrangement& arrangement);

// Sets every piece's left sides, going round each point from a region known:
// from the left of the leftmost point, outside both polygons. All pieces must
// hang together; with whole-number vertices every side comes out exact.
void FindSides(Arrangement& arrangement);

}  // namespace overlap

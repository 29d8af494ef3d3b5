// Every point where two edges of the polygons meet, either polygon's edges
// with the other's and with their own: the crossing-finding step of the
// arrangement.
#pragma once

#include <vector>

#include "overlap.h"

namespace overlap {

// An edge of either polygon, of non-zero length, with the numbers of its end
// vertices (the same number for the same point).
struct Segment {
  Point start, end;
  int polygon;  // 0 for A, 1 for B
  int start_vertex, end_vertex;
};

// Where X lies along a segment: t of the way from its start, strictly inside;
// NotInside when X is an end of that segment (it cuts nothing there).
constexpr double NotInside = -1;

// Two segments meeting at X: crossing or touching there, or, lying on one
// line, an end of one inside the other.
struct SegmentCrossing {
  Point X;
  int first, second;
  double t_first, t_second;
};

struct Crossings {
  std::vector<SegmentCrossing> found;
  // Per segment: another segment lies on its line and overlaps it.
  std::vector<char> collinear;
};

class UniformGrid;

// Tests each pair of segments that a uniform grid over them puts in a common
// cell, once. The grid and crossings keep their room from the call before.
// With whole-number vertices every X comes out as the exact meeting point
// correctly rounded (the crossing formula, exchanging the segments, gives the
// same bits), and t orders the points of one segment exactly.
void FindCrossings(const std::vector<Segment>& segments, UniformGrid& grid, Crossings& crossings);

}  // namespace overlap

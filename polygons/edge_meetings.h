// Where the edges of two polygons meet: each other's and their own.
#pragma once

#include <vector>

#include "overlap.h"

namespace overlap {

class EdgeGrid;

// An edge of either polygon, of non-zero length, with the numbers of its ends
// among the points (the same number for the same point).
struct Edge {
  Point start, end;
  int polygon;  // 0 for A, 1 for B
  int start_id = -1, end_id = -1;
  bool runs_along = false;  // some other edge lies on its line and meets it
};

// A point inside an edge where another edge meets it, t of the way along, and
// its number among the points.
struct EdgeMeeting {
  int edge;
  double t;
  Point X;
  int id;
};

// Every pair of edges that the grid gives, tested once: where they cross or
// touch inside an edge, and where an edge running along another ends inside
// it. A meeting at an end takes that end's number; a crossing inside both
// edges is appended to points, though another pair may find the same point.
// With whole-number vertices every point comes out as the exact meeting point
// correctly rounded, the same from whichever edges it is found, and t orders
// the points of one edge exactly.
void FindMeetings(std::vector<Edge>& edges, EdgeGrid& grid, std::vector<EdgeMeeting>& meetings,
                  PointList& points);

}  // namespace overlap

// Where the edges of two polygons meet: each other's and their own.
#pragma once

#include <vector>

#include "overlap.h"

// An edge of either polygon, of non-zero length.
struct Edge {
  Point start, end;
  int polygon;  // 0 for A, 1 for B
};

// A point inside an edge where another edge meets it, t of the way along.
struct EdgeMeeting {
  int edge;
  double t;
  Point X;
};

// Every pair of edges tested once whose boxes meet: where they cross or touch
// inside an edge, and where an edge running along another ends inside it.
// With whole-number vertices every point comes out as the exact meeting point
// correctly rounded, the same from whichever edges it is found, and t orders
// the points of one edge exactly.
void FindMeetings(const std::vector<Edge>& edges, std::vector<EdgeMeeting>& meetings);

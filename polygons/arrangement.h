// The arrangement of the two outlines: the plane graph whose vertices are
// the polygons' vertices and every point where their edges meet, and whose
// edges are the pieces of outline between them, stored as a half-edge
// structure (each edge's two half-edges, ordered anticlockwise round each
// vertex).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "disjoint_sets.h"
#include "segment_crossings.h"
#include "uniform_grid.h"

namespace overlap {

// Which polygons cover a region, by the even–odd rule: a bit per polygon.
using Coverage = unsigned char;
constexpr Coverage CoveredByA = 1, CoveredByB = 2, CoveredByBoth = 3;
inline Coverage CoverageOf(int polygon) { return static_cast<Coverage>(1 << polygon); }

// The pseudo-angle (diamond angle) of d: grows with its angle anticlockwise
// from (1, 0), from 0 up to 4, one for each quarter. With whole-number
// directions it is the same for directions that are the same and orders the
// others exactly.
inline double PseudoAngle(Point d) {
  const double t = d.y / (std::abs(d.x) + std::abs(d.y));
  const double angle = d.x >= 0 ? (d.y >= 0 ? t : 4 + t) : 2 - t;
  return std::isnan(angle) ? 0 : angle;
}

// An edge of the arrangement: a piece of outline between two vertices with
// no vertex between them. Polygon edges lying along each other share it.
// What the traversals read, kept small so that many edges share a cache line.
struct Edge {
  int u, v;  // its end vertices, u < v
  // Per polygon, an odd number of its edges lie along this one: crossing it
  // enters or leaves that polygon.
  Coverage parity = 0;
  // The place of its half-edges in the rotation round their tails, indexed by
  // HalfEdge::forward: at[1] round u, at[0] round v.
  int at[2] = {0, 0};
};

// Where an edge comes from, read when the rotations are sorted and when the
// overlap's points are written.
struct EdgeOrigin {
  Point direction;  // from u towards v: the whole polygon edge's, exact with whole-number vertices
  int segment[2] = {-1, -1};  // per polygon, the first of its edges along this one
};

// An edge run one way: from u to v (forward) or from v to u.
struct HalfEdge {
  int edge;
  bool forward;
};

struct Arrangement {
  std::vector<Segment> segments;  // A's edges, then B's
  PointList vertices;
  std::vector<Edge> edges;
  std::vector<EdgeOrigin> origins;  // per edge
  // The boundary walks: A's outline, then B's, half-edge by half-edge.
  std::vector<HalfEdge> walk;
  int walk_of_B = 0;  // where B's outline begins in walk
  // The rotation system: the half-edges leaving each vertex in anticlockwise
  // order of direction, vertex p's from rotation[rotation_start[p]] up to
  // rotation[rotation_start[p + 1]].
  std::vector<int> rotation_start;
  std::vector<HalfEdge> rotation;
  std::vector<Coverage> on_outline;  // per vertex, the polygons whose outline passes it

  Point Direction(HalfEdge h) const {
    return h.forward ? origins[h.edge].direction : -origins[h.edge].direction;
  }
  int RotationEnd(int p) const { return rotation_start[p + 1]; }
  int Tail(HalfEdge h) const { return h.forward ? edges[h.edge].u : edges[h.edge].v; }
  int Head(HalfEdge h) const { return h.forward ? edges[h.edge].v : edges[h.edge].u; }
  // The place of the half-edge in the rotation round its tail.
  int PlaceAtTail(HalfEdge h) const { return edges[h.edge].at[h.forward]; }
};

// Cuts both outlines at every meeting point: cost (n + k) log n for n
// vertices and k meetings, after the crossing search. Keeps its room from one
// arrangement to the next.
class ArrangementBuilder {
 public:
  const Arrangement& Build(const PointList& A, const PointList& B);

 private:
  // A point strictly inside a segment where it is cut: how far along, and the
  // number of the point.
  struct Cut {
    double t;
    int point;
  };
  struct Leaving {
    HalfEdge h;
    double angle;
  };

  void CollectSegments(const PointList& A, const PointList& B);
  void NumberEnds();
  void MergeIdentical();
  void SortCuts();
  void MergeCoincident();
  int VertexAt(int point);
  void SplitSegments();
  void SortRotations();

  Arrangement g_;
  // Room for the steps.
  std::vector<std::pair<Point, int>> ends_;
  PointList points_;  // numbered: the segments' ends, then the crossings, some more than once
  // Segments with the same two ends made one, for the crossing search.
  std::vector<std::pair<std::uint64_t, int>> keys_;
  std::vector<Segment> distinct_;
  std::vector<int> distinct_of_, copies_;  // per segment, per distinct one
  std::vector<char> reversed_;             // per segment: runs the other way from its distinct one
  UniformGrid grid_;
  Crossings crossings_;
  std::vector<Cut> sorted_cuts_;
  std::vector<int> cut_start_, cut_fill_, rotation_fill_, first_step_, step_count_, first_copy_;
  std::vector<int> vertex_;  // per merged point, its vertex once the walk has reached it
  DisjointSets same_;
  std::unordered_map<std::uint64_t, int> shared_;
  std::vector<std::array<double, 2>> angles_;  // per edge: of the way v to u, of u to v
  std::vector<Leaving> leaving_;               // round one vertex of many half-edges
};

}  // namespace overlap

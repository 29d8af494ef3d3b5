/*
 * Checks TraceOverlap on hand-made pairs. The two example squares are compared exactly, including
 * how A and B are rewritten in place and the flat Loops list with its LoopEnd marks. Many typical
 * and touching pairs are run in both orders, their split loops reduced to corner cycles and
 * compared as sorted sets. A last test checks that every loop starts on both outlines and leaves
 * along A into B. cycle and on_outline are local helpers that depend only on SamePoint and
 * PointBefore from the code under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "overlap.h"

// The routines under test.
using namespace overlap;

namespace {

using Coordinates = std::vector<std::pair<double, double>>;

// Pairs compare and print in gtest, so whole point lists can be checked with EXPECT_EQ.
Coordinates coordinates(const PointList& L) {
  Coordinates result;
  for (const Point& p : L) result.push_back({p.x, p.y});
  return result;
}

double cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The loop as a cycle of corners: repeated points and points where it goes
// straight on dropped, begun at its smallest point, so that loops compare by
// the region's outline and its direction alone.
Coordinates cycle(const PointList& loop) {
  PointList corners;
  for (const Point& p : loop) {
    // Consecutive repeats of a point, such as doubled corners in the traced loop, are skipped.
    if (!corners.empty() && SamePoint(corners.back(), p)) continue;
    // A point whose predecessor pair and itself make a zero cross product lies on a straight line,
    // so the middle one is popped, possibly several in a row.
    while (corners.size() >= 2 && cross(corners[corners.size() - 2], corners.back(), p) == 0)
      corners.pop_back();
    corners.push_back(p);
  }
  while (corners.size() > 1 && SamePoint(corners.front(), corners.back())) corners.pop_back();
  // The straight-line check is repeated across the wrap-around: a first point lying straight
  // between the last and the second is removed.
  while (corners.size() >= 3 && cross(corners.back(), corners[0], corners[1]) == 0)
    corners.erase(corners.begin());
  // Likewise, a last point lying straight between its predecessor and the first is removed.
  while (corners.size() >= 3 && cross(corners[corners.size() - 2], corners.back(), corners[0]) == 0)
    corners.pop_back();
  // Starting at the least point by PointBefore makes the result independent of where the loop
  // began, while keeping its direction.
  std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end(), PointBefore),
              corners.end());
  return coordinates(corners);
}

// The square of the example: (100, 100) to (300, 300) entered clockwise on the
// screen, and B from (200, 200) to (400, 400) likewise.
const PointList SquareA{{100, 100}, {300, 100}, {300, 300}, {100, 300}};
const PointList SquareB{{200, 200}, {400, 200}, {400, 400}, {200, 400}};
// The exact expected loop for the two squares has six points, with (300, 300) and (200, 200) each
// appearing twice; LoopEnd {6} below marks this single loop's end.
const PointList OverlapSquare{{200, 300}, {300, 300}, {300, 300},
                              {300, 200}, {200, 200}, {200, 200}};

TEST(TraceOverlap, SquaresEnteredClockwiseGiveTheOverlapSquare) {
  PointList A = SquareA, B = SquareB;
  OverlapLoops overlap;
  ASSERT_TRUE(TraceOverlap(A, B, overlap));
  // Both squares were entered clockwise on the screen and are expected back reversed, in place.
  EXPECT_EQ(coordinates(A), coordinates({{100, 300}, {300, 300}, {300, 100}, {100, 100}}));
  EXPECT_EQ(coordinates(B), coordinates({{200, 400}, {400, 400}, {400, 200}, {200, 200}}));
  EXPECT_EQ(coordinates(overlap.Loops), coordinates(OverlapSquare));
  // One entry in LoopEnd: everything in Loops forms a single loop.
  EXPECT_EQ(overlap.LoopEnd, std::vector<int>{6});
}

TEST(TraceOverlap, FirstVertexOfAInsideBStillGivesTheOverlapSquare) {
  PointList A{{300, 300}, {300, 100}, {100, 100}, {100, 300}};
  PointList B = SquareB;
  OverlapLoops overlap;
  ASSERT_TRUE(TraceOverlap(A, B, overlap));
  // A given already counterclockwise and starting inside B is expected unchanged, and the loop is
  // the same as in the first test.
  EXPECT_EQ(coordinates(A), coordinates({{300, 300}, {300, 100}, {100, 100}, {100, 300}}));
  EXPECT_EQ(coordinates(overlap.Loops), coordinates(OverlapSquare));
  EXPECT_EQ(overlap.LoopEnd, std::vector<int>{6});
}

TEST(TraceOverlap, CommonPartsOfTypicalAndTouchingPairs) {
  struct Case {
    const char* name;
    PointList A, B;
    std::optional<std::vector<PointList>> loops;  // as cycles; none: no overlap
    bool exact = false;                           // the loop points as they stand
  };
  const PointList big{{100, 100}, {500, 100}, {500, 500}, {100, 500}};
  const PointList triangle{{200, 200}, {250, 300}, {300, 200}};  // negative already
  // A U open at the top and a bar across both arms.
  const PointList u{{100, 100}, {100, 400}, {400, 400}, {400, 100},
                    {300, 100}, {300, 300}, {200, 300}, {200, 100}};
  const PointList bar{{50, 150}, {50, 250}, {450, 250}, {450, 150}};
  // A U open at the bottom, its notch 100 wide and 200 deep.
  const PointList notched{{100, 100}, {400, 100}, {400, 400}, {300, 400},
                          {300, 200}, {200, 200}, {200, 400}, {100, 400}};
  // A nullopt loops field means TraceOverlap must return false; pairs that meet only along edges,
  // at corners or in a U's notch are expected that way. Cases flagged exact compare points as they
  // stand; the others compare as cycles.
  const Case cases[] = {
      {"inner polygon apart from the outline", big, triangle, {{triangle}}, true},
      {"outer polygon given second", triangle, big, {{triangle}}, true},
      {"polygons apart", SquareA, {{400, 400}, {500, 400}, {500, 500}}, std::nullopt},
      {"identical polygons",
       SquareA,
       SquareA,
       {{{{100, 100}, {100, 300}, {300, 300}, {300, 100}}}}},
      {"identical, entered the other way round from another vertex",
       SquareA,
       {{300, 300}, {300, 100}, {100, 100}, {100, 300}},
       {{{{100, 100}, {100, 300}, {300, 300}, {300, 100}}}}},
      // The middle of each bottom edge is a vertex of the other polygon where
      // its outline goes straight on.
      {"identical squares with straight-on vertices at each other's middles",
       {{100, 100}, {300, 100}, {300, 300}, {200, 300}, {100, 300}},
       {{100, 100}, {300, 100}, {300, 300}, {250, 300}, {150, 300}, {100, 300}},
       {{{{100, 100}, {100, 300}, {200, 300}, {300, 300}, {300, 100}}}}},
      {"inner polygon touching at a vertex",
       SquareA,
       {{100, 200}, {250, 250}, {250, 150}},
       {{{{100, 200}, {250, 250}, {250, 150}}}}},
      {"inner polygon touching along part of an edge",
       SquareA,
       {{100, 150}, {100, 250}, {200, 250}, {200, 150}},
       {{{{100, 150}, {100, 250}, {200, 250}, {200, 150}}}}},
      {"inner polygon in a corner, sharing two edges",
       SquareA,
       {{100, 100}, {100, 200}, {200, 200}, {200, 100}},
       {{{{100, 100}, {100, 200}, {200, 200}, {200, 100}}}}},
      {"vertices of A on an edge of B, A reaching into B",
       {{200, 200}, {250, 250}, {200, 300}, {150, 250}},
       {{100, 250}, {300, 250}, {300, 400}, {100, 400}},
       {{{{150, 250}, {200, 300}, {250, 250}}}}},
      {"vertex of A resting on an edge of B from outside",
       {{150, 100}, {250, 100}, {200, 250}},
       {{100, 250}, {300, 250}, {300, 400}, {100, 400}},
       std::nullopt},
      {"triangle standing on part of an edge of B from outside",
       {{200, 100}, {150, 250}, {250, 250}},
       {{100, 250}, {300, 250}, {300, 400}, {100, 400}},
       std::nullopt},
      {"squares sharing an edge",
       {{100, 100}, {200, 100}, {200, 200}, {100, 200}},
       {{200, 100}, {300, 100}, {300, 200}, {200, 200}},
       std::nullopt},
      {"squares sharing a corner",
       {{100, 100}, {200, 100}, {200, 200}, {100, 200}},
       {{200, 200}, {300, 200}, {300, 300}, {200, 300}},
       std::nullopt},
      {"squares sharing part of an edge, overlapping",
       {{100, 100}, {300, 100}, {300, 300}, {100, 300}},
       {{200, 100}, {400, 100}, {400, 300}, {200, 300}},
       {{{{200, 100}, {200, 300}, {300, 300}, {300, 100}}}}},
      {"crossed bars",
       {{100, 200}, {500, 200}, {500, 300}, {100, 300}},
       {{250, 100}, {350, 100}, {350, 400}, {250, 400}},
       {{{{250, 200}, {250, 300}, {350, 300}, {350, 200}}}}},
      {"two pieces",
       u,
       bar,
       {{{{100, 150}, {100, 250}, {200, 250}, {200, 150}},
         {{300, 150}, {300, 250}, {400, 250}, {400, 150}}}}},
      {"two pieces, B first",
       bar,
       u,
       {{{{100, 150}, {100, 250}, {200, 250}, {200, 150}},
         {{300, 150}, {300, 250}, {400, 250}, {400, 150}}}}},
      // Every vertex of B on A's outline, B outside A all the same.
      {"triangle in the notch of a U", notched, {{200, 250}, {250, 200}, {300, 250}}, std::nullopt},
      {"square filling the notch of a U",
       notched,
       {{200, 200}, {300, 200}, {300, 400}, {200, 400}},
       std::nullopt},
      {"diamond in the notch of a U, one vertex off its outline",
       notched,
       {{200, 250}, {250, 200}, {300, 250}, {250, 300}},
       std::nullopt},
      {"trapezoid over the notch of a U, its vertices on the outline",
       notched,
       {{150, 400}, {350, 400}, {300, 200}, {200, 200}},
       {{{{150, 400}, {200, 400}, {200, 200}}, {{300, 200}, {300, 400}, {350, 400}}}}},
      // A segment encloses nothing, along the other's outline or across it.
      {"a segment along an edge of the other", {{100, 100}, {200, 100}}, SquareA, std::nullopt},
      {"a segment across the other", {{50, 200}, {350, 200}}, SquareA, std::nullopt},
  };
  for (const Case& c : cases) {
    // The common part does not depend on which polygon comes first; the loop
    // points as they stand do.
    for (bool exchanged : {false, true}) {
      // Exact cases depend on the order of A and B, so they run only as given.
      if (exchanged && c.exact) continue;
      SCOPED_TRACE(std::string(c.name) + (exchanged ? ", A and B exchanged" : ""));
      PointList A = exchanged ? c.B : c.A, B = exchanged ? c.A : c.B;
      OverlapLoops overlap;
      const bool overlapping = TraceOverlap(A, B, overlap);
      // The assertion stops the case before *c.loops is read whenever the answer disagrees with
      // whether loops are expected.
      ASSERT_EQ(overlapping, c.loops.has_value());
      if (!overlapping) continue;
      std::vector<Coordinates> got, expected;
      // Split yields one PointList per loop; exact cases keep repeats and straight-on points, and
      // the others reduce each loop to its corners.
      for (const PointList& loop : overlap.Split())
        got.push_back(c.exact ? coordinates(loop) : cycle(loop));
      for (const PointList& loop : *c.loops)
        expected.push_back(c.exact ? coordinates(loop) : cycle(loop));
      // Sorting both sides makes the comparison ignore the order in which loops were found.
      std::sort(got.begin(), got.end());
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(got, expected);
    }
  }
}

// P lies on one of the polygon's edges, ends included.
bool on_outline(Point P, const PointList& polygon) {
  // A zero cross product puts P on the edge's line, and the box test keeps it between the ends;
  // the exact zero relies on the integer-valued coordinates used here.
  for (std::size_t j = 0; j < polygon.size(); ++j) {
    const Point a = polygon[j], b = polygon[(j + 1) % polygon.size()];
    if (cross(a, b, P) == 0 && std::min(a.x, b.x) <= P.x && P.x <= std::max(a.x, b.x) &&
        std::min(a.y, b.y) <= P.y && P.y <= std::max(a.y, b.y))
      return true;
  }
  return false;
}

// Every loop begins where A's outline meets B and goes on inside B.
TEST(TraceOverlap, LoopsBeginWhereAEntersB) {
  const PointList u{{100, 100}, {100, 400}, {400, 400}, {400, 100},
                    {300, 100}, {300, 300}, {200, 300}, {200, 100}};
  const PointList bar{{50, 150}, {50, 250}, {450, 250}, {450, 150}};
  // Rotating u's vertex list tries every starting vertex, each of which should still give two
  // loops starting where A enters B.
  for (int first = 0; first < static_cast<int>(u.size()); ++first) {
    SCOPED_TRACE(first);
    PointList A = u, B = bar;
    std::rotate(A.begin(), A.begin() + first, A.end());
    OverlapLoops overlap;
    ASSERT_TRUE(TraceOverlap(A, B, overlap));
    const auto loops = overlap.Split();
    ASSERT_EQ(loops.size(), 2u);
    for (const PointList& loop : loops) {
      EXPECT_TRUE(on_outline(loop[0], B));
      EXPECT_TRUE(on_outline(loop[0], A));
      // A loop may repeat its first point, so the first different point gives the direction in
      // which it leaves its start.
      const auto second =
          std::find_if(loop.begin(), loop.end(), [&](Point p) { return !SamePoint(p, loop[0]); });
      ASSERT_NE(second, loop.end());
      // The midpoint of that first step lying on A, strictly inside B and off B's outline shows
      // the loop starts by running along A into B.
      const Point middle{(loop[0].x + second->x) / 2, (loop[0].y + second->y) / 2};
      EXPECT_TRUE(on_outline(middle, A));
      EXPECT_TRUE(InsidePolygon(B, middle));
      EXPECT_FALSE(on_outline(middle, B));
    }
  }
}

}  // namespace

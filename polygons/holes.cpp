#include "holes.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace overlap {

namespace {

// The most points one FillPoly takes.
constexpr std::size_t LongestLoop = 32767;

// Some loop runs the other way round.
bool AnyHole(const OverlapLoops& overlap) {
  int start = 0;
  for (int end : overlap.LoopEnd) {
    if (ShoelaceSum(std::span(overlap.Loops).subspan(start, end - start)) > 0) return true;
    start = end;
  }
  return false;
}

std::size_t Rightmost(const PointList& loop) {
  return std::max_element(loop.begin(), loop.end(), [](Point P, Point Q) { return P.x < Q.x; }) -
         loop.begin();
}

// Where the cut from M meets another loop: that loop, the edge after which
// the cut's end goes in, and the end itself. A loop through M itself takes
// the hole there with no cut.
struct Cut {
  int loop = -1;
  std::size_t after = 0;
  Point end;
};

Cut FindCut(const std::vector<PointList>& loops, int hole, Point M) {
  Cut cut;
  double nearest = INFINITY;
  for (int k = 0; k < static_cast<int>(loops.size()); ++k) {
    if (k == hole) continue;
    const PointList& L = loops[k];
    for (std::size_t i = 0; i < L.size(); ++i) {
      const Point &a = L[i], &b = L[NextVertex(i, L.size())];
      if (SamePoint(a, M)) return {k, i, M};
      // The edge straddles the cut's line half-open, as in InsidePolygon.
      if ((a.y <= M.y && b.y > M.y) || (b.y <= M.y && a.y > M.y)) {
        const double x = a.x + (b.x - a.x) * (M.y - a.y) / (b.y - a.y);
        if (x > M.x && x < nearest) nearest = x, cut = {k, i, {x, M.y}};
      }
    }
  }
  return cut;
}

}  // namespace

void JoinHoles(OverlapLoops& overlap) {
  if (!AnyHole(overlap)) return;
  std::vector<PointList> loops = overlap.Split();
  std::vector<double> area;
  for (const PointList& loop : loops) area.push_back(ShoelaceSum(loop));

  std::vector<char> alone(loops.size(), 0);  // holes that stay loops of their own
  for (;;) {
    // The hole reaching furthest right: the cut from it meets no hole that
    // is still apart.
    int hole = -1;
    for (int k = 0; k < static_cast<int>(loops.size()); ++k)
      if (area[k] > 0 && !alone[k] &&
          (hole < 0 || loops[k][Rightmost(loops[k])].x > loops[hole][Rightmost(loops[hole])].x))
        hole = k;
    if (hole < 0) break;
    const PointList& H = loops[hole];
    const std::size_t m = Rightmost(H);
    const Cut cut = FindCut(loops, hole, H[m]);
    if (cut.loop < 0 || loops[cut.loop].size() + H.size() + 3 > LongestLoop) {
      alone[hole] = 1;
      continue;
    }
    PointList& L = loops[cut.loop];
    PointList joined(L.begin(), L.begin() + cut.after + 1);
    const bool through_M = SamePoint(cut.end, H[m]);
    if (!through_M) joined.push_back(cut.end);
    joined.insert(joined.end(), H.begin() + m + (through_M ? 1 : 0), H.end());
    joined.insert(joined.end(), H.begin(), H.begin() + m + 1);
    if (!through_M) joined.push_back(cut.end);
    joined.insert(joined.end(), L.begin() + cut.after + 1, L.end());
    L = std::move(joined);
    area[cut.loop] += area[hole];
    loops.erase(loops.begin() + hole);
    area.erase(area.begin() + hole);
    alone.erase(alone.begin() + hole);
  }
  overlap.Loops.clear();
  overlap.LoopEnd.clear();
  for (const PointList& loop : loops) {
    overlap.Loops.insert(overlap.Loops.end(), loop.begin(), loop.end());
    overlap.LoopEnd.push_back(static_cast<int>(overlap.Loops.size()));
  }
}

}  // namespace overlap

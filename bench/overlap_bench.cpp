// TraceOverlap for two star-shaped polygons of n whole-number vertices each,
// set off against each other so that their spikes cross all round, with
// Clipper's even-odd intersection of the same pairs timed beside it; and the
// worst pair a user can enter, two combs whose teeth cross each other. The
// stars' spikes cross more the more there are: k grows about as n^2 / 125.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <clipper.hpp>
#include <cmath>
#include <numbers>
#include <vector>

#include "arrangement.h"
#include "overlap.h"

using overlap::OverlapLoops;
using overlap::OverlapTracer;
using overlap::PointList;

namespace {

// n corners around (cx, cy), radii alternating, the first at the given angle.
PointList star(int n, double cx, double cy, double turn) {
  PointList P;
  for (int k = 0; k < n; ++k) {
    const double radius = k % 2 == 0 ? 250 : 150;
    const double angle = turn + 2 * std::numbers::pi * k / n;
    P.push_back(
        {std::round(cx + radius * std::cos(angle)), std::round(cy + radius * std::sin(angle))});
  }
  return P;
}

PointList star_A(int n) { return star(n, 400, 300, 0); }
PointList star_B(int n) { return star(n, 430, 320, std::numbers::pi / n); }

// 200 vertices, the most a polygon takes: a bar along one side of the window
// and 99 thin teeth reaching across it. A's teeth stand upright, B's lie flat,
// and every tooth of one crosses every tooth of the other.
PointList comb(bool upright) {
  PointList P;
  const double across = upright ? 760 : 560;  // the length the bar runs along
  const double gap = across / 99;
  auto add = [&](double along, double out) {
    P.push_back(upright ? Point{20 + along, out} : Point{out, 20 + along});
  };
  const double root = upright ? 580 : 780, tip = 20;
  add(0, root);
  for (int k = 0; k < 99; ++k) {
    add(std::round(k * gap + gap / 2), tip);
    add(std::round((k + 1) * gap), root - 10);
  }
  add(across, root);
  return P;
}

// Clipper works on integers: the coordinates scaled so that its rounding of
// crossings does not show, as the overlap tests use it.
void clipper_path(const PointList& P, ClipperLib::Path& path) {
  path.clear();
  for (const Point& p : P)
    path.push_back(
        {static_cast<ClipperLib::cInt>(p.x * 65536), static_cast<ClipperLib::cInt>(p.y * 65536)});
}

// k, the output-sensitive part of the cost: the points where edges meet that
// are not vertices of either polygon.
std::size_t crossing_points(const PointList& A, const PointList& B) {
  PointList corners = A;
  corners.insert(corners.end(), B.begin(), B.end());
  std::sort(corners.begin(), corners.end(), overlap::PointBefore);
  corners.erase(std::unique(corners.begin(), corners.end(), overlap::SamePoint), corners.end());
  return overlap::ArrangementBuilder().Build(A, B).vertices.size() - corners.size();
}

// TraceOverlap on the pair, timed; with a peer, Clipper's even-odd
// intersection of the same pair right after it in every iteration, so that
// both see the same load of the machine, and the ratio of the two.
void run_overlap(benchmark::State& state, const PointList& A, const PointList& B, bool peer) {
  using Clock = std::chrono::steady_clock;
  OverlapLoops overlap;
  ClipperLib::Paths common;
  bool overlapping = false;
  double traced = 0, clipped = 0;
  // Both start from the same points. TraceOverlap may reverse its polygons:
  // each call gets fresh copies, and Clipper its integer paths, made in room
  // kept from the call before, as the tracer keeps its own.
  PointList a, b;
  ClipperLib::Path clip_A, clip_B;
  OverlapTracer tracer;
  for (auto _ : state) {
    const auto start = Clock::now();
    a.assign(A.begin(), A.end());
    b.assign(B.begin(), B.end());
    overlapping = tracer.Trace(a, b, overlap);
    benchmark::DoNotOptimize(overlap.Loops.data());
    const auto middle = Clock::now();
    if (peer) {
      clipper_path(A, clip_A);
      clipper_path(B, clip_B);
      ClipperLib::Clipper clipper;
      clipper.AddPath(clip_A, ClipperLib::ptSubject, true);
      clipper.AddPath(clip_B, ClipperLib::ptClip, true);
      clipper.Execute(ClipperLib::ctIntersection, common, ClipperLib::pftEvenOdd,
                      ClipperLib::pftEvenOdd);
      benchmark::DoNotOptimize(common.data());
    }
    const std::chrono::duration<double> trace_time = middle - start,
                                        clip_time = Clock::now() - middle;
    state.SetIterationTime(trace_time.count());
    traced += trace_time.count();
    clipped += clip_time.count();
  }
  if (!overlapping) state.SkipWithError("the polygons do not overlap");
  state.SetComplexityN(static_cast<int>(A.size()));
  state.counters["crossings"] = static_cast<double>(crossing_points(A, B));
  state.counters["loops"] = static_cast<double>(overlap.LoopEnd.size());
  state.counters["points"] = static_cast<double>(overlap.Loops.size());
  if (peer) {
    state.counters["clipper_us"] =
        benchmark::Counter(clipped * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["x_clipper"] = traced / clipped;
  }
}

void BM_Stars(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  run_overlap(state, star_A(n), star_B(n), true);
}

void BM_Combs(benchmark::State& state) { run_overlap(state, comb(true), comb(false), false); }

// The best of five repetitions: the fastest time is the one other work on the
// machine has disturbed least.
template <typename Benchmark>
Benchmark* best_of_five(Benchmark* benchmark) {
  return benchmark->Unit(benchmark::kMicrosecond)
      ->UseManualTime()
      ->Repetitions(5)
      ->ComputeStatistics(
          "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
      ->ReportAggregatesOnly();
}

constexpr int Sizes[] = {4, 16, 64, 200, 1000, 2000, 5000, 10000};

BENCHMARK(BM_Stars)->Name("TraceOverlap")->Apply([](benchmark::internal::Benchmark* b) {
  for (int n : Sizes) b->Arg(n);
  best_of_five(b)->Complexity();
});
BENCHMARK(BM_Combs)->Name("TraceOverlapCombs/200")->Apply([](benchmark::internal::Benchmark* b) {
  best_of_five(b);
});

}  // namespace

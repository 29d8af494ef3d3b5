/*
 * Groups the benchmark runs by family and argument, prints one table per family (frame cost,
 * drawing primitives, TraceOverlap against Clipper, comb pairs, start-up with peak memory) and
 * checks each row against the fixed goals. by_family keeps one run per name. counter and seconds
 * read figures from that run, and counter gives NaN for a counter the run did not report. The
 * result is true only when every checked goal was met. A missing start-up, memory or Clipper
 * figure misses no goal, but a missing frame counter does.
 */
#include "goal_summary.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace {

constexpr double FrameGoal = 3;        // frame time / memset of an 8-bit page
constexpr double CombsTime = 8e-3;     // seconds: the worst overlap a user can enter
constexpr double StartUpGoal = 50e-3;  // seconds to the first picture
constexpr double MemoryGoal = 32;      // MiB of peak resident size

using Run = benchmark::BenchmarkReporter::Run;

// GetAdjustedRealTime is in the run's own unit, so dividing by that unit's multiplier gives
// seconds: 250 reported in microseconds, over 1e6, is 2.5e-4 s.
double seconds(const Run& run) {
  return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

// NaN makes every comparison with a goal false and makes figure print "-".
double counter(const Run& run, const std::string& name) {
  const auto it = run.counters.find(name);
  return it == run.counters.end() ? NAN : it->second.value;
}

// The measured runs by family ("Frame") and argument ("cross_product"). Of
// repeated runs the "min" aggregate stands where there is one, else the last
// repetition.
std::map<std::string, std::map<std::string, const Run*>> by_family(const BenchmarkRuns& runs) {
  std::map<std::string, std::map<std::string, const Run*>> families;
  for (const Run& run : runs) {
    const bool best = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
    // Drops runs that ended with SkipWithError, and aggregates other than "min" (mean, median,
    // stddev).
    if ((run.run_type != Run::RT_Iteration && !best) || run.error_occurred) continue;
    const std::string& args = run.run_name.args;
    // Joins the name as "Frame" + "/" + "cross_product". A name that still has no slash, such as
    // FlipAndClear, belongs to no family and is not reported.
    const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
    const auto slash = name.find('/');
    if (slash == std::string::npos) continue;
    const Run*& kept = families[name.substr(0, slash)][name.substr(slash + 1)];
    // A "min" aggregate always takes the place, and a later repetition replaces an earlier one,
    // but nothing replaces an aggregate once it is kept.
    if (best || kept == nullptr || kept->run_type != Run::RT_Aggregate) kept = &run;
  }
  return families;
}

// One decimal, or "-" for a figure not measured.
std::string figure(double value) {
  if (std::isnan(value)) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

const char* verdict(bool met) { return met ? "met" : "MISSED"; }

// snprintf cuts any line longer than 255 characters.
std::string line(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

bool print_goal_summary(const BenchmarkRuns& runs, std::ostream& out) {
  auto families = by_family(runs);
  bool all_met = true;

  if (const auto& frames = families["Frame"]; !frames.empty()) {
    out << "\nFrame cost (goal: a frame within " << FrameGoal
        << " x a memset of an 8-bit 800x600 page, no allocation after the first frame)\n"
        << line("%-18s %10s %10s %8s %12s  %s\n", "program", "frame us", "memset us", "x memset",
                "allocs/frame", "goal")
        << "(medians of the iterations; each frame is the program's start picture, which a "
           "drag loop keeps; _drag: a point moved every frame)\n";
    for (const auto& [program, run] : frames) {
      const double ratio = counter(*run, "x_memset");
      const double allocations = counter(*run, "allocs");
      // The allocations must be exactly zero. A NaN ratio or allocation count fails here, so a run
      // that lacks its counters is MISSED.
      const bool met = ratio <= FrameGoal && allocations == 0;
      all_met = all_met && met;
      out << line("%-18s %10.1f %10.1f %8.2f %12.2f  %s\n", program.c_str(),
                  counter(*run, "frame_us"), counter(*run, "memset_us"), ratio, allocations,
                  verdict(met));
    }
  }

  if (const auto& draws = families["Draw"]; !draws.empty()) {
    out << "\nDrawing primitives\n" << line("%-18s %14s %12s\n", "shape", "per second", "ns each");
    for (const auto& [shape, run] : draws) {
      out << line("%-18s %14.0f %12.1f\n", shape.c_str(), counter(*run, "items_per_second"),
                  seconds(*run) * 1e9);
    }
  }

  if (const auto& overlaps = families["TraceOverlap"]; !overlaps.empty()) {
    out << "\nTraceOverlap against Clipper (coordinates x65536) timed in the same iterations, two "
           "stars of n vertices with k crossings, best of five\n(goal: no slower than Clipper at "
           "any n)\n"
        << line("%6s %9s %12s %12s %8s %8s %8s  %s\n", "n", "k", "time us", "Clipper us", "ratio",
                "loops", "growth", "goal");
    std::map<int, const Run*> by_n;
    // Keyed by int so the sizes run in numeric order; as strings, "1000" would come before "16".
    for (const auto& [n, run] : overlaps) by_n[std::stoi(n)] = run;
    const Run* previous = nullptr;
    int previous_n = 0;
    for (const auto& [n, run] : by_n) {
      // The exponent k of time ~ n^k between this n and the one before.
      std::string growth = "";
      // From n = 1000 at 1 ms to n = 2000 at 4 ms, log 4 / log 2 = 2 prints "n^2.00". The first
      // size has no growth.
      if (previous != nullptr)
        growth = line("n^%.2f", std::log(seconds(*run) / seconds(*previous)) /
                                    std::log(static_cast<double>(n) / previous_n));
      // Clipper on the same pair in the same iterations; the best of five
      // against the best of five (the least of the five ratios would set one
      // side's luckiest repetition against the other's).
      const double peer_seconds = counter(*run, "clipper_us") * 1e-6;
      // NaN when the run has no clipper_us counter, which leaves the goal column empty.
      const double ratio = seconds(*run) / peer_seconds;
      std::string goal = "";
      if (!std::isnan(ratio)) {
        goal = verdict(ratio <= 1);
        all_met = all_met && ratio <= 1;
      }
      out << line("%6d %9.0f %12.1f %12s %8.2f %8.0f %8s  %s\n", n, counter(*run, "crossings"),
                  seconds(*run) * 1e6, figure(peer_seconds * 1e6).c_str(), ratio,
                  counter(*run, "loops"), growth.c_str(), goal.c_str());
      previous = run;
      previous_n = n;
    }
  }
  for (const auto& [teeth, run] : families["TraceOverlapCombs"]) {
    // Strictly under: a run of exactly 8 ms misses.
    const bool met = seconds(*run) < CombsTime;
    all_met = all_met && met;
    out << line(
        "Two combs of %s vertices, teeth crossing at k = %.0f: %.1f us, %.0f loops (goal: under "
        "%.0f ms)  %s\n",
        teeth.c_str(), counter(*run, "crossings"), seconds(*run) * 1e6, counter(*run, "loops"),
        CombsTime * 1e3, verdict(met));
  }

  const auto& startups = families["StartUp"];
  const auto& memories = families["PeakMemory"];
  if (!startups.empty() || !memories.empty()) {
    out << "\nStart-up to the first picture and peak resident size (goals: under "
        << StartUpGoal * 1e3 << " ms, under " << MemoryGoal << " MiB)\n"
        << line("%-18s %12s %10s  %s\n", "program", "start-up ms", "peak MiB", "goal");
    std::map<std::string, std::pair<double, double>> programs;  // NaN where not measured
    const std::pair<double, double> unmeasured{NAN, NAN};
    for (const auto& [program, run] : startups)
      programs.try_emplace(program, unmeasured).first->second.first = seconds(*run) * 1e3;
    for (const auto& [program, run] : memories)
      programs.try_emplace(program, unmeasured).first->second.second = counter(*run, "peak_MiB");
    for (const auto& [program, figures] : programs) {
      const auto [startup, memory] = figures;
      // Written as !(x >= goal) so that a NaN figure passes, while a value equal to the goal
      // misses.
      const bool met = !(startup >= StartUpGoal * 1e3) && !(memory >= MemoryGoal);
      all_met = all_met && met;
      out << line("%-18s %12s %10s  %s\n", program.c_str(), figure(startup).c_str(),
                  figure(memory).c_str(), verdict(met));
    }
  }

  out << "\n" << (all_met ? "Every goal measured was met." : "Some goals were missed.") << "\n";
  return all_met;
}

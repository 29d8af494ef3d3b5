// One whole frame of each drag-loop and animation program (flip, clear, all
// drawing and text, the key poll), beside the floor of any full redraw
// measured in the same iteration: a memset of an 8-bit 800x600 page. And the
// heap allocations per frame. A frame is the
// difference of two runs of the real program that differ only in their number
// of frames, so start-up and closing cancel out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue.h"
#include "demo_frame.h"
#include "in_process_run.h"
#include "page.h"
#include "program_mains.h"

using frame::flip_pages;
using frame::open_demo_window;

namespace {

// A dragged frame: the left button held from a point of the program's, so
// that every frame draws a new picture. Without one, a frame redraws the
// start picture.
struct Grab {
  int x = 0;
  int y = 0;
  bool held() const { return x != 0; }
};
// cross_product's P0.
constexpr Grab CrossProductP0{559, 299};

constexpr int ShortRun = 16;
constexpr int LongRun = ShortRun + 256;
constexpr int MemsetRounds = 64;
// Each iteration takes both runs, many times the frame it reports.
constexpr int FrameIterations = 60;

// The pointer moved a pixel every frame, round three places, so that neither
// page is given the picture it had two frames before: every frame is drawn.
// Both runs read as many lines (the shorter ends at its key), so that
// reading the script costs the same.
std::string dragged_script(Grab grab, int frames) {
  std::string script;
  for (int frame = 1; frame <= LongRun; ++frame) {
    script += "mouse " + std::to_string(grab.x + frame % 3) + " " + std::to_string(grab.y) + " 1\n";
    script += frame == frames ? "key 32\n" : "wait 1\n";
  }
  return script;
}

// The polls of all frames but the last pass in one wait; the key then ends the
// last frame. The picture is the program's start picture throughout (line_circle's
// Delay takes no time under the headless driver). The count is written with
// leading zeros so that every script has the same length and reading it costs
// the same.
std::string frames_script(const Demonstration& program, Grab grab, int frames) {
  if (grab.held()) return dragged_script(grab, frames);
  char script[32];
  std::snprintf(script, sizeof script, "wait %09d\nkey 32\n",
                polls_per_frame(program.loop) * (frames - 1));
  return script;
}

// Seconds of one memset of an 8-bit page of the window's size: what clearing
// every pixel costs at the least.
double page_memset_seconds(std::vector<unsigned char>& page, int rounds) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) {
    std::memset(page.data(), i, page.size());
    benchmark::ClobberMemory();
  }
  const auto end = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(page.data());
  return std::chrono::duration<double>(end - start).count() / rounds;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The time column is the mean frame; the counters give medians, which other
// work on the machine disturbs less. The ratio is the median of the ratios of
// each iteration, whose frame and memset were measured moments apart.
void BM_Frame(benchmark::State& state, const Demonstration& program, Grab grab) {
  const std::string shorter = frames_script(program, grab, ShortRun);
  const std::string longer = frames_script(program, grab, LongRun);
  const ProgramMain main = program_main(program.name);
  if (main == nullptr) {
    state.SkipWithError("the program's main is not in this build");
    return;
  }
  run_in_process(main, shorter);  // glyphs rasterised, caches warm
  std::vector<unsigned char> page(static_cast<std::size_t>(Page::Width) * Page::Height);
  std::vector<double> frames, memsets, ratios;
  double allocations = 0;
  for (auto _ : state) {
    const InProcessRun few = run_in_process(main, shorter);
    const InProcessRun many = run_in_process(main, longer);
    const double memset = page_memset_seconds(page, MemsetRounds);
    const double frame = (many.seconds - few.seconds) / (LongRun - ShortRun);
    state.SetIterationTime(std::max(frame, 0.0));
    frames.push_back(frame);
    memsets.push_back(memset);
    ratios.push_back(frame / memset);
    allocations += static_cast<double>(many.allocations - few.allocations) / (LongRun - ShortRun);
  }
  using benchmark::Counter;
  state.counters["frame_us"] = median(frames) * 1e6;
  state.counters["memset_us"] = median(memsets) * 1e6;
  state.counters["x_memset"] = median(ratios);
  state.counters["allocs"] = Counter(allocations, Counter::kAvgIterations);
}

void BM_FlipAndClear(benchmark::State& state) {
  setenv("WINGRAPH_DRIVER", "headless", 1);
  unsetenv("WINGRAPH_SCRIPT");
  open_demo_window("flip and clear");
  std::int16_t page = 0;
  for (auto _ : state) flip_pages(page);
  CloseGraph();
}

void register_frame(const std::string& name, const Demonstration& program, Grab grab) {
  benchmark::RegisterBenchmark(("Frame/" + name).c_str(), BM_Frame, program, grab)
      ->UseManualTime()
      ->Iterations(FrameIterations)
      ->Unit(benchmark::kMicrosecond);
}

[[maybe_unused]] const bool registered = [] {
  // The drag loops and the animations: the programs that draw frame after frame.
  for (const Demonstration& program : catalogue()) {
    if (polls_per_frame(program.loop) == 0) continue;
    register_frame(std::string(program.name), program, {});
    if (program.name == "cross_product")
      register_frame("cross_product_drag", program, CrossProductP0);
  }
  benchmark::RegisterBenchmark("FlipAndClear", BM_FlipAndClear)->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

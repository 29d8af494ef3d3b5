// Cutting a demo's call trace into the pictures it drew, and counting
// colours in a snapshot.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/demo_run.h"
#include "support/png_image.h"

using TracePiece = std::vector<std::string>;

// The trace cut at every ClearDevice: piece 0 is what came before the first
// one, piece k what followed the k-th (in a drag loop: frame k).
inline std::vector<TracePiece> PiecesBetweenClears(const DemoRun& run) {
  std::vector<TracePiece> pieces(1);
  for (const std::string& line : run.trace) {
    if (line == "ClearDevice") {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(line);
    }
  }
  return pieces;
}

// Only the calls that draw or choose how to draw, in order.
inline TracePiece DrawingCalls(const TracePiece& piece) {
  static constexpr std::string_view drawing[] = {"SetColor",  "Line",         "Circle",
                                                 "OutTextXY", "SetTextStyle", "SetTextJustify",
                                                 "MoveTo",    "LineTo",       "FillPoly"};
  TracePiece calls;
  for (const std::string& line : piece) {
    const std::string_view name = std::string_view(line).substr(0, line.find(' '));
    if (std::find(std::begin(drawing), std::end(drawing), name) != std::end(drawing)) {
      calls.push_back(line);
    }
  }
  return calls;
}

// One frame of a drag expected in a table: the drawing calls it begins with,
// or all of them.
struct ExpectedFrame {
  TracePiece calls;
  bool whole = true;
};

// A run ended by a key after the frames: each frame's drawing as expected.
inline void ExpectFrames(const DemoRun& run, const std::vector<ExpectedFrame>& frames) {
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  const std::vector<TracePiece> pieces = PiecesBetweenClears(run);
  ASSERT_EQ(pieces.size(), frames.size() + 1);
  for (std::size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    TracePiece drawing = DrawingCalls(pieces[f + 1]);
    if (!frames[f].whole && drawing.size() > frames[f].calls.size())
      drawing.resize(frames[f].calls.size());
    EXPECT_EQ(drawing, frames[f].calls);
  }
}

// A drag loop run to its start picture and ended by a key: status 0, its
// window titled, closed, never waiting in ReadKey (the loop only polls);
// its two frames (the first drawn hidden, shown by the second) each flipped
// first, then sampled the mouse, and drew the start picture.
inline void ExpectStartFrames(const DemoRun& run, std::string_view title,
                              const TracePiece& start_picture) {
  EXPECT_EQ(run.exit_status, 0) << run.error_text;
  EXPECT_EQ(run.error_text, "");
  if (run.trace.empty()) {
    ADD_FAILURE() << "no trace";
    return;
  }
  EXPECT_EQ(run.trace.front(), "InitGraph 3 6 \"" + std::string(title) + "\"");
  EXPECT_EQ(run.trace.back(), "CloseGraph");
  EXPECT_TRUE(run.calls("ReadKey").empty());
  const auto pieces = PiecesBetweenClears(run);
  EXPECT_EQ(pieces.size(), 3u);
  for (std::size_t frame = 1; frame < pieces.size(); ++frame) {
    EXPECT_EQ(pieces[frame].empty() ? "" : pieces[frame].front(), "GetMouseX -> 0") << frame;
    EXPECT_EQ(DrawingCalls(pieces[frame]), start_picture) << frame;
  }
}

inline int CountPixels(const PngImage& image, std::uint32_t colour) {
  return static_cast<int>(std::count(image.pixels.begin(), image.pixels.end(), colour));
}

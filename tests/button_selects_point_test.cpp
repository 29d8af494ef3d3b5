// The two programs that move an end for an exact buttons value: in
// segment_crossing the left button moves B and the right one D; in
// segment_distance left, right, left+right and middle move S2.P2, S2.P1,
// S1.P1 and S1.P2. Any other value, a modifier included, moves nothing, and
// the end jumps to the pointer wherever it is. One frame at the pointer with
// the value, then the two segments of the picture drawn.
#include <gtest/gtest.h>

#include <string>

#include "support/demo_run.h"
#include "support/trace_pieces.h"
#include "wingraph.h"

namespace {

TEST(ButtonSelectsPoint, ExactButtonsValueMovesItsOwnEnd) {
  const std::string AB = "Line 100 300 200 400", CD = "Line 400 200 250 400";
  const std::string S1 = "Line 300 450 200 300", S2 = "Line 500 150 550 350";
  const struct {
    const char* program;
    const char* pointer;
    int buttons;
    std::string first, second;
  } cases[] = {
      {"segment_crossing", "600 100", 0, AB, CD},
      {"segment_crossing", "600 100", MouseLeft, "Line 100 300 600 100", CD},
      {"segment_crossing", "600 100", MouseRight, AB, "Line 400 200 600 100"},
      {"segment_crossing", "600 100", MouseLeft | MouseRight, AB, CD},
      {"segment_crossing", "600 100", MouseMiddle, AB, CD},
      {"segment_crossing", "600 100", MouseLeft | MouseShift, AB, CD},
      {"segment_crossing", "600 100", MouseRight | MouseShift, AB, CD},
      {"segment_crossing", "600 100", MouseLeft | MouseCtrl, AB, CD},
      {"segment_crossing", "600 100", MouseRight | MouseCtrl, AB, CD},
      {"segment_distance", "700 100", 0, S1, S2},
      {"segment_distance", "700 100", MouseLeft, S1, "Line 700 100 550 350"},
      {"segment_distance", "700 100", MouseRight, S1, "Line 500 150 700 100"},
      {"segment_distance", "700 100", MouseLeft | MouseRight, "Line 700 100 200 300", S2},
      {"segment_distance", "700 100", MouseMiddle, "Line 300 450 700 100", S2},
      {"segment_distance", "700 100", MouseLeft | MouseShift, S1, S2},
      {"segment_distance", "700 100", MouseRight | MouseShift, S1, S2},
      {"segment_distance", "700 100", MouseLeft | MouseRight | MouseCtrl, S1, S2},
      {"segment_distance", "700 100", MouseMiddle | MouseCtrl, S1, S2},
      {"segment_distance", "700 100", MouseLeft | MouseMiddle, S1, S2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + ", buttons " + std::to_string(c.buttons));
    const DemoRun run = run_demo(c.program, "mouse " + std::string(c.pointer) + " " +
                                                std::to_string(c.buttons) + "\nkey 27\n");
    ASSERT_EQ(run.exit_status, 0) << run.error_text;
    const auto pieces = PiecesBetweenClears(run);
    ASSERT_EQ(pieces.size(), 2u);
    const TracePiece drawing = DrawingCalls(pieces[1]);
    ASSERT_GE(drawing.size(), 3u);
    EXPECT_EQ(drawing[1], c.first);
    EXPECT_EQ(drawing[2], c.second);
  }
}

}  // namespace

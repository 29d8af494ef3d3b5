#include <gtest/gtest.h>

#include <string>

#include "support/demo_run.h"
#include "support/png_image.h"
#include "support/trace_pieces.h"
#include "wingraph.h"

namespace {

const std::string StartS1 = "Line 300 450 200 300";
const std::string StartS2 = "Line 500 150 550 350";

TracePiece ClosestPairDrawing(const std::string& S1, const std::string& S2, const std::string& K1,
                              const std::string& K2) {
  return {"SetColor #FFFFFF", S1, S2, "SetColor #90EE90", K1, "SetColor #ADD8E6", K2};
}

TEST(SegmentDistanceProgram, StartPicture) {
  // The first frame is drawn hidden; the snapshot comes once the second
  // frame has shown it.
  const DemoRun run =
      run_demo("segment_distance", "wait 1\nwait 1\nsnap start.png\nwait 1\nkey 32\n");
  ExpectStartFrames(run, "CEA MAI MICA DISTANTA DINTRE SEGMENTE",
                    ClosestPairDrawing(StartS1, StartS2, "Circle 300 450 10", "Circle 550 350 10"));
  EXPECT_LT(run.find("GetMaxX -> 799"), run.find("GetMaxY -> 599"));

  const PngImage picture = load_png(run.file("start.png"));
  ASSERT_EQ(picture.width, 800);
  EXPECT_EQ(picture.at(250, 375), White);       // on S1
  EXPECT_EQ(picture.at(525, 250), White);       // on S2
  EXPECT_EQ(picture.at(290, 450), LightGreen);  // left edge of the circle at S1.P1
  EXPECT_EQ(picture.at(560, 350), LightBlue);   // right edge of the circle at S2.P2
  EXPECT_EQ(CountPixels(picture, LightMagenta), 0);
}

TEST(SegmentDistanceProgram, CrossingShowsOneLightMagentaCircle) {
  // S2.P1 to (150, 350): S2 now runs through S1.
  const DemoRun run =
      run_demo("segment_distance", "mouse 150 350 1\nwait 1\nsnap cross.png\nkey 27\n");
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  const PngImage picture = load_png(run.file("cross.png"));
  ASSERT_EQ(picture.width, 800);
  EXPECT_EQ(picture.at(233, 340), LightMagenta);
  EXPECT_EQ(CountPixels(picture, LightGreen), 0);
  EXPECT_EQ(CountPixels(picture, LightBlue), 0);
}

// Ends dragged by their buttons, frame by frame. Left, then right as well,
// then left let go: the end of S2 follows while one button is down, S1.P1
// only while both are. Both ends of one segment on one pixel: that segment
// is a point and the nearest pair is still drawn.
TEST(SegmentDistanceProgram, DraggedEndsFrameByFrame) {
  const TracePiece crossing{"SetColor #FFFFFF", StartS1, "Line 150 350 550 350", "SetColor #FF80FF",
                            "Circle 233 350 10"};
  auto lines = [](const std::string& S1, const std::string& S2) {
    return ExpectedFrame{{"SetColor #FFFFFF", S1, S2}, false};
  };
  // The first frame moves one end; the second the other, and the third draws
  // the same.
  auto settled = [](const TracePiece& drawing) {
    return std::vector<ExpectedFrame>{{{}, false}, {drawing}, {drawing}};
  };
  const struct {
    const char* what;
    const char* script;
    std::vector<ExpectedFrame> frames;
  } cases[] = {
      {"S2.P1 dragged through S1",
       "mouse 150 350 1\nwait 1\nwait 1\nkey 27\n",
       {{crossing}, {crossing}}},
      {"left, both, then right",
       "mouse 700 100 1\nwait 1\nmouse 650 500 3\nwait 1\nmouse 600 550 2\nkey 27\n",
       {lines(StartS1, "Line 700 100 550 350"),
        lines("Line 650 500 200 300", "Line 700 100 550 350"),
        lines("Line 650 500 200 300", "Line 700 100 600 550")}},
      {"S2 a point over S1", "mouse 400 300 1\nwait 1\nmouse 400 300 2\nwait 1\nkey 27\n",
       settled(ClosestPairDrawing(StartS1, "Line 400 300 400 300", "Circle 261 392 10",
                                  "Circle 400 300 10"))},
      {"S1 a point before S2", "mouse 400 100 3\nwait 1\nmouse 400 100 4\nwait 1\nkey 27\n",
       settled(ClosestPairDrawing("Line 400 100 400 100", StartS2, "Circle 400 100 10",
                                  "Circle 500 150 10"))},
      {"S1 a point past S2", "mouse 600 500 3\nwait 1\nmouse 600 500 4\nwait 1\nkey 27\n",
       settled(ClosestPairDrawing("Line 600 500 600 500", StartS2, "Circle 600 500 10",
                                  "Circle 550 350 10"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectFrames(run_demo("segment_distance", c.script), c.frames);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/demo_run.h"
#include "support/png_image.h"
#include "support/trace_pieces.h"
#include "wingraph.h"

namespace {

const std::string StartAB = "Line 100 300 200 400";
const std::string StartCD = "Line 400 200 250 400";

// One frame's drawing with the given segment lines, labels and circle (none
// when empty).
TracePiece FrameDrawing(const std::string& AB, const std::string& CD,
                        const std::vector<std::string>& labels, const std::string& circle) {
  TracePiece calls{"SetColor #FFFFFF", AB, CD, "SetTextStyle 3 0 2", "SetTextJustify 1 1"};
  calls.insert(calls.end(), labels.begin(), labels.end());
  calls.push_back("SetColor #FF0000");
  if (!circle.empty()) calls.push_back(circle);
  return calls;
}

const std::vector<std::string> StartLabels{R"(OutTextXY 105 294 "A")", R"(OutTextXY 205 394 "B")",
                                           R"(OutTextXY 404 194 "C")", R"(OutTextXY 254 394 "D")"};

TEST(SegmentCrossingProgram, StartPicture) {
  // The first frame is drawn hidden; the snapshot comes once the second
  // frame has shown it.
  const DemoRun run =
      run_demo("segment_crossing", "wait 1\nwait 1\nsnap start.png\nwait 1\nkey 97\n");
  ExpectStartFrames(run, "INTERSECTII DE SEGMENTE",
                    FrameDrawing(StartAB, StartCD, StartLabels, "Circle 228 428 8"));
  EXPECT_LT(run.find("GetMaxY -> 599"), run.find("GetMaxX -> 799"));

  const PngImage picture = load_png(run.file("start.png"));
  ASSERT_EQ(picture.width, 800);
  EXPECT_EQ(picture.at(150, 350), White);  // on AB
  EXPECT_EQ(picture.at(325, 300), White);  // on CD
  EXPECT_EQ(picture.at(236, 428), Red);    // the circle's right edge
  EXPECT_EQ(picture.at(228, 428), Black);  // its empty centre
  // Each letter stands centred on its x, its bottom edge on its y.
  for (const auto& [x, y] : {std::pair{105, 294}, {205, 394}, {404, 194}, {254, 394}}) {
    int lit = 0;
    for (int py = y - 16; py <= y; ++py)
      for (int px = x - 8; px <= x + 8; ++px) lit += picture.at(px, py) != Black;
    EXPECT_GT(lit, 25) << "label at " << x << ", " << y;
  }
}

// D dragged along the line parallel to AB loses the circle until it leaves
// that line, where the nearly parallel lines cross far outside the window;
// B dragged stays where it was released.
TEST(SegmentCrossingProgram, DraggedEndsFrameByFrame) {
  auto labels = [](const char* D) {
    return std::vector<std::string>{StartLabels[0], StartLabels[1], StartLabels[2], D};
  };
  auto line_AB = [](const char* AB) { return ExpectedFrame{{"SetColor #FFFFFF", AB}, false}; };
  const struct {
    const char* what;
    const char* script;
    std::vector<ExpectedFrame> frames;
  } cases[] = {
      {"D onto the parallel and off it",
       "mouse 500 300 2\nwait 1\nmouse 501 300 2\nkey 27\n",
       {{FrameDrawing(StartAB, "Line 400 200 500 300", labels(R"(OutTextXY 505 295 "D")"), "")},
        {FrameDrawing(StartAB, "Line 400 200 501 300", labels(R"(OutTextXY 506 295 "D")"),
                      "Circle -40150 -39950 8")}}},
      {"B dragged and released",
       "mouse 600 100 1\nwait 1\nmouse 650 120 1\nwait 1\nmouse 700 150 0\nkey 27\n",
       {line_AB("Line 100 300 600 100"), line_AB("Line 100 300 650 120"),
        line_AB("Line 100 300 650 120")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectFrames(run_demo("segment_crossing", c.script), c.frames);
  }
}

}  // namespace

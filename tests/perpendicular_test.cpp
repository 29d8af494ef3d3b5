/*
 * Checks the geometry helpers of the perpendicular demo, then the demo program itself. The helpers
 * are tested directly: the foot of the perpendicular from a point to line AB, the angle at the
 * midpoint M between MP and MB, and PerpendicularShown, which decides from the foot, the distance
 * and the angle whether the perpendicular is drawn. The program is run through run_demo with
 * scripted input: a "random" line supplying the segment and the point coordinates, then key and
 * snap commands. It is judged by its trace of graphics calls, which Blocks cuts into one group per
 * point after the label B. The probe table ties the two halves together, since each probe's
 * expected column value and perpendicular come from the same geometry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "perpendicular_geometry.h"
#include "support/demo_run.h"
#include "support/png_image.h"
#include "support/trace_reader.h"

using vectors::AngleAtMidpoint;
using vectors::Max;
using vectors::Min;
using vectors::PerpendicularFoot;
using vectors::PerpendicularShown;

namespace {

// A, B and their midpoint M, shared by the geometry tests and the probe table.
const Point A{100, 100};
const Point B{300, 200};
const Point M{200, 150};

TEST(PerpendicularGeometry, MinAndMaxGiveTheSmallerAndTheLarger) {
  EXPECT_EQ(Min(3, 5), 3);
  EXPECT_EQ(Min(5, 3), 3);
  EXPECT_EQ(Min(-2, -2), -2);
  EXPECT_EQ(Max(3, 5), 5);
  EXPECT_EQ(Max(5, 3), 5);
  EXPECT_EQ(Max(-2, -2), -2);
}

TEST(PerpendicularGeometry, FootDistanceAngleAndDecisionForPointsAroundAB) {
  struct Case {
    const char* what;
    Point P;
    Point F;
    double dist;
    double v;
    bool shown;
  };
  // Worked first case: t = (160*200 + 50*100) / (200² + 100²) = 0.74, so F = (248, 174) and the
  // distance is √(12² + 24²) ≈ 26.8328. MP = (60, 0) and MB = (100, 50) give atan(1/2) ≈ 26.5651
  // degrees, under 30, so the perpendicular is shown.
  const Case cases[] = {
      {"near the line, on B's side of M", {260, 150}, {248, 174}, 26.8328, 26.5651, true},
      {"near the line, on A's side of M", {140, 150}, {152, 126}, 26.8328, 153.4349, true},
      {"foot on the segment, angle far from the line",
       {200, 50},
       {160, 130},
       89.4427,
       116.5651,
       false},
      {"at M: no direction from M", {200, 150}, {200, 150}, 0, 90, false},
      {"on the line beyond M, b = a + c exactly", {0, 50}, {0, 50}, 0, 180, false},
      {"on the line beyond M, s - b rounded below 0", {92, 96}, {92, 96}, 0, 180, false},
      {"on the line beyond B, s - a rounded below 0", {324, 212}, {324, 212}, 0, 0, false},
      {"close to the line, foot beyond B", {330, 205}, {326, 213}, 8.9443, 3.6330, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Point F = PerpendicularFoot(A, B, c.P);
    EXPECT_NEAR(F.x, c.F.x, 1e-9);
    EXPECT_NEAR(F.y, c.F.y, 1e-9);
    const double dist = Distance(F, c.P);
    EXPECT_NEAR(dist, c.dist, 1e-4);
    // The argument order is the point, then M, then B.
    const double v = AngleAtMidpoint(c.P, M, B);
    EXPECT_NEAR(v, c.v, 1e-4);
    EXPECT_EQ(PerpendicularShown(A, B, F, dist, v), c.shown);
  }
}

TEST(PerpendicularGeometry, ExactlyOnTheLineBeyondMTheAngleIsTheLimit) {
  // Points of the line y = 100 + (x - 100) / 2 left of M, whatever way the
  // half-angle quotient rounds there.
  for (int x = 0; x < 200; x += 2) {
    const double v = AngleAtMidpoint({double(x), 100 + (x - 100) / 2.0}, M, B);
    EXPECT_NEAR(v, 180, 1e-4) << "x = " << x;
  }
  // And right of M, on either side of B.
  for (int x = 202; x <= 798; x += 2) {
    const double v = AngleAtMidpoint({double(x), 100 + (x - 100) / 2.0}, M, B);
    EXPECT_NEAR(v, 0, 1e-4) << "x = " << x;
  }
}

// From these cases, showing needs the foot inside the box spanned by A and B, a distance of at
// most 150, and an angle of at most 30 or at least 150. Each bound is inclusive, and each side is
// probed 0.001 away.
TEST(PerpendicularGeometry, EveryBoundOfTheFourTestsIncludesEquality) {
  const Point inside{200, 150};
  struct Case {
    const char* what;
    Point F;
    double dist;
    double v;
    bool shown;
  };
  const Case cases[] = {
      {"foot at A", A, 10, 10, true},
      {"foot at B", B, 10, 10, true},
      {"foot left of A", {99.999, 150}, 10, 10, false},
      {"foot right of B", {300.001, 150}, 10, 10, false},
      {"foot above A", {200, 99.999}, 10, 10, false},
      {"foot below B", {200, 200.001}, 10, 10, false},
      {"distance 150", inside, 150, 10, true},
      {"distance beyond 150", inside, 150.001, 10, false},
      {"angle 30", inside, 10, 30, true},
      {"angle beyond 30", inside, 10, 30.001, false},
      {"angle 150", inside, 10, 150, true},
      {"angle below 150", inside, 10, 149.999, false},
      {"angle 180", inside, 10, 180, true},
      {"angle 0", inside, 10, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PerpendicularShown(A, B, c.F, c.dist, c.v), c.shown);
  }
}

TEST(PerpendicularGeometry, APointFarFromTheLineFailsOnDistanceAlone) {
  // A long segment, so that a point 161 pixels away still sees M at 28 degrees.
  const Point A2{100, 100};
  const Point B2{700, 400};
  const Point P{600, 530};
  const Point F = PerpendicularFoot(A2, B2, P);
  const double dist = Distance(F, P);
  const double v = AngleAtMidpoint(P, {400, 250}, B2);
  EXPECT_GT(dist, 150);
  EXPECT_LT(v, 30);
  EXPECT_FALSE(PerpendicularShown(A2, B2, F, dist, v));
  // The same foot and angle pass once the distance is brought to exactly 150, which isolates the
  // distance test.
  EXPECT_TRUE(PerpendicularShown(A2, B2, F, 150, v));
}

// A point fed to the program, with what its column line and perpendicular must show.
struct Probe {
  Point P;
  std::string value;                       // the end of its line in the column
  std::vector<std::string> perpendicular;  // the foot's circle and the line, when drawn
};

// A = (100, 100), B = (300, 200), M = (200, 150).
const Probe probes[] = {
    {{260, 150}, "26.57", {"Circle 248 174 2", "Line 260 150 248 174"}},
    {{140, 150}, "153.43", {"Circle 152 126 2", "Line 140 150 152 126"}},
    {{200, 50}, "116.57", {}},
    {{200, 150}, "90.00", {}},                                             // at M
    {{140, 120}, "180.00", {"Circle 140 120 2", "Line 140 120 140 120"}},  // b = a + c exactly
    {{150, 125}, "180.00", {"Circle 150 125 2", "Line 150 125 150 125"}},  // s - b rounds below 0
    {{0, 50}, "180.00", {}},    // on the line, foot beyond A
    {{324, 212}, "0.00", {}},   // on the line, foot beyond B
    {{330, 205}, "3.63", {}},   // near the line, foot beyond B
    {{200, 400}, "63.43", {}},  // foot at B, 224 pixels away
};
// Fifty points: RandomLine supplies this many and ExpectColumn requires this many blocks.
constexpr int kPoints = 50;

// Truncates toward zero. Every probe has whole coordinates, so the text is exact.
std::string Int(double v) { return std::to_string(static_cast<int>(v)); }

// The random line: the segment draws, then the probes, the last one repeated
// up to fifty points.
std::string RandomLine(const std::string& segments) {
  std::string line = "random " + segments;
  for (int i = 0; i < kPoints; ++i) {
    // There are ten probes, so points 10 to 50 all repeat (200, 400).
    const Point& P = probes[std::min<size_t>(i, std::size(probes) - 1)].P;
    line += " " + Int(P.x) + " " + Int(P.y);
  }
  return line + "\n";
}

// The drawing calls made for one point.
struct Block {
  std::vector<std::string> circles;
  std::vector<std::string> lines;
  std::vector<std::string> texts;
  std::string column;  // its line of the column
  std::string column_colour;
};

// What was drawn for each point: the calls after the label B up to and
// including the point's line in the column.
std::vector<Block> Blocks(const DemoRun& run, const std::string& label_B) {
  std::vector<Block> blocks;
  int at = run.find(label_B);
  // If label B is missing, the result is empty, and ExpectColumn then fails on the count.
  if (at < 0) return blocks;
  // The colour carries across blocks: a text takes the last SetColor seen after label B, not only
  // one inside its own block.
  std::string colour;
  Block block;
  for (size_t i = at + 1; i < run.trace.size(); ++i) {
    const std::string& line = run.trace[i];
    if (line.starts_with("SetColor ")) colour = line;
    if (line.starts_with("Circle ")) block.circles.push_back(line);
    if (line.starts_with("Line ")) block.lines.push_back(line);
    if (line.starts_with("OutTextXY ")) {
      // A text carrying the arrow marker is the point's column line and closes the block. Any
      // other text is kept, prefixed with its colour.
      if (line.find("<<<----") == std::string::npos) {
        block.texts.push_back(colour + " " + line);
      } else {
        block.column = line;
        block.column_colour = colour;
        blocks.push_back(block);
        block = {};
      }
    }
  }
  return blocks;
}

// Digits, a point and two decimals: no sign, no blanks, nothing like nan or inf.
bool TwoDecimals(const std::string& value) {
  const size_t point = value.find('.');
  // Needs a digit before the point and exactly two characters after it: "26.57" passes, while
  // ".57", "26.5", "-0.00" and "nan" fail.
  if (point == std::string::npos || point == 0 || value.size() != point + 3) return false;
  for (size_t i = 0; i < value.size(); ++i)
    if (i != point && (value[i] < '0' || value[i] > '9')) return false;
  return true;
}

void ExpectColumn(const std::vector<Block>& blocks) {
  ASSERT_EQ(blocks.size(), size_t{kPoints});
  for (int i = 1; i <= kPoints; ++i) {
    const Block& block = blocks[i - 1];
    // Column line i is printed at x 0, y 10*i, as a quoted "i <<<---- value".
    const std::string head =
        "OutTextXY 0 " + std::to_string(10 * i) + " \"" + std::to_string(i) + " <<<---- ";
    ASSERT_TRUE(block.column.starts_with(head)) << block.column;
    // The value is what lies between the head and the closing quote.
    const std::string value =
        block.column.substr(head.size(), block.column.size() - head.size() - 1);
    EXPECT_TRUE(TwoDecimals(value)) << block.column;
    EXPECT_EQ(block.column_colour, "SetColor #A8A8A8");
  }
}

TEST(PerpendicularProgram, PointsOfAKnownSegment) {
  const DemoRun run = run_demo("perpendicular", RandomLine("100 100 300 200") + "key 27\n");
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  EXPECT_EQ(run.error_text, "");
  // The first Random bound matches GetMaxX, and the scripted line hands back 100, A's x.
  const std::vector<std::string> opening = {
      "InitGraph 3 6 \"PERPENDICULARITATE\"",
      "Randomize",
      "SetColor #A8A8A8",
      "GetMaxX -> 799",
      "Random 799 -> 100",
  };
  ASSERT_GE(run.trace.size(), opening.size());
  EXPECT_EQ(std::vector(run.trace.begin(), run.trace.begin() + opening.size()), opening);
  EXPECT_TRUE(run.calls("SetTextStyle").empty());
  EXPECT_TRUE(run.calls("SetTextJustify").empty());
  ASSERT_FALSE(run.calls("Line").empty());
  EXPECT_EQ(run.calls("Line").front(), "Line 100 100 300 200");
  const int label_A = run.find("OutTextXY 100 100 \"A\"");
  ASSERT_GT(label_A, 0);
  // A's label follows a SetColor #FF8080, and B's label comes next with no call between them.
  EXPECT_EQ(run.trace[label_A - 1], "SetColor #FF8080");
  EXPECT_EQ(run.trace[label_A + 1], "OutTextXY 300 200 \"B\"");

  const std::vector<Block> blocks = Blocks(run, "OutTextXY 300 200 \"B\"");
  ExpectColumn(blocks);
  for (int i = 1; i <= kPoints; ++i) {
    const Probe& probe = probes[std::min<size_t>(i - 1, std::size(probes) - 1)];
    SCOPED_TRACE("point " + std::to_string(i));
    const Block& block = blocks[i - 1];
    const std::string at = Int(probe.P.x) + " " + Int(probe.P.y);
    EXPECT_EQ(block.texts, std::vector<std::string>{"SetColor #FF8080 OutTextXY " + at + " \"" +
                                                    std::to_string(i) + "\""});
    EXPECT_TRUE(block.column.ends_with(" <<<---- " + probe.value + "\"")) << block.column;
    // Each point draws a radius-2 circle at itself and one at M. A shown perpendicular adds a
    // circle at the foot and the line from P to the foot.
    std::vector<std::string> circles = {"Circle " + at + " 2", "Circle 200 150 2"};
    std::vector<std::string> lines;
    if (!probe.perpendicular.empty()) {
      circles.push_back(probe.perpendicular[0]);
      lines.push_back(probe.perpendicular[1]);
    }
    EXPECT_EQ(block.circles, circles);
    EXPECT_EQ(block.lines, lines);
  }
  // Key 27 is read once, then graphics is closed.
  EXPECT_EQ(run.trace[run.trace.size() - 2], "ReadKey -> 27");
  EXPECT_EQ(run.trace.back(), "CloseGraph");
}

TEST(PerpendicularProgram, AVerticalOrHorizontalSegmentIsDrawnAnew) {
  const DemoRun run =
      run_demo("perpendicular",
               RandomLine("100 100 100 200  100 100 300 100  100 100 300 200") + "key 13\n");
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  const int first_line = run.find("Line 100 100 300 200");
  ASSERT_GT(first_line, 0);
  std::vector<std::string> randoms;
  for (int i = 0; i < first_line; ++i)
    if (run.trace[i].starts_with("Random ")) randoms.push_back(run.trace[i]);
  // Each attempt takes four Random calls, with x bounded by 799 and y by 599. The vertical and the
  // horizontal tries are dropped before any Line is drawn.
  const std::vector<std::string> expected = {
      "Random 799 -> 100", "Random 599 -> 100", "Random 799 -> 100", "Random 599 -> 200",
      "Random 799 -> 100", "Random 599 -> 100", "Random 799 -> 300", "Random 599 -> 100",
      "Random 799 -> 100", "Random 599 -> 100", "Random 799 -> 300", "Random 599 -> 200",
  };
  EXPECT_EQ(randoms, expected);
  EXPECT_EQ(run.calls("Line").front(), "Line 100 100 300 200");
  ExpectColumn(Blocks(run, "OutTextXY 300 200 \"B\""));
}

TEST(PerpendicularProgram, AnyKeyEndsEveryRandomPicture) {
  int seed = 0;
  for (int key : {27, 97, 13, 32, 48}) {
    ++seed;
    SCOPED_TRACE("key " + std::to_string(key) + ", seed " + std::to_string(seed));
    // Seeds 1 to 5 come through WINGRAPH_SEED, and no random line is scripted.
    const DemoRun run = run_demo("perpendicular", "key " + std::to_string(key) + "\n",
                                 {{"WINGRAPH_SEED", std::to_string(seed)}});
    ASSERT_EQ(run.exit_status, 0) << run.error_text;
    EXPECT_EQ(run.error_text, "");
    // Four calls for one segment and two per point, so with these seeds the first segment is kept.
    EXPECT_EQ(run.calls("Random").size(), 4u + 2 * kPoints);
    const TraceCall first = read_call(run.calls("Line").at(0));
    ASSERT_EQ(first.numbers.size(), 4u);
    const std::int64_t ax = first[0], ay = first[1], bx = first[2], by = first[3];
    EXPECT_NE(ax, bx);
    EXPECT_NE(ay, by);
    const int label_B =
        run.find("OutTextXY " + std::to_string(bx) + " " + std::to_string(by) + " \"B\"");
    ASSERT_GT(label_B, 0);
    ExpectColumn(Blocks(run, run.trace[label_B]));
    EXPECT_EQ(run.calls("ReadKey"), std::vector<std::string>{"ReadKey -> " + std::to_string(key)});
    EXPECT_EQ(run.trace.back(), "CloseGraph");
  }
}

TEST(PerpendicularProgram, PictureOnScreen) {
  const DemoRun run =
      run_demo("perpendicular", RandomLine("100 100 300 200") + "snap shown.png\nkey 32\n");
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  const PngImage image = load_png(run.file("shown.png"));
  ASSERT_EQ(image.width, 800);
  ASSERT_EQ(image.height, 600);
  // (250, 175) lies on AB, since y = 100 + 150 / 2. (254, 162) is midway from (260, 150) to its
  // foot (248, 174). (180, 90) is midway from (200, 50) to its foot (160, 130), a perpendicular
  // that is not drawn.
  EXPECT_EQ(image.at(250, 175), LightGray);  // on AB
  EXPECT_EQ(image.at(254, 162), LightGray);  // on the perpendicular from point 1
  EXPECT_EQ(image.at(180, 90), Black);       // no perpendicular from point 3
  EXPECT_EQ(image.at(700, 550), Black);
}

}  // namespace

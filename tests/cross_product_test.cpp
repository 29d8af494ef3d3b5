// cross_product driven through the headless driver.
#include <gtest/gtest.h>

#include "support/demo_run.h"
#include "support/png_image.h"

namespace {

// The four texts of the last frame: "A", "B", the cross and the scalar product.
std::vector<std::string> last_texts(const DemoRun& run) {
  auto texts = run.calls("OutTextXY");
  if (texts.size() < 4) return {"", "", "", ""};
  return {texts.end() - 4, texts.end()};
}

// P0, P1 and P2 moved onto whole pixels: (559, 300), (559, 180), (679, 150).
const std::string whole_pixels = mouse_frames(
    {{559, 300, 1}, {559, 300, 0}, {559, 180, 1}, {559, 180, 0}, {679, 150, 1}, {679, 150, 0}});

TEST(CrossProduct, StartPicture) {
  // Frame 1 is drawn on the hidden page; the snap at frame 3 shows it.
  DemoRun run = run_demo("cross_product", "wait 4\nsnap start.png\nkey 32\n");
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  EXPECT_TRUE(run.error_text.empty());
  EXPECT_EQ(run.trace.front(), "InitGraph 3 6 \"PRODUS VECTORIAL\"");
  EXPECT_TRUE(run.has("OutTextXY 567 153 \"|A X B| = 14358.030\""));
  // 20 left of and 12 above the foot of the perpendicular from P1 onto B.
  EXPECT_TRUE(run.has("OutTextXY 598 214 \"A * B = 17940.050\""));
  // A is straight up from P0 = (559.3, 299.5): its shaft ends at P0.
  EXPECT_TRUE(run.has("LineTo 559 300"));
  EXPECT_EQ(run.trace.back(), "CloseGraph");

  PngImage picture = load_png(run.file("start.png"));
  ASSERT_EQ(picture.width, 800);
  EXPECT_EQ(picture.at(559, 250), 0xFF8080u);  // the shaft of A
  EXPECT_EQ(picture.at(10, 10), 0x000000u);
  // The cross product's text, some 150 pixels wide, is centred on x = 567
  // with its bottom at y = 153: it reaches left of x = 545 above that line
  // and nothing of it lies below.
  auto red_in = [&](int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = 440; x <= 545; ++x)
        if (picture.at(x, y) == 0xFF8080u) return true;
    return false;
  };
  EXPECT_TRUE(red_in(138, 152));
  EXPECT_FALSE(red_in(155, 170));
}

TEST(CrossProduct, DraggingBAcrossATurnsTheCrossProductNegative) {
  // Press near P2 and drag it to the left of A.
  DemoRun run = run_demo(
      "cross_product",
      mouse_frames({{679, 150, 1}, {600, 120, 1}, {450, 150, 1}, {450, 150, 0}}) + "key 32\n");
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  EXPECT_NE(last_texts(run)[2].find("\"|A X B| = -"), std::string::npos) << last_texts(run)[2];
}

TEST(CrossProduct, RightButtonAndModifiersPickWithoutMoving) {
  for (int buttons : {2, 9, 17}) {
    DemoRun run = run_demo("cross_product",
                           mouse_frames({{679, 150, buttons}, {500, 500, buttons}}) + "key 13\n");
    ASSERT_EQ(run.exit_status, 0) << run.error_text;
    EXPECT_NE(last_texts(run)[2].find("14358.030"), std::string::npos) << buttons;
  }
}

TEST(CrossProduct, DegeneratePositionsKeepTheProgramRunning) {
  struct Case {
    const char* name;
    std::string drag;
  } cases[] = {
      {"P1 on P0", mouse_frames({{559, 180, 1}, {559, 300, 1}})},
      {"P2 on P0", mouse_frames({{679, 150, 1}, {559, 300, 1}})},
      {"three on a line", mouse_frames({{679, 150, 1}, {559, 100, 1}})},
  };
  for (const Case& c : cases) {
    DemoRun run = run_demo("cross_product", whole_pixels + c.drag + "wait 2\nkey 27\n");
    ASSERT_EQ(run.exit_status, 0) << c.name << ": " << run.error_text;
    auto texts = last_texts(run);
    for (const auto& text : texts) {
      EXPECT_EQ(text.find("nan"), std::string::npos) << c.name << ": " << text;
      EXPECT_EQ(text.find("inf"), std::string::npos) << c.name << ": " << text;
    }
    // The rest of the frame is still drawn: the outline and both labels.
    EXPECT_NE(texts[0].find("\"A\""), std::string::npos) << c.name;
    EXPECT_NE(texts[1].find("\"B\""), std::string::npos) << c.name;
    for (const auto& line : run.trace)
      EXPECT_EQ(line.find("-2147483648"), std::string::npos) << c.name << ": " << line;
  }
}

// The calls between the last frame's switch to light blue and its switch to
// light red: the two perpendiculars with their feet and right-angle marks.
std::vector<std::string> last_projections(const DemoRun& run) {
  int from = -1;
  for (int k = run.find("SetColor #ADD8E6"); k >= 0; k = run.find("SetColor #ADD8E6", k + 1))
    from = k;
  const int to = run.find("SetColor #FF8080", from);
  if (from < 0 || to < 0) return {};
  return {run.trace.begin() + from + 1, run.trace.begin() + to};
}

// Positions where a foot or a mark has no defined picture, reached by drags
// onto whole pixels: the perpendiculars are drawn where they exist, without a
// mark, and the scalar product's text stands where a foot at P0 puts it.
TEST(CrossProduct, DegeneratePositionsDrawNoMarkAndPlaceTheScalarProductAtP0) {
  struct Case {
    const char* name;
    std::string script;  // P0, P1 and P2 picked and moved in turn, then a key
    std::vector<std::string> projections;
    std::string scalar_text;
  } cases[] = {
      // Rounding leaves Q - F about 1e-14 off zero here.
      {"three on a line",
       "mouse 592 325 1\nwait 1\nmouse 592 325 0\nwait 1\nmouse 595 223 1\nwait 1\n"
       "mouse 595 223 0\nwait 1\nmouse 599 87 1\nkey 32\n",
       {"MoveTo 599 87", "LineTo 599 87", "LineTo 595 223", "MoveTo 595 223", "LineTo 595 223",
        "LineTo 599 87"},
       "OutTextXY 575 211 \"A * B = 24297.000\""},
      {"P1 on P0",
       whole_pixels + mouse_frames({{559, 180, 1}, {559, 300, 1}}) + "key 32\n",
       {"MoveTo 559 300", "LineTo 559 300", "LineTo 679 150"},
       "OutTextXY 539 288 \"A * B = 0.000\""},
      {"all three on one pixel",
       whole_pixels +
           mouse_frames(
               {{559, 180, 1}, {559, 300, 1}, {559, 300, 0}, {679, 150, 1}, {559, 300, 1}}) +
           "key 32\n",
       {},
       "OutTextXY 539 288 \"A * B = 0.000\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DemoRun run = run_demo("cross_product", c.script);
    ASSERT_EQ(run.exit_status, 0) << run.error_text;
    EXPECT_EQ(last_projections(run), c.projections);
    EXPECT_EQ(last_texts(run)[3], c.scalar_text);
  }
}

TEST(CrossProduct, PerpendicularVectorsShowZeroWithoutSign) {
  // B horizontal from P0, A vertical.
  DemoRun run = run_demo("cross_product",
                         whole_pixels + mouse_frames({{679, 150, 1}, {679, 300, 1}}) + "key 32\n");
  ASSERT_EQ(run.exit_status, 0) << run.error_text;
  EXPECT_NE(last_texts(run)[3].find("\"A * B = 0.000\""), std::string::npos) << last_texts(run)[3];
}

}  // namespace

// A page that keeps its picture while the calls after a clear repeat those
// that drew it shows, whenever it is looked at, exactly the pixels of the
// calls drawn at once: when the picture repeats, when a call differs early
// or late, when there are more or fewer calls, when it is looked at halfway,
// and when the calls do not all fit in its list.
#include "drawn_page.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "raster.h"

namespace {

// One call, a look at the page (kind 'L'), or (kind 'N', last) no look at
// the end of a frame.
struct Call {
  char kind;  // 'l' line, 'c' circle, 't' text, 'p' polygon, 'L' look, 'N' no look
  int a = 0, b = 0, c = 0, d = 0;
  Colour colour = White;
  const char* text = "";
};

const PointType triangle[] = {{100, 500}, {300, 350}, {200, 580}};
const PointType moved_triangle[] = {{100, 500}, {300, 351}, {200, 580}};
const TextStyle style{.font = 3, .size = 2, .horizontal = 1, .vertical = 1};

void draw(DrawnPage& page, const Call& call) {
  switch (call.kind) {
    case 'l':
      return page.line(call.a, call.b, call.c, call.d, call.colour);
    case 'c':
      return page.circle(call.a, call.b, call.c, call.colour);
    case 't':
      return page.text(call.a, call.b, call.text, style, call.colour);
    case 'p':
      return page.polygon(call.a == 0 ? triangle : moved_triangle, 3, Magenta, call.colour);
  }
}

using Frame = std::vector<Call>;  // the calls after one clear

const Frame picture = {
    {'l', 10, 10, 790, 590},
    {'c', 400, 300, 120, 0, LightGreen},
    {'t', 400, 300, 0, 0, White, "|A X B| = 14358.030"},
    {'p', 0, 0, 0, 0, LightBlue},
    {'l', 0, 599, 799, 0, LightRed},
};

Frame changed(Frame frame, std::size_t index, const Call& call) {
  frame[index] = call;
  return frame;
}
Frame first(std::size_t count) { return Frame(picture.begin(), picture.begin() + count); }
Frame looked_at_after(std::size_t count) {
  Frame frame = picture;
  frame.insert(frame.begin() + static_cast<std::ptrdiff_t>(count), Call{'L'});
  return frame;
}
Frame unlooked(Frame frame) {
  frame.push_back({'N'});
  return frame;
}
Frame many_lines(int count, int last_x) {
  Frame frame;
  for (int i = 0; i < count; ++i)
    frame.push_back({'l', i % 800, 0, i == count - 1 ? last_x : 0, 599});
  return frame;
}

// A new page drawn by the calls of a frame.
std::unique_ptr<DrawnPage> drawn_at_once(const Frame& frame) {
  auto page = std::make_unique<DrawnPage>();
  page->reset();
  page->clear();
  for (const Call& call : frame)
    if (call.kind != 'L' && call.kind != 'N') draw(*page, call);
  return page;
}

struct Case {
  const char* name;
  std::vector<Frame> frames;
};

// A case in the test listings by its name, not its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const Case cases[] = {
    {"the same picture again", {picture, picture, picture}},
    {"the first call differs", {picture, changed(picture, 0, {'l', 10, 11, 790, 590})}},
    {"a colour differs", {picture, changed(picture, 1, {'c', 400, 300, 120, 0, Gray})}},
    {"a text differs",
     {picture, changed(picture, 2, {'t', 400, 300, 0, 0, White, "|A X B| = 14358.031"})}},
    {"a point differs", {picture, changed(picture, 3, {'p', 1, 0, 0, 0, LightBlue})}},
    {"the last call differs",
     {picture, changed(picture, 4, {'l', 0, 599, 799, 1, LightRed}), picture}},
    {"more calls", {first(3), picture, picture}},
    {"fewer calls", {picture, first(3), picture}},
    {"no calls", {picture, {}, picture}},
    {"looked at halfway", {picture, looked_at_after(2), picture}},
    {"looked at before any call", {picture, looked_at_after(0)}},
    {"looked at after every call", {picture, looked_at_after(5), picture}},
    {"cleared halfway", {picture, unlooked(first(2)), first(2), picture}},
    {"cleared halfway twice", {picture, unlooked(first(2)), unlooked(first(3)), picture}},
    {"more calls than its list holds",
     {many_lines(1500, 0), many_lines(1500, 0), many_lines(1500, 5)}},
    {"its list filled, then a small picture", {many_lines(1500, 0), picture, picture}},
};

class DrawnPageTest : public testing::TestWithParam<Case> {};

TEST_P(DrawnPageTest, ShowsThePixelsOfItsCallsDrawnAtOnce) {
  auto page = std::make_unique<DrawnPage>();
  page->reset();
  for (std::size_t f = 0; f < GetParam().frames.size(); ++f) {
    page->clear();
    // The frame's calls drawn at once: a page that never kept a picture.
    auto at_once = std::make_unique<DrawnPage>();
    at_once->reset();
    at_once->clear();
    bool look = true;
    for (const Call& call : GetParam().frames[f]) {
      look = call.kind != 'N';
      if (!look) continue;
      if (call.kind == 'L') {
        EXPECT_TRUE(page->page() == at_once->page()) << "frame " << f << ", looked at halfway";
        continue;
      }
      draw(*page, call);
      draw(*at_once, call);
    }
    if (look) {
      EXPECT_TRUE(page->page() == at_once->page()) << "frame " << f;
      EXPECT_EQ(page->page().drawing(), at_once->page().drawing())
          << "frame " << f;
    }
  }
}

// Two pages have the same drawing exactly when the same calls drew them: a
// picture of one then shows the other as it is.
TEST(DrawnPage, PagesDrawnAlikeHaveOneDrawingAndOthersAnother) {
  std::vector<Frame> frames;
  for (const Case& c : cases) frames.insert(frames.end(), c.frames.begin(), c.frames.end());
  std::vector<std::unique_ptr<DrawnPage>> pages;
  for (const Frame& frame : frames) pages.push_back(drawn_at_once(frame));
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_NE(pages[i]->page().drawing(), Page::UnknownDrawing);
    for (std::size_t j = 0; j < i; ++j) {
      const bool same_pixels = pages[i]->page() == pages[j]->page();
      EXPECT_EQ(pages[i]->page().drawing() == pages[j]->page().drawing(), same_pixels)
          << i << " and " << j;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, DrawnPageTest, testing::ValuesIn(cases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace

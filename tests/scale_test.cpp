// The drawing area at other sizes: exact copies and pixel blocks at whole
// scales, 1-pixel lines continuous and of even weight at any scale, and a
// part drawn again giving exactly what the whole picture gives there.
#include "scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "page.h"
#include "raster.h"
#include "text.h"

namespace {

struct Output {
  int width;
  int height;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Output scaled(const Page& page, int width, int height) {
  Scaler scaler;
  scaler.resize(width, height);
  Output out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
  scaler.draw(page, {0, 0, width, height}, out.pixels.data(), width * 4);
  return out;
}

std::unique_ptr<Page> picture() {
  auto page = std::make_unique<Page>();
  draw_line(*page, 10, 20, 790, 580, White);
  draw_circle(*page, 400, 300, 200, LightGreen);
  draw_text(*page, 400, 300, "|A X B| = 14358.030", {.font = 3, .horizontal = 1}, LightRed);
  return page;
}

// Output sizes: the window's size for each scale of the drawing area.
struct Size {
  int width;
  int height;
};
const Size sizes[] = {{480, 360},  {600, 450},   {800, 600},   {933, 700},
                      {1280, 960}, {1600, 1200}, {1920, 1440}, {301, 226}};

TEST(Scaler, WholeScalesMakeBlocksOfEachPixel) {
  const auto page = picture();
  for (int k : {1, 2, 3}) {
    SCOPED_TRACE(k);
    const Output out = scaled(*page, k * Page::Width, k * Page::Height);
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        ASSERT_EQ(out.at(x, y), page->at(x / k, y / k)) << x << ", " << y;
  }
}

// Ink of a white line in one output column (or row), in output pixels.
double ink(const Output& out, int x, int y, bool column) {
  double sum = 0;
  const int n = column ? out.height : out.width;
  for (int i = 0; i < n; ++i) sum += ((column ? out.at(x, i) : out.at(i, y)) & 0xFF) / 255.0;
  return sum;
}

// A 1-pixel line carries the same ink into every output column it crosses
// (rows, for a steep line): one page pixel per page column, each spread over
// the output height of a page row.
TEST(Scaler, LinesStayContinuousAndOfEvenWeight) {
  struct LineCase {
    const char* name;
    int x1, y1, x2, y2;
  };
  const LineCase lines[] = {
      {"horizontal", 0, 250, 799, 250}, {"vertical", 333, 0, 333, 599},
      {"shallow", 0, 100, 799, 345},    {"steep", 100, 0, 371, 599},
      {"diagonal", 0, 0, 599, 599},
  };
  for (const Size& size : sizes) {
    for (const LineCase& line : lines) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " +
                   line.name);
      auto page = std::make_unique<Page>();
      draw_line(*page, line.x1, line.y1, line.x2, line.y2, White);
      const Output out = scaled(*page, size.width, size.height);
      const bool shallow = std::abs(line.x2 - line.x1) >= std::abs(line.y2 - line.y1);
      // Each page pixel of the line spreads over this much of an output column (row).
      const double expected =
          shallow ? double(size.height) / Page::Height : double(size.width) / Page::Width;
      // The columns (rows) wholly within the line's extent, its ends left out.
      const double scale =
          shallow ? double(size.width) / Page::Width : double(size.height) / Page::Height;
      const int from = static_cast<int>(std::ceil((shallow ? line.x1 : line.y1) * scale)) + 1;
      const int to = static_cast<int>(std::floor((shallow ? line.x2 : line.y2) * scale)) - 1;
      for (int i = from; i < to; ++i)
        ASSERT_NEAR(ink(out, i, i, shallow), expected, 0.02) << (shallow ? "column " : "row ") << i;
    }
  }
}

TEST(Scaler, APartDrawnAgainMatchesTheWholeAndCoversWhatChanged) {
  const auto before = picture();
  auto after = picture();
  const Rect changed{390, 290, 45, 20};
  for (int y = changed.y; y < changed.y + changed.height; ++y)
    after->fill(y, changed.x, changed.x + changed.width, Magenta);
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    Scaler scaler;
    scaler.resize(size.width, size.height);
    Output out = scaled(*before, size.width, size.height);
    const Output whole_after = scaled(*after, size.width, size.height);
    const Rect area = scaler.output_area(changed);
    ASSERT_FALSE(area.empty());
    scaler.draw(*after, area, &out.pixels[static_cast<std::size_t>(area.y * size.width + area.x)],
                size.width * 4);
    EXPECT_TRUE(out.pixels == whole_after.pixels);
  }
}

}  // namespace

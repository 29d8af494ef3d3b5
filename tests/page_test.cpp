// A page remembers where it was drawn on: every pixel that differs from
// black lies in a block marked as drawn, a clear to black leaves a blank page,
// and bringing one page up to another copies exactly what differs.
#include "page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "raster.h"
#include "text.h"

namespace {

using Drawing = std::function<void(Page&)>;

// One named drawing. Every test over drawings runs all of them and passes the name to
// SCOPED_TRACE, so a failure says which drawing broke it.
struct DrawingCase {
  const char* name;
  Drawing draw;
};

// Five points in an order whose outline crosses itself: the edge from (400, 50) to (480, 550)
// crosses the one from (100, 200) to (700, 200).
const PointType star[] = {{400, 50}, {480, 550}, {100, 200}, {700, 200}, {320, 550}};

// Drawings chosen to reach the edges of the ink bookkeeping: steep and long lines, a circle whose
// centre and radius are near a billion but whose top touches row 300, text, pixels plotted off the
// page that must leave no ink out of range, black ink, and a row full of separate runs.
const DrawingCase drawings[] = {
    {"nothing", [](Page&) {}},
    {"line", [](Page& p) { draw_line(p, 3, 7, 790, 590, White); }},
    {"steep line", [](Page& p) { draw_line(p, 400, 0, 410, 599, LightRed); }},
    {"circle", [](Page& p) { draw_circle(p, 400, 300, 250, LightGreen); }},
    {"huge circle", [](Page& p) { draw_circle(p, 400, 1000000300, 1000000000, White); }},
    {"polygon", [](Page& p) { fill_polygon(p, star, 5, Magenta); }},
    {"text", [](Page& p) { draw_text(p, 400, 300, "|A X B| = 14358.030", {.font = 3}, White); }},
    {"text over a line",
     [](Page& p) {
       draw_line(p, 0, 300, 799, 300, Red);
       // The text lands on row 300, which the red line has already marked, so ink from two calls
       // has to merge.
       draw_text(p, 400, 305, "Ag", {.font = 3, .size = 40, .vertical = 1}, LightBlue);
     }},
    {"block edges",
     [](Page& p) {
       // Pixels on both sides of the multiples of 32 and 768, and at both page ends, catch an
       // off-by-one at a block or run boundary.
       for (int x : {0, 31, 32, 63, 64, 767, 768, 799}) p.plot(x, 10, White);
       p.fill(20, 31, 33, White);
       p.fill(21, 0, Page::Width, White);
       p.fill(22, 40, 40, White);
     }},
    {"clipped",
     [](Page& p) { p.plot(-1, 0, White), p.plot(800, 0, White), p.plot(0, 600, White); }},
    {"black ink", [](Page& p) { draw_line(p, 0, 0, 799, 599, Black); }},
    {"comb of more strips than a band sends",
     [](Page& p) {
       // The step grows from 24 to 31 with x / 100, which gives 30 slanted lines starting at 4,
       // 28, ..., 794. Each row gets one pixel per line, at least 24 pixels apart, so it holds 30
       // separate runs.
       for (int x = 4; x < Page::Width; x += 24 + x / 100) draw_line(p, x, 0, x + 5, 599, White);
     }},
};

// A fresh page for each drawing. A new page reads black where nothing was drawn, as the copy_out
// test below expects.
std::unique_ptr<Page> drawn(const Drawing& draw) {
  auto page = std::make_unique<Page>();
  draw(*page);
  return page;
}

// Blank needs both halves: no ink in any row and every pixel black. Checking only the pixels would
// miss stale ink.
bool blank(const Page& page) {
  for (int y = 0; y < Page::Height; ++y) {
    if (!page.ink(y).empty()) return false;
    for (int x = 0; x < Page::Width; ++x)
      if (page.at(x, y) != Black) return false;
  }
  return true;
}

TEST(Page, EveryPixelDrawnLiesInABlockMarkedAsDrawn) {
  for (const DrawingCase& c : drawings) {
    SCOPED_TRACE(c.name);
    auto page = drawn(c.draw);
    for (int y = 0; y < Page::Height; ++y) {
      std::vector<bool> marked(Page::Width);
      // Runs must be non-empty and lie inside 0..Width. The converse isn't required: a marked
      // block may hold only black, as "black ink" allows.
      page->ink(y).for_each_run([&](int first, int end) {
        ASSERT_TRUE(0 <= first && first < end && end <= Page::Width) << first << ".." << end;
        std::fill(marked.begin() + first, marked.begin() + end, true);
      });
      for (int x = 0; x < Page::Width; ++x)
        ASSERT_TRUE(page->at(x, y) == Black || marked[x]) << x << ", " << y;
    }
  }
}

using Runs = std::vector<std::pair<int, int>>;

// Collects the (first, end) pairs from for_each_run, end exclusive and in visiting order, so a
// whole row compares at once.
Runs runs_of(const RowInk& ink) {
  Runs runs;
  ink.for_each_run([&](int first, int end) { runs.emplace_back(first, end); });
  return runs;
}

TEST(RowInk, MarksWholeBlocksAndVisitsEachRunOnce) {
  struct MarkCase {
    const char* name;
    std::function<void(RowInk&)> mark;
    Runs expected;
  };
  // The expected runs show ink kept in 8-pixel blocks, mark(first, end) taking a half-open range,
  // touching blocks joined into one run, and runs split at pixel 512. For example, mark(500, 530)
  // touches blocks 496 to 536 and is reported as {496, 512} and {512, 536}.
  const MarkCase cases[] = {
      {"nothing", [](RowInk&) {}, {}},
      {"first pixel", [](RowInk& r) { r.mark(0); }, {{0, 8}}},
      {"last pixel", [](RowInk& r) { r.mark(799); }, {{792, 800}}},
      {"pixels of one block", [](RowInk& r) { r.mark(9), r.mark(15), r.mark(10, 12); }, {{8, 16}}},
      {"adjacent blocks", [](RowInk& r) { r.mark(7, 9); }, {{0, 16}}},
      {"runs apart",
       [](RowInk& r) { r.mark(100), r.mark(300, 340), r.mark(700); },
       {{96, 104}, {296, 344}, {696, 704}}},
      {"across pixel 512", [](RowInk& r) { r.mark(500, 530); }, {{496, 512}, {512, 536}}},
      {"up to pixel 512", [](RowInk& r) { r.mark(0, 512); }, {{0, 512}}},
      {"whole row", [](RowInk& r) { r.mark(0, Page::Width); }, {{0, 512}, {512, 800}}},
      {"cleared", [](RowInk& r) { r.mark(0, Page::Width), r.clear(); }, {}},
  };
  for (const MarkCase& c : cases) {
    RowInk ink;
    c.mark(ink);
    EXPECT_EQ(runs_of(ink), c.expected) << c.name;
    // empty() must agree with whether any run is visited.
    EXPECT_EQ(ink.empty(), c.expected.empty()) << c.name;
  }
  RowInk left, right;
  left.mark(0, 20);
  right.mark(600);
  // The union holds the blocks of both rows: 0..20 widens to the block end 24, and 600 becomes
  // 600..608.
  EXPECT_EQ(runs_of(left | right), (Runs{{0, 24}, {600, 608}}));
}

TEST(Page, ClearingToBlackLeavesABlankPage) {
  for (const DrawingCase& c : drawings) {
    SCOPED_TRACE(c.name);
    auto page = drawn(c.draw);
    page->clear(Black);
    EXPECT_TRUE(blank(*page));
    // Cleared to a colour, every block counts as drawn.
    page->clear(Gray);
    page->clear(Black);
    EXPECT_TRUE(blank(*page));
  }
}

// Calls check(before, after, shown) for every pair of drawings: the page
// drawn before, the page drawn after and a page drawn as before, to bring
// up to date.
void for_each_change(
    const std::function<void(const DrawingCase&, const Page&, const Page&, Page&)>& check) {
  for (const DrawingCase& before : drawings) {
    for (const DrawingCase& after : drawings) {
      SCOPED_TRACE(std::string(before.name) + " -> " + after.name);
      // Each pair draws three separate pages, the shown one passed non-const. The 12 drawings give
      // 144 pairs, each drawing also paired with itself.
      check(before, *drawn(before.draw), *drawn(after.draw), *drawn(before.draw));
    }
  }
}

TEST(PagePicture, ShowingTheNextPageReportsWhereItDiffered) {
  for_each_change([](const DrawingCase&, const Page& old, const Page& target, Page&) {
    // The buffer is indexed below as pixels[y * Width + x], with a stride of Width * 4 bytes.
    std::vector<Colour> pixels(Page::Width * Page::Height);
    PagePicture shown(PixelFormat::Xrgb32, pixels.data(), Page::Width * 4);
    shown.show_all(old);
    Page::Changes changes;
    shown.show(target, changes);
    for (std::size_t r = 0; r < changes.size(); ++r) {
      const Rect& rect = changes[r];
      if (rect.empty()) continue;
      // Changes holds RectsPerBand slots for each band of BandHeight rows. A used slot r must stay
      // inside the rows of band r / RectsPerBand, and unused slots are empty.
      const int band = static_cast<int>(r / Page::RectsPerBand);
      EXPECT_TRUE(rect.y >= band * Page::BandHeight &&
                  rect.y + rect.height <= (band + 1) * Page::BandHeight)
          << r;
    }
    bool any = false;
    for (int y = 0; y < Page::Height; ++y) {
      // After show, the picture's marks equal the target's ink row by row.
      EXPECT_EQ(shown.marks().ink[y], target.ink(y));
      const auto band = changes.begin() + y / Page::BandHeight * Page::RectsPerBand;
      for (int x = 0; x < Page::Width; ++x) {
        ASSERT_EQ(pixels[static_cast<std::size_t>(y * Page::Width + x)], target.at(x, y));
        if (old.at(x, y) == target.at(x, y)) continue;
        any = true;
        // A pixel whose colour changed must be covered by a rect of its own band. Unchanged pixels
        // may be covered too.
        ASSERT_TRUE(std::any_of(band, band + Page::RectsPerBand,
                                [&](const Rect& rect) {
                                  return x >= rect.x && x < rect.x + rect.width && y >= rect.y &&
                                         y < rect.y + rect.height;
                                }))
            << x << ", " << y;
      }
    }
    // Changes are reported exactly when some pixel changed. Ink alone doesn't count: a pair whose
    // pixels all match, such as "nothing" then an all-black drawing, must leave every rect empty.
    EXPECT_EQ(std::any_of(changes.begin(), changes.end(), [](const Rect& r) { return !r.empty(); }),
              any);
  });
}

// A picture in each format that showed the page before shows the page after,
// with its rows further apart than a page row, the bytes between them left
// as they were.
TEST(PagePicture, ShowingTheNextPageBringsThePictureUpToDate) {
  for (const PixelFormat format : {PixelFormat::Rgb24, PixelFormat::Rgba32, PixelFormat::Xrgb32}) {
    // Three spare pixels per row, pre-filled with 0xA5, so a write past a row's end or a wrong
    // stride shows up as changed filler.
    const std::ptrdiff_t stride = (Page::Width + 3) * bytes_per_pixel(format);
    const Rect whole{0, 0, Page::Width, Page::Height};
    for_each_change([&](const DrawingCase&, const Page& old, const Page& target, Page&) {
      std::vector<unsigned char> picture(Page::Height * stride, 0xA5);
      PagePicture shown(format, picture.data(), stride);
      shown.show_all(old);
      Page::Changes changes;
      shown.show(target, changes);
      std::vector<unsigned char> expected(Page::Height * stride, 0xA5);
      // The expected picture is the target written whole into an identical buffer, so the filler
      // bytes must match too.
      target.copy_out(whole, format, expected.data(), stride);
      ASSERT_TRUE(picture == expected) << static_cast<int>(format);
    });
  }
}

TEST(Page, BlendMovesEachChannelByItsShareOfTheDifference) {
  struct BlendCase {
    Colour under, over;
    int coverage;
    Colour expected;
  };
  // Coverage 0 keeps the colour underneath, 255 gives the colour on top, 128 from Black to White
  // gives 0x80 in each channel, and equal colours stay as they are.
  const BlendCase cases[] = {
      {Black, White, 0, Black},
      {Black, White, 255, White},
      {Black, White, 128, 0x808080},
      {0x204060, 0xFF0000, 51, 0x4D344E},
      {White, Black, 1, White},
      {White, Black, 2, 0xFEFEFE},
      {0x102030, 0x102030, 200, 0x102030},
  };
  for (const BlendCase& c : cases) {
    auto page = std::make_unique<Page>();
    page->set(5, 6, c.under);
    page->blend(5, 6, c.over, c.coverage);
    EXPECT_EQ(page->at(5, 6), c.expected)
        << std::hex << c.under << " " << c.over << std::dec << " " << c.coverage;
    // The free function mix must give the same result as Page::blend.
    EXPECT_EQ(mix(c.under, c.over, c.coverage), c.expected);
  }
}

TEST(Page, PixelsAreHandedOutInEachFormat) {
  auto page = std::make_unique<Page>();
  page->set(10, 20, 0x123456);
  page->set(11, 20, 0xABCDEF);
  page->set(10, 21, 0xFF0080);
  const Rect area{10, 20, 2, 2};

  // Rows are 8 bytes apart. Rgb24 fills 6 bytes per row and leaves the last 2 at zero, while
  // Rgba32 fills all 8 with alpha 0xFF.
  std::array<unsigned char, 2 * 8> rgb{};
  page->copy_out(area, PixelFormat::Rgb24, rgb.data(), 8);
  const std::array<unsigned char, 16> rgb_expected = {0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF, 0, 0,
                                                      0xFF, 0x00, 0x80, 0,    0,    0,    0, 0};
  EXPECT_EQ(rgb, rgb_expected);

  std::array<unsigned char, 16> rgba{};
  page->copy_out(area, PixelFormat::Rgba32, rgba.data(), 8);
  const std::array<unsigned char, 16> rgba_expected = {
      0x12, 0x34, 0x56, 0xFF, 0xAB, 0xCD, 0xEF, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0, 0, 0, 0xFF};
  EXPECT_EQ(rgba, rgba_expected);

  std::array<std::uint32_t, 4> xrgb{};
  // The stride is still given in bytes: 8 bytes are two uint32 values per row. Pixel (11, 21) was
  // never set and reads as 0.
  page->copy_out(area, PixelFormat::Xrgb32, xrgb.data(), 8);
  const std::array<std::uint32_t, 4> xrgb_expected = {0x123456, 0xABCDEF, 0xFF0080, 0};
  EXPECT_EQ(xrgb, xrgb_expected);
}

TEST(Rect, BoundingHoldsBothAndIgnoresEmptyOnes) {
  EXPECT_EQ(bounding({}, {3, 4, 5, 6}), (Rect{3, 4, 5, 6}));
  EXPECT_EQ(bounding({3, 4, 5, 6}, {}), (Rect{3, 4, 5, 6}));
  // Bounding {0,0,2,2} and {10,5,1,1} reaches x 0 to 11 and y 0 to 6. An empty rect adds nothing,
  // and two empty ones stay empty.
  EXPECT_EQ(bounding({0, 0, 2, 2}, {10, 5, 1, 1}), (Rect{0, 0, 11, 6}));
  EXPECT_TRUE(bounding({}, {}).empty());
}

}  // namespace

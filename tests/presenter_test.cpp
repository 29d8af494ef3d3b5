// The presenter that every window driver puts its pictures through: in
// each pixel format, at the page's size and scaled, the output after a
// show is the page drawn whole at that size; the rectangles it gives cover
// every output pixel that changed; the bytes between rows are left alone;
// and a page with the drawing already shown costs nothing.
#include "presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "raster.h"
#include "scale.h"
#include "text.h"

namespace {

std::unique_ptr<Page> before() {
  auto page = std::make_unique<Page>();
  const PointType triangle[] = {{120, 500}, {330, 80}, {640, 560}};
  fill_polygon(*page, triangle, 3, LightGreen);
  draw_line(*page, 10, 20, 790, 580, White);
  draw_text(*page, 400, 300, "C (412, 307)", {.font = 0, .size = 3}, LightRed);
  return page;
}

std::unique_ptr<Page> after() {
  auto page = before();
  draw_line(*page, 0, 599, 799, 0, LightBlue);
  for (int y = 290; y < 310; ++y) page->fill(y, 390, 435, Magenta);
  page->set(799, 599, White);
  return page;
}

struct Output {
  int width;
  int height;
  PixelFormat format;
  std::ptrdiff_t stride;
  std::vector<unsigned char> bytes;

  Output(int w, int h, PixelFormat f)
      : width(w),
        height(h),
        format(f),
        stride(static_cast<std::ptrdiff_t>(w + 5) * bytes_per_pixel(f)),
        bytes(static_cast<std::size_t>(stride * h), 0xA5) {}
  unsigned char* at(int x, int y) {
    return bytes.data() + y * stride + x * bytes_per_pixel(format);
  }
};

// The page drawn whole at the output's size and format by the scaler.
Output expected(const Page& page, int width, int height, PixelFormat format) {
  Output out(width, height, format);
  Scaler scaler;
  scaler.resize(width, height);
  scaler.draw(page.pixels(), {0, 0, width, height}, format, out.bytes.data(), out.stride);
  return out;
}

bool inside(const Rect& r, int x, int y) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

TEST(Presenter, ShowsEachPageAsTheScalerDrawsItWholeInEveryFormat) {
  const auto old_page = before();
  const auto new_page = after();
  const struct {
    int width, height;
  } sizes[] = {{800, 600}, {784, 588}, {581, 436}, {1280, 960}, {1600, 1200}};
  for (const PixelFormat format : {PixelFormat::Rgb24, PixelFormat::Rgba32, PixelFormat::Xrgb32}) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " format " +
                   std::to_string(static_cast<int>(format)));
      Output out(size.width, size.height, format);
      Presenter presenter;
      presenter.attach(format, out.bytes.data(), out.stride, size.width, size.height);
      const std::span<const Rect> first = presenter.show(*old_page);
      ASSERT_EQ(first.size(), 1u);
      EXPECT_EQ(first[0], (Rect{0, 0, size.width, size.height}));
      const Output old_out = expected(*old_page, size.width, size.height, format);
      ASSERT_TRUE(out.bytes == old_out.bytes);

      const std::vector<Rect> changed = [&] {
        const std::span<const Rect> shown = presenter.show(*new_page);
        return std::vector<Rect>(shown.begin(), shown.end());
      }();
      Output new_out = expected(*new_page, size.width, size.height, format);
      ASSERT_TRUE(out.bytes == new_out.bytes);
      Output old_copy = old_out;
      int differing = 0;
      for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x) {
          if (std::equal(old_copy.at(x, y), old_copy.at(x, y) + bytes_per_pixel(format),
                         new_out.at(x, y)))
            continue;
          ++differing;
          ASSERT_TRUE(std::any_of(changed.begin(), changed.end(),
                                  [&](const Rect& r) { return inside(r, x, y); }))
              << x << ", " << y;
        }
      EXPECT_GT(differing, 0);
      // Nothing changed: nothing to show.
      EXPECT_TRUE(presenter.show(*new_page).empty());
    }
  }
}

// A page whose drawing is the one shown (the same calls drew it) is not
// even compared: what the output holds stays, whatever it is.
TEST(Presenter, APageWithTheDrawingShownCostsNothing) {
  auto shown_page = before();
  shown_page->set_drawing(42);
  auto same_drawing = before();
  same_drawing->set_drawing(42);
  Output out(800, 600, PixelFormat::Xrgb32);
  Presenter presenter;
  presenter.attach(PixelFormat::Xrgb32, out.bytes.data(), out.stride, 800, 600);
  presenter.show(*after());
  presenter.show(*shown_page);
  *out.at(400, 300) ^= 0xFF;
  const std::vector<unsigned char> marked = out.bytes;
  EXPECT_TRUE(presenter.show(*same_drawing).empty());
  EXPECT_TRUE(out.bytes == marked);
  // Another drawing, or one not known, is compared and brought up to date.
  same_drawing->set_drawing(43);
  EXPECT_FALSE(presenter.show(*same_drawing).empty());
  EXPECT_TRUE(out.bytes == expected(*same_drawing, 800, 600, PixelFormat::Xrgb32).bytes);
  // Attached again (the output lost), everything is drawn.
  *out.at(400, 300) ^= 0xFF;
  presenter.forget();
  EXPECT_EQ(presenter.show(*same_drawing).size(), 1u);
  EXPECT_TRUE(out.bytes == expected(*same_drawing, 800, 600, PixelFormat::Xrgb32).bytes);
}

}  // namespace

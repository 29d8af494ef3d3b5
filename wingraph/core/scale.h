// The drawing area shown at another size by area filtering: each output
// pixel is the mean of the page pixels under it, each weighted by the share
// of the output pixel it covers. At whole scales every page pixel becomes a
// block of output pixels of its own colour; at any other scale a 1-pixel
// line keeps the same amount of ink in every output column (or row) it
// crosses, so it stays continuous and of even weight, and shrunken text
// keeps its strokes as lighter pixels instead of losing them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "page.h"

class Scaler {
 public:
  // Output size in pixels; allocates only when the size changes.
  void resize(int width, int height);
  int width() const { return static_cast<int>(columns_.size()); }
  int height() const { return static_cast<int>(rows_.size()); }

  // The output pixels that show (some of) the page rectangle.
  Rect output_area(const Rect& page_area) const;

  // Draws the output rectangle (inside 0..width x 0..height) of picture, a
  // page's pixels as words 0x00RRGGBB, Page::Width to a row, in a format;
  // out points at its top left pixel, rows stride bytes apart.
  void draw(const Colour* picture, const Rect& area, PixelFormat format, void* out,
            std::ptrdiff_t stride);
  // The same of a page, as words 0x00RRGGBB.
  void draw(const Page& page, const Rect& area, std::uint32_t* out, std::ptrdiff_t stride) {
    draw(page.pixels(), area, PixelFormat::Xrgb32, out, stride);
  }

 private:
  // The page pixels under one output column (or row): count of them from
  // first on, their weights (summing to WeightOne) from weights_[offset] on.
  struct Taps {
    int first = 0;
    int count = 0;
    int offset = 0;
  };
  static std::vector<Taps> taps(int source, int output, std::vector<std::uint16_t>& weights);
  void filter_row(const Colour* row, const Rect& area, std::uint16_t* out) const;
  template <PixelFormat Format>
  void draw_scaled(const Colour* picture, const Rect& area, unsigned char* out,
                   std::ptrdiff_t stride);

  std::vector<Taps> columns_;
  std::vector<Taps> rows_;
  std::vector<std::uint16_t> column_weights_;
  std::vector<std::uint16_t> row_weights_;
  int row_span_ = 1;                  // most page rows under one output row
  std::vector<std::uint16_t> rings_;  // the last row_span_ page rows filtered across
  std::vector<int> ring_rows_;        // which page row each holds
  std::vector<std::uint32_t> sums_;   // one output row's channels, summed down
};

// A display page: the 800x600 drawing area in the page's own pixel format,
// and where it has been drawn on since it was last cleared. Everything that
// writes or reads pixels goes through here, so the format is known in this
// one place.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "wingraph.h"

// A rectangle of page pixels; empty when width or height is 0.
struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  bool operator==(const Rect&) const = default;
};

// The smallest rectangle holding both.
Rect bounding(const Rect& a, const Rect& b);

// under with over mixed in by coverage out of 255: each channel moves by
// (over - under) * coverage / 255, 127/255 added before the division cuts
// off the fraction.
Colour mix(Colour under, Colour over, int coverage);

// How pixels are handed out of a page.
enum class PixelFormat {
  Rgb24,   // bytes R, G, B
  Rgba32,  // bytes R, G, B, 255
  Xrgb32,  // 32-bit words 0x00RRGGBB in the machine's byte order
};

class Page {
 public:
  static constexpr int Width = 800;
  static constexpr int Height = 600;
  // Drawing is remembered per row in blocks of this many pixels: a bit per
  // block, set when the block may differ from black.
  static constexpr int BlockWidth = 32;
  static constexpr int Blocks = Width / BlockWidth;
  static constexpr std::uint32_t AllBlocks = (1u << Blocks) - 1;

  Colour at(int x, int y) const { return pixels_[index(x, y)]; }
  // Sets a pixel when (x, y) lies inside the page; anything else is clipped.
  void plot(std::int64_t x, std::int64_t y, Colour colour) {
    if (x >= 0 && x < Width && y >= 0 && y < Height)
      set(static_cast<int>(x), static_cast<int>(y), colour);
  }
  // For a pixel inside the page.
  void set(int x, int y, Colour colour) {
    pixels_[index(x, y)] = colour;
    ink_[y] |= 1u << (x / BlockWidth);
  }
  // Pixels first..end-1 of row y, all inside the page.
  void fill(int y, int first, int end, Colour colour);
  // Mixes colour into the pixel (inside the page) by coverage out of 255.
  void blend(int x, int y, Colour colour, int coverage);
  // The whole page in one colour. Clearing to black costs in proportion to
  // what was drawn since the last clear.
  void clear(Colour colour);

  // The blocks of row y that may differ from black (bit b: pixels
  // b*BlockWidth to b*BlockWidth+BlockWidth-1).
  std::uint32_t ink(int y) const { return ink_[y]; }

  // Makes this page equal to source, looking only at blocks where either
  // page has ink. Returns the rectangle that changed (empty when none did).
  Rect copy_changes(const Page& source);

  // The pixels of a rectangle inside the page, in a format, row after row
  // with stride bytes from the start of one row to the next.
  void copy_out(const Rect& area, PixelFormat format, void* out, std::ptrdiff_t stride) const;

  bool operator==(const Page& other) const { return pixels_ == other.pixels_; }

 private:
  static int index(int x, int y) { return y * Width + x; }
  // Pixels stored as 0xRRGGBB.
  std::array<Colour, Width * Height> pixels_{};
  std::array<std::uint32_t, Height> ink_{};
};

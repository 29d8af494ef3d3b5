// A display page: the 800x600 drawing area in the page's own pixel format,
// and where it has been drawn on since it was last cleared. Everything that
// writes or reads pixels goes through here, so the format is known in this
// one place.
#pragma once

#include <array>
#include <bit>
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

constexpr int bytes_per_pixel(PixelFormat format) { return format == PixelFormat::Rgb24 ? 3 : 4; }

// count pixels (0xRRGGBB) written from out on in a format.
void copy_pixels(const Colour* pixels, int count, PixelFormat format, void* out);

// Where a row of a page may differ from black, in blocks of BlockWidth
// pixels: a bit per block. Narrow blocks keep a steep line's row, or a
// picture's many thin lines, down to a few pixels each.
class RowInk {
 public:
  static constexpr int BlockWidth = 8;

  bool empty() const { return (words_[0] | words_[1]) == 0; }
  // Marks the block of pixel x (0 <= x < 1024).
  void mark(int x) { words_[x / WordPixels] |= std::uint64_t{1} << (x / BlockWidth % WordBits); }
  // Marks the blocks of pixels first..end-1 (first < end <= 1024).
  void mark(int first, int end);
  void clear() { words_ = {}; }

  // Calls visit(first, end) for each run of marked blocks, as pixel columns
  // first..end-1, left to right. A run across pixel 512 comes in two parts.
  template <typename Visit>
  void for_each_run(Visit visit) const {
    for (int w = 0; w < Words; ++w) {
      std::uint64_t bits = words_[w];
      while (bits != 0) {
        const int first = std::countr_zero(bits);
        const int length = std::countr_one(bits >> first);
        visit((w * WordBits + first) * BlockWidth, (w * WordBits + first + length) * BlockWidth);
        bits &= bits + (bits & (~bits + 1));  // the lowest run of ones cleared
      }
    }
  }

  RowInk operator|(const RowInk& other) const {
    RowInk both;
    for (int w = 0; w < Words; ++w) both.words_[w] = words_[w] | other.words_[w];
    return both;
  }
  bool operator==(const RowInk&) const = default;

 private:
  static constexpr int WordBits = 64;
  static constexpr int WordPixels = WordBits * BlockWidth;
  static constexpr int Words = 2;
  std::array<std::uint64_t, Words> words_{};
};

class Page {
 public:
  static constexpr int Width = 800;
  static constexpr int Height = 600;

  Colour at(int x, int y) const { return pixels_[index(x, y)]; }
  // All of them, row after row: words 0x00RRGGBB.
  const Colour* pixels() const { return pixels_.data(); }
  // Sets a pixel when (x, y) lies inside the page; anything else is clipped.
  void plot(std::int64_t x, std::int64_t y, Colour colour) {
    if (x >= 0 && x < Width && y >= 0 && y < Height)
      set(static_cast<int>(x), static_cast<int>(y), colour);
  }
  // For a pixel inside the page.
  void set(int x, int y, Colour colour) {
    pixels_[index(x, y)] = colour;
    marks_.ink[y].mark(x);
  }
  // Pixels first..end-1 of row y, all inside the page.
  void fill(int y, int first, int end, Colour colour);
  // Mixes colour into the pixel (inside the page) by coverage out of 255.
  void blend(int x, int y, Colour colour, int coverage);
  // The whole page in one colour. Clearing to black costs in proportion to
  // what was drawn since the last clear.
  void clear(Colour colour);

  // Where row y may differ from black.
  const RowInk& ink(int y) const { return marks_.ink[y]; }

  // Where a page changed, band by band: for each band of BandHeight rows,
  // RectsPerBand rectangles (some empty) of its rows that changed, over
  // the columns of the blocks that changed; a line across the page sends
  // its own narrow strips rather than the band's whole width. The
  // rectangles hold whole blocks of RowInk::BlockWidth pixels.
  static constexpr int BandHeight = 20;
  static constexpr std::size_t RectsPerBand = 8;
  using Changes = std::array<Rect, Height / BandHeight * RectsPerBand>;

  // Where a page may differ from black, row by row, and what drew it: two
  // pages with the same drawing (not UnknownDrawing) hold the same pixels.
  struct Marks {
    std::array<RowInk, Height> ink{};
    std::uint64_t drawing = UnknownDrawing;
  };
  static constexpr std::uint64_t UnknownDrawing = 0;

  // Names what drew the page since it was black, for whoever draws it and
  // knows (the calls that drew it, see DrawnPage): set after the writes it
  // names. A clear makes it unknown again.
  void set_drawing(std::uint64_t drawing) { marks_.drawing = drawing; }
  std::uint64_t drawing() const { return marks_.drawing; }

  // The pixels of a rectangle inside the page, in a format, row after row
  // with stride bytes from the start of one row to the next.
  void copy_out(const Rect& area, PixelFormat format, void* out, std::ptrdiff_t stride) const;

  bool operator==(const Page& other) const { return pixels_ == other.pixels_; }

 private:
  friend class PagePicture;
  static int index(int x, int y) { return y * Width + x; }

  // Pixels stored as 0xRRGGBB.
  std::array<Colour, Width * Height> pixels_{};
  Marks marks_;
};

// A picture of a page in memory of its own, in a format: a window's pixels,
// a canvas's. It remembers where the page it shows was drawn and what drew
// it, so that showing the next page compares and writes only the blocks
// where either was drawn on, and nothing at all when both had the same
// drawing (a loop that redraws an unchanged picture). Comparing in the picture itself
// needs no copy of the page last shown: one picture less to keep and to
// bring through the cache at every frame.
class PagePicture {
 public:
  PagePicture() = default;
  // The picture's pixels: Page::Height rows of Page::Width pixels, stride
  // bytes from the start of one row to the next, showing the page marks
  // tell of (unknown pixels: show_all before show).
  PagePicture(PixelFormat format, void* pixels, std::ptrdiff_t stride,
              const Page::Marks& marks = {})
      : format_(format),
        pixels_(static_cast<unsigned char*>(pixels)),
        stride_(stride),
        marks_(marks) {}

  // Writes every pixel of page.
  void show_all(const Page& page);
  // Writes the pixels of page that differ from the picture, and returns in
  // changes the rectangles of each band that changed.
  void show(const Page& page, Page::Changes& changes);

  const Page::Marks& marks() const { return marks_; }

 private:
  PixelFormat format_ = PixelFormat::Xrgb32;
  unsigned char* pixels_ = nullptr;
  std::ptrdiff_t stride_ = 0;
  Page::Marks marks_;
};

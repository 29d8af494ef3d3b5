// A page with the calls that drew it since its last clear. A loop that
// redraws an unchanged picture (clear, the same lines and text, flip) then
// costs no pixels: after a clear the page keeps its picture while the calls
// repeat, one by one, those that drew it, and is cleared and drawn again
// only from the first call that differs, or when it is looked at before
// the calls are done. Its pixels are always those that drawing every call
// at once would have made, and its drawing (Page::drawing) a hash of those
// calls: two pages drawn by the same calls since black have the same, so
// a picture of one shows the other without a look at their pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "page.h"
#include "text.h"

class DrawnPage {
 public:
  // The page as its calls so far have drawn it.
  const Page& page() {
    settle();
    return page_;
  }

  // Black, with no calls; the page as a new window opens it.
  void reset();
  void clear();
  void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, Colour colour);
  void circle(std::int32_t x, std::int32_t y, std::int32_t radius, Colour colour);
  void text(std::int32_t x, std::int32_t y, std::string_view text, const TextStyle& style,
            Colour colour);
  // Filled with fill, outlined with colour.
  void polygon(const PointType* points, int count, Colour fill, Colour colour);

 private:
  enum class Kind : std::uint8_t { Line, Circle, Text, Polygon };
  // One call; a text's characters or a polygon's points are the bytes
  // first..first+size-1 of data_, first a multiple of the points' alignment.
  struct Call {
    Kind kind = Kind::Line;
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    Colour colour = 0;
    Colour fill = 0;
    TextStyle style;
    std::uint32_t first = 0;
    std::uint32_t size = 0;
    bool operator==(const Call&) const = default;
  };

  static Call call_of(Kind kind, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                      Colour colour);
  // The drawing of a page after one more call, from the drawing before it.
  static std::uint64_t extended(std::uint64_t drawing, const Call& call, const void* bytes);
  void add(Call call, const void* bytes);
  void draw(const Call& call, const void* bytes);
  // Ends a repeat: the page cleared and drawn again up to the calls that
  // were repeated, when they are fewer than those it shows.
  void settle();

  static constexpr std::size_t MostCalls = 1024;
  static constexpr std::size_t MostBytes = 16384;

  Page page_;
  std::array<Call, MostCalls> calls_;
  alignas(PointType) std::array<unsigned char, MostBytes> data_{};
  std::size_t count_ = 0;     // the calls that drew the page's pixels
  std::size_t bytes_ = 0;     // of data_ they use
  bool complete_ = true;      // false when the calls did not all fit
  bool repeating_ = false;    // cleared, the pixels kept while the calls repeat
  std::size_t repeated_ = 0;  // calls repeated since the clear
  // The drawing after the first i calls of the list, and after every call
  // drawn (the same while the calls all fit).
  std::array<std::uint64_t, MostCalls + 1> drawings_{};
  std::uint64_t drawing_ = 0;
};

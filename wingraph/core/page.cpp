#include "page.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

std::uint32_t mix_channel(Colour under, Colour over, int shift, int coverage) {
  const int u = (under >> shift) & 0xFF;
  const int o = (over >> shift) & 0xFF;
  return static_cast<std::uint32_t>(u + ((o - u) * coverage + 127) / 255) << shift;
}

// Calls visit(first, end) for each run of set bits of a row's ink, as
// pixel columns.
template <typename Visit>
void for_each_run(std::uint32_t blocks, Visit visit) {
  while (blocks != 0) {
    const int first = std::countr_zero(blocks);
    const int length = std::countr_one(blocks >> first);
    visit(first * Page::BlockWidth, (first + length) * Page::BlockWidth);
    blocks &= ~(((1u << length) - 1) << first);  // length <= Blocks < 32
  }
}

}  // namespace

Colour mix(Colour under, Colour over, int coverage) {
  return mix_channel(under, over, 16, coverage) | mix_channel(under, over, 8, coverage) |
         mix_channel(under, over, 0, coverage);
}

Rect bounding(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

void Page::fill(int y, int first, int end, Colour colour) {
  if (first >= end) return;
  std::fill(pixels_.begin() + index(first, y), pixels_.begin() + index(end, y), colour);
  const int first_block = first / BlockWidth;
  const int last_block = (end - 1) / BlockWidth;
  ink_[y] |= ((2u << last_block) - 1) & ~((1u << first_block) - 1);
}

void Page::blend(int x, int y, Colour colour, int coverage) {
  set(x, y, mix(at(x, y), colour, coverage));
}

void Page::clear(Colour colour) {
  if (colour != Black) {
    pixels_.fill(colour);
    ink_.fill(AllBlocks);
    return;
  }
  for (int y = 0; y < Height; ++y) {
    for_each_run(ink_[y], [&](int first, int end) {
      std::fill(pixels_.begin() + index(first, y), pixels_.begin() + index(end, y), Black);
    });
    ink_[y] = 0;
  }
}

Rect Page::copy_changes(const Page& source) {
  Rect changed;
  for (int y = 0; y < Height; ++y) {
    for_each_run(ink_[y] | source.ink_[y], [&](int first, int end) {
      Colour* mine = &pixels_[index(first, y)];
      const Colour* theirs = &source.pixels_[index(first, y)];
      const std::size_t bytes = static_cast<std::size_t>(end - first) * sizeof(Colour);
      if (std::memcmp(mine, theirs, bytes) == 0) return;
      std::memcpy(mine, theirs, bytes);
      changed = bounding(changed, {first, y, end - first, 1});
    });
    ink_[y] = source.ink_[y];
  }
  return changed;
}

void Page::copy_out(const Rect& area, PixelFormat format, void* out, std::ptrdiff_t stride) const {
  auto* row_out = static_cast<unsigned char*>(out);
  for (int y = area.y; y < area.y + area.height; ++y, row_out += stride) {
    const Colour* row = &pixels_[index(area.x, y)];
    switch (format) {
      case PixelFormat::Xrgb32:
        std::memcpy(row_out, row, static_cast<std::size_t>(area.width) * sizeof(Colour));
        break;
      case PixelFormat::Rgb24:
      case PixelFormat::Rgba32: {
        const int size = format == PixelFormat::Rgb24 ? 3 : 4;
        unsigned char* p = row_out;
        for (int x = 0; x < area.width; ++x, p += size) {
          p[0] = static_cast<unsigned char>(row[x] >> 16);
          p[1] = static_cast<unsigned char>(row[x] >> 8);
          p[2] = static_cast<unsigned char>(row[x]);
          if (size == 4) p[3] = 0xFF;
        }
        break;
      }
    }
  }
}

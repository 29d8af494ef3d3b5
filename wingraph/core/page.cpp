#include "page.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t mix_channel(Colour under, Colour over, int shift, int coverage) {
  const int u = (under >> shift) & 0xFF;
  const int o = (over >> shift) & 0xFF;
  return static_cast<std::uint32_t>(u + ((o - u) * coverage + 127) / 255) << shift;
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

void RowInk::mark(int first, int end) {
  const int first_block = first / BlockWidth;
  const int last_block = (end - 1) / BlockWidth;
  for (int w = first_block / WordBits; w <= last_block / WordBits; ++w) {
    const int low = std::max(first_block - w * WordBits, 0);
    const int high = std::min(last_block - w * WordBits, WordBits - 1);
    words_[w] |= (~std::uint64_t{0} >> (WordBits - 1 - high)) & (~std::uint64_t{0} << low);
  }
}

void Page::fill(int y, int first, int end, Colour colour) {
  if (first >= end) return;
  std::fill(pixels_.begin() + index(first, y), pixels_.begin() + index(end, y), colour);
  ink_[y].mark(first, end);
  sign(std::uint64_t{static_cast<std::uint32_t>(index(first, y))} << 24 ^
       std::uint64_t{static_cast<std::uint32_t>(end)} << 44 ^ colour);
}

void Page::blend(int x, int y, Colour colour, int coverage) {
  set(x, y, mix(at(x, y), colour, coverage));
}

void Page::clear(Colour colour) {
  if (colour != Black) {
    pixels_.fill(colour);
    for (RowInk& row : ink_) row.mark(0, Width);
    signature_ = order_ = 0;
    sign(std::uint64_t{1} << 63 | colour);
    return;
  }
  for (int y = 0; y < Height; ++y) {
    // Block by block: a store of known size is a few instructions where a
    // call to memset for a run of a few blocks costs more than the run.
    ink_[y].for_each_run([&](int first, int end) {
      for (Colour* block = &pixels_[index(first, y)]; first < end; first += RowInk::BlockWidth) {
        std::fill_n(block, RowInk::BlockWidth, Black);
        block += RowInk::BlockWidth;
      }
    });
    ink_[y].clear();
  }
  signature_ = order_ = 0;
}

Rect Page::copy_changes(const Page& source) {
  Changes changes;
  copy_changes(source, changes);
  Rect changed;
  for (const Rect& band : changes) changed = bounding(changed, band);
  return changed;
}

namespace {

// The runs of changed blocks of one band as rectangles of its changed rows,
// at most Page::RectsPerBand of them: beyond that, the runs with the
// narrowest gap between them are joined.
void band_rects(const RowInk& columns, int top, int bottom, Rect* out) {
  std::array<Rect, Page::Width / RowInk::BlockWidth> runs;
  std::size_t count = 0;
  columns.for_each_run([&](int first, int end) {
    if (count > 0 && runs[count - 1].x + runs[count - 1].width == first) {
      runs[count - 1].width = end - runs[count - 1].x;
      return;
    }
    runs[count++] = {first, top, end - first, bottom - top};
  });
  while (count > Page::RectsPerBand) {
    std::size_t joined = 0;
    for (std::size_t i = 1; i + 1 < count; ++i)
      if (runs[i + 1].x - runs[i].x - runs[i].width <
          runs[joined + 1].x - runs[joined].x - runs[joined].width)
        joined = i;
    runs[joined] = bounding(runs[joined], runs[joined + 1]);
    std::copy(runs.begin() + static_cast<std::ptrdiff_t>(joined) + 2,
              runs.begin() + static_cast<std::ptrdiff_t>(count),
              runs.begin() + static_cast<std::ptrdiff_t>(joined) + 1);
    --count;
  }
  std::copy_n(runs.begin(), count, out);
}

}  // namespace

void Page::copy_changes(const Page& source, Changes& changes) {
  changes.fill({});
  if (signature_ == source.signature_) return;
  constexpr std::size_t BlockBytes = RowInk::BlockWidth * sizeof(Colour);
  for (int band = 0; band < Height / BandHeight; ++band) {
    RowInk columns;  // the blocks that changed in some row of the band
    int top = -1, bottom = -1;
    for (int y = band * BandHeight; y < (band + 1) * BandHeight; ++y) {
      RowInk changed;
      // Block by block, compares and copies of a known size are a few
      // instructions each, where calls for each run would cost more.
      (ink_[y] | source.ink_[y]).for_each_run([&](int first, int end) {
        for (int x = first; x < end; x += RowInk::BlockWidth) {
          Colour* mine = &pixels_[index(x, y)];
          const Colour* theirs = &source.pixels_[index(x, y)];
          if (std::memcmp(mine, theirs, BlockBytes) == 0) continue;
          std::memcpy(mine, theirs, BlockBytes);
          changed.mark(x);
        }
      });
      ink_[y] = source.ink_[y];
      if (changed.empty()) continue;
      columns = columns | changed;
      if (top < 0) top = y;
      bottom = y + 1;
    }
    if (top >= 0)
      band_rects(columns, top, bottom, &changes[static_cast<std::size_t>(band) * RectsPerBand]);
  }
  signature_ = source.signature_;
  order_ = source.order_;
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

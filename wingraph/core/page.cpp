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

// The pixels row[0] to row[count - 1] written from row_out on in a format.
void copy_row(const Colour* row, int count, PixelFormat format, unsigned char* row_out) {
  switch (format) {
    case PixelFormat::Xrgb32:
      std::memcpy(row_out, row, static_cast<std::size_t>(count) * sizeof(Colour));
      break;
    case PixelFormat::Rgb24: {
      unsigned char* p = row_out;
      for (int x = 0; x < count; ++x, p += 3) {
        p[0] = static_cast<unsigned char>(row[x] >> 16);
        p[1] = static_cast<unsigned char>(row[x] >> 8);
        p[2] = static_cast<unsigned char>(row[x]);
      }
      break;
    }
    case PixelFormat::Rgba32: {
      // Bytes R, G, B, 255 in memory order: words of two pixels where the
      // machine's byte order allows, each with its own red and blue
      // swapped, one store for the two (a web page's canvas takes these
      // at every frame).
      int x = 0;
      if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t Low = 0x000000FF000000FFu;
        constexpr std::uint64_t Green = 0x0000FF000000FF00u;
        constexpr std::uint64_t Opaque = 0xFF000000FF000000u;
        for (; x + 2 <= count; x += 2) {
          std::uint64_t two;
          std::memcpy(&two, row + x, sizeof two);
          two = (two & Green) | (two >> 16 & Low) | (two & Low) << 16 | Opaque;
          std::memcpy(row_out + 4 * x, &two, sizeof two);
        }
      }
      for (unsigned char* p = row_out + 4 * x; x < count; ++x, p += 4) {
        p[0] = static_cast<unsigned char>(row[x] >> 16);
        p[1] = static_cast<unsigned char>(row[x] >> 8);
        p[2] = static_cast<unsigned char>(row[x]);
        p[3] = 0xFF;
      }
      break;
    }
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
  copy_changes(source, changes, PixelFormat::Xrgb32, nullptr, 0);
}

void Page::copy_changes(const Page& source, Changes& changes, PixelFormat format, void* out,
                        std::ptrdiff_t stride) {
  changes.fill({});
  if (signature_ == source.signature_) return;
  constexpr int Block = RowInk::BlockWidth;
  for (int band = 0; band < Height / BandHeight; ++band) {
    RowInk columns;  // the blocks that changed in some row of the band
    int top = -1, bottom = -1;
    for (int y = band * BandHeight; y < (band + 1) * BandHeight; ++y) {
      Colour* mine = &pixels_[index(0, y)];
      const Colour* theirs = &source.pixels_[index(0, y)];
      // Each block compared in place as words of 64 bits: a few loads,
      // where a call to memcmp (WebAssembly has no other) costs more than
      // the block.
      const auto same = [&](int x) {
        constexpr int Words = Block * sizeof(Colour) / sizeof(std::uint64_t);
        std::uint64_t a[Words], b[Words];
        std::memcpy(a, mine + x, sizeof a);
        std::memcpy(b, theirs + x, sizeof b);
        std::uint64_t differ = 0;
        for (int w = 0; w < Words; ++w) differ |= a[w] ^ b[w];
        return differ == 0;
      };
      // A run of changed blocks copied, and written into out, in one go.
      const auto take = [&](int first, int end) {
        std::memcpy(mine + first, theirs + first,
                    static_cast<std::size_t>(end - first) * sizeof(Colour));
        columns.mark(first, end);
        if (out != nullptr)
          copy_row(mine + first, end - first, format,
                   static_cast<unsigned char*>(out) + y * stride + first * bytes_per_pixel(format));
      };
      bool changed = false;
      (ink_[y] | source.ink_[y]).for_each_run([&](int first, int end) {
        int run = -1;  // the first changed block of the run being taken
        for (int x = first; x < end; x += Block) {
          if (!same(x)) {
            if (run < 0) run = x;
          } else if (run >= 0) {
            take(run, x);
            run = -1;
            changed = true;
          }
        }
        if (run >= 0) {
          take(run, end);
          changed = true;
        }
      });
      ink_[y] = source.ink_[y];
      if (!changed) continue;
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
  for (int y = area.y; y < area.y + area.height; ++y, row_out += stride)
    copy_row(&pixels_[index(area.x, y)], area.width, format, row_out);
}

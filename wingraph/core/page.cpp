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

}  // namespace

void copy_pixels(const Colour* row, int count, PixelFormat format, void* out) {
  auto* row_out = static_cast<unsigned char*>(out);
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
  marks_.ink[y].mark(first, end);
}

void Page::blend(int x, int y, Colour colour, int coverage) {
  set(x, y, mix(at(x, y), colour, coverage));
}

void Page::clear(Colour colour) {
  marks_.drawing = UnknownDrawing;
  if (colour != Black) {
    pixels_.fill(colour);
    for (RowInk& row : marks_.ink) row.mark(0, Width);
    return;
  }
  for (int y = 0; y < Height; ++y) {
    // Block by block: a store of known size is a few instructions where a
    // call to memset for a run of a few blocks costs more than the run.
    marks_.ink[y].for_each_run([&](int first, int end) {
      for (Colour* block = &pixels_[index(first, y)]; first < end; first += RowInk::BlockWidth) {
        std::fill_n(block, RowInk::BlockWidth, Black);
        block += RowInk::BlockWidth;
      }
    });
    marks_.ink[y].clear();
  }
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

// One block of a page row in a format, compared with the picture's and
// written over it where the two differ. As words of 64 bits: a few loads,
// where a call to memcmp (WebAssembly has no other) costs more than the
// block.
template <PixelFormat Format>
bool take_block(const Colour* source, unsigned char* picture) {
  constexpr std::size_t Bytes = RowInk::BlockWidth * bytes_per_pixel(Format);
  constexpr std::size_t Words = Bytes / sizeof(std::uint64_t);
  static_assert(Words * sizeof(std::uint64_t) == Bytes);
  unsigned char block[Bytes];
  copy_pixels(source, RowInk::BlockWidth, Format, block);
  std::uint64_t a[Words], b[Words];
  std::memcpy(a, block, Bytes);
  std::memcpy(b, picture, Bytes);
  std::uint64_t differ = 0;
  for (std::size_t w = 0; w < Words; ++w) differ |= a[w] ^ b[w];
  if (differ == 0) return false;
  std::memcpy(picture, block, Bytes);
  return true;
}

// The blocks of each row where either the page or the picture was drawn on,
// brought up to date, and the rectangles of each band that changed.
template <PixelFormat Format>
void show_changes(const Colour* page, const Page::Marks& page_marks, unsigned char* picture,
                  std::ptrdiff_t stride, Page::Marks& marks, Page::Changes& changes) {
  constexpr int Block = RowInk::BlockWidth;
  for (int band = 0; band < Page::Height / Page::BandHeight; ++band) {
    RowInk columns;  // the blocks that changed in some row of the band
    int top = -1, bottom = -1;
    for (int y = band * Page::BandHeight; y < (band + 1) * Page::BandHeight; ++y) {
      const Colour* row = page + y * Page::Width;
      unsigned char* row_out = picture + y * stride;
      bool changed = false;
      (marks.ink[y] | page_marks.ink[y]).for_each_run([&](int first, int end) {
        for (int x = first; x < end; x += Block) {
          if (!take_block<Format>(row + x, row_out + x * bytes_per_pixel(Format))) continue;
          columns.mark(x);
          changed = true;
        }
      });
      marks.ink[y] = page_marks.ink[y];
      if (!changed) continue;
      if (top < 0) top = y;
      bottom = y + 1;
    }
    if (top >= 0)
      band_rects(columns, top, bottom,
                 &changes[static_cast<std::size_t>(band) * Page::RectsPerBand]);
  }
  marks.drawing = page_marks.drawing;
}

}  // namespace

void PagePicture::show_all(const Page& page) {
  page.copy_out({0, 0, Page::Width, Page::Height}, format_, pixels_, stride_);
  marks_ = page.marks_;
}

void PagePicture::show(const Page& page, Page::Changes& changes) {
  changes.fill({});
  if (marks_.drawing != Page::UnknownDrawing && marks_.drawing == page.marks_.drawing) return;
  const Colour* pixels = page.pixels_.data();
  switch (format_) {
    case PixelFormat::Rgb24:
      return show_changes<PixelFormat::Rgb24>(pixels, page.marks_, pixels_, stride_, marks_,
                                              changes);
    case PixelFormat::Rgba32:
      return show_changes<PixelFormat::Rgba32>(pixels, page.marks_, pixels_, stride_, marks_,
                                               changes);
    case PixelFormat::Xrgb32:
      return show_changes<PixelFormat::Xrgb32>(pixels, page.marks_, pixels_, stride_, marks_,
                                               changes);
  }
}

void Page::copy_out(const Rect& area, PixelFormat format, void* out, std::ptrdiff_t stride) const {
  auto* row_out = static_cast<unsigned char*>(out);
  for (int y = area.y; y < area.y + area.height; ++y, row_out += stride)
    copy_pixels(&pixels_[index(area.x, y)], area.width, format, row_out);
}

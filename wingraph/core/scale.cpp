#include "scale.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int WeightBits = 12;
constexpr int WeightOne = 1 << WeightBits;
// Filtered across, a channel is kept with 8 bits of fraction; filtered down
// as well, it carries both weights' bits less those 4.
constexpr int AcrossShift = WeightBits - 8;
constexpr int DownShift = 2 * WeightBits - AcrossShift;
// Room for a channel's weighted sum across, at most 255 * WeightOne.
constexpr int LaneBits = 21;
static_assert(255 * WeightOne < 1 << LaneBits);

// One output pixel of channels r, g and b in a format.
template <PixelFormat Format>
void put_pixel(unsigned char* pixel, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  if constexpr (Format == PixelFormat::Xrgb32) {
    const Colour colour = r << 16 | g << 8 | b;
    std::memcpy(pixel, &colour, sizeof colour);
  } else if constexpr (Format == PixelFormat::Rgba32 &&
                       std::endian::native == std::endian::little) {
    const std::uint32_t bytes = 0xFF000000u | b << 16 | g << 8 | r;  // R, G, B, 255 in memory
    std::memcpy(pixel, &bytes, sizeof bytes);
  } else {
    pixel[0] = static_cast<unsigned char>(r);
    pixel[1] = static_cast<unsigned char>(g);
    pixel[2] = static_cast<unsigned char>(b);
    if constexpr (Format == PixelFormat::Rgba32) pixel[3] = 0xFF;
  }
}

}  // namespace

// Output pixel i covers source coordinates [i * source, (i + 1) * source) in
// units of 1/output; source pixel j covers [j * output, (j + 1) * output).
// Each weight is the overlap's share, rounded down, the rest given to the
// largest so that they sum to WeightOne exactly.
std::vector<Scaler::Taps> Scaler::taps(int source, int output,
                                       std::vector<std::uint16_t>& weights) {
  std::vector<Taps> all(static_cast<std::size_t>(output));
  weights.clear();
  for (int i = 0; i < output; ++i) {
    const long long begin = static_cast<long long>(i) * source;
    const long long end = begin + source;
    Taps& t = all[static_cast<std::size_t>(i)];
    t.first = static_cast<int>(begin / output);
    t.offset = static_cast<int>(weights.size());
    int total = 0;
    std::size_t largest = weights.size();
    for (long long j = t.first; j * output < end; ++j) {
      const long long overlap = std::min(end, (j + 1) * output) - std::max(begin, j * output);
      const auto w = static_cast<std::uint16_t>(overlap * WeightOne / source);
      if (weights.size() == largest || w > weights[largest]) largest = weights.size();
      weights.push_back(w);
      total += w;
      ++t.count;
    }
    weights[largest] = static_cast<std::uint16_t>(weights[largest] + WeightOne - total);
  }
  return all;
}

void Scaler::resize(int width, int height) {
  if (width == this->width() && height == this->height()) return;
  columns_ = taps(Page::Width, std::max(width, 0), column_weights_);
  rows_ = taps(Page::Height, std::max(height, 0), row_weights_);
  row_span_ = 1;
  for (const Taps& t : rows_) row_span_ = std::max(row_span_, t.count);
  rings_.assign(static_cast<std::size_t>(row_span_) * 3 * columns_.size(), 0);
  ring_rows_.assign(static_cast<std::size_t>(row_span_), -1);
  sums_.assign(3 * columns_.size(), 0);
}

Rect Scaler::output_area(const Rect& page_area) const {
  if (page_area.empty() || columns_.empty() || rows_.empty()) return {};
  // At the page's own size each output pixel is the page pixel under it:
  // no search through the taps (a present maps a hundred rectangles a frame).
  if (width() == Page::Width && height() == Page::Height) return page_area;
  // Output pixel i reaches page pixels [i * source / output, ...]; the ones
  // that reach into [first, end) are those from the first whose span ends
  // after first to the last that starts before end.
  auto reach = [](const std::vector<Taps>& all, int first, int end) {
    auto lo = std::partition_point(all.begin(), all.end(),
                                   [&](const Taps& t) { return t.first + t.count <= first; });
    auto hi = std::partition_point(lo, all.end(), [&](const Taps& t) { return t.first < end; });
    return std::pair{static_cast<int>(lo - all.begin()), static_cast<int>(hi - all.begin())};
  };
  const auto [left, right] = reach(columns_, page_area.x, page_area.x + page_area.width);
  const auto [top, bottom] = reach(rows_, page_area.y, page_area.y + page_area.height);
  return {left, top, right - left, bottom - top};
}

// A page row filtered across for the output columns of area: three
// channels per column.
void Scaler::filter_row(const Colour* row, const Rect& area, std::uint16_t* out) const {
  // The three channels in lanes of one word, each weighted sum below 2^20:
  // one multiplication a tap.
  auto lanes = [](std::uint64_t p) {
    return (p & 0xFF0000) << (2 * LaneBits - 16) | (p & 0xFF00) << (LaneBits - 8) | (p & 0xFF);
  };
  for (int i = 0; i < area.width; ++i, out += 3) {
    const Taps& t = columns_[static_cast<std::size_t>(area.x + i)];
    const Colour* pixels = row + t.first;
    const std::uint16_t* w = &column_weights_[static_cast<std::size_t>(t.offset)];
    std::uint64_t sum;
    if (t.count <= 2) {
      // One or two page pixels under the column (every column of a picture
      // shown larger): no loop.
      const bool two = t.count == 2;
      sum = w[0] * lanes(pixels[0]) + (two ? w[1] : 0u) * lanes(pixels[two ? 1 : 0]);
    } else {
      sum = 0;
      for (int k = 0; k < t.count; ++k) sum += w[k] * lanes(pixels[k]);
    }
    constexpr std::uint64_t Lane = (std::uint64_t{1} << LaneBits) - 1;
    out[0] = static_cast<std::uint16_t>((sum >> 2 * LaneBits) >> AcrossShift);
    out[1] = static_cast<std::uint16_t>((sum >> LaneBits & Lane) >> AcrossShift);
    out[2] = static_cast<std::uint16_t>((sum & Lane) >> AcrossShift);
  }
}

void Scaler::draw(const Colour* picture, const Rect& area, PixelFormat format, void* out,
                  std::ptrdiff_t stride) {
  if (area.empty()) return;
  auto* out_row = static_cast<unsigned char*>(out);
  if (width() == Page::Width && height() == Page::Height) {
    for (int y = area.y; y < area.y + area.height; ++y, out_row += stride)
      copy_pixels(picture + y * Page::Width + area.x, area.width, format, out_row);
    return;
  }
  switch (format) {
    case PixelFormat::Rgb24:
      return draw_scaled<PixelFormat::Rgb24>(picture, area, out_row, stride);
    case PixelFormat::Rgba32:
      return draw_scaled<PixelFormat::Rgba32>(picture, area, out_row, stride);
    case PixelFormat::Xrgb32:
      return draw_scaled<PixelFormat::Xrgb32>(picture, area, out_row, stride);
  }
}

template <PixelFormat Format>
void Scaler::draw_scaled(const Colour* picture, const Rect& area, unsigned char* out_row,
                         std::ptrdiff_t stride) {
  std::fill(ring_rows_.begin(), ring_rows_.end(), -1);
  const std::size_t ring_size = 3 * static_cast<std::size_t>(area.width);
  auto filtered = [&](int y) {
    const auto slot = static_cast<std::size_t>(y % row_span_);
    std::uint16_t* row = &rings_[slot * ring_size];
    if (ring_rows_[slot] != y) {
      filter_row(picture + y * Page::Width, area, row);
      ring_rows_[slot] = y;
    }
    return row;
  };
  // Down the rows: one or two page rows under an output row (every row of
  // a picture shown larger) weighted and summed as each pixel is written;
  // more, a whole row at a time, each filtered row's channels weighted and
  // summed into one row of sums, loops the compiler turns into vector
  // instructions.
  constexpr std::uint32_t Half = 1u << (DownShift - 1);
  std::uint32_t* sums = sums_.data();
  const std::size_t channels = ring_size;
  for (int j = 0; j < area.height; ++j, out_row += stride) {
    const Taps& t = rows_[static_cast<std::size_t>(area.y + j)];
    const std::uint16_t* w = &row_weights_[static_cast<std::size_t>(t.offset)];
    unsigned char* pixel = out_row;
    if (t.count <= 2) {
      const std::uint16_t* a = filtered(t.first);
      const std::uint16_t* b = t.count == 2 ? filtered(t.first + 1) : a;
      const std::uint32_t wa = w[0], wb = t.count == 2 ? w[1] : 0;
      for (int i = 0; i < area.width; ++i, pixel += bytes_per_pixel(Format), a += 3, b += 3)
        put_pixel<Format>(pixel, (Half + wa * a[0] + wb * b[0]) >> DownShift,
                          (Half + wa * a[1] + wb * b[1]) >> DownShift,
                          (Half + wa * a[2] + wb * b[2]) >> DownShift);
      continue;
    }
    std::fill_n(sums, channels, Half);
    for (int k = 0; k < t.count; ++k) {
      const std::uint16_t* source = filtered(t.first + k);
      const std::uint32_t weight = w[k];
      for (std::size_t c = 0; c < channels; ++c) sums[c] += weight * source[c];
    }
    for (int i = 0; i < area.width; ++i, pixel += bytes_per_pixel(Format)) {
      const std::uint32_t* sum = sums + 3 * i;
      put_pixel<Format>(pixel, sum[0] >> DownShift, sum[1] >> DownShift, sum[2] >> DownShift);
    }
  }
}

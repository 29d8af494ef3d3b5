/*
 * Builds a palette of at most size entries. Counted colours found in exact take their own entries
 * first. The rest are grouped by a median cut over index ranges of one vector, which is reordered
 * as boxes split, and each box becomes its pixel-weighted mean. Each round splits the box of
 * largest squared error along its widest channel, until the room is filled or no box can split.
 */
#include "clip_palette.h"

#include <algorithm>
#include <array>

namespace {

// Channel 0 is bits 16..23, 1 is bits 8..15 and 2 is bits 0..7; for 0x123456, channel 1 gives
// 0x34.
int channel(Colour colour, int c) { return static_cast<int>(colour >> (16 - 8 * c) & 0xFF); }

// A group of colours of the median cut: colours[first..end).
struct Box {
  std::size_t first = 0;
  std::size_t end = 0;
  int widest = 0;    // the channel of largest variance
  double error = 0;  // squared distance of its pixels from their mean
  std::uint64_t pixels = 0;

  // Split first where showing the group by one colour errs most.
  double priority() const { return end - first < 2 ? 0 : error; }
};

Box measure(std::span<const ColourCount> colours, std::size_t first, std::size_t end) {
  Box box{first, end};
  std::array<double, 3> sum{}, squares{};
  for (std::size_t i = first; i < end; ++i) {
    box.pixels += colours[i].count;
    for (int c = 0; c < 3; ++c) {
      const double value = channel(colours[i].colour, c);
      sum[c] += value * colours[i].count;
      squares[c] += value * value * colours[i].count;
    }
  }
  // Starting below zero makes channel 0 the widest when every spread is zero.
  double widest = -1;
  for (int c = 0; c < 3; ++c) {
    // squares minus sum squared over pixels is the pixel count times the channel's variance:
    // values 0 and 10, one pixel each, give 100 - 100/2 = 50.
    const double spread = squares[c] - sum[c] * sum[c] / static_cast<double>(box.pixels);
    box.error += spread;
    if (spread > widest) {
      widest = spread;
      box.widest = c;
    }
  }
  return box;
}

// The two halves of a box, cut across its widest channel where the two
// halves err least along it (and never empty).
std::pair<Box, Box> split(std::span<ColourCount> colours, const Box& box) {
  const auto begin = colours.begin() + static_cast<std::ptrdiff_t>(box.first);
  const auto end = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
  const int c = box.widest;
  // Sorting along the channel lets each cut split the box into a lower and an upper part; only
  // this box's range of the vector is reordered, so other boxes keep their colours.
  std::sort(begin, end, [c](const ColourCount& a, const ColourCount& b) {
    return channel(a.colour, c) < channel(b.colour, c);
  });
  double weight = 0, sum = 0, squares = 0;
  for (std::size_t i = box.first; i < box.end; ++i) {
    const double value = channel(colours[i].colour, c);
    weight += colours[i].count;
    sum += value * colours[i].count;
    squares += value * value * colours[i].count;
  }
  double low_weight = 0, low_sum = 0, low_squares = 0, best = -1;
  std::size_t cut = box.first + 1;
  for (std::size_t i = box.first; i + 1 < box.end; ++i) {
    const double value = channel(colours[i].colour, c);
    low_weight += colours[i].count;
    low_sum += value * colours[i].count;
    low_squares += value * value * colours[i].count;
    // Only between different values of the channel.
    if (channel(colours[i + 1].colour, c) == value) continue;
    const double high_weight = weight - low_weight, high_sum = sum - low_sum;
    // The two halves' weighted spreads, added: for values 0, 0 and 10, one pixel each, the cut
    // before 10 gives 0 + (100 - 100/1) = 0.
    const double error = low_squares - low_sum * low_sum / low_weight + (squares - low_squares) -
                         high_sum * high_sum / high_weight;
    if (best < 0 || error < best) {
      best = error;
      cut = i + 1;
    }
  }
  return {measure(colours, box.first, cut), measure(colours, cut, box.end)};
}

Colour mean(std::span<const ColourCount> colours, const Box& box) {
  std::array<std::uint64_t, 3> sum{};
  for (std::size_t i = box.first; i < box.end; ++i)
    for (int c = 0; c < 3; ++c)
      sum[c] += static_cast<std::uint64_t>(channel(colours[i].colour, c)) * colours[i].count;
  Colour colour = 0;
  for (int c = 0; c < 3; ++c)
    colour = colour << 8 | static_cast<Colour>((sum[c] + box.pixels / 2) / box.pixels);
  return colour;
}

}  // namespace

ClipPalette choose_palette(std::span<const ColourCount> counted, std::span<const Colour> exact,
                           int size) {
  ClipPalette palette;
  std::vector<ColourCount> others;
  for (const ColourCount& c : counted) {
    const bool fixed = std::find(exact.begin(), exact.end(), c.colour) != exact.end();
    // The test keeps at least one entry for the other colours: with size 256, at most 255 exact
    // colours are fixed and the rest join the cut.
    if (fixed && palette.entries.size() + 1 < static_cast<std::size_t>(size)) {
      palette.index[c.colour] = static_cast<std::uint8_t>(palette.entries.size());
      palette.entries.push_back(c.colour);
    } else {
      others.push_back(c);
    }
  }
  if (others.empty()) return palette;
  const std::size_t room = static_cast<std::size_t>(size) - palette.entries.size();
  std::vector<Box> boxes{measure(others, 0, others.size())};
  while (boxes.size() < room) {
    auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
      return a.priority() < b.priority();
    });
    // A zero top priority means no box has two colours and some error left, so the cut ends early.
    if (widest->priority() == 0) break;
    auto [low, high] = split(others, *widest);
    *widest = low;
    boxes.push_back(high);
  }
  // Box entries follow the fixed ones; an exact colour that found no room is indexed here to its
  // box's mean.
  for (const Box& box : boxes) {
    const auto entry = static_cast<std::uint8_t>(palette.entries.size());
    palette.entries.push_back(mean(others, box));
    for (std::size_t i = box.first; i < box.end; ++i) palette.index[others[i].colour] = entry;
  }
  return palette;
}

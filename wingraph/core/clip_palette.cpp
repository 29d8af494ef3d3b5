#include "clip_palette.h"

#include <algorithm>
#include <array>

namespace {

int channel(Colour colour, int c) { return static_cast<int>(colour >> (16 - 8 * c) & 0xFF); }

// A group of colours of the median cut: colours[first..end).
struct Box {
  std::size_t first = 0;
  std::size_t end = 0;
  int widest = 0;  // the channel of largest extent
  int extent = 0;  // that extent
  std::uint64_t pixels = 0;

  // Split first where the spread of the colours, weighted by their pixels,
  // is largest.
  std::uint64_t priority() const {
    return end - first < 2 ? 0 : static_cast<std::uint64_t>(extent) * extent * pixels;
  }
};

Box measure(std::span<const ColourCount> colours, std::size_t first, std::size_t end) {
  Box box{first, end};
  std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
  for (std::size_t i = first; i < end; ++i) {
    box.pixels += colours[i].count;
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], channel(colours[i].colour, c));
      high[c] = std::max(high[c], channel(colours[i].colour, c));
    }
  }
  for (int c = 0; c < 3; ++c)
    if (high[c] - low[c] > box.extent) {
      box.extent = high[c] - low[c];
      box.widest = c;
    }
  return box;
}

// The two halves of a box, cut along its widest channel where half of its
// pixels lie on each side (and never empty).
std::pair<Box, Box> split(std::span<ColourCount> colours, const Box& box) {
  const auto begin = colours.begin() + static_cast<std::ptrdiff_t>(box.first);
  const auto end = colours.begin() + static_cast<std::ptrdiff_t>(box.end);
  std::sort(begin, end, [c = box.widest](const ColourCount& a, const ColourCount& b) {
    return channel(a.colour, c) < channel(b.colour, c);
  });
  std::uint64_t below = 0;
  std::size_t cut = box.first + 1;
  for (std::size_t i = box.first; i + 1 < box.end; ++i) {
    below += colours[i].count;
    cut = i + 1;
    if (2 * below >= box.pixels) break;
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
    if (widest->priority() == 0) break;
    auto [low, high] = split(others, *widest);
    *widest = low;
    boxes.push_back(high);
  }
  for (const Box& box : boxes) {
    const auto entry = static_cast<std::uint8_t>(palette.entries.size());
    palette.entries.push_back(mean(others, box));
    for (std::size_t i = box.first; i < box.end; ++i) palette.index[others[i].colour] = entry;
  }
  return palette;
}

// Palettes for clips: the drawing colours exact however many colours the
// smoothed text brings, and every other colour near.
#include "clip_palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "page.h"

namespace {

int channel_error(Colour a, Colour b) {
  int worst = 0;
  for (int shift : {16, 8, 0})
    worst = std::max(
        worst, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
  return worst;
}

// Smoothed text: each drawing colour mixed with the black under it at every
// coverage, many pixels of each mix, and the pure colours themselves rare
// (thin strokes), one of them lying amid the mixes of another.
std::vector<ColourCount> smoothed_text(const std::vector<Colour>& drawing) {
  std::vector<ColourCount> counted;
  for (Colour colour : drawing) {
    for (int coverage = 1; coverage < 255; ++coverage)
      counted.push_back({mix(Black, colour, coverage), 50});
    counted.push_back({colour, 1});
  }
  std::sort(counted.begin(), counted.end(),
            [](const ColourCount& a, const ColourCount& b) { return a.colour < b.colour; });
  counted.erase(
      std::unique(counted.begin(), counted.end(),
                  [](const ColourCount& a, const ColourCount& b) { return a.colour == b.colour; }),
      counted.end());
  return counted;
}

TEST(ClipPalette, FewColoursKeepTheirOwnEntries) {
  const std::vector<ColourCount> counted{{Black, 1000}, {0x3A3A3A, 2}, {LightRed, 7}, {Gray, 1}};
  const ClipPalette palette = choose_palette(counted, std::vector<Colour>{Gray}, 256);
  ASSERT_EQ(palette.entries.size(), counted.size());
  for (const ColourCount& c : counted)
    EXPECT_EQ(palette.entries[palette.index.at(c.colour)], c.colour) << std::hex << c.colour;
}

TEST(ClipPalette, DrawingColoursStayExactAmongAThousandMixes) {
  const std::vector<Colour> drawing{White, LightRed, LightBlue, Gray, Red};
  const std::vector<ColourCount> counted = smoothed_text(drawing);
  ASSERT_GT(counted.size(), 1000u);
  for (int size : {255, 64}) {
    const ClipPalette palette = choose_palette(counted, drawing, size);
    EXPECT_LE(palette.entries.size(), static_cast<std::size_t>(size));
    for (Colour colour : drawing)
      EXPECT_EQ(palette.entries[palette.index.at(colour)], colour)
          << std::hex << colour << " in " << std::dec << size << " entries";
    int worst = 0;
    for (const ColourCount& c : counted)
      worst = std::max(worst, channel_error(palette.entries[palette.index.at(c.colour)], c.colour));
    // Five ramps of 254 steps in 250 entries: neighbouring steps share one.
    EXPECT_LE(worst, size == 255 ? 4 : 16) << size << " entries";
  }
}

}  // namespace

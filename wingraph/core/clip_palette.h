// A palette of at most 256 colours for a picture that holds more: the
// colours that must stay exact (the drawing colours) keep entries of their
// own, and the others (the smoothed edges of text, mixes of a drawing colour
// with what lies under it) share the rest by a median cut that splits the
// group which errs most where its two halves err least; each group is shown
// by its mean, weighted by how many pixels have each colour.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "wingraph.h"

struct ColourCount {
  Colour colour = 0;
  std::uint32_t count = 0;
};

struct ClipPalette {
  std::vector<Colour> entries;
  // The entry each colour of the picture is shown by.
  std::unordered_map<Colour, std::uint8_t> index;
};

// A palette of at most size entries (1..256) for the colours counted. The
// counted colours that are among exact are entries of their own as long as
// they fit (they come first).
ClipPalette choose_palette(std::span<const ColourCount> counted, std::span<const Colour> exact,
                           int size);

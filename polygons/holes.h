// Loops around holes joined to the loops around them, so that each loop
// filled on its own by the even-odd rule leaves its holes empty.
#pragma once

#include "overlap.h"

namespace overlap {

// A loop that runs the other way round from the rest (positive orientation)
// is a hole. From its rightmost point a cut runs towards larger x to the
// nearest edge of another loop, through the filled part; the hole joins that
// loop there, the cut run there and back. A hole that finds no edge, or whose
// joined loop would be too long for one FillPoly, stays a loop of its own.
void JoinHoles(OverlapLoops& overlap);

}  // namespace overlap

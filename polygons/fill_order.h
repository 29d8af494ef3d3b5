// The boundary cycles of the overlap as the loops that polygon_overlap
// fills, in the order and with the points it has always drawn them.
#pragma once

#include "overlap_boundary.h"

namespace overlap {

// Loops begin at the first boundary half-edges met along A's outline where A
// goes into B, then along B's where B goes into A, then at any left (where an
// outline crosses itself), each cycle traced once. A loop holds the tail of
// each of its half-edges, twice where that is a vertex of the polygon edge it
// is cut from (A's where both run along it), as each polygon vertex ends one
// edge and starts the next.
// traced: room for a flag per edge.
void FillOrder(const Arrangement& g, const OverlapBoundary& boundary, std::vector<char>& traced,
               OverlapLoops& overlap);

}  // namespace overlap

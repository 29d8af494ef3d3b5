// Outlines that never meet: one polygon lies wholly in a single face of the
// other, and the overlap is that polygon when the face is inside.
#pragma once

#include "arrangement.h"

namespace overlap {

// Gives false when neither polygon lies inside the other. A polygon whose
// edges all run along each other in pairs encloses nothing.
bool ContainedPolygon(const Arrangement& g, const PointList& A, const PointList& B,
                      OverlapLoops& overlap);

}  // namespace overlap

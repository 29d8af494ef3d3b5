// The faces of the arrangement labelled by the polygons covering them.
#pragma once

#include <vector>

#include "arrangement.h"

namespace overlap {

// Per edge, the coverage of the face on its left as it runs from u to v; the
// face on its right is that one with the edge's parity flipped. Found by a
// breadth-first search over the vertices: going round a vertex anticlockwise,
// each half-edge crossed flips its parity, starting from the outer face left
// of the leftmost vertex, which no polygon covers. Linear in the size of the
// arrangement; the graph must be connected. Keeps its room from one
// arrangement to the next.
class FaceLabels {
 public:
  const std::vector<Coverage>& Label(const Arrangement& g);

 private:
  std::vector<Coverage> left_;
  std::vector<char> reached_;
  // Each vertex reached, with the half-edge it was reached along.
  std::vector<HalfEdge> queue_;
};

}  // namespace overlap

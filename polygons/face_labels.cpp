#include "face_labels.h"

#include <algorithm>

namespace overlap {

const std::vector<Coverage>& FaceLabels::Label(const Arrangement& g) {
  std::vector<Coverage>& left = left_;
  left.assign(g.edges.size(), 0);
  if (g.vertices.empty()) return left;
  std::vector<char>& reached = reached_;
  reached.assign(g.vertices.size(), 0);
  std::vector<HalfEdge>& queue = queue_;
  queue.clear();
  // Round p anticlockwise from place k, the face before it (on the right of
  // the half-edge there) covered by before.
  auto go_round = [&](int p, int k, Coverage before) {
    const int first = g.rotation_start[p], end = g.RotationEnd(p);
    for (int i = first; i < end; ++i, k = k + 1 == end ? first : k + 1) {
      const HalfEdge h = g.rotation[k];
      const Edge& e = g.edges[h.edge];
      left[h.edge] = h.forward ? before ^ e.parity : before;
      before ^= e.parity;
      const int q = g.Head(h);
      if (!reached[q]) reached[q] = 1, queue.push_back(h);
    }
  };
  // Left of the leftmost vertex lies the outer face, and it comes before the
  // first direction past (-1, 0).
  const int leftmost = static_cast<int>(
      std::min_element(g.vertices.begin(), g.vertices.end(), PointBefore) - g.vertices.begin());
  int k = g.rotation_start[leftmost];
  while (k < g.RotationEnd(leftmost) && PseudoAngle(g.Direction(g.rotation[k])) <= 2) ++k;
  if (k == g.RotationEnd(leftmost)) k = g.rotation_start[leftmost];
  reached[leftmost] = 1;
  go_round(leftmost, k, 0);
  for (std::size_t next = 0; next < queue.size(); ++next) {
    // Arrived at q along h: the same edge leaves q the other way.
    const HalfEdge back{queue[next].edge, !queue[next].forward};
    const Edge& e = g.edges[back.edge];
    go_round(g.Tail(back), g.PlaceAtTail(back),
             back.forward ? left[back.edge] ^ e.parity : left[back.edge]);
  }
  return left;
}

}  // namespace overlap

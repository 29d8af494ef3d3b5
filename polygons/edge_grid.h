// A uniform grid over the edges, for finding the pairs of edges that may meet
// without testing every pair.
#pragma once

#include <vector>

#include "edge_meetings.h"

namespace overlap {

// The cells of a grid about as many as the edges, each with the edges that
// pass through it or come within a hair of it: two edges that meet share a
// cell. Few edges, or coordinates too huge for a grid, make one cell.
class EdgeGrid {
 public:
  // The cells for these edges, the room of earlier ones used again.
  void Build(const std::vector<Edge>& edges);

  // Calls meet(a, b) once for every pair a < b of edges that share a cell.
  template <typename Meet>
  void ForEachPair(Meet&& meet) {
    if (one_cell_) {
      for (int a = 0; a < count_; ++a)
        for (int b = a + 1; b < count_; ++b) meet(a, b);
      return;
    }
    seen_.assign(count_, -1);
    for (int a = 0; a < count_; ++a)
      for (int k = edge_cell_start_[a]; k < edge_cell_start_[a + 1]; ++k) {
        const int cell = edge_cells_[k];
        for (int j = cell_edge_start_[cell]; j < cell_edge_start_[cell + 1]; ++j) {
          const int b = cell_edges_[j];
          if (b <= a || seen_[b] == a) continue;
          seen_[b] = a;
          meet(a, b);
        }
      }
  }

 private:
  // Each edge's cells, and each cell's edges in increasing order.
  std::vector<int> edge_cell_start_, edge_cells_, cell_edge_start_, cell_edges_;
  std::vector<int> seen_, fill_;
  int count_ = 0;
  bool one_cell_ = true;  // every pair shares it
};

}  // namespace overlap

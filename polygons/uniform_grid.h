// The broad phase of the crossing search: a uniform grid over the segments,
// so that only segments sharing a cell are tested against each other.
#pragma once

#include <algorithm>
#include <vector>

#include "segment_crossings.h"

namespace overlap {

// About as many square cells as segments over their bounding box, each with
// the segments that pass through it or come within a hair of it: two
// segments that meet share a cell. Few segments, or coordinates too huge for
// a grid, make one cell.
class UniformGrid {
 public:
  // The cells for these segments, the room of earlier ones used again.
  void Build(const std::vector<Segment>& segments);

  // Calls test(a, b) once for every pair a < b of segments that share a cell
  // (in one cell, whose spans along x overlap: the others cannot meet).
  template <typename Test>
  void ForEachCandidatePair(Test&& test) {
    if (one_cell_) {
      // Sort and sweep: in order of their left ends, each segment against
      // those that begin before it ends.
      for (std::size_t i = 0; i < by_left_.size(); ++i)
        for (std::size_t j = i + 1; j < by_left_.size() && by_left_[j].left <= by_left_[i].right;
             ++j)
          test(std::min(by_left_[i].segment, by_left_[j].segment),
               std::max(by_left_[i].segment, by_left_[j].segment));
      return;
    }
    last_tested_with_.assign(count_, -1);
    for (int a = 0; a < count_; ++a)
      for (int k = segment_cell_start_[a]; k < segment_cell_start_[a + 1]; ++k) {
        // The segments after a in its cell.
        for (int j = place_in_cell_[k] + 1; j < cell_segment_start_[segment_cells_[k] + 1]; ++j) {
          const int b = cell_segments_[j];
          if (last_tested_with_[b] == a) continue;
          last_tested_with_[b] = a;
          test(a, b);
        }
      }
  }

 private:
  // Each segment's cells, and each cell's segments in increasing order, as
  // compressed rows; for each of a segment's cells, its place in that cell's.
  std::vector<int> segment_cell_start_, segment_cells_, cell_segment_start_, cell_segments_;
  std::vector<int> place_in_cell_;
  std::vector<int> fill_;
  std::vector<int> last_tested_with_;
  // In one cell: the segments' x extents, in order of their left ends.
  struct Extent {
    double left, right;
    int segment;
  };
  std::vector<Extent> by_left_;
  int count_ = 0;
  bool one_cell_ = true;  // every pair shares it
};

}  // namespace overlap

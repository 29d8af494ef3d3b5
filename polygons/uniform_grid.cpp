/*
 * Builds the uniform grid that FindCrossings asks for candidate pairs. Layout picks square cells
 * over the segments' bounding box, about the square root of their count along the longer side.
 * ForEachCell lists the cells each segment passes, widened by a small margin, and Build stores
 * those as compressed rows, then counts them into each cell's segments in increasing order. Few
 * segments, or a box of zero or non-finite span, give one cell; Build then keeps the x extents
 * sorted by left end for the sweep in ForEachCandidatePair.
 */
#include "uniform_grid.h"

#include <algorithm>
#include <cmath>

namespace overlap {

namespace {

// Below this many segments one cell does as well.
constexpr int FewSegments = 48;

struct Cells {
  double x0 = 0, y0 = 0, size = 1, margin = 0;
  int columns = 1, rows = 1;

  int Column(double x) const { return Index((x - x0) / size, columns); }
  int Row(double y) const { return Index((y - y0) / size, rows); }
  // Clamps into 0 to count - 1; a NaN fails both tests and goes to 0.
  static int Index(double v, int count) {
    return v >= count ? count - 1 : v >= 0 ? static_cast<int>(v) : 0;
  }
};

Cells Layout(const std::vector<Segment>& segments) {
  Cells cells;
  if (static_cast<int>(segments.size()) < FewSegments) return cells;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Segment& s : segments)
    for (Point P : {s.start, s.end}) {
      x0 = std::min(x0, P.x), x1 = std::max(x1, P.x);
      y0 = std::min(y0, P.y), y1 = std::max(y1, P.y);
    }
  const double span = std::max(x1 - x0, y1 - y0);
  // A zero span would give cells of size zero, and an infinite or NaN one no usable cells.
  if (!std::isfinite(span) || span == 0) return cells;
  // For example 100 segments over a 50 by 20 box: ceil(sqrt 100) = 10, cells of size 5, so 10
  // columns and 4 rows.
  const double size = span / std::ceil(std::sqrt(static_cast<double>(segments.size())));
  cells.x0 = x0, cells.y0 = y0, cells.size = size;
  cells.columns = std::max(1, static_cast<int>(std::ceil((x1 - x0) / size)));
  cells.rows = std::max(1, static_cast<int>(std::ceil((y1 - y0) / size)));
  // Far above the rounding of the positions below, far below a cell.
  cells.margin = size * 1e-9;
  return cells;
}

// The cells that the segment, widened by the margin, passes through: row by
// row the columns between where it enters and leaves the row.
template <typename Visit>
void ForEachCell(const Cells& cells, const Segment& s, Visit&& visit) {
  const double m = cells.margin;
  const double ymin = std::min(s.start.y, s.end.y), ymax = std::max(s.start.y, s.end.y);
  const double dy = s.end.y - s.start.y;
  const double slope = dy == 0 ? 0 : (s.end.x - s.start.x) / dy;
  // A shift of m in y moves the segment's x by the slope times m, so the x range grows by that as
  // well as by m itself.
  const double widen = m + std::abs(slope) * m;
  const int last_row = cells.Row(ymax + m);
  for (int r = cells.Row(ymin - m); r <= last_row; ++r) {
    // A horizontal segment keeps its whole x range in its single row.
    double xlo = std::min(s.start.x, s.end.x), xhi = std::max(s.start.x, s.end.x);
    if (dy != 0) {
      // The part of row r's band that the segment covers; the x at its two ends bounds the segment
      // within the row.
      const double ylo = std::clamp(cells.y0 + r * cells.size, ymin, ymax);
      const double yhi = std::clamp(cells.y0 + (r + 1) * cells.size, ymin, ymax);
      const double xa = s.start.x + (ylo - s.start.y) * slope;
      const double xb = s.start.x + (yhi - s.start.y) * slope;
      xlo = std::min(xa, xb), xhi = std::max(xa, xb);
    }
    const int last_column = cells.Column(xhi + widen);
    for (int c = cells.Column(xlo - widen); c <= last_column; ++c) visit(r * cells.columns + c);
  }
}

}  // namespace

void UniformGrid::Build(const std::vector<Segment>& segments) {
  const Cells cells = Layout(segments);
  const int n = static_cast<int>(segments.size());
  count_ = n;
  one_cell_ = cells.columns * cells.rows == 1;
  if (one_cell_) {
    by_left_.clear();
    for (int a = 0; a < n; ++a) {
      const auto [left, right] = std::minmax(segments[a].start.x, segments[a].end.x);
      by_left_.push_back({left, right, a});
    }
    // Coordinates that are not numbers do not sort: every pair is tested then.
    if (std::any_of(by_left_.begin(), by_left_.end(),
                    [](const Extent& e) { return std::isnan(e.left) || std::isnan(e.right); }))
      for (Extent& e : by_left_) e.left = -INFINITY, e.right = INFINITY;
    std::sort(by_left_.begin(), by_left_.end(),
              [](const Extent& a, const Extent& b) { return a.left < b.left; });
    return;
  }
  segment_cell_start_.assign(1, 0);
  segment_cells_.clear();
  for (int a = 0; a < n; ++a) {
    ForEachCell(cells, segments[a], [this](int cell) { segment_cells_.push_back(cell); });
    segment_cell_start_.push_back(static_cast<int>(segment_cells_.size()));
  }
  // Each cell's segments by counting, in increasing order of segment.
  cell_segment_start_.assign(cells.columns * cells.rows + 1, 0);
  for (int cell : segment_cells_) ++cell_segment_start_[cell + 1];
  for (std::size_t c = 1; c < cell_segment_start_.size(); ++c)
    cell_segment_start_[c] += cell_segment_start_[c - 1];
  cell_segments_.resize(segment_cells_.size());
  place_in_cell_.resize(segment_cells_.size());
  // fill_ holds each cell's next free place; walking the segments in increasing order keeps every
  // cell's list increasing, and place_in_cell_ remembers where each entry went, so the pair loop
  // can start right after it.
  fill_.assign(cell_segment_start_.begin(), cell_segment_start_.end() - 1);
  for (int a = 0; a < n; ++a)
    for (int k = segment_cell_start_[a]; k < segment_cell_start_[a + 1]; ++k) {
      place_in_cell_[k] = fill_[segment_cells_[k]]++;
      cell_segments_[place_in_cell_[k]] = a;
    }
}

}  // namespace overlap

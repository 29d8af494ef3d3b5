#include "edge_grid.h"

#include <algorithm>
#include <cmath>

namespace overlap {

namespace {

// Below this many edges one cell does as well.
constexpr int FewEdges = 48;

struct Frame {
  double x0 = 0, y0 = 0, width = 1, height = 1, margin = 0;
  int columns = 1, rows = 1;

  int Column(double x) const { return Index((x - x0) / width, columns); }
  int Row(double y) const { return Index((y - y0) / height, rows); }
  static int Index(double v, int count) {
    return v >= count ? count - 1 : v >= 0 ? static_cast<int>(v) : 0;
  }
};

Frame GridFrame(const std::vector<Edge>& edges) {
  Frame frame;
  if (static_cast<int>(edges.size()) < FewEdges) return frame;
  double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const Edge& e : edges)
    for (Point P : {e.start, e.end}) {
      x0 = std::min(x0, P.x), x1 = std::max(x1, P.x);
      y0 = std::min(y0, P.y), y1 = std::max(y1, P.y);
    }
  const double span = std::max(x1 - x0, y1 - y0);
  if (!std::isfinite(span) || span == 0) return frame;
  // Square cells, about one per edge over the box.
  const double cell = span / std::ceil(std::sqrt(static_cast<double>(edges.size())));
  frame.x0 = x0, frame.y0 = y0, frame.width = cell, frame.height = cell;
  frame.columns = std::max(1, static_cast<int>(std::ceil((x1 - x0) / cell)));
  frame.rows = std::max(1, static_cast<int>(std::ceil((y1 - y0) / cell)));
  // Far above the rounding of the positions below, far below a cell.
  frame.margin = cell * 1e-9;
  return frame;
}

// The cells that the edge, widened by the margin, passes through: row by row
// the columns between where it enters and leaves the row.
template <typename Visit>
void Cells(const Frame& frame, const Edge& e, Visit&& visit) {
  const double m = frame.margin;
  const double ymin = std::min(e.start.y, e.end.y), ymax = std::max(e.start.y, e.end.y);
  const double dy = e.end.y - e.start.y;
  const double slope = dy == 0 ? 0 : (e.end.x - e.start.x) / dy;
  const double widen = m + std::abs(slope) * m;
  const int last_row = frame.Row(ymax + m);
  for (int r = frame.Row(ymin - m); r <= last_row; ++r) {
    double xlo = std::min(e.start.x, e.end.x), xhi = std::max(e.start.x, e.end.x);
    if (dy != 0) {
      const double ylo = std::clamp(frame.y0 + r * frame.height, ymin, ymax);
      const double yhi = std::clamp(frame.y0 + (r + 1) * frame.height, ymin, ymax);
      const double xa = e.start.x + (ylo - e.start.y) * slope;
      const double xb = e.start.x + (yhi - e.start.y) * slope;
      xlo = std::min(xa, xb), xhi = std::max(xa, xb);
    }
    const int last_column = frame.Column(xhi + widen);
    for (int c = frame.Column(xlo - widen); c <= last_column; ++c) visit(r * frame.columns + c);
  }
}

}  // namespace

void EdgeGrid::Build(const std::vector<Edge>& edges) {
  const Frame frame = GridFrame(edges);
  const int n = static_cast<int>(edges.size());
  count_ = n;
  one_cell_ = frame.columns * frame.rows == 1;
  if (one_cell_) return;
  edge_cell_start_.assign(1, 0);
  edge_cells_.clear();
  for (int a = 0; a < n; ++a) {
    Cells(frame, edges[a], [this](int cell) { edge_cells_.push_back(cell); });
    edge_cell_start_.push_back(static_cast<int>(edge_cells_.size()));
  }
  // Each cell's edges by counting, in increasing order of edge.
  cell_edge_start_.assign(frame.columns * frame.rows + 1, 0);
  for (int cell : edge_cells_) ++cell_edge_start_[cell + 1];
  for (std::size_t c = 1; c < cell_edge_start_.size(); ++c)
    cell_edge_start_[c] += cell_edge_start_[c - 1];
  cell_edges_.resize(edge_cells_.size());
  fill_.assign(cell_edge_start_.begin(), cell_edge_start_.end() - 1);
  for (int a = 0; a < n; ++a)
    for (int k = edge_cell_start_[a]; k < edge_cell_start_[a + 1]; ++k)
      cell_edges_[fill_[edge_cells_[k]]++] = a;
}

}  // namespace overlap

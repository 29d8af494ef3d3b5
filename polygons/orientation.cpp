#include "overlap.h"

namespace overlap {

// The order of the terms is the orientation test's own, kept as it stands:
// it decides the sign in the near-zero cases.
double ShoelaceSum(std::span<const Point> P) {
  const std::size_t n = P.size();
  double s = P[0].y * P[n - 1].x - P[0].x * P[n - 1].y;
  for (std::size_t i = 0; i + 1 < n; ++i) s = (P[i].x * P[i + 1].y + s) - P[i].y * P[i + 1].x;
  return s;
}

bool NegativeOrientation(std::span<const Point> P) { return ShoelaceSum(P) < 0; }

}  // namespace overlap

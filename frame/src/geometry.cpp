/*
 * Supplies geometric helpers for the demonstrations: a random point in the window, a vector's
 * direction angle, and arrow barbs at a tip, with coordinates rounded through to_pixel only when
 * drawn.
 */
#include <cmath>
#include <numbers>

#include "demo_frame.h"

namespace frame {

Point random_point() {
  const double x = Random(GetMaxX());
  const double y = Random(GetMaxY());
  return {x, y};
}

// Results lie in (-pi/2, 3pi/2]: dx < 0 adds pi, so (-1, -1) gives 5pi/4; (0, 0) gives 3pi/2.
double DirectionAngle(double dx, double dy) {
  if (dx == 0) return dy > 0 ? std::numbers::pi / 2 : 3 * std::numbers::pi / 2;
  if (dx > 0) return std::atan(dy / dx);
  return std::numbers::pi + std::atan(dy / dx);
}

void draw_arrow_barbs(const Point& tip, double alpha, double length) {
  // Each barb is 0.7pi (126 degrees) from alpha, on either side.
  const double turn = 1.3 * std::numbers::pi;
  Line(to_pixel(tip.x), to_pixel(tip.y), to_pixel(tip.x + length * std::cos(alpha + turn)),
       to_pixel(tip.y + length * std::sin(alpha + turn)));
  Line(to_pixel(tip.x), to_pixel(tip.y), to_pixel(tip.x + length * std::cos(alpha - turn)),
       to_pixel(tip.y + length * std::sin(alpha - turn)));
}

}  // namespace frame

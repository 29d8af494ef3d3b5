// A segment turning about its end A beside a fixed circle, drawn only up to
// the first point where it meets the circle, until a key is pressed.
#include <cmath>

#include "demo_frame.h"
#include "nearer_intersection.h"

using frame::circle_around;
using frame::flip_pages;
using frame::line_between;
using frame::open_demo_window;
using frame::to_pixel;

using circles::NearerIntersection;

int main() {
  // Opening: the window, the circle and the segment's start.
  open_demo_window("INTERSECTIE INTRE DREAPTA SI CERC");
  std::int16_t page = 0;
  double angle = 0;

  // The loop: the animation loop: flip, turn, the picture, a short pause; any key ends it.
  do {
    flip_pages(page);
    angle += 0.01;
    const double L = 200;
    const Point M{GetMaxX() / 2.0, GetMaxY() / 2.0};
    const double R = 70;
    const Point A{M.x - 90, M.y - 90};
    const Point B{std::cos(angle) * L + A.x, std::sin(angle) * L + A.y};
    Circle(to_pixel(M.x), to_pixel(M.y), to_pixel(R));

    const double t = NearerIntersection(A, B, M, R);
    const Point P{t * (B.x - A.x) + A.x, t * (B.y - A.y) + A.y};
    circle_around(P, 3);
    line_between(A, P);

    Delay(5);
  } while (!KeyPressed());

  // Closing.
  CloseGraph();
}

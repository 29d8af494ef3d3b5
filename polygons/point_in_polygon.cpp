// A random quadrilateral and 1000 random points; the points inside it, by the
// even-odd count of a ray towards larger x, get a second circle. Any key
// draws a new one; Esc ends the program.
#include <array>

#include "demo_frame.h"
#include "overlap.h"

using frame::circle_around;
using frame::line_between;
using frame::open_demo_window;
using frame::random_point;

using overlap::InsidePolygon;

namespace {

constexpr int TestPoints = 1000;

}  // namespace

int main() {
  // Opening: the window.
  open_demo_window("INTERIORUL POLIGONULUI");
  // The loop: the key-step loop: a random quadrilateral and 1000 points a cycle, until Esc.
  do {
    Randomize();
    ClearDevice();

    SetColor(White);
    std::array<Point, 4> corner;
    for (Point& v : corner) {
      v = random_point();
      circle_around(v, 2);
    }
    SetColor(LightRed);
    for (std::size_t i = 0; i < corner.size(); ++i)
      line_between(corner[i], corner[(i + 1) % corner.size()]);

    for (int k = 0; k < TestPoints; ++k) {
      SetColor(LightGray);
      const Point p = random_point();
      circle_around(p, 2);
      if (InsidePolygon(corner, p)) {
        SetColor(LightRed);
        circle_around(p, 4);
      }
    }
  } while (ReadKey() != KeyEscape);

  // Closing.
  CloseGraph();
}

// Two random segments AB and CD and the crossing of their lines: a light
// green circle when the segments meet there, magenta when only the lines do.
// Every key shows a new pair; Esc ends it.
#include "demo_frame.h"

using frame::circle_around;
using frame::IntersectSegments;
using frame::line_between;
using frame::open_demo_window;
using frame::random_point;

namespace {}  // namespace

int main() {
  // Opening: the window, seeded once.
  open_demo_window("INTERSECTII");
  Randomize();

  char key;
  // The loop: the key-step loop: a random pair of segments a cycle, until Esc.
  do {
    const Point A = random_point();
    const Point B = random_point();
    const Point C = random_point();
    const Point D = random_point();
    SetColor(White);
    line_between(A, B);
    line_between(C, D);

    Point X;
    bool Crossing;
    IntersectSegments(A, B, C, D, X, Crossing);
    // X = (0, 0) without a crossing stands for parallel, collinear and
    // zero-length pairs.
    if (Crossing || X.x != 0 || X.y != 0) {
      SetColor(Crossing ? LightGreen : Magenta);
      circle_around(X, 4);
    }

    key = ReadKey();
    ClearDevice();
  } while (key != KeyEscape);

  // Closing.
  CloseGraph();
}

// Two vectors from the centre of the window, their tips dragged with the
// mouse, and the angle between them written beside the pointer.
#include <cstdint>
#include <numbers>

#include "angle_from_cosine.h"
#include "demo_frame.h"

using frame::DirectionAngle;
using frame::draw_arrow_barbs;
using frame::end_grab_frame;
using frame::flip_pages;
using frame::grab_within_radius;
using frame::line_between;
using frame::MouseState;
using frame::open_demo_window;
using frame::sample_mouse;
using frame::value_text;

using vectors::AngleFromCosine;

namespace {

// The shaft from the origin and the two barbs at the tip.
void DrawArrow(const Point& O, const Point& vector) {
  const Point tip = O + vector;
  line_between(O, tip);
  draw_arrow_barbs(tip, DirectionAngle(vector.x, vector.y), 8);
}

}  // namespace

int main() {
  // Opening: the window, the origin and the two vectors.
  open_demo_window("UNGHIUL DINTRE 2 VECTORI");
  std::int16_t page = 0;
  Point U{100, 0};
  Point V{0, 100};
  std::int32_t grabbed = 0;
  std::int32_t held = 0;
  const Point O{GetMaxX() / 2.0, GetMaxY() / 2.0};

  // The loop: the drag loop: sample, flip, the picture, then the grab of a tip; any key ends it.
  do {
    const MouseState mouse = sample_mouse();
    flip_pages(page);

    // The arrows show the tips as the previous frame left them.
    SetColor(White);
    DrawArrow(O, U);
    DrawArrow(O, V);

    grab_within_radius(U, O, 1, mouse, held, grabbed);
    grab_within_radius(V, O, 2, mouse, held, grabbed);
    end_grab_frame(mouse, held, grabbed);

    // No drag can make a vector zero: its components are odd multiples of 0.5.
    const double dot = Dot(V, U);
    const double norms = Length(U) * Length(V);
    const double angle = AngleFromCosine(dot / norms);
    // In red when a tip was highlighted this frame.
    OutTextXY(mouse.x, mouse.y + 15,
              value_text("", 180 * angle / std::numbers::pi, 3, 3, " grade"));
  } while (!KeyPressed());

  // Closing.
  CloseGraph();
}

// Two segments AB and CD with their ends labelled; a red circle marks where
// the lines through them cross, on the segments or beyond them. B follows the
// left button, D the right one; A and C stay. Any key ends it.
#include <array>
#include <cstdint>

#include "demo_frame.h"
#include "segment_crossing_geometry.h"

using frame::button_selects_point;
using frame::ButtonBinding;
using frame::circle_around;
using frame::flip_pages;
using frame::line_between;
using frame::open_demo_window;
using frame::sample_mouse;
using frame::to_pixel;

using segments::CrossingParameter;
using segments::Interpolate;
using segments::NoCrossing;

namespace {

// The letter 5 pixels right of and above its point.
void Label(const Point& p, std::string_view letter) {
  OutTextXY(to_pixel(p.x + 5), to_pixel(p.y - 5), letter);
}

}  // namespace

int main() {
  // Opening: the window and the four ends.
  open_demo_window("INTERSECTII DE SEGMENTE");
  std::int16_t page = 0;

  const double H = GetMaxY(), W = GetMaxX();
  const Point A{100, H / 2};
  Point B{200, H / 2 + 100};
  const Point C{W / 2, H / 2 - 100};
  Point D{W / 2 - 150, H / 2 + 100};
  const std::array<ButtonBinding, 2> ends_by_button{{{MouseLeft, &B}, {MouseRight, &D}}};

  // The loop: the drag loop: flip, sample, the buttons move B or D, then the picture; any key ends
  // it.
  do {
    flip_pages(page);
    button_selects_point(ends_by_button, sample_mouse());

    SetColor(White);
    line_between(A, B);
    line_between(C, D);
    SetTextStyle(ArialFont, 0, 2);
    SetTextJustify(CenterText, BottomText);
    Label(A, "A");
    Label(B, "B");
    Label(C, "C");
    Label(D, "D");

    const Point AB{B.x - A.x, B.y - A.y};
    const Point CD{D.x - C.x, D.y - C.y};
    const double t1 = CrossingParameter(A, AB, D, CD);
    SetColor(Red);
    if (t1 < NoCrossing) circle_around({Interpolate(A.x, B.x, t1), Interpolate(A.y, B.y, t1)}, 8);
  } while (!KeyPressed());

  // Closing.
  CloseGraph();
}

// A random segment AB and fifty random points: the perpendicular from a point
// onto AB is drawn when its foot lies within the segment, the point is near
// the line and it sees the midpoint M almost along the line.
#include <cstdint>

#include "demo_frame.h"
#include "perpendicular_geometry.h"

using frame::circle_around;
using frame::line_between;
using frame::open_demo_window;
using frame::text_at;
using frame::value_text;

using vectors::AngleAtMidpoint;
using vectors::PerpendicularFoot;
using vectors::PerpendicularShown;

namespace {

constexpr int kPoints = 50;

void Mark(const Point& P) { circle_around(P, 2); }

}  // namespace

int main() {
  // Opening: the window and a random segment that is neither level nor upright.
  open_demo_window("PERPENDICULARITATE");
  Randomize();
  SetColor(LightGray);

  // Neither vertical nor horizontal, so the slope and its inverse both exist.
  Point A;
  Point B;
  do {
    A.x = Random(GetMaxX());
    A.y = Random(GetMaxY());
    B.x = Random(GetMaxX());
    B.y = Random(GetMaxY());
  } while (A.x == B.x || A.y == B.y);

  // The single picture: the segment, fifty points and their perpendiculars,
  // then one key.
  line_between(A, B);
  SetColor(LightRed);
  text_at(A, "A");
  text_at(B, "B");
  SetColor(LightGray);

  for (std::int32_t i = 1; i <= kPoints; ++i) {
    Point P;
    P.x = Random(GetMaxX());
    P.y = Random(GetMaxY());
    Mark(P);
    SetColor(LightRed);
    text_at(P, Str(i));
    SetColor(LightGray);

    const Point F = PerpendicularFoot(A, B, P);
    const double dist = Distance(F, P);
    const Point M{(A.x + B.x) / 2, (A.y + B.y) / 2};
    Mark(M);
    const double v = AngleAtMidpoint(P, M, B);
    if (PerpendicularShown(A, B, F, dist, v)) {
      Mark(F);
      line_between(P, F);
    }

    OutTextXY(0, 10 * i, value_text(Str(i) + " <<<---- ", v, 4, 2));
  }

  ReadKey();

  // Closing.
  CloseGraph();
}

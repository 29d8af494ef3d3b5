#include "segment_distance_geometry.h"

#include <cmath>

namespace segments {

namespace {

// num / den held to 0..1; a zero den belongs to a zero-length segment, whose
// only point has parameter 0.
double ClampedRatio(double num, double den) {
  if (num < 0 || den == 0) return 0;
  if (num > den) return 1;
  return num / den;
}

}  // namespace

bool SegmentsCross(const Segment& S1, const Segment& S2, Point& I) {
  const Point u = S1.P2 - S1.P1;
  // S1.P1 + s * u = S2.P1 + r * v. The description's det = u.y v.x - u.x v.y
  // and its numerators are MeetLines' negated exactly: the same quotients, up
  // to the sign of a zero, which moves no point.
  const LineMeeting meeting = MeetLines(S1.P1, u, S2.P1, S2.P2 - S2.P1);
  if (meeting.den == 0) return false;
  I = S1.P1 + meeting.t * u;
  return meeting.t >= 0 && meeting.t <= 1 && meeting.s >= 0 && meeting.s <= 1;
}

// Minimises |S1.P1 + sc * u - (S2.P1 + tc * v)|^2 over 0 <= sc, tc <= 1,
// keeping each parameter as numerator and denominator until it is settled.
void ClosestPoints(Point& K1, Point& K2, const Segment& S1, const Segment& S2) {
  const Point u = S1.P2 - S1.P1;
  const Point v = S2.P2 - S2.P1;
  const Point w = S1.P1 - S2.P1;
  const double a = Dot(u, u), b = Dot(u, v), c = Dot(v, v), d = Dot(u, w), e = Dot(v, w);
  const double D = a * c - b * b;

  double sN, sD, tN, tD;
  if (!(1e-7 < std::abs(D))) {
    // Parallel: S1.P1 is the candidate on S1.
    sN = 0, sD = c, tN = e, tD = c;
  } else {
    sN = b * e - c * d, sD = D, tN = a * e - b * d, tD = D;
    if (sN < 0) {
      sN = 0, tN = e, tD = c;
    } else if (sN > sD) {
      sN = sD, tN = e + b, tD = c;
    }
  }

  // tD = 0 only for a zero-length S2: its one point, then the foot on S1.
  double sc, tc;
  if (tN < 0 || tD == 0) {
    tc = 0, sc = ClampedRatio(-d, a);
  } else if (tN > tD) {
    tc = 1, sc = ClampedRatio(b - d, a);
  } else {
    tc = tN / tD, sc = sN / sD;
  }

  K1 = S1.P1 + sc * u;
  K2 = S2.P1 + tc * v;
}

}  // namespace segments

#include "segment_crossing_geometry.h"

#include <cmath>

namespace segments {

double Interpolate(double a, double b, double t) { return a + (b - a) * t; }

// The quotient of the description, (V.x (Q.y - P.y) - V.y (Q.x - P.x)) /
// (V.x U.y - U.x V.y), is MeetLines' t with numerator and denominator both
// negated exactly: the same bits.
double CrossingParameter(const Point& P, const Point& U, const Point& Q, const Point& V) {
  const LineMeeting meeting = MeetLines(P, U, Q, V);
  return 1e-7 < std::abs(meeting.den) ? meeting.t : NoCrossing;
}

}  // namespace segments

// A point (or vector) of the plane in window pixels, reals, and the one set
// of operations every program and module uses on it. Each is the plain
// formula, evaluated in the order written, so results are the same bit for
// bit wherever they are used.
#pragma once

#include <cmath>

struct Point {
  double x = 0;
  double y = 0;
};

inline Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
inline Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
inline Point operator-(Point a) { return {-a.x, -a.y}; }
inline Point operator*(double k, Point a) { return {k * a.x, k * a.y}; }

inline double Dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }
// The z component of the cross product: positive when b turns clockwise from
// a on the screen (y downwards).
inline double Cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
inline double Length(Point a) { return std::sqrt(a.x * a.x + a.y * a.y); }
inline double Distance(Point a, Point b) { return Length(a - b); }
// Where the line P + t * U meets the line Q + s * V: t = ((Q - P) x V) / den
// and s = ((Q - P) x U) / den, den = U x V being zero for parallel lines
// (then t and s are of no use).
struct LineMeeting {
  double t, s, den;
};
inline LineMeeting MeetLines(Point P, Point U, Point Q, Point V) {
  const double den = Cross(U, V);
  const Point w = Q - P;
  return {Cross(w, V) / den, Cross(w, U) / den, den};
}
// The quarter turn (-a.y, a.x): clockwise on the screen, the same length.
inline Point QuarterTurn(Point a) { return {-a.y, a.x}; }

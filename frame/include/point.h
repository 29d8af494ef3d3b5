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
// The quarter turn (-a.y, a.x): clockwise on the screen, the same length.
inline Point QuarterTurn(Point a) { return {-a.y, a.x}; }

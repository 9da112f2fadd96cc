// The guarded square root and the normal form x*s - y*c = k of a line.
#pragma once

#include <array>

namespace nvx {

// 1/2 * (sqrt|x| + x / sqrt|x'|) with x' = x + 1 when |x| < 1e-6, else x: sqrt(x) for
// x >= 1e-6, 0 for x <= -1e-6 and below 5e-4 in magnitude in between. Never divides by zero,
// so the rounding noise of a "radius squared minus distance squared" cannot make it fail.
double SafeRoot(double x);

// The line x*s - y*c = k. Adding d to k moves the line by d to the right of its direction.
struct LineEquation {
  double s = 0;
  double c = 0;
  double k = 0;

  // The same line moved by the signed distance `d` (positive to the right of its direction).
  LineEquation Offset(double d) const { return {s, c, k + d}; }
};

// A line from (x1, y1) to (x2, y2) with its direction sine s and cosine c and its constant k.
struct LineNormalForm {
  double s = 0;
  double c = 0;
  double k = 0;
  double x1 = 0, y1 = 0;
  double x2 = 0, y2 = 0;
  double dx = 0, dy = 0;
  double lengthSquared = 0;  // the zero-length guard when the ends coincide

  LineEquation Equation() const { return {s, c, k}; }
  // Direction angle in radians, anticlockwise from +X, in [0, 2*pi).
  double Direction() const;
};

LineNormalForm MakeLineNormalForm(double x1, double y1, double x2, double y2);

// The normal form of a line element: start (P1, P2), end (P4, P5).
LineNormalForm LineNormalFormOf(const std::array<double, 7>& P);

}  // namespace nvx

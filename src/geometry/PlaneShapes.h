// The plain values the plane geometry works on: points and circles in the XY plane.
#pragma once

namespace nvx {

struct Point2 {
  double x = 0;
  double y = 0;
};

// A point that carries its z along unchanged through the plane computations.
struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
};

// A circle in the XY plane. A point is a circle of radius 0; a negative radius stands for the
// far side of the circle where a routine says so (tangent lines, offset curves).
struct Circle {
  double x = 0;
  double y = 0;
  double r = 0;
};

}  // namespace nvx

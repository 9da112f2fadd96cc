// Distances between the lines and arcs of outlines and cuts, measured exactly.
#pragma once

#include "geometry/PlaneShapes.h"

namespace nvx {

// A line from `a` to `b`, or an arc from `a` to `b` about `centre`, starting at `startDegrees`
// and turning `sweepDegrees` (positive anticlockwise).
struct Curve {
  bool arc = false;
  Point2 a, b, centre;
  double radius = 0, startDegrees = 0, sweepDegrees = 0;
};

// Whether the direction (dx, dy) from an arc's centre falls within the arc.
bool WithinArc(const Curve& arc, double dx, double dy);
// The point of `curve` nearest `p`.
Point2 NearestOn(const Curve& curve, Point2 p);
double PointDistance(const Curve& curve, Point2 p);
// The least distance between two curves (0 where they cross or touch), and in `onFirst` the
// point of `first` where it is reached.
double CurveDistance(const Curve& first, const Curve& second, Point2* onFirst);

}  // namespace nvx

// Offsetting a line or an arc by a distance towards a side point.
#pragma once

#include "geometry/GeometryError.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

struct LineOffset {
  GeometryError error = GeometryError::None;
  Point3 start;
  Point3 end;

  bool Found() const { return error == GeometryError::None; }
};

// The line from `start` to `end` moved square to itself by `distance` towards the side of
// `side`; z values are kept. ZeroLength for a distance of 0. A side point on the line itself
// names no side: the line then slides back along its own direction by `distance`.
LineOffset OffsetLineTowards(const Point3& start, const Point3& end, const Point2& side, double distance);

struct RadiusOffset {
  GeometryError error = GeometryError::None;
  double radius = 0;

  bool Found() const { return error == GeometryError::None; }
};

// The radius of `arc` grown by `distance` when `side` lies outside it, shrunk otherwise;
// OffsetBeyondRadius when that leaves no positive radius.
RadiusOffset OffsetArcTowards(const Circle& arc, const Point2& side, double distance);

}  // namespace nvx

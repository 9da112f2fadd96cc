// Lines tangent to two circles, or to a point and a circle.
#pragma once

#include "geometry/Candidates.h"
#include "geometry/GeometryError.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;

struct TangentPoints {
  GeometryError error = GeometryError::None;
  Point2 onFirst;
  Point2 onSecond;

  bool Found() const { return error == GeometryError::None; }
};

// The points where one common tangent touches `first` and `second` (a point is a circle of
// radius 0). The signs of the radii choose the tangent: a negative radius puts the touching
// point on the far side of that circle. TangencyImpossible when the centres coincide or the
// tangent does not exist (one circle inside the other for these signs).
TangentPoints TangentLine(const Circle& first, const Circle& second);

// Writes the common tangents of two circles as line candidates from touching point to touching
// point, each end with the z of its circle: the two outer and the two crossing ones between
// circles, the two from a point to a circle when either radius is 0. Tangents that do not
// exist are left out; TangencyImpossible when none does.
CandidateResult TangentLineCandidates(Workspace& ws, const Circle& first, double firstZ, const Circle& second,
                                      double secondZ);

}  // namespace nvx

// Where two lines, a line and a circle, or two circles cross.
#pragma once

#include "geometry/GeometryError.h"
#include "geometry/LineNormalForm.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

// A crossing point, or the error that says why there is none (the point is then (0, 0)).
struct PointResult {
  GeometryError error = GeometryError::None;
  Point2 point;

  bool Found() const { return error == GeometryError::None; }
};

// Error ParallelLines when the directions' determinant is below `tolerance` in magnitude.
PointResult IntersectLines(const LineEquation& a, const LineEquation& b, double tolerance);

// One of the two crossings, chosen by `selector` (+1, or -1 for any negative value): +1 gives
// the crossing that lies further back along the line's direction. A line that touches the
// circle, or misses it by less than `tolerance`, gives the foot of the perpendicular from the
// centre for both selectors. Error LineMissesCircle beyond that.
PointResult IntersectLineCircle(const LineEquation& line, const Circle& circle, int selector,
                                double tolerance);

// A crossing of two circles, plus what the calculation leaves in the caller's centre distance.
struct CircleCrossing {
  GeometryError error = GeometryError::None;
  Point2 point;
  // What the caller's centre distance becomes: the signed distance from the first centre to
  // the common chord, -(D^2 + ra^2 - rb^2) / (2 D), negative when the chord lies towards the
  // second centre. It keeps the given distance when the circles are concentric or apart (the
  // calculation stops before the chord).
  double chordDistance = 0;

  bool Found() const { return error == GeometryError::None; }
};

// The centre distance every caller of IntersectCircles computes first.
double CentreDistance(const Circle& a, const Circle& b);

// One of the crossings of `a` and `b`, whose centres lie `centreDistance` apart: selector +1
// gives the crossing to the left of the direction from a's centre to b's, -1 the one to the
// right; touching circles give their single point for both. Errors: ConcentricCircles when
// the distance is below `tolerance` (checked first, so nothing divides by it), CirclesApart
// when the circles are apart or one lies inside the other, TangencyImpossible when the chord
// falls outside the first circle by more than `tolerance`.
CircleCrossing IntersectCircles(const Circle& a, const Circle& b, double centreDistance, int selector,
                                double tolerance);

}  // namespace nvx

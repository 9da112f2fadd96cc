// Circles through two points with a given radius, and the circle through three points.
#pragma once

#include "geometry/Candidates.h"
#include "geometry/GeometryError.h"
#include "geometry/PlaneShapes.h"
#include "geometry/TangentCircles.h"

namespace nvx {

struct Workspace;

// Writes the arcs of the wanted radius from `first` to `second` as candidates: one for each of
// the two centres, or, when the points are a diameter apart (to 4 places), the two semicircles
// of the single centre. ConcentricCircles when the points coincide, CirclesApart when they are
// more than a diameter apart, OperationImpossible for a radius not above 0.
CandidateResult CirclesThroughTwoPoints(Workspace& ws, const Point2& first, const Point2& second,
                                        const WantedCircle& wanted);

struct CircleResult {
  GeometryError error = GeometryError::None;
  Circle circle;

  bool Found() const { return error == GeometryError::None; }
};

// The circle through three points; PointsCollinear when the sine of the angle between the
// chords a-b and b-c is below `tolerance` in magnitude, or two of the points coincide.
CircleResult CircleThroughThreePoints(const Point2& a, const Point2& b, const Point2& c, double tolerance);

}  // namespace nvx

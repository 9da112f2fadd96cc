// Candidate circles of a given radius tangent to two lines, circles or points.
#pragma once

#include "geometry/Candidates.h"
#include "geometry/LineNormalForm.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;

// The circle a construction is asked for: its radius (above 0), the z its centre gets, and
// whether the arcs of more than 180 degrees between the tangent points are offered.
struct WantedCircle {
  double radius = 0;
  double z = 0;
  bool arcOver180 = false;
};

// Each construction writes, as arc candidates, the circles of the wanted radius that touch
// both elements, each as the arc between its two tangent points (duplicates dropped). When
// none exists the result carries the error of the last failed attempt. A radius that is not
// above 0 gives OperationImpossible.
CandidateResult TangentCirclesLineLine(Workspace& ws, const LineNormalForm& first,
                                       const LineNormalForm& second, const WantedCircle& wanted);
CandidateResult TangentCirclesLineCircle(Workspace& ws, const LineNormalForm& line, const Circle& circle,
                                         const WantedCircle& wanted);
// The circles touch the line and pass through the point.
CandidateResult TangentCirclesLinePoint(Workspace& ws, const LineNormalForm& line, const Point2& point,
                                        const WantedCircle& wanted);
// OperationImpossible when the centres are closer than the geometric tolerance.
CandidateResult TangentCirclesCircleCircle(Workspace& ws, const Circle& first, const Circle& second,
                                           const WantedCircle& wanted);
// The circles pass through the point and touch the circle.
CandidateResult TangentCirclesPointCircle(Workspace& ws, const Point2& point, const Circle& circle,
                                          const WantedCircle& wanted);

}  // namespace nvx

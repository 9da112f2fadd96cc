// The geometry of a cut's lead-in and lead-out: quarter arcs on the compensation side.
#pragma once

#include "geometry/PlaneShapes.h"

namespace nvx {

// The way into a cut that starts at P heading at `theta` degrees: the pierce point S, the
// feed to the arc's start A, and the quarter arc about C that meets the cut at P. `radius` is
// signed: positive puts the arc on the left of the cut (anticlockwise), negative on the right
// (clockwise), 0 none (S = A = C = P). The approach runs from S to A on the arc's side;
// `modifier` (degrees) turns the whole lead-in about P, the other way round on the right.
struct LeadIn {
  Point2 pierce, arcStart, centre;
};
LeadIn MakeLeadIn(Point2 P, double thetaDegrees, double radius, double approach, double modifierDegrees);

// The way out of a cut that ends at E, where `phi` is the direction back along the cut
// (degrees): the quarter arc about C from E to B on the same side as the lead-in, leaving
// tangentially, then a feed of `runOff` along the arc's last direction to F.
struct LeadOut {
  Point2 centre, arcEnd, runOffEnd;
};
LeadOut MakeLeadOut(Point2 E, double phiDegrees, double radius, double runOff, double modifierDegrees);

}  // namespace nvx

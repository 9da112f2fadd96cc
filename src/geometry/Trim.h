// Trimming or extending a line or arc to where it meets another element.
#pragma once

#include "core/CommandState.h"
#include "geometry/GeometryError.h"
#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;

// Which elements a trim works on and how they were picked.
struct TrimRequest {
  int first = 0;  // the element to trim or extend
  PickResult firstPick;
  int second = 0;  // the element it is trimmed to
  // Read only when both elements are trimmed; an automatic trim to a new fillet arc may leave
  // it empty.
  PickResult secondPick;
  // Where the last pick fell on its element: of two crossings the nearer one is used.
  Point2 lastProjection;
  // Then also trims the second element to the first (Trim double, never for an automatic trim).
  bool trimBoth = false;
  bool arcOver180 = false;  // a trimmed arc becomes the complementary arc
};

// Cuts or extends `first` to its crossing with `second`, keeping the side of the crossing on
// which it was picked; with `trimBoth` then the second element to the first. A line runs from
// the crossing (with the z of the pick's snap point) to its kept end; an arc keeps its centre and
// radius. Two concentric arcs of equal radius merge: the first takes in the second, which is
// deleted. Each changed element is erased, saved and drawn, the other one drawn plain (no
// longer highlighted). Combinations other than lines and arcs change nothing.
// Returns the error that stopped it, with the element it was trimming unchanged: ParallelLines,
// LineMissesCircle, CirclesApart, TangencyImpossible, ConcentricCircles (concentric arcs of
// different radii), ZeroLength (nothing of the element would be left) or OperationImpossible
// (the crossing lies beyond the drawing's coordinate limit). Nothing is shown to the user.
GeometryError TrimToElement(Workspace& ws, const TrimRequest& request);

}  // namespace nvx

// Breaking a line or arc in two at a point.
#pragma once

#include "geometry/PlaneShapes.h"

namespace nvx {

struct Workspace;

// Splits the line (types 1 and 3) or arc at `element` at `breakPoint`: the element keeps its
// start and ends at the break, and a new element of the same type, on the element's layer and
// in its colour, runs from the break to the old end. A point off a line is first moved to the
// foot of its perpendicular (taking the line's z there); an arc breaks at the point's angle
// from its centre. The break is marked with a small cross. A break at an end, or at an arc's
// centre, is refused with a beep and "Zero Length not allowed" under "Geometry Error".
// Returns the new element's index, 0 when nothing was broken.
int BreakElement(Workspace& ws, int element, const Point3& breakPoint);

// Breaks a line or arc at its midpoint (a hand-rough line at its start z); 0 when nothing was
// broken.
int BreakAtMiddle(Workspace& ws, int element);

}  // namespace nvx

// The creators of points, lines and arcs that every construction ends in.
#pragma once

#include "geometry/GeometryError.h"

namespace nvx {

struct Workspace;

// Each creator appends one element in the current colour on the current layer, counts it,
// draws it, lets AutoFit take it in and runs the menu enabling, all through the workspace
// hooks. It returns the new slot, also kept as ws.command.lastCreated, or 0 when nothing was
// made: the store refused the element, or a value lies beyond the store's coordinate limit
// (such an element could only be kept as a dead slot or at stale coordinates).

int AddPoint(Workspace& ws, double x, double y, double z);

// A zero-length line is refused by the store (with its message) and returns 0.
int AddLine(Workspace& ws, double x1, double y1, double z1, double x2, double y2, double z2);

struct AddArcResult {
  int index = 0;  // 0 when nothing was made
  GeometryError error = GeometryError::None;
};

// An arc of radius |r| from `startDegrees` to `endDegrees` (anticlockwise), angles normalised.
// r = 0 makes nothing and is no error; |r| above the MaximumRad option makes nothing and
// returns RadiusAboveMaximum for the caller to show.
AddArcResult AddArc(Workspace& ws, double cx, double cy, double cz, double r, double startDegrees,
                    double endDegrees);

}  // namespace nvx

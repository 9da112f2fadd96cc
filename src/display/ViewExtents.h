// The extents of the visible drawing in the view plane of a viewport.
#pragma once

#include <vector>

#include "core/ViewState.h"

namespace nvx {

struct Workspace;
class SurfaceSet;

struct DrawingPoint {
  double x = 0, y = 0, z = 0;
};

// An arc's start and end points and its points at every multiple of `stepDegrees` strictly
// between its angles (up to 720° when the end passes 360°). P as in the element record.
std::vector<DrawingPoint> ArcExtentPoints(double cx, double cy, double cz, double radius, double start, double end,
                                          double stepDegrees);

// The step of the arc points: 90° in the XY view, 15° in any other.
double ArcExtentStep(double xAngle, double yAngle);

// Lowers or raises the extents to take in the projected point; true when it raised xmax.
bool IncludePoint(ViewExtents& extents, double u, double v);

// Scans the drawing from BrowseBase + 1 in the viewport's view direction. Text sizes are
// measured on viewport 0's surface.
ViewExtents ComputeExtents(Workspace& ws, const SurfaceSet& surfaces, int viewport);

}  // namespace nvx

// The small marks drawn at a point: a point element, a picked position, a chain stop.
#pragma once

#include "display/DrawingSurface.h"
#include "display/RenderState.h"

namespace nvx {

// A plus sign in the XY view, an oblique cross in other views, with its centre pixel in the
// paper colour; nothing when the position lies off the viewport.
void DrawPointMarker(RenderTarget& target, double x, double y, double z, Rgb24 colour);

// The stop marker at the end of a stop-coloured chain element: a circle of two pixels radius.
void DrawStopMarker(RenderTarget& target, double x, double y, double z, Rgb24 colour);

}  // namespace nvx

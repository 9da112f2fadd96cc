/*
 * Maps drawing points to viewport pixels and back: Project rotates a point into the view plane,
 * while ToPixel and ToWorld apply a view's offset and scale with the y axis flipped.
 */
#include "display/ViewTransform.h"

#include <cmath>

#include "core/NumericLibrary.h"

namespace nvx {

ViewPoint Project(double x, double y, double z, double xAngle, double yAngle) {
  // With both angles zero the point is already in the XY view, so no rotation is done.
  if (xAngle == 0 && yAngle == 0) return {x, y};
  PBDOROTATE(x, y, z, xAngle, yAngle);
  return {x, y};
}

ViewPoint ToPixel(const ViewState& view, double u, double v) {
  return {view.offsetX + u * view.scale, view.offsetY - v * view.scale};
}

ViewPoint ToWorld(const ViewState& view, double px, double py) {
  // A zero scale would mean dividing by zero, so 0.001 is used in its place.
  const double scale = view.scale == 0 ? 0.001 : view.scale;
  return {(px - view.offsetX) / scale, (view.offsetY - py) / scale};
}

std::int16_t ClampPixel(double p) {
  // NaN also fails this comparison and comes out as 32767; 40000 gives 32767 and -50000 gives
  // -32767.
  if (!(std::fabs(p) <= 32767)) return static_cast<std::int16_t>(p < 0 ? -32767 : 32767);
  return static_cast<std::int16_t>(p);
}

}  // namespace nvx

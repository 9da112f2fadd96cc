// World to pixel and back: the projection every drawing and pick goes through.
#pragma once

#include <cstdint>

#include "core/ViewState.h"

namespace nvx {

struct ViewPoint {
  double u = 0, v = 0;
};

// Projects a drawing point into the view plane of the given angles (radians).
ViewPoint Project(double x, double y, double z, double xAngle, double yAngle);
// Drawing plane (u, v) to pixels of `view` (y grows downwards); no rounding.
ViewPoint ToPixel(const ViewState& view, double u, double v);
// Pixels to drawing coordinates for the XY view.
ViewPoint ToWorld(const ViewState& view, double px, double py);
// A pixel coordinate within the 16-bit range of the surfaces.
std::int16_t ClampPixel(double p);

// Limit on pixel coordinates that drawing routines accept; beyond it a primitive is skipped.
inline constexpr double kPixelLimit = 32757;

}  // namespace nvx

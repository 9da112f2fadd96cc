// Draws one dimension element of any kind in the main viewport's XY view.
#pragma once

#include "display/DimensionGeometry.h"
#include "display/DrawingSurface.h"
#include "display/RenderState.h"

namespace nvx {

// Dimensions show only in viewport 0's XY view and, on screen, up to this scale (pixels per
// drawing unit); beyond it their parts would crowd into a few pixels of a huge label.
inline constexpr double kLargestDimensionScale = 2400;

struct DimensionDrawn {
  bool valid = false;  // the dimension was drawn
  // A linear dimension's label position with its coordinate along the measure moved to the
  // midpoint; the values given for the other kinds.
  double labelX = 0, labelY = 0;
};

// Draws the dimension of element `type` with values P and colour field `colourField` (which
// with P6 tells its kind) in `colour`, with a solid pen one pixel wide.
DimensionDrawn DrawDimension(RenderTarget& target, int type, const DimensionValues& P, int colourField, Rgb24 colour);

}  // namespace nvx

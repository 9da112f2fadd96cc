// What the dimension drawers share: device-range lines and text, the dimension font and its
// letter height, arrowheads, and one drawer per dimension kind.
#pragma once

#include <string>

#include "display/DimensionGeometry.h"
#include "display/DrawingSurface.h"
#include "display/RenderState.h"

namespace nvx {

// A line between two pixel positions, drawn only when all four coordinates lie within the
// device range; false (nothing drawn) otherwise, and the dimension stops there.
bool DimensionPixelLine(RenderTarget& target, double x1, double y1, double x2, double y2, Rgb24 colour);
// The same between two drawing points of the XY view.
bool DimensionDrawingLine(RenderTarget& target, double x1, double y1, double x2, double y2, Rgb24 colour);
// Text with its top-left corner at the pixel (x, y) when that lies within the device range.
bool DimensionText(RenderTarget& target, double x, double y, const std::string& text, Rgb24 colour,
                   const FontSpec& font);

// The height in pixels of the letter "R" in `font`: the size every dimension part follows.
double LetterHeight(RenderTarget& target, const FontSpec& font);

// An arrowhead of two strokes `length` long from the tip (drawing units), at `direction` plus
// and minus `halfAngle` (radians).
bool DimensionArrow(RenderTarget& target, double tipX, double tipY, double direction, double halfAngle, double length,
                    Rgb24 colour);

// The decimal places of dimension values (DimPlaces rounded).
int DimensionPlaces(const RenderTarget& target);

// One drawer per kind; each returns false when its values give no valid dimension.
bool DrawLinearDimension(RenderTarget& target, const DimensionValues& P, Rgb24 colour);
bool DrawLeaderDimension(RenderTarget& target, DimensionKind kind, const DimensionValues& P, Rgb24 colour);
bool DrawAngleDimension(RenderTarget& target, const DimensionValues& P, Rgb24 colour);

}  // namespace nvx

// What the dimension drawers share: device-range lines and text, the letter height, arrowheads.
#include "display/DimensionParts.h"

#include <cmath>

#include "core/Workspace.h"
#include "display/LineDrawing.h"
#include "display/ViewTransform.h"

namespace nvx {

namespace {

// NaN fails the comparison and counts as out of range; a coordinate exactly at kPixelLimit is in
// range.
bool InDeviceRange(double p) { return std::fabs(p) <= kPixelLimit; }

}  // namespace

bool DimensionPixelLine(RenderTarget& target, double x1, double y1, double x2, double y2, Rgb24 colour) {
  // Checking all four coordinates first means a line is drawn whole or not at all.
  if (!InDeviceRange(x1) || !InDeviceRange(y1) || !InDeviceRange(x2) || !InDeviceRange(y2)) return false;
  target.surface.Line(x1, y1, x2, y2, colour);
  return true;
}

bool DimensionDrawingLine(RenderTarget& target, double x1, double y1, double x2, double y2, Rgb24 colour) {
  // Both ends are mapped at z 0; the pixel range check then decides whether the line is drawn.
  const PixelPoint a = ToScreen(target, x1, y1, 0);
  const PixelPoint b = ToScreen(target, x2, y2, 0);
  return DimensionPixelLine(target, a.x, a.y, b.x, b.y, colour);
}

bool DimensionText(RenderTarget& target, double x, double y, const std::string& text, Rgb24 colour,
                   const FontSpec& font) {
  if (!InDeviceRange(x) || !InDeviceRange(y)) return false;
  target.surface.TextOut(x, y, text, colour, font);
  return true;
}

double LetterHeight(RenderTarget& target, const FontSpec& font) {
  // Only the height of the extent is used, so the font's escapement and width leave this value
  // unchanged.
  return target.surface.TextExtent("R", font).height;
}

bool DimensionArrow(RenderTarget& target, double tipX, double tipY, double direction, double halfAngle, double length,
                    Rgb24 colour) {
  // With direction 0 and halfAngle atan(0.25), the strokes leave the tip at about +14 and -14
  // degrees. The first stroke that fails returns false and skips the second.
  for (const double side : {direction + halfAngle, direction - halfAngle}) {
    if (!DimensionDrawingLine(target, tipX, tipY, tipX + length * std::cos(side), tipY + length * std::sin(side),
                              colour))
      return false;
  }
  return true;
}

int DimensionPlaces(const RenderTarget& target) {
  // lround rounds halves away from zero, so a DimPlaces of 2.5 gives 3 places.
  return static_cast<int>(std::lround(target.ws.user.annotation.DimPlaces));
}

}  // namespace nvx

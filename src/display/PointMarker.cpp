// The small marks drawn at a point: a point element, a picked position, a chain stop.
#include "display/PointMarker.h"

#include <cmath>

#include "core/Workspace.h"
#include "display/Colours.h"
#include "display/LineDrawing.h"
#include "display/ViewTransform.h"

namespace nvx {
namespace {

// Arm length of the marker in pixels; the printer's units are eight times finer.
constexpr double kScreenArm = 4;
constexpr double kPrinterArm = 32;
// The stop circle's radius in screen pixels; on a printer it is scaled by kPrinterArm /
// kScreenArm, so 2 * 32 / 4 = 8 printer units.
constexpr double kStopRadius = 2;

void PlusSign(DrawingSurface& surface, double u, double v, double s, Rgb24 colour) {
  // With s = 4 at (10, 10), the arms run from (7, 10) to (14, 10) and from (10, 13) to (10, 6).
  surface.Line(u - s + 1, v, u + s, v, colour);
  surface.Line(u, v + s - 1, u, v - s, colour);
}

void ObliqueCross(DrawingSurface& surface, double u, double v, double s, Rgb24 colour) {
  // With s = 4, half is 2, so the first diagonal runs from (u - 1, v - 2) to (u + 4, v + 2).
  const double half = s / 2;
  surface.Line(u - half + 1, v - half, u + s, v + half, colour);
  surface.Line(u - half + 1, v - 1 + half, u + s, v - 1 - half, colour);
}

}  // namespace

void DrawPointMarker(RenderTarget& target, double x, double y, double z, Rgb24 colour) {
  const double s = target.state.printing ? kPrinterArm : kScreenArm;
  const PixelPoint p = ToScreen(target, x, y, z);
  // The test is written as a negation so that a NaN coordinate, which fails every comparison, also
  // returns here.
  if (!(std::fabs(p.x) <= kPixelLimit && std::fabs(p.y) <= kPixelLimit)) return;
  // A position up to one arm outside the viewport is still drawn, so a marker cut by the edge
  // keeps its visible part.
  if (p.x < -s || p.x > target.Width() + s || p.y < -s || p.y > target.Height() + s) return;
  if (target.XYView()) {
    PlusSign(target.surface, p.x, p.y, s, colour);
  } else {
    ObliqueCross(target.surface, p.x, p.y, s, colour);
  }
  // The centre pixel is painted after the arms, because the arms cross it and would otherwise
  // cover it.
  target.surface.SetPixel(p.x, p.y, PaperColour(target.ws));
}

void DrawStopMarker(RenderTarget& target, double x, double y, double z, Rgb24 colour) {
  const double r = target.state.printing ? kStopRadius * kPrinterArm / kScreenArm : kStopRadius;
  const PixelPoint p = ToScreen(target, x, y, z);
  if (!(std::fabs(p.x) <= kPixelLimit && std::fabs(p.y) <= kPixelLimit)) return;
  if (p.x < -r || p.x > target.Width() + r || p.y < -r || p.y > target.Height() + r) return;
  target.surface.Circle(p.x, p.y, r, colour);
}

}  // namespace nvx

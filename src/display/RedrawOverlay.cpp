// The overlay of a viewport: axes, the rotation-centre mark and the grid dots.
#include <algorithm>
#include <cmath>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/Colours.h"
#include "display/LineDrawing.h"
#include "display/Redraw.h"
#include "display/RedrawSupport.h"
#include "display/ViewTransform.h"

namespace nvx {
namespace {

// Length of each 3-D axis in pixels.
constexpr double kAxisReach = 2660;
// How far (pixels) the origin of 2-D axes may sit outside the viewport before it is pinned.
constexpr double kOriginMargin = 10;
// Grid dots closer than this many pixels would be a grey blur: no grid then.
constexpr double kMinGridSpacing = 5;
// The small viewport that shows the isometric direction gets 3-D axes.
constexpr double kIsometricXDegrees = 315;

bool UsesSpatialAxes(const ViewState& view, int viewport) {
  if (viewport == 0) return view.Xangle != 0 || view.Yangle != 0;
  return PBROUND(PBRADTODEG(view.Xangle), 3) == kIsometricXDegrees;
}

// Axes through the origin that stop half the pick field short of it, and a ring around it.
void SpatialAxes(RenderTarget& target, double gravity) {
  const double scale = target.view.scale == 0 ? 0.001 : target.view.scale;
  const double reach = kAxisReach / scale, gap = gravity / 2 / scale;
  for (const double sign : {-1.0, 1.0}) {
    DrawLine3D(target, {sign * gap, 0, 0}, {sign * reach, 0, 0}, kBlack, EndMarks::Never);
    DrawLine3D(target, {0, sign * gap, 0}, {0, sign * reach, 0}, kBlack, EndMarks::Never);
  }
  target.surface.SetPenStyle(PenStyle::Solid);
  DrawArc3D(target, 0, 0, 0, 0, 360, gap, kBlack, EndMarks::Never);
}

void PlaneAxes(RenderTarget& target, double gravity) {
  const double w = target.Width(), h = target.Height(), half = gravity / 2;
  const double ox = std::clamp(target.view.offsetX, -kOriginMargin, w + kOriginMargin);
  const double oy = std::clamp(target.view.offsetY, -kOriginMargin, h + kOriginMargin);
  DrawingSurface& surface = target.surface;
  surface.Line(ox, oy - half, ox, half, kBlack);
  surface.Line(ox, oy + half, ox, h - half, kBlack);
  surface.Line(ox - half, oy, half, oy, kBlack);
  surface.Line(ox + half, oy, w - half, oy, kBlack);
  surface.SetPenStyle(PenStyle::Solid);
  const Workspace& ws = target.ws;
  const PixelPoint centre = ToScreen(target, ws.transform.RotationCentreX, ws.transform.RotationCentreY, 0);
  if (centre.x > 0 && centre.x < w && centre.y > 0 && centre.y < h) surface.Circle(centre.x, centre.y, half, kBlack);
}

// Where the first grid line lies, in drawing units from the viewport's edge.
double GridStart(double offset, double scale, double spacing) {
  return offset / scale - std::floor(offset / scale / spacing) * spacing;
}

void GridDots(RenderTarget& target) {
  const double spacing = std::fabs(target.ws.views.gridValue);
  const double scale = target.view.scale;
  if (spacing == 0 || !(spacing * scale >= kMinGridSpacing)) return;
  const double x0 = GridStart(target.view.offsetX, scale, spacing);
  const double y0 = GridStart(target.view.offsetY, scale, spacing);
  const double xEnd = x0 + target.Width() / scale, yEnd = y0 + target.Height() / scale;
  for (const double extent : {x0 * scale, xEnd * scale, y0 * scale, yEnd * scale}) {
    if (!(std::fabs(extent) <= kPixelLimit)) return;
  }
  for (int row = 0; y0 + row * spacing <= yEnd && target.ws.AbortFlag == 0; ++row) {
    const double r = y0 + row * spacing;
    for (int column = 0; x0 + column * spacing <= xEnd; ++column) {
      const double c = x0 + column * spacing;
      target.surface.SetPixel(std::nearbyint(c * scale), std::nearbyint(r * scale), kBlack);
    }
  }
}

}  // namespace

void DrawOverlay(Workspace& ws, SurfaceSet& surfaces, int viewport) {
  if (!ws.views.axisVisible || !ValidViewport(viewport) || surfaces[viewport] == nullptr) return;
  const ViewportAngles angles(ws, viewport);
  RenderState state;
  RenderTarget target{ws, *surfaces[viewport], ws.views[viewport], viewport, state};
  target.surface.SetPenStyle(ws.options.AxesDotted ? PenStyle::DashDot : PenStyle::Solid);
  const double gravity = ws.options.GravityField;
  if (UsesSpatialAxes(target.view, viewport)) {
    SpatialAxes(target, gravity);
    return;
  }
  PlaneAxes(target, gravity);
  ws.platform.ProcessEvents();
  GridDots(target);
}

}  // namespace nvx

// Wide elements: the HAND line (a burn of a given width) and the wide arc of a toolpath.
#include "display/HandDrawing.h"

#include <algorithm>
#include <cmath>

#include "core/ConsoleColours.h"
#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/Colours.h"
#include "display/LineDrawing.h"
#include "display/PointMarker.h"

namespace nvx {
namespace {

// Beyond this a pen width means nothing to a raster; it also keeps the cast defined.
constexpr double kMaxPenWidth = 32767;

// The outline drawn around a wide stroke: dark grey, black on dark grey paper, paper when erasing.
Rgb24 OutlineColour(const RenderTarget& target) {
  const Rgb24 paper = PaperColour(target.ws);
  if (target.state.erasing) return paper;
  const Rgb24 darkGrey = kConsoleColours[kDarkGreyIndex];
  return paper == darkGrey ? kBlack : darkGrey;
}

bool WideStrokes(const RenderTarget& target) { return target.PlanView() && !target.ws.options.OpenTool; }

void HandCentreLine(RenderTarget& target, const ElementBuffer& e, Rgb24 colour) {
  DrawLine3D(target, {e.P[1], e.P[2], e.P[3]}, {e.P[4], e.P[5], e.P[3]}, colour, EndMarks::Never);
}

// End caps as clockwise half circles and the two sides offset by the half width.
void HandOutline(RenderTarget& target, const ElementBuffer& e, Rgb24 colour) {
  const double half = std::fabs(e.P[6]);
  const double z = e.P[3];
  const double a = PBRADTODEG(PBANG(e.P[4] - e.P[1], e.P[5] - e.P[2]));
  if (e.P[6] != 0) {
    DrawArc3D(target, e.P[1], e.P[2], z, a - 90, a + 90, -half, colour, EndMarks::Never);
    DrawArc3D(target, e.P[4], e.P[5], z, a + 90, a - 90, -half, colour, EndMarks::Never);
  }
  for (const double side : {a - 90, a + 90}) {
    const double dx = half * std::cos(PBDEGTORAD(side)), dy = half * std::sin(PBDEGTORAD(side));
    DrawLine3D(target, {e.P[1] + dx, e.P[2] + dy, z}, {e.P[4] + dx, e.P[5] + dy, z}, colour, EndMarks::Never);
  }
}

// Half circles around both ends and the inner and outer arcs.
void WideArcOutline(RenderTarget& target, const ElementBuffer& e, Rgb24 colour) {
  const double cx = e.P[1], cy = e.P[2], half = e.P[3], radius = e.P[4], start = e.P[5], end = e.P[6];
  const double rho = std::fabs(radius);
  const double capRadius = radius > 0 ? -half : half;
  DrawArc3D(target, cx + rho * std::cos(PBDEGTORAD(start)), cy + rho * std::sin(PBDEGTORAD(start)), 0, start,
            start + 180, capRadius, colour, EndMarks::Never);
  DrawArc3D(target, cx + rho * std::cos(PBDEGTORAD(end)), cy + rho * std::sin(PBDEGTORAD(end)), 0, end + 180, end,
            capRadius, colour, EndMarks::Never);
  for (const double sideRadius : {radius + half, radius - half}) {
    if ((sideRadius > 0) == (radius > 0) && sideRadius != 0) {
      DrawArc3D(target, cx, cy, 0, start, end, sideRadius, colour, EndMarks::Never);
    }
  }
}

void WideArcCentre(RenderTarget& target, const ElementBuffer& e, Rgb24 colour) {
  DrawArc3D(target, e.P[1], e.P[2], 0, e.P[5], e.P[6], e.P[4], colour, EndMarks::Never);
}

// Marks the ends of a wide stroke with paper-coloured crosses cut out of it.
void HandEndMarks(RenderTarget& target, const ElementBuffer& e) {
  if (!target.ws.views.endpointsVisible || !(e.P[6] > 0) || target.ws.views.BackplotMode) return;
  const Rgb24 paper = PaperColour(target.ws);
  DrawPointMarker(target, e.P[1], e.P[2], e.P[3], paper);
  DrawPointMarker(target, e.P[4], e.P[5], e.P[3], paper);
}

}  // namespace

int WideStrokePen(double halfWidth, double scale) {
  const double width = std::nearbyint(std::fabs(halfWidth) * 2 * scale);
  if (!(width >= 1)) return 1;
  return static_cast<int>(std::min(width, kMaxPenWidth));
}

void DrawHandLine(RenderTarget& target, Rgb24 colour) {
  const ElementBuffer& e = target.ws.CurrentElement;
  const bool showOutline = target.ws.options.ShowOutline;
  if (WideStrokes(target) && e.P[6] >= 0) {
    target.surface.SetPenWidth(WideStrokePen(e.P[6], target.view.scale));
    HandCentreLine(target, e, colour);
    target.surface.SetPenWidth(1);
    if (showOutline) HandOutline(target, e, OutlineColour(target));
    HandEndMarks(target, e);
    return;
  }
  if (showOutline) HandOutline(target, e, colour);
  HandCentreLine(target, e, colour);
}

void DrawWideArc(RenderTarget& target, Rgb24 colour) {
  const ElementBuffer& e = target.ws.CurrentElement;
  const bool showOutline = target.ws.options.ShowOutline;
  if (WideStrokes(target)) {
    target.surface.SetPenWidth(WideStrokePen(e.P[3], target.view.scale));
    WideArcCentre(target, e, colour);
    target.surface.SetPenWidth(1);
    if (showOutline) WideArcOutline(target, e, OutlineColour(target));
    return;
  }
  if (showOutline) WideArcOutline(target, e, colour);
  WideArcCentre(target, e, colour);
}

}  // namespace nvx

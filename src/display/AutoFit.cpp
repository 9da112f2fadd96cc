/*
 * Lets the view widen itself to take in new elements while AutoFit is on. ToggleAutoFit flips the
 * "mnuWAutoFit" menu check and stores the choice. GrowToInclude reads that same check together
 * with views.FitActive. When both are on, it projects the element's points with the current view
 * angles, widens ws.views.extents, and refits and redraws the active viewport only when some bound
 * actually moved.
 */
#include "display/AutoFit.h"

#include <vector>

#include "core/ElementStore.h"
#include "core/Workspace.h"
#include "display/FitWindow.h"
#include "display/SurfaceSet.h"
#include "display/ViewExtents.h"
#include "display/ViewRedraw.h"
#include "display/ViewTransform.h"

namespace nvx {

namespace {

constexpr char kAutoFitItem[] = "mnuWAutoFit";

// Points give one point and lines give two, from P[1..3] and P[4..6]. Arcs are sampled at `step`,
// and every other type gives none, so it never grows the view.
std::vector<DrawingPoint> PointsOf(const ElementBuffer& e, double step) {
  const auto& P = e.P;
  switch (e.type) {
    case element_type::kPoint:
      return {{P[1], P[2], P[3]}};
    case element_type::kLine:
      return {{P[1], P[2], P[3]}, {P[4], P[5], P[6]}};
    case element_type::kArc:
      return ArcExtentPoints(P[1], P[2], P[3], P[4], P[5], P[6], step);
    default:
      return {};
  }
}

}  // namespace

void ToggleAutoFit(Workspace& ws) {
  // While the views are busy, the click changes neither the check nor the stored setting.
  if (ws.views.ViewBusy) return;
  const bool checked = !ws.menus.Checked(kAutoFitItem);
  ws.menus.SetChecked(kAutoFitItem, checked);
  // "0" is stored for on and "1" for off.
  SaveUserSetting(ws, "Display", "AutoFit", checked ? "0" : "1");
}

void GrowToInclude(Workspace& ws, SurfaceSet& surfaces, const ElementBuffer& element) {
  ViewSet& views = ws.views;
  if (!views.FitActive || !ws.menus.Checked(kAutoFitItem)) return;
  const double xAngle = views.currentXangle, yAngle = views.currentYangle;
  bool grown = false;
  for (const DrawingPoint& p : PointsOf(element, ArcExtentStep(xAngle, yAngle))) {
    const ViewPoint v = Project(p.x, p.y, p.z, xAngle, yAngle);
    // The extents are copied before each point, so a change made by any single point is caught.
    const ViewExtents before = views.extents;
    IncludePoint(views.extents, v.u, v.v);
    grown = grown || views.extents.xmax != before.xmax || views.extents.xmin != before.xmin ||
            views.extents.ymax != before.ymax || views.extents.ymin != before.ymin;
  }
  // When every point already lay inside, nothing is refitted or redrawn.
  if (!grown) return;
  const ViewExtents& e = views.extents;
  FitWindow(ws, surfaces, views.ActiveViewport, e.xmax, e.xmin, e.ymax, e.ymin);
  RefreshView(ws, surfaces);
}

}  // namespace nvx

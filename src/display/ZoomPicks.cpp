/*
 * Runs the two-step zoom picks. A Start function records in pendingPick which click is awaited and
 * shows a prompt. The matching Finish function acts only while that pick is pending: unless the
 * right button cancels, it saves the view for Last, changes the viewport and redraws it, and
 * EndPick clears the pick and the prompt.
 */
#include "display/ZoomPicks.h"

#include <algorithm>
#include <cmath>

#include "core/Workspace.h"
#include "display/FitWindow.h"
#include "display/LastView.h"
#include "display/SurfaceSet.h"
#include "display/ViewRedraw.h"
#include "display/ViewTransform.h"
#include "display/ZoomCommands.h"

namespace nvx {

namespace {

constexpr int kPickWindowText = 65;  // "Pick first position for Window"
constexpr int kPickCentreText = 74;  // "Pick New Screen Centre"
// A smaller rectangle is a click, not a window.
constexpr double kSmallestWindowPixels = 2;

void EndPick(Workspace& ws) {
  ws.views.pendingPick = ViewPick::None;
  ws.platform.SetStatusText("");
}

}  // namespace

void StartWindowZoom(Workspace& ws) {
  if (ws.views.ViewBusy || ws.views.pendingPick != ViewPick::None) return;
  ws.views.pendingPick = ViewPick::Window;
  ws.platform.SetStatusText(ws.Text(kPickWindowText));
  StopFitting(ws);
}

bool FinishWindowZoom(Workspace& ws, SurfaceSet& surfaces, int viewport, double x1, double y1, double x2, double y2,
                      PickButton button) {
  // Returns false when no window pick is pending, and nothing is changed.
  if (ws.views.pendingPick != ViewPick::Window) return false;
  if (button == PickButton::Right) {
    EndPick(ws);
    return true;
  }
  // A drag from (10, 10) to (11, 50) is only 1 pixel wide, so it returns false and the pick stays
  // pending for another try.
  if (std::fabs(x2 - x1) < kSmallestWindowPixels || std::fabs(y2 - y1) < kSmallestWindowPixels) return false;
  EndPick(ws);
  SaveLastView(ws, viewport);
  const ViewState& view = ws.views[viewport];
  const ViewPoint a = ToWorld(view, x1, y1), b = ToWorld(view, x2, y2);
  // ToWorld flips y, so the top pixel gives the larger v; sorting each axis into max and min makes
  // the drag direction irrelevant.
  const StoredWindow corners{std::max(a.u, b.u), std::min(a.u, b.u), std::max(a.v, b.v), std::min(a.v, b.v)};
  ws.views.windowCorners = corners;
  FitWindow(ws, surfaces, viewport, corners.xmax, corners.xmin, corners.ymax, corners.ymin);
  RefreshViewport(ws, surfaces, viewport);
  Replot(ws);
  LoadViewAngles(ws, 0);
  return true;
}

void StartScreenCentre(Workspace& ws) {
  if (ws.views.ViewBusy || ws.views.pendingPick != ViewPick::None) return;
  ws.views.pendingPick = ViewPick::ScreenCentre;
  ws.platform.SetStatusText(ws.Text(kPickCentreText));
}

void FinishScreenCentre(Workspace& ws, SurfaceSet& surfaces, int viewport, double px, double py) {
  if (ws.views.pendingPick != ViewPick::ScreenCentre) return;
  SaveLastView(ws, viewport);
  // ToPixel puts drawing point (0, 0) at the offset, so setting the offset to the clicked pixel
  // moves the origin there at the same scale.
  ws.views[viewport].offsetX = px;
  ws.views[viewport].offsetY = py;
  RefreshViewport(ws, surfaces, viewport);
  LoadViewAngles(ws, 0);
  EndPick(ws);
  Replot(ws);
}

}  // namespace nvx

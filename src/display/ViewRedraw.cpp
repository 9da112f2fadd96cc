/*
 * Passes redraw, clear and replot requests to the hooks in ws.views.hooks, skipping any hook that
 * is unset, and copies a viewport's stored angles into the current angles.
 */
#include "display/ViewRedraw.h"

#include "core/Workspace.h"
#include "display/SurfaceSet.h"

namespace nvx {

void RefreshView(Workspace& ws, SurfaceSet&) {
  const ViewHooks& hooks = ws.views.hooks;
  if (ws.user.display.ScrollOn && hooks.centreSliders) hooks.centreSliders();
  if (hooks.redraw) hooks.redraw(0);
}

void RefreshViewport(Workspace& ws, SurfaceSet& surfaces, int viewport) {
  if (viewport == 0) {
    RefreshView(ws, surfaces);
  } else if (ws.views.hooks.redraw) {
    ws.views.hooks.redraw(viewport);
  }
}

void ClearViewport(Workspace& ws, int viewport) {
  if (ws.views.hooks.clear) ws.views.hooks.clear(viewport);
}

// Replots only with a single viewport, BrowseBase 0 and backplot mode on.
void Replot(Workspace& ws) {
  const ViewSet& views = ws.views;
  if (views.ExtraViewportCount == 0 && views.BrowseBase == 0 && views.BackplotMode && views.hooks.replot)
    views.hooks.replot();
}

void LoadViewAngles(Workspace& ws, int viewport) {
  ws.views.currentXangle = ws.views[viewport].Xangle;
  ws.views.currentYangle = ws.views[viewport].Yangle;
}

}  // namespace nvx

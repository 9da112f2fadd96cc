/*
 * Carries out the Window menu's zoom commands on the view states in the workspace. Each command
 * returns at once while ViewBusy is set, except Redraw while the backplot runs. Otherwise it
 * changes the scale or the window, redraws through RefreshView or RefreshViewport, and ends with
 * Replot. Fit sets FitActive and enables the mnuWAutoFit entry, while Double, Last and Size clear
 * both through StopFitting.
 */
#include "display/ZoomCommands.h"

#include "core/Workspace.h"
#include "display/FitWindow.h"
#include "display/LastView.h"
#include "display/SurfaceSet.h"
#include "display/ViewExtents.h"
#include "display/ViewRedraw.h"
#include "display/ViewportSize.h"
#include "display/ZoomLimits.h"

namespace nvx {

namespace {

// Half and Double multiply the scale by these, so Double then Half is not quite the identity.
constexpr double kHalfFactor = 0.7071;
// Double then Half gives 0.7071 × 1.412 ≈ 0.9984 of the scale: a scale of 10 becomes 14.12, then
// 9.984.
constexpr double kDoubleFactor = 1.412;
// Drawing units across viewport 0 for Size when PrinterScaleModifier is 0.
constexpr double kDefaultSizeWidth = 200;
constexpr int kRegenText = 20;  // "Change in display units Requires Regen"

// When panBaseX holds a value other than kNoPan, viewport 0's offsets are set back to panBaseX/Y
// and both are reset to kNoPan, so a second call does nothing.
void CancelPan(ViewSet& views) {
  if (views.panBaseX == kNoPan) return;
  views[0].offsetX = views.panBaseX;
  views[0].offsetY = views.panBaseY;
  views.panBaseX = views.panBaseY = kNoPan;
}

void FitExtents(Workspace& ws, SurfaceSet& surfaces, int viewport) {
  const ViewExtents extents = ComputeExtents(ws, surfaces, viewport);
  // The extents are stored before fitting because FitViewport reads textSensitive from
  // ws.views.extents afterwards.
  ws.views.extents = extents;
  FitWindow(ws, surfaces, viewport, extents.xmax, extents.xmin, extents.ymax, extents.ymin);
}

// Half and Double: a new scale about the centre of the stored window.
void Rescale(Workspace& ws, SurfaceSet& surfaces, float scale) {
  const int viewport = ws.views.ActiveViewport;
  ViewState& view = ws.views[viewport];
  const float before = view.scale;
  view.scale = scale;
  RecentreWindow(ws, surfaces, viewport, before);
  RefreshView(ws, surfaces);
}

}  // namespace

void StopFitting(Workspace& ws) {
  ws.views.FitActive = false;
  ws.menus.SetAvailable("mnuWAutoFit", false);
}

void FitViewport(Workspace& ws, SurfaceSet& surfaces, int viewport) {
  ViewSet& views = ws.views;
  // This also keeps one fit from starting inside another, since ViewBusy stays set until the focus
  // hook has run.
  if (views.ViewBusy) return;
  if (viewport == 0) CancelPan(views);
  views.ViewBusy = true;
  // The viewport's own angles are loaded so the extents and the fit are projected through them;
  // viewport 0's angles are put back once the last view is saved.
  LoadViewAngles(ws, viewport);
  ClearViewport(ws, viewport);
  FitExtents(ws, surfaces, viewport);
  // Text sizes in drawing units follow the scale: the fitted scale needs a second pass.
  if (views.extents.textSensitive) {
    ws.platform.SetStatusText(ws.Text(kRegenText));
    FitExtents(ws, surfaces, viewport);
    ws.platform.SetStatusText("");
  }
  RefreshViewport(ws, surfaces, viewport);
  SaveLastView(ws, viewport);
  LoadViewAngles(ws, 0);
  if (views.hooks.focus) views.hooks.focus(viewport);
  views.ViewBusy = false;
  views.FitActive = true;
  ws.menus.SetAvailable("mnuWAutoFit", true);
  // Replot runs after ViewBusy is cleared and FitActive is set, so the backplot is drawn on the
  // finished view.
  Replot(ws);
}

void Fit(Workspace& ws, SurfaceSet& surfaces) { FitViewport(ws, surfaces, ws.views.ActiveViewport); }

void Half(Workspace& ws, SurfaceSet& surfaces) {
  if (ws.views.ViewBusy) return;
  const int viewport = ws.views.ActiveViewport;
  ClearViewport(ws, viewport);
  // The view is saved before rescaling so that Last can return to it.
  SaveLastView(ws, viewport);
  Rescale(ws, surfaces, ClampZoomOut(ws, ws.views[viewport].scale * kHalfFactor));
  Replot(ws);
}

void Double(Workspace& ws, SurfaceSet& surfaces) {
  if (ws.views.ViewBusy) return;
  const int viewport = ws.views.ActiveViewport;
  ClearViewport(ws, viewport);
  SaveLastView(ws, viewport);
  Rescale(ws, surfaces, ClampZoomIn(ws, ws.views[viewport].scale * kDoubleFactor));
  StopFitting(ws);
  Replot(ws);
}

void Last(Workspace& ws, SurfaceSet& surfaces) {
  if (ws.views.ViewBusy) return;
  SwapLastView(ws, ws.views.ActiveViewport);
  RefreshView(ws, surfaces);
  StopFitting(ws);
  Replot(ws);
}

void Size(Workspace& ws, SurfaceSet& surfaces) {
  if (ws.views.ViewBusy) return;
  const double across = ws.options.PrinterScaleModifier != 0 ? ws.options.PrinterScaleModifier : kDefaultSizeWidth;
  ViewState& view = ws.views[0];
  // The scale is in pixels per drawing unit. An 800-pixel viewport 0 with PrinterScaleModifier 0
  // gives 800 / 200 = 4. A zero width gives 0, which DivisibleScale replaces before the pick
  // radius divides by it.
  view.scale = DivisibleScale(static_cast<float>(TakeViewportSize(ws, surfaces, 0).width / across));
  // This is the pick radius in drawing units: a GravityField of 8 at scale 4 gives 2.
  view.pickRadius = static_cast<float>(ws.options.GravityField / view.scale);
  ClearViewport(ws, 0);
  for (int viewport = 1; viewport <= ws.views.ExtraViewportCount; ++viewport) RefreshViewport(ws, surfaces, viewport);
  RefreshView(ws, surfaces);
  StopFitting(ws);
  Replot(ws);
}

void Redraw(Workspace& ws, SurfaceSet& surfaces) {
  // The backplot redraws while it runs although the view is busy.
  if (ws.views.ViewBusy && !ws.views.BackplotMode) return;
  // Viewports 1..ExtraViewportCount each take their surface size anew before they are redrawn.
  for (int viewport = 1; viewport <= ws.views.ExtraViewportCount; ++viewport) {
    TakeViewportSize(ws, surfaces, viewport);
    RefreshViewport(ws, surfaces, viewport);
  }
  RefreshView(ws, surfaces);
  Replot(ws);
  if (ws.views.hooks.focus) ws.views.hooks.focus(ws.views.ActiveViewport);
}

}  // namespace nvx

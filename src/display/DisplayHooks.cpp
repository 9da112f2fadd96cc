/*
 * Connects the workspace's hook slots to the renderer, with each slot a lambda that keeps the
 * workspace and surface set by reference, so both must outlive every later hook call. Redrawing
 * one viewport runs in a fixed order: redraw the view, draw the command highlights, draw the
 * overlay, then present. Viewports with no surface are skipped. RedrawAll does every extra
 * viewport, then viewport 0, then replots the toolpath.
 */
#include "display/DisplayHooks.h"

#include "core/Workspace.h"
#include "display/AutoFit.h"
#include "display/CommandHighlights.h"
#include "display/NewDrawingViews.h"
#include "display/Colours.h"
#include "display/Redraw.h"
#include "display/SurfaceSet.h"
#include "display/ViewRedraw.h"

namespace nvx {

namespace {

void RedrawOne(Workspace& ws, SurfaceSet& surfaces, int viewport) {
  DrawingSurface* surface = surfaces[viewport];
  // A viewport with no surface (a null entry in the set) is left alone, and nothing is presented
  // for it.
  if (!surface) return;
  RedrawViewport(ws, surfaces, viewport);
  DrawCommandHighlights(ws, surfaces, viewport);
  // The overlay comes after the highlights, so it is painted over them, and Present runs only once
  // the picture is complete.
  DrawOverlay(ws, surfaces, viewport);
  surface->Present();
}

}  // namespace

void RedrawAll(Workspace& ws, SurfaceSet& surfaces) {
  for (int viewport = 1; viewport <= ws.views.ExtraViewportCount; ++viewport) RedrawOne(ws, surfaces, viewport);
  // Extra viewports are numbered from 1 to ExtraViewportCount; the main viewport 0 is done last.
  RedrawOne(ws, surfaces, 0);
  // A toolpath on screen is part of the picture: it is drawn again over the fresh drawing.
  Replot(ws);
}

void ConnectDisplay(Workspace& ws, SurfaceSet& surfaces) {
  RegisterViewHooks(ws, surfaces);
  InstallDrawHook(ws, surfaces);
  ws.views.hooks.redraw = [&ws, &surfaces](int viewport) { RedrawOne(ws, surfaces, viewport); };
  ws.views.hooks.clear = [&ws, &surfaces](int viewport) {
    // Without a surface this does nothing; otherwise it fills the viewport with the user's paper
    // colour from the colour table.
    if (DrawingSurface* surface = surfaces[viewport]) surface->Clear(ws.user.colours[ScreenColours::kPaper]);
  };
  ws.hooks.redrawAll = [&ws, &surfaces] { RedrawAll(ws, surfaces); };
  ws.hooks.eraseCurrentElement = [&ws, &surfaces] { EraseEverywhere(ws, surfaces); };
  ws.hooks.highlightCurrentElement = [&ws, &surfaces] { HighlightEverywhere(ws, surfaces); };
  ws.hooks.markPoint = [&ws, &surfaces](double x, double y, double z) {
    MarkPointEverywhere(ws, surfaces, x, y, z, kHighlightIndex);
  };
  // CurrentElement is read when the hook fires, not when it is connected, so it grows the view to
  // whatever element is current then.
  ws.hooks.growToInclude = [&ws, &surfaces] { GrowToInclude(ws, surfaces, ws.CurrentElement); };
}

}  // namespace nvx

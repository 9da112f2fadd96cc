/*
 * Resets the four viewports for a new drawing and registers the workspace hooks that reset and fit
 * the views. Each viewport gets the initial scale, a centred origin and a preset direction;
 * viewport 0's angles become the current ones, extents and pan are cleared, then viewport 0 is
 * fitted and a single view is restored. The hooks capture references to ws and surfaces.
 */
#include "display/NewDrawingViews.h"

#include <array>

#include "core/NumericLibrary.h"
#include "core/Workspace.h"
#include "display/SurfaceSet.h"
#include "display/ViewDirections.h"
#include "display/ViewportSize.h"
#include "display/ZoomCommands.h"

namespace nvx {

namespace {

// Indexed by viewport number: 0 is XY, 1 ISO, 2 ZX, 3 ZY.
constexpr std::array<ViewDirection, 4> kPresetDirections = {ViewDirection::XY, ViewDirection::ISO, ViewDirection::ZX,
                                                            ViewDirection::ZY};

}  // namespace

void NewDrawingViews(Workspace& ws, SurfaceSet& surfaces) {
  ViewSet& views = ws.views;
  // A Scale option of zero or less starts every viewport at 2.
  const float scale = static_cast<float>(ws.options.Scale > 0 ? ws.options.Scale : 2);
  for (int viewport = 0; viewport < static_cast<int>(kPresetDirections.size()); ++viewport) {
    ViewState& view = views[viewport];
    const PixelSize size = TakeViewportSize(ws, surfaces, viewport);
    view.scale = scale;
    view.pickRadius = static_cast<float>(ws.options.GravityField / scale);
    view.offsetX = size.width / 2.0;
    view.offsetY = size.height / 2.0;
    const DirectionDegrees d = DegreesOf(kPresetDirections[static_cast<std::size_t>(viewport)]);
    view.Xangle = PBDEGTORAD(d.x);
    view.Yangle = PBDEGTORAD(d.y);
  }
  views.currentXangle = views[0].Xangle;
  views.currentYangle = views[0].Yangle;
  views.extents = ViewExtents{};
  views.panBaseX = views.panBaseY = kNoPan;
  // Runs only after all four viewports are set and the extents and pan are cleared.
  FitViewport(ws, surfaces, 0);
  views.ExtraViewportCount = 0;
  ws.menus.SetAvailable("mnuWAutoFit", true);
  views.FitActive = ws.menus.Checked("mnuWAutoFit");
}

void RegisterViewHooks(Workspace& ws, SurfaceSet& surfaces) {
  ws.hooks.resetViews = [&ws, &surfaces] { NewDrawingViews(ws, surfaces); };
  ws.hooks.fitView = [&ws, &surfaces] { Fit(ws, surfaces); };
}

}  // namespace nvx

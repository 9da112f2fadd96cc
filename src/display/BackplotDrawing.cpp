/*
 * Draws the backplot's moves. ConnectBackplotDrawing installs a hook on ws.backplot.drawElement,
 * and the backplot then calls DrawToolpathElement with a colour number. That draws
 * ws.CurrentElement into each shown viewport, but only for the highlight layer or a tool layer.
 */
#include "display/BackplotDrawing.h"

#include "core/Workspace.h"
#include "display/DrawElement.h"
#include "display/RedrawSupport.h"
#include "display/SurfaceSet.h"

namespace nvx {

namespace {

bool ShowsToolpath(const Workspace& ws, int layer) {
  if (layer == kHighlightLayer) return true;
  // The range check comes before indexing ToolLayer, so out-of-range layers are simply not shown.
  return layer >= 0 && layer < kLayerCount && ws.layers.ToolLayer[static_cast<std::size_t>(layer)];
}

}  // namespace

void DrawToolpathElement(Workspace& ws, SurfaceSet& surfaces, int colourIndex) {
  if (!ShowsToolpath(ws, ws.CurrentElement.layer)) return;
  RenderState state;
  for (int viewport = 0; viewport <= LastShownViewport(ws); ++viewport) {
    DrawingSurface* surface = surfaces[viewport];
    if (surface == nullptr) continue;
    const ViewportAngles angles(ws, viewport);
    RenderTarget target{ws, *surface, ws.views[viewport], viewport, state};
    // Each move is drawn in copy mode, so it overwrites pixels rather than toggling them.
    surface->SetDrawMode(DrawMode::Copy);
    DrawElement(target, colourIndex);
    surface->SetPenStyle(PenStyle::Solid);
    surface->SetDrawMode(DrawMode::Invert);
  }
}

void ConnectBackplotDrawing(Workspace& ws, SurfaceSet& surfaces) {
  // The lambda holds references, so ws and surfaces must outlive the hook.
  ws.backplot.drawElement = [&ws, &surfaces](int colourIndex) { DrawToolpathElement(ws, surfaces, colourIndex); };
}

}  // namespace nvx

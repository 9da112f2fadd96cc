// Drawing, highlighting, erasing and marking one element in every shown viewport.
#include "core/Workspace.h"
#include "display/Colours.h"
#include "display/DrawElement.h"
#include "display/PointMarker.h"
#include "display/Redraw.h"
#include "display/RedrawSupport.h"

namespace nvx {
namespace {

// EraseEverywhere keeps this flag on the paper colour for dimensions. For example, a dimension
// with colour 1003 is erased with kPaperIndex + 1000, while colour 3 is erased with kPaperIndex
// alone.
constexpr int kColourFlag = 1000;  // dimensions keep their annotation flag on the paper colour

// Runs `draw` for each shown viewport that has a surface, with its angles loaded.
template <typename Draw>
void ForEachShownViewport(Workspace& ws, SurfaceSet& surfaces, RenderState& state, Draw draw) {
  // Visits viewports 0 through LastShownViewport inclusive, so with no extra viewports only
  // viewport 0 is drawn. ViewportAngles puts back the current angles at the end of each pass, so
  // the caller's angles are unchanged afterwards.
  for (int viewport = 0; viewport <= LastShownViewport(ws); ++viewport) {
    DrawingSurface* surface = surfaces[viewport];
    if (surface == nullptr) continue;
    const ViewportAngles angles(ws, viewport);
    RenderTarget target{ws, *surface, ws.views[viewport], viewport, state};
    draw(target);
  }
}

bool IsDimension(int type) { return type == element_type::kDimension || type == element_type::kDimension2; }

}  // namespace

// Nothing is drawn when the element's layer is hidden. One RenderState is shared by every
// viewport, so the last colour and font carry from one viewport to the next.
void DrawEverywhere(Workspace& ws, SurfaceSet& surfaces, int colourIndex) {
  if (!LayerShown(ws, ws.CurrentElement.layer)) return;
  const bool text = ws.CurrentElement.type == element_type::kText;
  RenderState state;
  ForEachShownViewport(ws, surfaces, state, [&](RenderTarget& target) {
    // TEXT is drawn only on viewport 0 and presented there at once; the other viewports skip it.
    if (text && target.viewport != 0) return;
    target.surface.SetDrawMode(DrawMode::Copy);
    DrawElement(target, colourIndex);
    if (text) target.surface.Present();
    target.surface.SetDrawMode(DrawMode::Invert);
  });
}

// The draw mode is left as the caller set it, so in invert mode a second call puts the pixels
// back.
void HighlightEverywhere(Workspace& ws, SurfaceSet& surfaces) {
  RenderState state;
  ForEachShownViewport(ws, surfaces, state, [](RenderTarget& target) { DrawElement(target, kHighlightIndex); });
}

void EraseEverywhere(Workspace& ws, SurfaceSet& surfaces) {
  const ElementBuffer& e = ws.CurrentElement;
  const int paper = IsDimension(e.type) && e.colour >= kColourFlag ? kPaperIndex + kColourFlag : kPaperIndex;
  RenderState state;
  // Set so the paper colour is really drawn instead of being skipped.
  state.erasing = true;
  ForEachShownViewport(ws, surfaces, state, [paper](RenderTarget& target) {
    target.surface.SetDrawMode(DrawMode::Copy);
    DrawElement(target, paper);
    target.surface.SetDrawMode(DrawMode::Invert);
  });
}

void MarkPointEverywhere(Workspace& ws, SurfaceSet& surfaces, double x, double y, double z, int colourIndex) {
  const Rgb24 colour = MarkColour(ws, colourIndex);
  RenderState state;
  ForEachShownViewport(ws, surfaces, state, [&](RenderTarget& target) { DrawPointMarker(target, x, y, z, colour); });
}

// Reached only through the markStop hook, and drawn in the colour of kStopIndex.
void MarkStopEverywhere(Workspace& ws, SurfaceSet& surfaces, double x, double y, double z) {
  const Rgb24 colour = MarkColour(ws, kStopIndex);
  RenderState state;
  ForEachShownViewport(ws, surfaces, state, [&](RenderTarget& target) { DrawStopMarker(target, x, y, z, colour); });
}

// Each hook captures ws and surfaces by reference. drawCurrentElement reads the element's colour
// each time it is called, not when the hook is installed.
void InstallDrawHook(Workspace& ws, SurfaceSet& surfaces) {
  ws.hooks.drawCurrentElement = [&ws, &surfaces] { DrawEverywhere(ws, surfaces, ws.CurrentElement.colour); };
  ws.hooks.drawCurrentElementAs = [&ws, &surfaces](int colourIndex) { DrawEverywhere(ws, surfaces, colourIndex); };
  ws.hooks.markStop = [&ws, &surfaces](double x, double y, double z) { MarkStopEverywhere(ws, surfaces, x, y, z); };
}

}  // namespace nvx

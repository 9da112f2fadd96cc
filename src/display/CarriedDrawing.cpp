/*
 * Shows and erases the geometry carried By Mouse. Both entry points save ws.CurrentElement, let
 * DrawRecords load each carried record into it and draw it, and then restore it. DrawElement works
 * on that shared buffer. DrawRecords shifts every record by the handle's offset from the carried
 * geometry's start. It draws in invert mode, so the same call at the same handle erases what it
 * drew.
 */
#include "display/CarriedDrawing.h"

#include "core/Workspace.h"
#include "display/Colours.h"
#include "display/DrawElement.h"
#include "display/RedrawSupport.h"
#include "display/SurfaceSet.h"
#include "geometry/CarriedGeometry.h"

namespace nvx {

namespace {

void DrawRecords(Workspace& ws, SurfaceSet& surfaces, int viewport) {
  DrawingSurface* surface = surfaces[viewport];
  if (surface == nullptr) return;
  const MouseXformState& mouse = ws.transform.mouse;
  const Point2 start = CarriedHandle(mouse.carried);
  const double dx = mouse.handleX - start.x;
  // With the start at (10, 5) and the handle at (15, 8), each record moves by dx 5, dy 3.
  const double dy = mouse.handleY - start.y;
  const ViewportAngles angles(ws, viewport);
  RenderState state;
  RenderTarget target{ws, *surface, ws.views[viewport], viewport, state};
  surface->SetDrawMode(DrawMode::Invert);
  for (const CarriedElement& record : mouse.carried) {
    // Start records mark the handle and are not drawn.
    if (record.start) continue;
    // Texts are measured and drawn in the main viewport only, as everywhere else.
    if (record.type == element_type::kText && viewport != 0) continue;
    ws.CurrentElement = CarriedAsElement(record, dx, dy);
    // A text record's string is taken from the stored element in its slot.
    if (record.type == element_type::kText) ws.CurrentElement.text = ws.store[record.slot].text;
    DrawElement(target, kHighlightIndex);
  }
}

}  // namespace

void DrawCarried(Workspace& ws, SurfaceSet& surfaces) {
  // The caller's element is kept and put back after drawing.
  const ElementBuffer kept = ws.CurrentElement;
  for (int viewport = 0; viewport <= LastShownViewport(ws); ++viewport) DrawRecords(ws, surfaces, viewport);
  ws.CurrentElement = kept;
}

void DrawCarriedIn(Workspace& ws, SurfaceSet& surfaces, int viewport) {
  // A viewport number that fails the check draws nothing.
  if (!ValidViewport(viewport)) return;
  const ElementBuffer kept = ws.CurrentElement;
  DrawRecords(ws, surfaces, viewport);
  ws.CurrentElement = kept;
}

}  // namespace nvx

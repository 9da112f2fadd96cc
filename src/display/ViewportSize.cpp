/*
 * Reads a viewport's pixel size from its surface into the view state and returns it; when no
 * surface is attached, the stored size is returned unchanged.
 */
#include "display/ViewportSize.h"

#include "core/Workspace.h"
#include "display/SurfaceSet.h"

namespace nvx {

PixelSize TakeViewportSize(Workspace& ws, const SurfaceSet& surfaces, int viewport) {
  ViewState& view = ws.views[viewport];
  if (const DrawingSurface* surface = surfaces[viewport]) {
    view.width = surface->Width();
    view.height = surface->Height();
  }
  return {view.width, view.height};
}

}  // namespace nvx

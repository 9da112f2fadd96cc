// The size in pixels of a viewport, as its surface reports it.
#pragma once

namespace nvx {

struct Workspace;
class SurfaceSet;

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Takes the size from the viewport's surface when one is attached and records it in the view
// state; otherwise the size last recorded.
PixelSize TakeViewportSize(Workspace& ws, const SurfaceSet& surfaces, int viewport);

}  // namespace nvx

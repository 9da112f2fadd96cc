// Fitting a window of the view plane into a viewport, and keeping it centred after a zoom.
#pragma once

namespace nvx {

struct Workspace;
class SurfaceSet;

// Sets the viewport's scale, offsets and pick radius so that the window (view-plane
// coordinates) fills it with a margin, and records the window as the stored window.
void FitWindow(Workspace& ws, const SurfaceSet& surfaces, int viewport, double xmax, double xmin, double ymax,
               double ymin);

// After the viewport's scale changed from `scaleBefore`: offsets that keep the stored window
// centred, taking a pending pan of viewport 0 into the stored window first.
void RecentreWindow(Workspace& ws, const SurfaceSet& surfaces, int viewport, float scaleBefore);

}  // namespace nvx

// AutoFit: the view grows to take in each new element while the last zoom was a Fit.
#pragma once

namespace nvx {

struct Workspace;
class SurfaceSet;
struct ElementBuffer;

// Toggles the menu check and stores the choice ("1" means off) in the per-user store.
void ToggleAutoFit(Workspace& ws);

// After a new element was drawn: when FitActive and AutoFit are on and a point of the element
// lies outside the view extents, the extents grow to include it and the view is fitted to them.
void GrowToInclude(Workspace& ws, SurfaceSet& surfaces, const ElementBuffer& element);

}  // namespace nvx
